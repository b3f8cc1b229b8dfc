// The find-the-animal quiz as a child plays it: questions of three distinct animals with the named
// one among them, right and wrong taps with their points and pauses, the minute's clock with its
// ticks, the end of the time with its results, and home in every moment of the round.
#include "games/SceneGame04.h"

#include "support/BookFolders.h"
#include "support/Harness.h"

#include "core/GlobalVar.h"

#include "engine/base/Random.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using engine::LabelTTF;
using engine::Sprite;
using engine::Vec2;

namespace {

// The index into this array is the animal number that the scripted draws use. The same order is
// kept in kVoices and in the upper-case names of the last test, so an animal added or moved in one
// has to move in the others.
const char* const kPictures[10] = {"Bebek",    "Burung", "Domba", "Jerapah", "Kuda",
                                   "KuraKura", "Sapi",   "Singa", "Tikus",   "Unta"};
// The number inside each name is one higher than its index: benda1 belongs to animal 0 and benda10
// to animal 9.
const char* const kVoices[10] = {"benda1_bebek",    "benda2_burung", "benda3_domba", "benda4_jerapah", "benda5_kuda",
                                 "benda6_kurakura", "benda7_sapi",   "benda8_singa", "benda9_tikus",   "benda10_unta"};
// The centres of the three options from left to right. They serve both as tap targets and as the
// key by which option() recognises a sprite, so they must equal the scene's positions exactly.
const Vec2 kOptions[3] = {{164, 445}, {512, 445}, {860, 445}};
const Vec2 kHome{50, 718};

// The std::string conversion is needed because a literal and a char pointer cannot be added. The
// result is relative to the assets folder, the form that shows() returns as well.
std::string picture(int animal) { return "gfx/SceneGame04/Gambar" + std::string(kPictures[animal]) + ".png"; }
// Gives the start of an effect record, not a file path. The recorder appends an id, so a
// comparison either adds " id=n" or matches the beginning.
std::string voice(int animal) { return "play sfx/game/" + std::string(kVoices[animal]) + ".ogg"; }

// Fixture for a quiz with foreseeable questions. SetUp supplies the files, start() scripts the
// draws and runs the scene, and the finders below read what is on the stage. A test calls start()
// before anything else, since harness() dereferences a pointer that is empty until then.
class QuizTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.addPicture("gfx/SceneGame04/Background.jpg", 1024, 768));
        ASSERT_TRUE(folders.addPicture("gfx/PanelScore.png", 328, 96));
        ASSERT_TRUE(folders.addPicture("gfx/PanelTimer.png", 320, 90));
        ASSERT_TRUE(folders.addPicture("gfx/ButtonHome.png", 80, 80));
        // Options are 200 x 200, so a tap 99 points off an option's centre still hits it.
        for (int animal = 0; animal < 10; ++animal) ASSERT_TRUE(folders.addPicture(picture(animal), 200, 200));
        // Names without their extension, which is added once in the loop that creates the files.
        std::vector<std::string> sounds = {"sfx/theme", "sfx/touch", "sfx/timetick", "sfx/timering", "sfx/game/false"};
        for (int n = 1; n <= 4; ++n) sounds.push_back("sfx/game/true" + std::to_string(n));
        for (const char* name : kVoices) sounds.push_back(std::string("sfx/game/") + name);
        for (const std::string& sound : sounds) ASSERT_TRUE(folders.addSound(sound + ".ogg", 0.3)) << sound;
        support::BookFolders::initStore();
        // -7 is a value no round produces, so a test can tell results that were never written from
        // a true 0.
        GlobalVar::resultsGame = GlobalVar::resultsType = GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
    }

    // Runs a new quiz whose questions draw these values, then every question shows animals 0, 1, 2
    // and names animal 0, which sits on the left, and every right answer plays "true1".
    void start(std::vector<int> draws = {0, 1, 2, 0}) {
        // The order of the five values follows a right answer: its sound first (1 plays "true1"),
        // then the three animals, then the position of the named one. The opening question has no
        // answer before it, so the default argument holds just four. A question lasts at least a
        // second after its right answer, so 80 are more than a minute can use.
        for (int question = 0; question < 80; ++question)
            for (int value : {1, 0, 1, 2, 0}) draws.push_back(value);
        // Scripted before the scene is built, because the first question takes its draws while the
        // scene starts.
        engine::Random::script(draws);
        // The old harness is destroyed first. Assigning the new one alone would construct it while
        // the old one was still alive.
        stage.reset();
        stage = std::make_unique<support::Harness>();
        harness().runScene(SceneGame04::scene());
        harness().frames(1);
    }
    // Const, yet it hands out a changeable harness: the constness of a unique_ptr does not reach
    // what it points to. That lets the const finders below use it.
    support::Harness& harness() const { return *stage; }

    // Finds an option by its place, not its picture, so it works whatever animal is shown and at
    // scale 0 too. Numbers run from 1 to 3, left to right. Callers that dereference the result
    // rely on a sprite standing there.
    Sprite* option(int number) const {
        for (Sprite* sprite : harness().findAllOf<Sprite>())
            if (sprite->getPosition() == kOptions[number - 1]) return sprite;
        return nullptr;
    }
    // Cuts the assets folder off the texture's path so that the rest can be compared with
    // picture(). A missing sprite or texture gives an empty string, which makes the comparison
    // fail instead of crashing.
    std::string shows(int number) const {
        Sprite* sprite = option(number);
        if (!sprite || !sprite->getTexture()) return "";
        return sprite->getTexture()->getPath().substr(folders.assets().size());
    }
    // Recognises the panel by its texture's path and takes the first label among its children, so
    // it needs the panel's picture to have been loaded.
    LabelTTF* labelOn(const std::string& panel) const {
        for (Sprite* sprite : harness().findAllOf<Sprite>())
            if (sprite->getTexture() && sprite->getTexture()->getPath() == folders.assets() + panel)
                for (engine::Node* child : sprite->getChildren())
                    if (auto* label = dynamic_cast<LabelTTF*>(child)) return label;
        return nullptr;
    }
    // The text in brackets turns a missing label into a readable failure message.
    std::string timer() const {
        LabelTTF* label = labelOn("gfx/PanelTimer.png");
        return label ? label->getString() : "(no timer)";
    }
    std::string score() const {
        LabelTTF* label = labelOn("gfx/PanelScore.png");
        return label ? label->getString() : "(no score)";
    }
    // The clock and score labels hang on their panels, while the question hangs directly on the
    // scene's first child. The parent is therefore what tells them apart.
    LabelTTF* question() const {
        for (LabelTTF* label : harness().findAllOf<LabelTTF>())
            if (label->getParent() == harness().scene()->getChildren().at(0)) return label;
        return nullptr;
    }

    void tapOption(int number) { harness().tap(kOptions[number - 1].x, kOptions[number - 1].y); }

    std::vector<std::string> effects() const { return harness().details("effect"); }
    // Counts by the beginning of the record, since the id at its end differs from one playing to
    // the next. A shorter start counts a whole family: "play sfx/game/" takes in voices and answer
    // sounds alike.
    std::size_t count(const std::string& detailStart) const {
        const auto all = effects();
        return std::size_t(
            std::count_if(all.begin(), all.end(), [&](const std::string& d) { return d.rfind(detailStart, 0) == 0; }));
    }

    // Declared before the harness, so it is destroyed after it: members go in reverse order, and
    // the folders outlast the scene that uses their files.
    support::BookFolders folders;
    std::unique_ptr<support::Harness> stage;
};

}  // namespace

