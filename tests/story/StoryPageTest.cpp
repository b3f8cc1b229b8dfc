// What every story page does, seen on page 1 (and page 2 where a page must be left whole): the
// narration panel and controls, the voice schedule and its toggle, the text toggle, the touch
// rule over the tap regions, automatic mode, and the hand-over to one scene only.
#include "story/PageFixture.h"
#include "support/BookFolders.h"

#include "core/CustomVar.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ToggleItem.h"

#include <cmath>

using engine::Vec2;
using storytest::PageFixture;
using storytest::Sound;

namespace {

// Base fixture of the tests below. Its helpers filter what the harness has recorded up to the
// moment of the call, so a test advances the time first and then asks again.
class PageSkeleton : public PageFixture {
protected:
    // Keeps the narration voices out of all that was played from one time to another; touch sounds
    // and region effects in the same window are dropped. Without arguments the window covers the
    // whole run.
    std::vector<std::string> voices(double from = 0, double to = 1e9) const {
        std::vector<std::string> names;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        for (const std::string& name : playedNames(from, to))
            if (name.rfind("sfx/vid", 0) == 0) names.push_back(name);
        return names;
    }
    // The ids of the effects stopped one by one.
    std::vector<std::string> stoppedIds() const {
        std::vector<std::string> ids;
        // 8 is the length of "stop id=", so "stop id=7" gives "7". A "stop all" record fails the
        // prefix and is left out.
        for (const std::string& detail : harness.details("effect"))
            if (detail.rfind("stop id=", 0) == 0) ids.push_back(detail.substr(8));
        return ids;
    }
    // Finds the id in the first record that plays this voice: "play sfx/vid01a.ogg id=3" gives
    // "3". A voice played again later still gives its first id, and a voice never played gives "".
    std::string idOf(const std::string& voice) const {
        const std::string play = "play " + voice + ".ogg id=";
        for (const std::string& detail : harness.details("effect"))
            if (detail.rfind(play, 0) == 0) return detail.substr(play.size());
        return "";
    }
    // A listener served after the page's: it hears a touch only when the page does not claim it.
    int* backstop() {
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            // Returning true below claims the touch for this listener, so one touch adds one to
            // the count.
            ++_unclaimed;
            return true;
        };
        harness.director()->getInputDispatcher()->addListener(listener, 1);
        // The counter is a member of the fixture, so the pointer stays good for the whole test and
        // can be read again after later taps.
        return &_unclaimed;
    }
    std::vector<std::string> changes() const {
        std::vector<std::string> details;
        for (const engine::Record& record : sceneChanges()) details.push_back(record.detail);
        return details;
    }

private:
    int _unclaimed = 0;
};

// In reading order, which firstVoices relies on when it takes the front of the list.
const std::vector<std::string> kPage1Voices = {"sfx/vid01a", "sfx/vid01b", "sfx/vid01c", "sfx/vid01d"};

// The voices heard once that many lines were read: 2 gives vid01a and vid01b. The count must not
// pass 4, or the end iterator would run beyond the list.
std::vector<std::string> firstVoices(std::size_t count) {
    return std::vector<std::string>(kPage1Voices.begin(), kPage1Voices.begin() + long(count));
}

}  // namespace

// Hiding the text moves the panel and the four lines up by the same 129 points (704 to 833, 747 to
// 876), so they keep their places relative to each other, while the toggles go up by 120 (590 to
// 710).
TEST_F(PageSkeleton, PanelLinesAndTogglesStandWhereTheTextFlagPutsThem) {
    struct Case {
        bool shown;
        float panelY;
        float lineY[4];
        float toggleY;
        unsigned narationIndex;
    } cases[] = {
        {true, 704, {747, 721, 695, 669}, 590, 1},
        // Hidden: the panel and lines above the frame's top edge, the toggles 120 points up.
        {false, 833, {876, 850, 824, 798}, 710, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        restart();
        // The flags are automatic mode, text shown and voice on. They are set before the page is
        // opened because the page takes its first layout from them.
        setMode(false, c.shown, true);
        open(SceneRead01::scene);
        EXPECT_EQ(sprite("PanelStory.png")->getPosition(), Vec2(558, c.panelY));
        const std::vector<engine::LabelTTF*> labels = lines();
        // Asserted rather than expected, since the loop below indexes four labels.
        ASSERT_EQ(labels.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(labels[i]->getPosition(), Vec2(558, c.lineY[i])) << i;
            EXPECT_EQ(labels[i]->getFontFilePath(), std::string(STORYBOOK_DEMO_ASSETS) + "fonts/Arial.ttf");
            EXPECT_EQ(labels[i]->getFontSize(), 20);
            EXPECT_EQ(labels[i]->getDimensions(), engine::Size());
        }
        EXPECT_EQ(voiceToggle()->getPosition(), Vec2(870, c.toggleY));
        EXPECT_EQ(narationToggle()->getPosition(), Vec2(970, c.toggleY));
        // The two toggles count in opposite ways: index 1 of the text toggle means the text is
        // shown, while index 0 of the voice toggle means the voice is on.
        EXPECT_EQ(narationToggle()->getSelectedIndex(), c.narationIndex);
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), 0u);
        EXPECT_EQ(button("ButtonHome.png")->getPosition(), Vec2(50, 718));
        EXPECT_EQ(button("ButtonPrev.png")->getPosition(), Vec2(60, 170));
        EXPECT_EQ(button("ButtonNext.png")->getPosition(), Vec2(964, 170));
        // The controls' menu is drawn over every picture, the panel and the lines.
        engine::Node* menu = page()->getChildren().back();
        ASSERT_NE(dynamic_cast<engine::Menu*>(menu), nullptr);
        EXPECT_EQ(menu->getLocalZOrder(), 1);
        EXPECT_EQ(page()->getTag(), 1);
        EXPECT_EQ(redLine(), 0);
    }
}

TEST_F(PageSkeleton, LogsItsScreenWhenBuilt) {
    open(SceneRead02::scene);
    const std::vector<std::string> host = harness.details("host");
    // One record exactly, so the page logs its screen once; the assertion also guards host[0]
    // below.
    ASSERT_EQ(host.size(), 1u);
    EXPECT_NE(host[0].find("com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneRead02\""),
              std::string::npos)
        << host[0];
}

TEST_F(PageSkeleton, ReadsEachLineRedWithItsVoiceAndEndsWithTheVoiceToggleOff) {
    readMode();
    open(SceneRead01::scene);
    struct Case {
        double time;
        int red;
        std::size_t voicesSoFar;
        unsigned voiceIndex;
    } cases[] = {
        {0.95, 0, 0, 0},
        {1.02, 1, 1, 0},
        {4.95, 1, 1, 0},
        {5.02, 2, 2, 0},
        {10.95, 2, 2, 0},
        {11.02, 3, 3, 0},
        {16.95, 3, 3, 0},
        {17.02, 4, 4, 0},
        {21.95, 4, 4, 0},
        // The end of the reading: line 4 black again, the toggle offers the reading once more.
        {22.02, 0, 4, 1},
        {40, 0, 4, 1},
    };
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        EXPECT_EQ(redLine(), c.red) << c.time;
        EXPECT_EQ(voices(), firstVoices(c.voicesSoFar)) << c.time;
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), c.voiceIndex) << c.time;
    }
    const std::vector<Sound> heard = played();
    const double starts[] = {1, 5, 11, 17};
    std::size_t line = 0;
    for (const Sound& sound : heard) {
        // The record may hold other sounds than voices, so the index into starts moves on only for
        // a voice. The loop above has already expected four voices by now, one for each start.
        if (sound.name.rfind("sfx/vid", 0) == 0) {
            EXPECT_NEAR(sound.time, starts[line++], 1e-6) << sound.name;
        }
    }
    // Read mode never turns the page by itself.
    EXPECT_TRUE(sceneChanges().empty());
}