TEST_F(QuizTest, BuildsItsPanelsAndAsksTheFirstQuestion) {
    // Animals 2, 5 and 7 from left to right, and 1 names the middle one. That is animal 5, whose
    // voice and name are expected below.
    start({2, 5, 7, 1});
    EXPECT_EQ(harness().scene()->getChildren().at(0)->getTag(), 1);
    EXPECT_EQ(harness().details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    EXPECT_EQ(effects(), std::vector<std::string>{voice(5) + " id=1"});
    EXPECT_EQ(shows(1), picture(2));
    EXPECT_EQ(shows(2), picture(5));
    EXPECT_EQ(shows(3), picture(7));
    EXPECT_EQ(question()->getString(), "Cari Hewan KURA-KURA");
    EXPECT_EQ(question()->getPosition(), Vec2(512, 200));
    EXPECT_EQ(question()->getDimensions(), engine::Size(800, 96));
    EXPECT_EQ(question()->getFontSize(), 50);

    struct Panel {
        const char* picture;
        Vec2 at;
        const char* text;
        engine::TextHAlignment across;
    } panels[] = {
        {"gfx/PanelTimer.png", {520, 712}, "01:00", engine::TextHAlignment::LEFT},
        {"gfx/PanelScore.png", {854, 712}, "0000", engine::TextHAlignment::RIGHT},
    };
    for (const Panel& p : panels) {
        LabelTTF* label = labelOn(p.picture);
        ASSERT_NE(label, nullptr) << p.picture;
        EXPECT_EQ(label->getParent()->getPosition(), p.at) << p.picture;
        EXPECT_EQ(label->getString(), p.text);
        // This is the middle of the 328 x 96 score panel, and the timer's label uses the same
        // point.
        EXPECT_EQ(label->getPosition(), Vec2(164, 48));
        EXPECT_EQ(label->getDimensions(), engine::Size(120, 96));
        EXPECT_EQ(label->getFontSize(), 40);
        EXPECT_EQ(label->getHorizontalAlignment(), p.across);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::CENTER);
        EXPECT_EQ(label->getColor(), engine::Rgb::BLACK);
    }
    EXPECT_EQ(question()->getColor(), engine::Rgb::BLACK);

    // The options pop in one after another: each waits 0.2 s more, then grows for 0.5 s (-1: growing).
    struct Moment {
        double time;
        float scales[3];
    } moments[] = {
        {0.18, {0, 0, 0}}, {0.38, {-1, 0, 0}}, {0.58, {-1, -1, 0}}, {0.72, {1, -1, -1}}, {1.12, {1, 1, 1}},
    };
    for (const Moment& m : moments) {
        // Growth runs from 0.2 to 0.7 s for the first option, 0.4 to 0.9 s for the second and 0.6
        // to 1.1 s for the third. The moments lie just beside these limits: at 0.72 s the first is
        // done while the third has grown for 0.12 s, about 0.24 at an even pace and so above the
        // 0.2 asked for.
        harness().advanceTo(m.time);
        for (int k = 0; k < 3; ++k) {
            if (m.scales[k] < 0) EXPECT_GT(option(k + 1)->getScale(), 0.2f) << m.time << " option " << k + 1;
            else EXPECT_NEAR(option(k + 1)->getScale(), m.scales[k], 0.02) << m.time << " option " << k + 1;
        }
    }
}

TEST_F(QuizTest, ThreeAnimalsAreDistinctAndTheNamedOneIsAmongThem) {
    // b draws 3 again and c draws 3 and 4 again before they differ.
    start({3, 3, 4, 3, 4, 8, 2});
    // The seven draws come out as 3, then 4 after one repeat, then 8 after two repeats. The
    // closing 2 names the third option, animal 8. Had a repeat been kept, the later draws would
    // shift and these pictures would not match.
    EXPECT_EQ(shows(1), picture(3));
    EXPECT_EQ(shows(2), picture(4));
    EXPECT_EQ(shows(3), picture(8));
    EXPECT_EQ(question()->getString(), "Cari Hewan TIKUS");
    EXPECT_EQ(effects().at(0), voice(8) + " id=1");
    harness().advance(1.2);
    tapOption(3);
    EXPECT_EQ(score(), "0010");
}

TEST_F(QuizTest, RightAnswerEarnsTenAndTheNextQuestionComesASecondLater) {
    // The question, the right answer's sound, the next question.
    start({0, 1, 2, 1, 3, 0, 1, 2, 0});
    // Tapped while the second option grows and before the third has begun: the two others go,
    // and stay gone.
    harness().advanceTo(0.5);
    // The second option has been growing since 0.4 s, so at 0.5 s it is still small, but the tap
    // lands on its very centre and hits it.
    tapOption(2);
    // The answer came in the tap's first frame.
    const double answered = harness().now() - 1.0 / 60;
    EXPECT_EQ(score(), "0010");
    EXPECT_EQ(effects().back().rfind("play sfx/game/true3.ogg", 0), 0u);
    harness().advanceTo(answered + 0.2);
    EXPECT_NEAR(option(2)->getScale(), 1.2f, 0.02);
    // Taps while the answer shows change nothing.
    tapOption(1);
    tapOption(2);
    EXPECT_EQ(score(), "0010");
    // The two are the question's voice and the right answer's sound. A tap accepted during the
    // pause would have added a third.
    EXPECT_EQ(count("play sfx/game/"), 2u);
    harness().advanceTo(answered + 0.55);
    EXPECT_NEAR(option(2)->getScale(), 1.0f, 0.01);
    EXPECT_EQ(option(1)->getScale(), 0.0f);
    EXPECT_EQ(option(3)->getScale(), 0.0f);
    harness().advanceTo(answered + 0.95);
    // Without the answer, the third option would have begun to grow at 0.6 s and be full size by
    // now. Its scale of 0 shows that the waiting growth was cancelled, not just hidden once.
    EXPECT_EQ(option(3)->getScale(), 0.0f);
    EXPECT_EQ(question()->getString(), "Cari Hewan BURUNG");

    harness().advanceTo(answered + 1.02);
    // Id 3 follows the first question's voice and the answer's sound, so nothing else was played
    // in between.
    EXPECT_EQ(effects().back(), voice(0) + " id=3");
    EXPECT_EQ(question()->getString(), "Cari Hewan BEBEK");
    // The new question starts its options from nothing again, including the one that was still at
    // full size a moment ago.
    EXPECT_EQ(option(2)->getScale(), 0.0f);
    harness().advance(1.2);
    tapOption(1);
    EXPECT_EQ(score(), "0020");
}