TEST_F(PageSkeleton, OpenedWithTheVoiceOffItShowsTheToggleOffAndNeverTurnsByItself) {
    // The order matters: the steps after the loop go on with the page opened last, which has to be
    // the one in automatic mode.
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic);
        restart();
        // The text flag is the opposite of the automatic flag, so the two passes also cover the
        // text both hidden and shown.
        setMode(automatic, !automatic, false);
        open(SceneRead01::scene);
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), 1u);
        harness.advanceTo(30);
        EXPECT_TRUE(voices().empty());
        EXPECT_EQ(redLine(), 0);
        EXPECT_TRUE(sceneChanges().empty());
    }
    // Leaving in automatic mode switches the voice on, so the next page reads aloud.
    tapOn(button("ButtonNext.png"));
    // The press bounce takes about 0.5 s and the next page reads its first line about 1 s after
    // the hand-over, so the voice is due near 1.5 s and 2.5 s leaves room.
    harness.advance(2.5);
    EXPECT_TRUE(CustomVar::playVoice);
    EXPECT_EQ(voices(), std::vector<std::string>{"sfx/vid02a"});
}

// Switching the voice off does not cancel the schedule. Its later steps neither play nor recolour
// a line, and only its last step, at 22 s, still has an effect.
TEST_F(PageSkeleton, VoiceOffWhileLineTwoIsRedStopsThePlayedVoicesAndTheScheduleRunsOnSilently) {
    readMode();
    open(SceneRead01::scene);
    harness.advanceTo(6);
    ASSERT_EQ(redLine(), 2);
    tapOn(voiceToggle());
    EXPECT_EQ(voiceToggle()->getSelectedIndex(), 1u);
    EXPECT_FALSE(CustomVar::playVoice);
    // Only the two voices that played are stopped; the lines not yet read have no effect to stop.
    EXPECT_EQ(stoppedIds(), (std::vector<std::string>{idOf("sfx/vid01a"), idOf("sfx/vid01b")}));
    harness.advanceTo(21.95);
    EXPECT_EQ(redLine(), 2);
    EXPECT_EQ(voices(), firstVoices(2));
    harness.advanceTo(22.05);
    EXPECT_EQ(voiceToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(lines()[3]->getColor(), engine::Rgb::BLACK);
    EXPECT_EQ(redLine(), 2);
    EXPECT_EQ(voices(), firstVoices(2));
}

// In the first case the tap at 8 s starts a new schedule, with voices at 9, 13, 19 and 25 s and
// the end at 30 s. Had the old one lived on, it would add voices at 11 and 17 s and switch the
// toggle at 22 s, all inside the window checked below. In the second case the reading has switched
// the toggle off by itself, so one tap is enough.
TEST_F(PageSkeleton, VoiceOnAgainReadsFromLineOneAfterASecond) {
    struct Case {
        const char* when;
        double offAt;  // 0: the reading runs to its end
        double onAt;
    } cases[] = {{"switched off at 6 s", 6, 8}, {"after the reading ended", 0, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        restart();
        readMode();
        open(SceneRead01::scene);
        if (c.offAt > 0) {
            harness.advanceTo(c.offAt);
            tapOn(voiceToggle());
        }
        harness.advanceTo(c.onAt);
        tapOn(voiceToggle());
        // Read after the tap, so the times below count from it and voices(tapped) leaves out what
        // the first reading played.
        const double tapped = harness.now();
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), 0u);
        EXPECT_TRUE(CustomVar::playVoice);
        harness.advanceTo(tapped + 0.95);
        EXPECT_TRUE(voices(tapped).empty());
        harness.advanceTo(tapped + 1.05);
        EXPECT_EQ(voices(tapped), firstVoices(1));
        EXPECT_EQ(redLine(), 1);
        // The old schedule is gone: only the new one ends the reading, 22 s after it began.
        harness.advanceTo(tapped + 21.9);
        EXPECT_EQ(voices(tapped), firstVoices(4));
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), 0u);
        harness.advanceTo(tapped + 22.1);
        EXPECT_EQ(voiceToggle()->getSelectedIndex(), 1u);
    }
}