TEST_F(QuizTest, WrongAnswerCostsTwoKeepsTheQuestionAndPausesForASplitSecond) {
    start();
    harness().advanceTo(1.2);
    tapOption(3);
    // The answer came in the tap's first frame.
    const double answered = harness().now() - 1.0 / 60;
    // Two points off an empty score would be -2; it is held at 0.
    EXPECT_EQ(score(), "0000");
    EXPECT_EQ(effects().back().rfind("play sfx/game/false.ogg", 0), 0u);
    harness().advanceTo(answered + 0.2);
    EXPECT_NEAR(option(3)->getScale(), 1.2f, 0.02);
    EXPECT_NEAR(option(1)->getScale(), 0.0f, 0.02);
    // Frozen for 0.6 s: a right tap now counts for nothing.
    tapOption(1);
    EXPECT_EQ(score(), "0000");
    harness().advanceTo(answered + 0.52);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(option(k)->getScale(), 1.0f, 0.01) << k;
    harness().advanceTo(answered + 0.62);
    // The voices all begin with "benda" and the answer sounds do not, so this counts spoken
    // questions. One means that the wrong answer did not make the quiz read its question again.
    EXPECT_EQ(count("play sfx/game/benda"), 1u);
    EXPECT_EQ(question()->getString(), "Cari Hewan BEBEK");
    tapOption(1);
    EXPECT_EQ(score(), "0010");
}

TEST_F(QuizTest, ScoreFollowsTheAnswersNeverBelowZeroAndEndsInItsStars) {
    // R: a right answer, W: a wrong one, each as soon as the quiz takes taps again and the wrong
    // option has begun to grow (0.6 s into a question).
    struct Case {
        const char* answers;
        const char* label;
        int stars;
    } cases[] = {
        {"", "0000", 0},   {"W", "0000", 0},   {"RRRRR", "0050", 2},   {"RRRRW", "0038", 1},
        {"RW", "0008", 1}, {"RWW", "0006", 1}, {"RWWWWWW", "0000", 0}, {"RRRRRRRRRRRR", "0120", 3},
    };
    // A right answer adds 10 and a wrong one takes 2, with the floor applied along the way. RRRRW
    // gives 40 - 2 = 38, and RWWWWWW would give 10 - 12 = -2 but stays at 0.
    for (const Case& c : cases) {
        // The globals outlive a round, so without this a case could pass on the score and stars
        // left by the one before.
        GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
        start();
        harness().advanceTo(0.65);
        for (const char* a = c.answers; *a; ++a) {
            tapOption(*a == 'R' ? 1 : 3);
            // After a right answer the next question takes 1 s to come, and 0.65 s more lets its
            // third option start growing at 0.6 s. After a wrong one the options are already
            // there, so the 0.6 s pause plus a small margin is enough.
            harness().advance(*a == 'R' ? 1.65 : 0.65);
        }
        EXPECT_EQ(score(), c.label) << c.answers;
        harness().advanceTo(60.1);
        // stoi reads base 10 by default, so the leading zeros of the label do no harm: "0038" is
        // 38.
        EXPECT_EQ(GlobalVar::resultsScore, std::stoi(c.label)) << c.answers;
        EXPECT_EQ(GlobalVar::resultsStar, c.stars) << c.answers;
        EXPECT_EQ(GlobalVar::resultsGame, 4);
        EXPECT_EQ(GlobalVar::resultsType, 1);
    }
}