// The slide covers 129 points in about a second, so half a second in, the panel is near 768. The
// second tap must turn it round from there and still end on the exact resting places: going down
// by a full 129 points from halfway would leave it near 639 instead of 704.
TEST_F(PageSkeleton, TheTextToggleTappedTwiceWithinASecondSlidesBackFromWhereTheNodesAre) {
    readMode();
    open(SceneRead01::scene);
    engine::Sprite* panel = sprite("PanelStory.png");
    harness.advanceTo(2);
    tapOn(narationToggle());
    EXPECT_EQ(narationToggle()->getSelectedIndex(), 0u);
    EXPECT_FALSE(CustomVar::showNaration);
    harness.advance(0.5);
    const float halfway = panel->getPositionY();
    EXPECT_GT(halfway, 740);
    EXPECT_LT(halfway, 800);
    tapOn(narationToggle());
    EXPECT_EQ(narationToggle()->getSelectedIndex(), 1u);
    EXPECT_TRUE(CustomVar::showNaration);
    float highest = 0;
    for (int i = 0; i < 70; ++i) {
        harness.frames(1);
        highest = std::max(highest, panel->getPositionY());
    }
    // Checked over every frame of the way back. A slide that first jumped to the hidden position
    // would show a height of 833; the 5 points allow for the little the panel may still rise
    // around the tap.
    EXPECT_LT(highest, halfway + 5);
    EXPECT_EQ(panel->getPosition(), Vec2(558, 704));
    const float lineY[4] = {747, 721, 695, 669};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines()[i]->getPosition(), Vec2(558, lineY[i])) << i;
    EXPECT_EQ(voiceToggle()->getPosition(), Vec2(870, 590));
    EXPECT_EQ(narationToggle()->getPosition(), Vec2(970, 590));
}

// Three taps on one point, 0.1 s apart, show the search order: the first starts the earlier
// region, the second passes over it because it is busy and starts the later one, and the third
// finds neither ready.
TEST_F(PageSkeleton, OverlappingRegionsGoToTheFirstReadyOneInTestOrder) {
    readMode();
    open(SceneRead01::scene);
    int* unclaimed = backstop();
    struct Case {
        const char* overlap;
        Vec2 point;
        const char* first;
        const char* second;
    } cases[] = {
        {"left tree over merchant 1", {230, 400}, "sfx/Shared/Cling1", "sfx/Shared/Scene1BapakTertawa1"},
        {"fruit cart over merchant 1", {225, 300}, "sfx/Shared/Cling2", "sfx/Shared/Scene1BapakTertawa1"},
        {"right tree over merchant 3", {800, 430}, "sfx/Shared/Cling1", "sfx/Shared/Scene1BapakTertawa3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlap);
        const double start = harness.now() + 3 * frame();
        tapAt(start, c.point);
        // The first region is busy now, so the same point starts the later one; then both are busy.
        tapAt(start + 0.1, c.point);
        tapAt(start + 0.2, c.point);
        // The window takes in everything played, voices too. The three cases start a little after
        // 0, 3.2 and 6.4 s, clear of the voices at 1 and 5 s; a new case or another pause must
        // keep clear of the schedule as well.
        EXPECT_EQ(playedNames(start - 1e-6, start + 0.3), (std::vector<std::string>{c.first, c.second}));
        // Gives the regions time to be ready again; merchant 1 is the later region in both of the
        // first two cases.
        harness.advance(3);
    }
    // The third tap of each case started nothing, yet the page claimed it: in read mode a busy
    // region does not let a touch through.
    EXPECT_EQ(*unclaimed, 0);
}

TEST_F(PageSkeleton, ATapOutsideEveryRegionIsClaimedAndStartsNothing) {
    // The voice is off so that the page makes no sound of its own and played() can be expected to
    // be empty.
    setMode(false, true, false);
    open(SceneRead01::scene);
    int* unclaimed = backstop();
    tapAt(0.5, {600, 650});
    tapAt(0.6, {700, 100});
    harness.advance(1);
    EXPECT_EQ(*unclaimed, 0);
    EXPECT_TRUE(played().empty());
}

// Unlike in read mode, the page leaves a touch unclaimed here, so it reaches the listener behind
// it. The page turns at 22 s, the moment at which read mode would only switch the voice toggle
// off.
TEST_F(PageSkeleton, AutomaticModeTakesNoTapRunsTheRingAndTurnsWhenTheReadingEnds) {
    automaticMode();
    open(SceneRead01::scene);
    int* unclaimed = backstop();
    EXPECT_FALSE(voiceToggle()->isVisible());
    // The right tree is ready while the ring is on the left one, yet the tap starts nothing.
    tapAt(0.5, {900, 500});
    EXPECT_EQ(*unclaimed, 1);
    // The one Cling1 comes from the ring on the left tree; the tapped right tree plays the same
    // sound, so a tap that worked would show it twice. The window closes before the first voice at
    // 1 s.
    EXPECT_EQ(playedNames(0, 0.9), std::vector<std::string>{"sfx/Shared/Cling1"});
    // The text toggle still works.
    harness.advanceTo(3);
    tapOn(narationToggle());
    EXPECT_TRUE(CustomVar::showNaration);
    harness.advanceTo(21.95);
    EXPECT_TRUE(sceneChanges().empty());
    harness.advanceTo(22.05);
    const std::vector<engine::Record> turned = sceneChanges();
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].detail, "replace SceneRead02 via page-turn 1.000");
    EXPECT_NEAR(turned[0].time, 22, 1e-6);
    EXPECT_TRUE(CustomVar::playVoice);
    EXPECT_TRUE(harness.director()->isDepthTestEnabled());
    harness.advanceTo(23.05);
    EXPECT_EQ(sceneName(), "SceneRead02");
    // Page 2's schedule counts from the hand-over at 22 s, not from the end of the one-second
    // turn, so its first voice is due at 23 s.
    EXPECT_EQ(voices(22), std::vector<std::string>{"sfx/vid02a"});
}

// The path of a press: the touch sound at once, the button at 1.3 times its size after 0.15 s, and
// the hand-over at 0.5 s, when the bounce is over. Nothing may change the scene before that.
TEST_F(PageSkeleton, EachControlAndTheBackKeyHandOverAfterThePressBounce) {
    struct Case {
        const char* press;
        engine::Scene* (*page)();
        const char* change;
    } cases[] = {
        {"ButtonHome.png", SceneRead01::scene, "replace SceneMenu via fade 1.000"},
        {"back", SceneRead01::scene, "replace SceneMenu via fade 1.000"},
        // Page 1's previous page is the menu, reached by turning back, not by the fade.
        {"ButtonPrev.png", SceneRead01::scene, "replace SceneMenu via page-turn-back 1.000"},
        {"ButtonNext.png", SceneRead01::scene, "replace SceneRead02 via page-turn 1.000"},
        {"ButtonPrev.png", SceneRead02::scene, "replace SceneRead01 via page-turn-back 1.000"},
        {"ButtonNext.png", SceneRead03::scene, "replace SceneRead04 via page-turn 1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " " + c.change);
        restart();
        readMode();
        open(c.page);
        harness.advanceTo(2);
        const bool back = std::string(c.press) == "back";
        // The bounce runs on the home button whichever way home was asked for.
        engine::RefPtr<engine::Node> pressed = button(back ? "ButtonHome.png" : c.press);
        if (back) {
            backKey();
        } else {
            tapOn(pressed.get());
        }
        const double at = harness.now();
        EXPECT_EQ(playedNames(at - 1e-6, at + 1e-6), std::vector<std::string>{"sfx/touch"});
        harness.advanceTo(at + 0.15);
        EXPECT_NEAR(pressed->getScale(), 1.3f, 0.01f);
        harness.advanceTo(at + 0.45);
        EXPECT_TRUE(sceneChanges().empty());
        harness.advanceTo(at + 0.55);
        const std::vector<engine::Record> turned = sceneChanges();
        ASSERT_EQ(turned.size(), 1u);
        EXPECT_EQ(turned[0].detail, c.change);
        EXPECT_NEAR(turned[0].time, at + 0.5, 1.5 * frame());
        // The expected state is read from the change itself: both page turns switch the depth test
        // on, while the fade leaves it off.
        EXPECT_EQ(harness.director()->isDepthTestEnabled(), std::string(c.change).find("fade") == std::string::npos);
        const std::vector<std::string> effects = harness.details("effect");
        // Searched for among the records, since other effects were logged before it. The hand-over
        // silences the page's effects here and its music below.
        EXPECT_NE(std::find(effects.begin(), effects.end(), "stop all"), effects.end());
        const std::vector<std::string> music = harness.details("music");
        EXPECT_NE(std::find(music.begin(), music.end(), "stop"), music.end());
    }
}

// The target and the moment are separate. With home at 1 s and next at 1.2 s, the bounce that ends
// at 1.5 s hands over, but to page 2; the second bounce, ending at 1.7 s, must do nothing. With
// home at 21.8 s, the end of the reading comes at 22 s, before the bounce ends at 22.3 s, and sets
// page 2 as the target.
TEST_F(PageSkeleton, HandsOverToOneSceneOnly) {
    struct Press {
        double at;
        const char* what;  // a button's picture, or "back"
    };
    struct Case {
        const char* name;
        bool automatic;
        std::vector<Press> presses;
        const char* change;
        double changeAt;
    } cases[] = {
        // The second press sets where the page goes, but the first bounce hands over.
        {"home, then next",
         false,
         {{1, "ButtonHome.png"}, {1.2, "ButtonNext.png"}},
         "replace SceneRead02 via page-turn 1.000",
         1.5},
        {"next, then the back key",
         false,
         {{1, "ButtonNext.png"}, {1.3, "back"}},
         "replace SceneMenu via fade 1.000",
         1.5},
        {"home while the reading ends",
         true,
         {{21.8, "ButtonHome.png"}},
         "replace SceneRead02 via page-turn 1.000",
         22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.automatic) automaticMode();
        else readMode();
        open(SceneRead01::scene);
        for (const Press& press : c.presses) {
            harness.advanceTo(press.at);
            if (std::string(press.what) == "back") backKey();
            else tapOn(button(press.what));
        }
        // The extra 3 s let a second hand-over show up, should a later bounce still cause one.
        harness.advanceTo(c.changeAt + 3);
        const std::vector<engine::Record> turned = sceneChanges();
        ASSERT_EQ(turned.size(), 1u) << turned.back().detail;
        EXPECT_EQ(turned[0].detail, c.change);
        EXPECT_NEAR(turned[0].time, c.changeAt, 2 * frame());
    }
}

TEST_F(PageSkeleton, ALeavingPageStaysSilentWhileItsPicturesMoveOn) {
    automaticMode();
    open(SceneRead01::scene);
    harness.advanceTo(2.05);
    // The fruit cart runs: the watermelon and the coconut land at 3 and 3.5 s, then merchant 1
    // would start. Home is pressed so the page leaves at 2.55 s, before any of that.
    engine::RefPtr<engine::Sprite> coconut = sprite("SceneRead01/BuahKelapa.png");
    const Vec2 rest{165, 332};
    tapOn(button("ButtonHome.png"));
    harness.advanceTo(2.6);
    ASSERT_EQ(sceneChanges().size(), 1u);
    harness.advanceTo(3.0);
    // It lands at 3.5 s, so being away from its resting place at 3 s shows that the fall goes on
    // during the fade.
    EXPECT_NE(coconut->getPosition(), rest);
    harness.advanceTo(5);
    // Only the menu coming in is heard: its title sound.
    std::vector<std::string> heard;
    // The window opens just after the hand-over at 2.55 s, which keeps out the touch sound of the
    // press at 2.05 s.
    for (const auto& sound : played(2.58, 5))
        if (sound.name != "sfx/title") heard.push_back(sound.name);
    EXPECT_TRUE(heard.empty()) << heard.front();
    EXPECT_EQ(sceneChanges().size(), 1u);
}

TEST_F(PageSkeleton, APageWithoutItsPicturesBuildsAndRunsWhole) {
    // Makes fresh folders the engine's resource root, with the one sound added below and no
    // pictures. It has to stand before the page is opened, and it lives to the end of the test.
    support::BookFolders folders;
    ASSERT_TRUE(folders.addSound("sfx/Shared/Scene2Gagak.ogg", 1));
    support::BookFolders::initStore();
    setMode(false, true, false);
    open(SceneRead02::scene);
    EXPECT_TRUE(harness.log().contains("HILANG gfx/SceneRead02/Background.jpg"));
    // The flock's sheet is loaded by full path; its birds are empty sprites all the same.
    EXPECT_TRUE(harness.log().contains("HILANG gfx/SceneRead02/AnimasiBurungTerbang.png"));
    const std::vector<engine::Sprite*> all = pageSprites();
    EXPECT_EQ(all.size(), 37u);
    for (engine::Sprite* sprite : all) EXPECT_EQ(sprite->getTexture(), nullptr);
    tapAt(0.5, {400, 650});
    // The region is still busy here, although its sound lasted only 1 s: the birds' flight holds
    // it, not the sound. By 6.6 s it is ready again, hence two sounds for three taps.
    tapAt(3, {400, 650});
    tapAt(6.6, {400, 650});
    harness.advance(0.5);
    const std::vector<Sound> heard = played();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0].time, 0.5, 1e-6);
    EXPECT_NEAR(heard[1].time, 6.6, 1e-6);
}