TEST_F(QuizTest, StarLadderGivesFourStarsUpToFiveHundredLessOneHundred) {
    struct Case {
        int score, stars;
    } cases[] = {
        {0, 0},   {1, 1},   {49, 1},  {50, 2},  {119, 2}, {120, 3},  {199, 3},
        {200, 4}, {299, 4}, {300, 4}, {399, 4}, {400, 5}, {1200, 5},
    };
    // The ladder is a static function and needs no running quiz. The scores stand on both sides of
    // its steps at 1, 50, 120, 200 and 400, so moving a limit by one point fails a case.
    for (const Case& c : cases) EXPECT_EQ(SceneGame04::starsForScore(c.score), c.stars) << c.score;
}

TEST_F(QuizTest, ClockCountsDownFromFiftyEightAndTicksInTheLastNineSeconds) {
    start();
    struct Moment {
        double time;
        const char* label;
        std::size_t ticks;
    } moments[] = {
        {0.98, "01:00", 0}, {1.0, "00:58", 0},  {2.0, "00:57", 0},  {49.0, "00:10", 0},
        {50.0, "00:09", 0}, {51.0, "00:08", 1}, {59.0, "00:00", 9}, {60.0, "00:00", 9},
    };
    // From the first second on the label shows 59 less the seconds gone, so it jumps from 01:00 to
    // 00:58 and 59 is never seen. Ticks begin at 51 s: at 59 s there have been 59 - 50 = 9, and
    // the 60th second, which ends the round, adds none.
    for (const Moment& m : moments) {
        harness().advanceTo(m.time);
        EXPECT_EQ(timer(), m.label) << m.time;
        EXPECT_EQ(count("play sfx/timetick.ogg"), m.ticks) << m.time;
    }
    harness().advanceTo(62);
    EXPECT_EQ(count("play sfx/timetick.ogg"), 9u);
    const auto ticks = harness().records("effect");
    const auto first = std::find_if(ticks.begin(), ticks.end(), [](const engine::Record& r) {
        return r.detail.rfind("play sfx/timetick.ogg", 0) == 0;
    });
    ASSERT_NE(first, ticks.end());
    // The tolerance is one and a half frames at 60 frames a second, since an event can only fall
    // on a frame.
    EXPECT_NEAR(first->time, 51.0, 1.5 / 60);
}

TEST_F(QuizTest, TimeUpWritesTheResultsTakesNoTapAndHandsOverHalfASecondLater) {
    start();
    // A right answer just before the end: its next question would come after the time is up.
    harness().advanceTo(59.3);
    // The answer at 59.3 s puts the next question at about 60.3 s, between the end of the time at
    // 60 s and the hand-over at 60.5 s.
    tapOption(1);
    EXPECT_EQ(score(), "0010");
    harness().advanceTo(60.02);
    EXPECT_EQ(GlobalVar::resultsGame, 4);
    EXPECT_EQ(GlobalVar::resultsType, 1);
    EXPECT_EQ(GlobalVar::resultsScore, 10);
    EXPECT_EQ(GlobalVar::resultsStar, 1);
    // Taken after the time is up and before the pending question is due. The equal count at 60.35
    // s then covers two things: that question was never spoken, and the three taps were not
    // answered.
    const std::size_t before = effects().size();
    harness().advanceTo(60.35);
    tapOption(1);
    tapOption(2);
    tapOption(3);
    EXPECT_EQ(effects().size(), before);
    EXPECT_EQ(score(), "0010");
    EXPECT_EQ(GlobalVar::resultsScore, 10);
    // The one record is the start of the quiz itself, so the results are written half a second
    // before the scene changes.
    EXPECT_EQ(harness().details("scene").size(), 1u);

    harness().advanceTo(60.52);
    const auto scenes = harness().records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneResult via fade-tiles-bl 1.000");
    EXPECT_NEAR(scenes[1].time, 60.5, 1.5 / 60);
    const auto all = effects();
    // The search starts at the effects that came after the end of the time. The cast gives the
    // iterator the signed offset it expects.
    const auto stop = std::find(all.begin() + long(before), all.end(), "stop all");
    ASSERT_NE(stop, all.end());
    ASSERT_NE(stop + 1, all.end());
    EXPECT_EQ((stop + 1)->rfind("play sfx/timering.ogg", 0), 0u);
    EXPECT_EQ(harness().details("music").back(), "stop");
    harness().advance(2);
    EXPECT_EQ(harness().records("scene").size(), 2u);
}

TEST_F(QuizTest, HomeAndBackKeyLeaveToTheMenuOnceAndTheClockStops) {
    for (bool byKey : {false, true}) {
        start();
        // Chosen so that the second at 54.0 falls inside the half-second bounce, which ends at
        // about 54.2 s.
        harness().advanceTo(53.7);
        if (byKey) harness().key(engine::KeyCode::BACK);
        else harness().tap(kHome.x, kHome.y);
        const double pressed = harness().now();
        EXPECT_EQ(count("play sfx/touch.ogg"), 1u) << byKey;
        // The clock runs on through the bounce; a second press starts nothing.
        harness().advanceTo(54.05);
        // 59 - 54 = 5: the label moved on although the button had already been pressed.
        EXPECT_EQ(timer(), "00:05");
        harness().tap(kHome.x, kHome.y);
        harness().key(engine::KeyCode::BACK);
        EXPECT_EQ(count("play sfx/touch.ogg"), 1u) << byKey;
        harness().advanceTo(pressed + 0.52);
        const auto scenes = harness().records("scene");
        ASSERT_EQ(scenes.size(), 2u) << byKey;
        EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 1.000");
        EXPECT_NEAR(scenes[1].time, pressed + 0.5, 1.5 / 60) << byKey;
        EXPECT_EQ(effects().back(), "stop all");
        EXPECT_EQ(harness().details("music").back(), "stop");
        // Leaving, through the fade, it neither ticks nor ends its round.
        harness().advanceTo(62);
        // The ticks at 51, 52, 53 and 54 s. The fade runs for a second from about 54.2 s, so a
        // clock still alive in the leaving scene would add a fifth at 55 s.
        EXPECT_EQ(count("play sfx/timetick.ogg"), 4u) << byKey;
        EXPECT_EQ(harness().records("scene").size(), 2u);
        EXPECT_EQ(GlobalVar::resultsGame, -7);
    }
}

TEST_F(QuizTest, HomeInTheHalfSecondAfterTheTimeIsUpOpensTheMenu) {
    start();
    harness().advanceTo(60.2);
    EXPECT_EQ(GlobalVar::resultsGame, 4);
    // The hand-over to the result is already waiting for 60.5 s, while the menu is due at about
    // 60.7 s. Home has to cancel the earlier one, otherwise the ring would play and a second scene
    // change would be recorded.
    harness().tap(kHome.x, kHome.y);
    const double pressed = harness().now();
    EXPECT_EQ(count("play sfx/touch.ogg"), 1u);
    harness().advanceTo(62);
    const auto scenes = harness().records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 1.000");
    EXPECT_NEAR(scenes[1].time, pressed + 0.5, 1.5 / 60);
    EXPECT_EQ(count("play sfx/timering.ogg"), 0u);
    // The results had been written and stay as they were.
    EXPECT_EQ(GlobalVar::resultsType, 1);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
}