TEST_F(PageSkeleton, EachNarrationLineHasItsLengthAndOpeningWords) {
    struct Line {
        std::size_t characters;
        const char* begins;
    };
    struct Case {
        engine::Scene* (*page)();
        Line lines[4];
    } cases[] = {
        {SceneRead01::scene,
         {{57, "Kaum Tsamud adalah"},
          {76, "Sama seperti leluhurnya,"},
          {83, "Mereka juga dikenal"},
          {64, "Hal ini membuat"}}},
        {SceneRead02::scene,
         {{69, "Keahlian memahat yang"},
          {78, "mereka yang mewah,"},
          {66, "Namun sayangnya, kemakmuran"},
          {58, "Mereka mulai membuat"}}},
        {SceneRead03::scene,
         {{75, "Di tengah-tengah kekacauan"},
          {50, "Rore Qelum berupaya"},
          {70, "Sama seperti kaum-kaum"},
          {67, "Mereka menganggap Rore"}}},
        {SceneRead04::scene,
         {{65, "Kaum Tsamud memaksa"},
          {56, "sebagai bukti bahwa"},
          {96, "Setelah Rore Qelum"},
          {62, "Tiba-tiba saja, munculah"}}},
        {SceneRead05::scene,
         {{70, "Unta betina itu"},
          {74, "Rore Qelum berpesan"},
          {53, "memberinya makan serta"},
          {53, "Hal ini membuat"}}},
        {SceneRead06::scene,
         {{46, "Diantara orang-orang yang"},
          {57, "ada satu janda"},
          {63, "Ia mempengaruhi beberapa"},
          {68, "Maka berangkatlah Musadda"}}},
        {SceneRead07::scene,
         {{68, "Musadda melepaskan anak"},
          {56, "Setelah unta itu"},
          {80, "Kabar kematian unta"},
          {80, "Dengan begini, tak"}}},
        // Lines 3 and 4 are one sentence; the fourth goes on in lower case.
        {SceneRead08::scene,
         {{62, "Kaum Tsamud dipimpin"},
          {69, "Mereka menagih datangnya"},
          {66, "Karena hukuman itu"},
          {91, "dan menghina Rore"}}},
        {SceneRead09::scene,
         {{73, "Kesombongan kaum Tsamud"},
          {88, "Beliau lantas berdoa"},
          {78, "Setelah itu, langit"},
          {77, "Dalam sekejap, kaum"}}},
    };
    for (const Case& c : cases) {
        restart();
        open(c.page);
        // Placed after the page is opened, since the name is that of the scene then running.
        SCOPED_TRACE(sceneName());
        const std::vector<engine::LabelTTF*> labels = lines();
        ASSERT_EQ(labels.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const std::string& text = labels[i]->getString();
            std::size_t characters = 0;
            // Counts characters, not bytes, in UTF-8: a continuation byte has 10 as its top two
            // bits and adds nothing, so a two-byte letter such as C3 A9 counts once.
            for (unsigned char byte : text) characters += (byte & 0xC0) != 0x80;
            EXPECT_EQ(characters, c.lines[i].characters) << text;
            EXPECT_EQ(text.rfind(c.lines[i].begins, 0), 0u) << text;
        }
    }
}