TEST_F(QuizTest, HomeJustBeforeTheTimeIsUpLeavesToTheMenuWithoutAResult) {
    start();
    harness().advanceTo(59.8);
    // The menu comes at about 60.3 s, so the minute runs out during the bounce. The press must
    // already keep the round from ending, or results would be written on the way out.
    harness().tap(kHome.x, kHome.y);
    harness().advanceTo(62);
    const auto scenes = harness().details("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], "replace SceneMenu via fade 1.000");
    EXPECT_EQ(count("play sfx/timering.ogg"), 0u);
    EXPECT_EQ(GlobalVar::resultsGame, -7);
    EXPECT_EQ(GlobalVar::resultsScore, -7);
}

// Stands apart from the fixture because its SetUp would supply the pictures. The draws are not
// scripted here, so the test works out from the question's text which animal was named.
TEST(QuizWithoutPictures, FlagsEveryMissingAnimalAndRunsItsMinuteToTheResult) {
    support::BookFolders folders;
    // The answer sounds are supplied so that their absence from the records later on means no
    // answer was given, not that a file was lacking.
    std::vector<std::string> sounds = {"sfx/game/false"};
    for (int n = 1; n <= 4; ++n) sounds.push_back("sfx/game/true" + std::to_string(n));
    for (const std::string& sound : sounds) ASSERT_TRUE(folders.addSound(sound + ".ogg", 0.3));
    support::BookFolders::initStore();
    GlobalVar::resultsGame = GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
    support::Harness harness;
    harness.runScene(SceneGame04::scene());
    // These three are expected to be flagged whatever the question draws, so they can be checked
    // without knowing the deal.
    for (int animal : {0, 1, 2}) EXPECT_TRUE(harness.log().contains("HILANG " + picture(animal))) << animal;
    for (const char* path : {"gfx/SceneGame04/Background.jpg", "gfx/PanelScore.png", "gfx/PanelTimer.png"})
        EXPECT_TRUE(harness.log().contains(std::string("HILANG ") + path)) << path;
    // The question's pictures are flagged too, and no option keeps a picture of an earlier animal.
    LabelTTF* question = nullptr;
    for (LabelTTF* label : harness.findAllOf<LabelTTF>())
        if (label->getString().rfind("Cari Hewan ", 0) == 0) question = label;
    ASSERT_NE(question, nullptr);
    const char* const names[10] = {"BEBEK",     "BURUNG", "DOMBA", "JERAPAH", "KUDA",
                                   "KURA-KURA", "SAPI",   "SINGA", "TIKUS",   "UNTA"};
    // "Cari Hewan " is 11 characters long, so the rest is the animal's name. Its position in the
    // list is the animal number, which picture() turns into the path that must have been flagged.
    const auto named = std::find(std::begin(names), std::end(names), question->getString().substr(11));
    ASSERT_NE(named, std::end(names)) << question->getString();
    EXPECT_TRUE(harness.log().contains("HILANG " + picture(int(named - std::begin(names))))) << *named;
    for (Sprite* sprite : harness.findAllOf<Sprite>()) EXPECT_EQ(sprite->getTexture(), nullptr);
    // An empty option has no area, so it takes no tap, not even at its own point; the clock still
    // ends the round and hands over with its result.
    harness.advanceTo(1.2);
    // By 1.2 s the options have finished growing, so a tap that misses cannot be blamed on their
    // scale.
    for (const Vec2& option : kOptions) harness.tap(option.x, option.y);
    for (const std::string& effect : harness.details("effect")) {
        EXPECT_EQ(effect.rfind("play sfx/game/true", 0), std::string::npos) << effect;
        EXPECT_EQ(effect.rfind("play sfx/game/false", 0), std::string::npos) << effect;
    }
    // Just past the hand-over at 60.5 s, so the results and the scene change can be checked
    // together.
    harness.advanceTo(60.6);
    EXPECT_EQ(GlobalVar::resultsGame, 4);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
    EXPECT_EQ(GlobalVar::resultsStar, 0);
    EXPECT_EQ(harness.details("scene").back(), "replace SceneResult via fade-tiles-bl 1.000");
}
