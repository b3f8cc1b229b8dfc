// The menu as the child and the parent use it: the opening, the panels and their slides, the story
// start in both modes, the game choices, the exit panel, the gate and more-apps buttons, the music
// toggle, the title, and the one hand-over that a scene makes.
#include "shell/SceneMenu.h"

#include "support/BookFolders.h"
#include "support/Harness.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoAds.h"

#include "engine/director/Director.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/ToggleItem.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using engine::KeyCode;
using engine::Vec2;

namespace {

using support::Picture;
const Picture kPictures[] = {
    // clang-format off
    {"gfx/BackgroundMenu.jpg", 1024, 768},          {"gfx/Title.png", 420, 170},
    {"gfx/ButtonCerita.png", 200, 200},             {"gfx/ButtonBermain.png", 200, 200},
    {"gfx/LogoTazu.png", 180, 90},                  {"gfx/ButtonKhususOrangTua.png", 160, 80},
    {"gfx/ButtonMusicOn.png", 100, 100},            {"gfx/ButtonMusicOff.png", 100, 100},
    {"internal/MoreApps/ButtonMore.png", 150, 150}, {"internal/MoreApps/IconMore1.png", 120, 120},
    {"internal/MoreApps/IconMore2.png", 120, 120},  {"internal/MoreApps/IconMore3.png", 120, 120},
    {"gfx/BackgroundNotif.jpg", 1024, 768},         {"gfx/PanelPilihHalaman.png", 960, 700},
    {"gfx/TitlePilihHalaman.png", 420, 80},         {"gfx/ButtonClose.png", 90, 90},
    {"gfx/GlowPreviewScene.png", 320, 320},         {"gfx/ButtonOtomatis.png", 300, 90},
    {"gfx/ButtonBacaSendiri.png", 300, 90},         {"gfx/TitlePilihPermainan.png", 460, 80},
    {"gfx/PanelDialog.png", 700, 500},              {"gfx/PanelButtonSetting.png", 560, 110},
    {"gfx/TeksReview.png", 520, 160},               {"gfx/ButtonReview.png", 260, 90},
    {"gfx/ButtonKeluar.png", 90, 90},               {"internal/AdColor.png", 60, 60},
    {"gfx/kristal.png", 32, 32},
    // clang-format on
};

// Design points of the controls.
constexpr Vec2 kPlay{628, 310}, kStory{400, 310}, kParents{915, 715}, kTitle{517, 630}, kToggle{765, 715};
constexpr Vec2 kMore{924, 110}, kClose{970, 714}, kAuto{292, 80}, kRead{732, 80};
constexpr Vec2 kReview{512, 180}, kExit{125, 715};
// Row by row from the top, left to right, so index i is page i + 1: index 4, at (512, 385), is
// page 5. Centres lie 280 apart across and 160 down while the pictures are 240 by 140, so no point
// falls on two previews.
constexpr Vec2 kPreviews[] = {{232, 545}, {512, 545}, {792, 545}, {232, 385}, {512, 385},
                              {792, 385}, {232, 225}, {512, 225}, {792, 225}};
// The centres of four equal columns, each 1024 / 4 = 256 wide: 128, 128 + 256 = 384, and so on.
// Index i is game i + 1.
constexpr Vec2 kGames[] = {{128, 384}, {384, 384}, {640, 384}, {896, 384}};

// Runs the real menu on a simulated clock and reads the outcome from the harness records and the
// scene tree. The harness sits behind a pointer so that a table test can begin each case at time
// zero, while the folders and the key-value store stay as they are. The folders are declared first
// and so outlive the last harness.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Picture& p : kPictures) ASSERT_TRUE(folders.addPicture(p.path, p.width, p.height)) << p.path;
        for (int i = 1; i <= 9; ++i)
            ASSERT_TRUE(folders.addPicture("gfx/PreviewScene" + std::to_string(i) + ".jpg", 240, 140));
        for (int i = 1; i <= 4; ++i)
            ASSERT_TRUE(folders.addPicture("gfx/ButtonPilihanPermainan" + std::to_string(i) + ".png", 300, 300));
        for (const char* sound : {"sfx/touch.ogg", "sfx/title.ogg", "sfx/title_pilih_bermain.ogg"})
            ASSERT_TRUE(folders.addSound(sound, 0.5));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60.0));
        support::BookFolders::initStore();
        // The flags are static and would otherwise carry over from a test that started a story
        // earlier in the same process.
        launchFlags();
    }

    // The story flags as a fresh launch has them.
    static void launchFlags() {
        CustomVar::autoPlay = false;
        CustomVar::showNaration = true;
        CustomVar::playVoice = false;
    }

    // The menu, open and unlocked (its 0.5 s opening lock has passed).
    void open() {
        h().runScene(SceneMenu::scene());
        // Leaves the clock near 0.6 s. Later advanceTo calls count from the start of the harness
        // and not from here.
        h().advance(0.6);
    }
    // The scene changes recorded since the harness started, as "replace NAME via KIND DURATION".
    std::vector<std::string> scenes() const {
        // A scene must have been run before this is called, since erasing the first element of an
        // empty list is undefined.
        std::vector<std::string> changes = h().details("scene");
        changes.erase(changes.begin());  // the menu's own "run"
        return changes;
    }
    std::vector<std::string> effects() const { return h().details("effect"); }
    // Whether an effect detail beginning with the text was recorded.
    bool played(const std::string& effect) const {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It lets callers leave out the id that ends each play record.
        const auto all = effects();
        return std::any_of(all.begin(), all.end(), [&](const std::string& e) { return e.rfind(effect, 0) == 0; });
    }
    // A new clock and director, for one case of a table.
    void restart() {
        // The old harness goes before the new one is made. Assigning the new one directly would
        // build it while the old one was still alive.
        current.reset();
        current = std::make_unique<support::Harness>();
    }
    support::Harness& h() const { return *current; }
    // The three sub-panels, by drawing order on the layer: game chooser, page chooser, exit panel.
    engine::Node* panel(int which) const {
        // Panels are recognised by their full-screen size and drawing order 2, never by position,
        // so the lookup works whether a panel is waiting, sliding or shown. Another layer child
        // with the same size and order would shift the numbers; at() throws if too few are found.
        std::vector<engine::Node*> panels;
        for (engine::Node* child : layer()->getChildren())
            if (child->getContentSize() == engine::Size(1024, 768) && child->getLocalZOrder() == 2)
                panels.push_back(child);
        return panels.at(std::size_t(which));
    }
    engine::Node* gameChooser() const { return panel(0); }
    engine::Node* pageChooser() const { return panel(1); }
    engine::Node* exitPanel() const { return panel(2); }
    engine::Node* layer() const { return h().scene()->getChildren().at(0); }
    // Waits out a slide (1 s down, 0.8 s up) and the delays behind it.
    void settle() { h().advance(1.2); }

    support::BookFolders folders;
    std::unique_ptr<support::Harness> current = std::make_unique<support::Harness>();
};

}  // namespace

TEST_F(MenuTest, OpensLockedThenSwaysTheTitleAndStartsTheThemeAt3Point2) {
    // Set here because this flag is static too, and the test should not depend on what ran before
    // it.
    ZelvoAds::_isFirstAd = false;
    h().runScene(SceneMenu::scene());
    // The first half second claims no touch and ignores the back key.
    h().tap(kPlay.x, kPlay.y);
    h().key(KeyCode::BACK);
    h().advanceTo(0.45);
    EXPECT_TRUE(effects().empty());
    h().advanceTo(0.6);
    // The whole list is compared, so this also shows that the tap and the back key during the lock
    // made no sound, neither then nor once the lock had passed.
    EXPECT_EQ(effects(), std::vector<std::string>{"play sfx/title.ogg id=1"});
    EXPECT_EQ(h().findAllOf<engine::ExplosionParticles>().size(), 1u);
    const auto host = h().details("host");
    EXPECT_TRUE(std::any_of(host.begin(), host.end(), [](const std::string& call) {
        return call.find("showInterstitialAds") != std::string::npos;
    }));
    // The two checks lie 0.05 s either side of 3.2 s, which catches a theme that starts early as
    // well as one that starts late.
    h().advanceTo(3.15);
    EXPECT_TRUE(h().details("music").empty());
    h().advanceTo(3.25);
    EXPECT_EQ(h().details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});

    // From 0.5 s the title sways from (517, 630) down to the right, across to the left and back
    // up, once every 10 s.
    engine::Sprite* title = nullptr;
    for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>())
        if (sprite->getTexture() && sprite->getTexture()->getPath() == folders.assets() + "gfx/Title.png")
            title = sprite;
    ASSERT_NE(title, nullptr);
    // The points fit straight legs of 2.5 s to (567, 590), 5 s to (467, 590) and 2.5 s home. At
    // 4.25 s the title is 1.25 s into the second leg, a quarter of the way: 567 - 100 / 4 = 542.
    // The point at 13 s is the end of the first leg one round later, 3 + 10.
    const struct {
        double at;
        Vec2 place;
    } sway[] = {{4.25, {542, 590}}, {5.5, {517, 590}}, {9.25, {492, 610}}, {10.5, {517, 630}}, {13, {567, 590}}};
    for (const auto& s : sway) {
        h().advanceTo(s.at);
        EXPECT_NEAR(title->getPosition().x, s.place.x, 0.5) << s.at;
        EXPECT_NEAR(title->getPosition().y, s.place.y, 0.5) << s.at;
    }
}

TEST_F(MenuTest, WithMusicOffTheToggleShowsOffAndNoThemeStarts) {
    // Stored before the scene is built, so that the menu opens with the setting already off.
    engine::KeyValueStore::getInstance()->setBool("MUSIC", false);
    open();
    // Brings the clock to about 4.6 s, well past the 3.2 s at which the theme would have started.
    h().advance(4);
    EXPECT_TRUE(h().details("music").empty());
    EXPECT_EQ(h().findFirstOf<engine::ToggleItem>()->getSelectedIndex(), 1u);
}

TEST_F(MenuTest, PanelsSlideDownAndBackByPressReleaseAndTheBackKey) {
    open();
    // The waiting place is one screen height above the shown one: 384 + 768 = 1152.
    const Vec2 waiting{512, 1152}, shown{512, 384};
    // The steps form one chain on a single menu, each starting from what the last one left. The
    // order matters: the back key closes a chooser that is open, but with none open it brings in
    // the exit panel.
    struct Step {
        const char* what;
        std::function<void(support::Harness&)> act;
        int panel;  // 0 game chooser, 1 page chooser, 2 exit panel
        Vec2 at;
    } steps[] = {
        {"play opens the game chooser", [](auto& h) { h.tap(kPlay.x, kPlay.y); }, 0, shown},
        {"its close button closes it", [](auto& h) { h.tap(kClose.x, kClose.y); }, 0, waiting},
        {"story opens the page chooser", [](auto& h) { h.tap(kStory.x, kStory.y); }, 1, shown},
        {"the back key closes it", [](auto& h) { h.key(KeyCode::BACK); }, 1, waiting},
        {"the back key opens the exit panel", [](auto& h) { h.key(KeyCode::BACK); }, 2, shown},
        {"its close button closes it", [](auto& h) { h.tap(kClose.x, kClose.y); }, 2, waiting},
    };
    for (const Step& step : steps) {
        step.act(h());
        settle();
        EXPECT_EQ(panel(step.panel)->getPosition(), step.at) << step.what;
    }
    EXPECT_TRUE(scenes().empty());
}

TEST_F(MenuTest, TheBackKeyWhileAChooserSlidesInSendsItBackToItsWaitingPlace) {
    open();
    h().tap(kPlay.x, kPlay.y);
    // 0.3 s is inside the 1 s slide down, so the key arrives while the chooser is still moving.
    h().advance(0.3);
    h().key(KeyCode::BACK);
    settle();
    EXPECT_EQ(gameChooser()->getPosition(), Vec2(512, 1152));

    // While the exit panel moves the back key does nothing.
    h().key(KeyCode::BACK);
    // The second key comes 0.2 s into the exit panel's slide. Had it counted, the panel would be
    // back at 1152 after the following 1.5 s instead of resting at 384.
    h().advance(0.2);
    h().key(KeyCode::BACK);
    h().advance(1.5);
    EXPECT_EQ(exitPanel()->getPosition(), Vec2(512, 384));
}

TEST_F(MenuTest, AStoryStartsInEitherModeWithThePickedPage) {
    struct Case {
        Vec2 button;
        bool autoPlay, showNaration;
        int preview;
        const char* scene;
    } cases[] = {
        {kAuto, true, false, 0, "replace SceneRead01 via fade 1.000"},
        {kRead, false, true, 4, "replace SceneRead05 via fade 1.000"},
        {kRead, false, true, 8, "replace SceneRead09 via fade 1.000"},
    };
    for (const Case& c : cases) {
        restart();
        // Needed for each case, because the story started by the case before has changed the flags
        // and a new harness does not reset them.
        launchFlags();
        h().runScene(SceneMenu::scene());
        h().advance(0.6);
        h().tap(kStory.x, kStory.y);
        settle();
        h().tap(kPreviews[c.preview].x, kPreviews[c.preview].y);
        // A press on the preview, released on the mode button, starts the story too.
        h().press(c.button.x, c.button.y);
        h().frames(1);
        h().release(c.button.x, c.button.y);
        h().frames(1);
        // The checks at about 0.47 s and 0.57 s after the release place the hand-over half a
        // second behind it.
        h().advance(0.45);
        EXPECT_TRUE(scenes().empty()) << c.scene;
        h().advance(0.1);
        const auto changes = scenes();
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), c.scene);
        EXPECT_EQ(CustomVar::autoPlay, c.autoPlay);
        EXPECT_EQ(CustomVar::showNaration, c.showNaration);
        EXPECT_TRUE(CustomVar::playVoice);
        const auto host = h().details("host");
        EXPECT_TRUE(std::any_of(host.begin(), host.end(),
                                [](const std::string& call) { return call.find("showBanner") != std::string::npos; }));
    }
}

TEST_F(MenuTest, AGameActsWhenTheTouchBeginsAndHandsItsNumberAndKindOver) {
    struct Case {
        int game, resultsGame, resultsType;
        const char* scene;
    } cases[] = {
        {0, 1, 0, "replace SceneGame01 via fade 1.000"},
        {1, 2, 0, "replace SceneGame02 via fade 1.000"},
        {2, 3, 0, "replace SceneGame03 via fade 1.000"},
        {3, 4, 1, "replace SceneGame04 via fade 1.000"},
    };
    // The expected game number differs from case to case, so a number left in the static variable
    // by the case before cannot pass for a fresh one.
    for (const Case& c : cases) {
        restart();
        h().runScene(SceneMenu::scene());
        h().advance(0.6);
        h().tap(kPlay.x, kPlay.y);
        settle();
        // Down on the game button, then the finger slides away: the game opens all the same.
        h().press(kGames[c.game].x, kGames[c.game].y);
        h().frames(1);
        h().move(10, 10);
        // The finger lifts far from the button, so a button that waited for a release on itself
        // would open nothing.
        h().release(10, 10);
        h().advance(0.6);
        EXPECT_EQ(scenes(), std::vector<std::string>{c.scene});
        EXPECT_EQ(GlobalVar::resultsGame, c.resultsGame);
        EXPECT_EQ(GlobalVar::resultsType, c.resultsType);
    }
}

TEST_F(MenuTest, OnceLeavingNoPressKeyOrSecondChoiceStartsAnotherHandOver) {
    open();
    h().tap(kPlay.x, kPlay.y);
    settle();
    h().tap(kGames[0].x, kGames[0].y);
    h().tap(kGames[1].x, kGames[1].y);  // a second choice within the half second
    h().key(KeyCode::BACK);
    h().tap(kMore.x, kMore.y);
    h().advance(1.5);
    // The chooser takes the second choice and the back key until a hand-over runs; more-apps
    // hands over at once, so it is the one, and neither game's hand-over opens anything after it.
    EXPECT_EQ(scenes(), std::vector<std::string>{"replace SceneMore via fade 0.350"});
    EXPECT_EQ(GlobalVar::resultsGame, 0);
}

TEST_F(MenuTest, PressesInTheHalfSecondBeforeTheHandOverActAndOneSceneOpensWhatIsSelectedThen) {
    // A story start (page 4 in read mode) or a game choice, then presses 0.1 s later. The chooser
    // takes them as ever; the first hand-over opens what they left selected, and no other follows.
    enum Start { kReadPage4, kGame1, kGame4 };
    struct Case {
        const char* what;
        Start start;
        std::function<void(support::Harness&)> presses;
        int touches;         // touch sounds the presses play
        bool chooserLeaves;  // the chooser is on its way up before the hand-over
        const char* scene;
        bool autoPlay, showNaration, playVoice;
        int resultsGame, resultsType;
    } cases[] = {
        // clang-format off
        {"a preview", kReadPage4, [](auto& h) { h.tap(kPreviews[8].x, kPreviews[8].y); }, 1, false,
         "replace SceneRead09 via fade 1.000", false, true, true, -7, -7},
        {"a start in the other mode", kReadPage4, [](auto& h) { h.tap(kAuto.x, kAuto.y); }, 1, false,
         "replace SceneRead04 via fade 1.000", true, false, true, -7, -7},
        {"the page chooser's close button", kReadPage4, [](auto& h) { h.tap(kClose.x, kClose.y); }, 1, true,
         "replace SceneRead04 via fade 1.000", false, true, true, -7, -7},
        {"the back key on the page chooser", kReadPage4, [](auto& h) { h.key(KeyCode::BACK); }, 1, true,
         "replace SceneRead04 via fade 1.000", false, true, true, -7, -7},
        {"a second game button", kGame1, [](auto& h) { h.tap(kGames[1].x, kGames[1].y); }, 1, false,
         "replace SceneGame02 via fade 1.000", false, true, false, 2, 0},
        {"the game chooser's close button", kGame4, [](auto& h) { h.tap(kClose.x, kClose.y); }, 1, true,
         "replace SceneGame04 via fade 1.000", false, true, false, 4, 1},
        {"the back key on the game chooser", kGame1, [](auto& h) { h.key(KeyCode::BACK); }, 1, true,
         "replace SceneGame01 via fade 1.000", false, true, false, 1, 0},
        // Closed, then the page chooser, page 6 and the read button: the game's hand-over opens the story.
        {"a story after the game", kGame1, [](auto& h) {
             h.tap(kClose.x, kClose.y);
             h.tap(kStory.x, kStory.y);
             h.tap(kPreviews[5].x, kPreviews[5].y);
             h.tap(kRead.x, kRead.y);
         }, 4, false, "replace SceneRead06 via fade 1.000", false, true, true, -7, -7},
        // clang-format on
    };
    auto touches = [this] {
        const auto all = effects();
        return std::count_if(all.begin(), all.end(),
                             [](const std::string& e) { return e.rfind("play sfx/touch.ogg", 0) == 0; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        launchFlags();
        GlobalVar::resultsGame = GlobalVar::resultsType = -7;
        open();
        engine::Node* chooser = nullptr;
        if (c.start == kReadPage4) {
            h().tap(kStory.x, kStory.y);
            settle();
            h().tap(kPreviews[3].x, kPreviews[3].y);
            h().tap(kRead.x, kRead.y);
            chooser = pageChooser();
        } else {
            h().tap(kPlay.x, kPlay.y);
            settle();
            const Vec2 game = kGames[c.start == kGame1 ? 0 : 3];
            h().tap(game.x, game.y);
            chooser = gameChooser();
        }
        const double chosen = h().now();
        const auto touchesBefore = touches();
        h().advance(0.1);
        c.presses(h());
        EXPECT_EQ(touches(), touchesBefore + c.touches);
        h().advanceTo(chosen + 0.45);
        EXPECT_TRUE(scenes().empty());
        if (c.chooserLeaves) {
            EXPECT_GT(chooser->getPosition().y, 400);
        }
        h().advanceTo(chosen + 0.55);
        EXPECT_EQ(scenes(), std::vector<std::string>{c.scene});
        h().advance(2);
        EXPECT_EQ(scenes(), std::vector<std::string>{c.scene});
        EXPECT_EQ(CustomVar::autoPlay, c.autoPlay);
        EXPECT_EQ(CustomVar::showNaration, c.showNaration);
        EXPECT_EQ(CustomVar::playVoice, c.playVoice);
        EXPECT_EQ(GlobalVar::resultsGame, c.resultsGame);
        EXPECT_EQ(GlobalVar::resultsType, c.resultsType);
    }
}

TEST_F(MenuTest, AGameChosenBeforeTheParentsButtonHandsOverAndTheGateDoesNotOpenAfterIt) {
    open();
    h().advance(0.5);  // the parents button has come down
    h().tap(kPlay.x, kPlay.y);
    settle();
    h().tap(kGames[0].x, kGames[0].y);
    // The chooser closed at once, then the parents button, whose bounce ends after the game's
    // hand-over has run.
    h().tap(kClose.x, kClose.y);
    h().tap(kParents.x, kParents.y);
    h().advance(2);
    EXPECT_EQ(scenes(), std::vector<std::string>{"replace SceneGame01 via fade 1.000"});
}

TEST_F(MenuTest, AReleaseAfterTheParentsButtonOpensNoChooser) {
    open();
    h().advanceTo(1.1);           // the parents button has come down
    h().press(kPlay.x, kPlay.y);  // a finger down on play
    h().frames(1);
    // The last argument is the touch id. It keeps this finger apart from the one still held down
    // on play.
    h().tap(kParents.x, kParents.y, 1);  // a second finger on the parents button locks the scene
    h().release(kPlay.x, kPlay.y);       // the first finger lifts on play
    h().frames(1);
    h().advance(0.4);
    // Checked before the hand-over at half a second, while the menu is still the running scene. A
    // chooser sent down 0.4 s ago would already be far below 1152.
    EXPECT_EQ(gameChooser()->getPosition(), Vec2(512, 1152));
    h().advance(0.8);
    EXPECT_EQ(scenes(), std::vector<std::string>{"replace ScenePersetujuan via fade 0.500"});
}

TEST_F(MenuTest, TheParentsButtonOpensTheGateWhenItsBounceEndsWithTheThemePlaying) {
    open();
    // Past the theme's start at 3.2 s, so the last check can tell that leaving for the gate does
    // not stop it.
    h().advanceTo(3.3);
    h().tap(kParents.x, kParents.y);
    const double pressed = h().now();
    h().advance(0.45);
    EXPECT_TRUE(scenes().empty());
    h().advance(0.1);
    ASSERT_EQ(scenes(), std::vector<std::string>{"replace ScenePersetujuan via fade 0.500"});
    // Two frames are allowed for the press to be taken and the change to be recorded.
    EXPECT_NEAR(h().records("scene").back().time - pressed, 0.5, 2.0 / 60);
    EXPECT_TRUE(engine::SoundEngine::getInstance()->music().playing);
}

TEST_F(MenuTest, ASlideDownBouncesForOneSecondAndASlideUpEasesOutIn0Point8) {
    open();
    // The panel's height on the way, from the frame that takes the release.
    struct Point {
        double after;
        float y;
    };
    // The standard bounce-out curve gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625 at half
    // time, so the panel has come 768 * 0.765625 = 588 points: 1152 - 588 = 564. One frame before
    // the end it is still about 7 points short, which shows that the slide takes the full second.
    const Point down[] = {{0.5, 564}, {1 - 1.0 / 60, 391.2f}, {1, 384}};      // bounced out of 768 points
    // Rate 0.5 raises the elapsed share to the power 1 / 0.5 = 2, so the slide starts slowly and
    // is fastest at its end. Halfway through, 0.5^2 = 0.25 of 768 points is 192, and 384 + 192 =
    // 576.
    const Point up[] = {{0.4, 576}, {0.8 - 1.0 / 60, 1120.3f}, {0.8, 1152}};  // eased out at rate 0.5
    h().tap(kPlay.x, kPlay.y);
    double start = h().now();
    for (const Point& p : down) {
        h().advanceTo(start + p.after);
        EXPECT_NEAR(gameChooser()->getPosition().y, p.y, 0.5) << "down, at " << p.after;
    }
    // The slide up has to start from rest at 384, or the heights in its table would not hold.
    settle();
    h().tap(kClose.x, kClose.y);
    start = h().now();
    for (const Point& p : up) {
        h().advanceTo(start + p.after);
        EXPECT_NEAR(gameChooser()->getPosition().y, p.y, 0.5) << "up, at " << p.after;
    }
}

TEST_F(MenuTest, MoreAppsActsUnderEitherChooserToo) {
    for (Vec2 chooser : {kPlay, kStory}) {
        // Each pass ends by leaving the menu, so the next chooser needs a menu of its own.
        restart();
        open();
        h().advance(0.5);  // the button has grown
        h().tap(chooser.x, chooser.y);
        settle();
        h().tap(kMore.x, kMore.y);
        // Two frames are enough because this button hands over at once, without the half-second
        // wait of the story, game and parents buttons.
        h().frames(2);
        EXPECT_EQ(scenes(), std::vector<std::string>{"replace SceneMore via fade 0.350"}) << chooser.x;
    }
}

TEST_F(MenuTest, MoreAppsOpensWithAShortFadeAndTheThemeOn) {
    open();
    h().advance(0.5);  // the button has grown
    h().tap(kMore.x, kMore.y);
    h().frames(2);
    EXPECT_EQ(scenes(), std::vector<std::string>{"replace SceneMore via fade 0.350"});
    EXPECT_TRUE(played("play sfx/touch.ogg"));
    // The clock is only at about 1.1 s, before the opening would start the theme at 3.2 s, so it
    // is the button that started it.
    EXPECT_EQ(h().details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
}

TEST_F(MenuTest, TheExitPanelRatesAnyNumberOfTimesAndExitsWithoutATransition) {
    open();
    // The theme must be playing by now, or finding it stopped after the exit would prove nothing.
    h().advanceTo(3.3);
    h().key(KeyCode::BACK);
    h().advance(1.5);
    h().tap(kReview.x, kReview.y);
    // The second tap shows that rating does not lock the panel: it is counted again, and the exit
    // button still works afterwards.
    h().tap(kReview.x, kReview.y);
    const auto host = h().details("host");
    EXPECT_EQ(std::count_if(host.begin(), host.end(),
                            [](const std::string& call) { return call.find("showRate") != std::string::npos; }),
              2);
    EXPECT_EQ(exitPanel()->getPosition(), Vec2(512, 384));
    h().tap(kExit.x, kExit.y);
    h().frames(1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"replace SceneBye via none"});
    EXPECT_FALSE(engine::SoundEngine::getInstance()->music().playing);
}

TEST_F(MenuTest, TheMusicToggleActsOnlyOnTheMainPanelAndNeverShowsTheWrongState) {
    open();
    // Waits for the theme to start by itself, so that the first tap has music to stop.
    h().advanceTo(3.3);
    engine::ToggleItem* toggle = h().findFirstOf<engine::ToggleItem>();
    h().tap(kToggle.x, kToggle.y);
    EXPECT_FALSE(ZelvoAudio::isMusicEnabled());
    EXPECT_FALSE(engine::SoundEngine::getInstance()->music().playing);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);

    // Under a sub-panel the tap changes neither the setting nor the music, nor the picture.
    h().tap(kStory.x, kStory.y);
    settle();
    h().tap(kToggle.x, kToggle.y);
    EXPECT_FALSE(ZelvoAudio::isMusicEnabled());
    // The picture is checked as well as the setting, because a toggle that flipped itself on a
    // refused tap would show music on while it is off.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    h().key(KeyCode::BACK);
    settle();

    h().tap(kToggle.x, kToggle.y);
    EXPECT_TRUE(ZelvoAudio::isMusicEnabled());
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(h().details("music").back(), "play sfx/theme.ogg loop");
}

TEST_F(MenuTest, TheTitleReplaysOnlyWhenReadyAndBurstsWhereTheTapBegan) {
    open();
    // Still animating: the tap is claimed and does nothing.
    h().tap(kTitle.x + 20, kTitle.y);
    // This one burst belongs to the opening. The tap added neither a burst nor a sound.
    EXPECT_EQ(h().findAllOf<engine::ExplosionParticles>().size(), 1u);
    EXPECT_EQ(effects(), std::vector<std::string>{"play sfx/title.ogg id=1"});
    h().advanceTo(4.0);
    // Off the title's centre on purpose, to tell a burst at the tap from one at the title. By 4 s
    // the title has swayed to about (547, 590), and its 420 by 170 picture still covers this
    // point.
    h().tap(kTitle.x + 20, kTitle.y - 10);
    auto bursts = h().findAllOf<engine::ExplosionParticles>();
    ASSERT_EQ(bursts.size(), 1u);  // the first one has gone
    EXPECT_EQ(bursts[0]->getPosition(), Vec2(kTitle.x + 20, kTitle.y - 10));

    // A press on play during the animation leaves the title asleep until the back key.
    h().advance(0.5);
    h().press(kPlay.x, kPlay.y);
    h().frames(1);
    h().release(10, 10);
    // Three more seconds pass without waking the title, so the refusal below does not come from an
    // animation still running.
    h().advance(3);
    const auto before = effects().size();
    h().tap(kTitle.x, kTitle.y);
    EXPECT_EQ(effects().size(), before);
    h().key(KeyCode::BACK);  // the exit panel, and its bar, come in
    h().advance(1.5);
    h().key(KeyCode::BACK);
    settle();
    h().tap(kTitle.x, kTitle.y);
    EXPECT_EQ(h().findAllOf<engine::ExplosionParticles>().size(), 1u);
    EXPECT_EQ(effects().back().rfind("play sfx/title.ogg", 0), 0u) << effects().back();
}

TEST_F(MenuTest, TheSubPanelsHoldTheirPicturesInOrderWithTheirLooksAtBuild) {
    h().runScene(SceneMenu::scene());
    struct Child {
        std::string picture;
        Vec2 position;
        int z = 0;
        Vec2 scale = {1, 1};
        int opacity = 255;
        Vec2 anchor = {0.5f, 0.5f};
        float rotation = 0;
    };
    const Vec2 glows = kPreviews[0];
    std::vector<Child> pages = {
        {"gfx/PanelPilihHalaman.png", {512, 384}},
        {"gfx/TitlePilihHalaman.png", {512, 705}, 0, {0, 1}},
        {"gfx/ButtonClose.png", kClose},
        {"gfx/GlowPreviewScene.png", glows},
        {"gfx/GlowPreviewScene.png", glows},
        {"gfx/ButtonOtomatis.png", kAuto, 0, {1, 1}, 0},
        {"gfx/ButtonBacaSendiri.png", kRead, 0, {1, 1}, 0},
    };
    for (int page = 1; page <= 9; ++page)
        pages.push_back({"gfx/PreviewScene" + std::to_string(page) + ".jpg", kPreviews[page - 1], 0, {0.9f, 0.9f}});
    const std::vector<Child> games = {
        {"gfx/PanelPilihHalaman.png", {512, 384}},
        {"gfx/TitlePilihPermainan.png", {280, 680}, 0, {1, 1}, 0, {0.1f, 0.1f}, -50},
        {"gfx/ButtonClose.png", kClose},
        // Drawn last, above the rest.
        {"gfx/ButtonPilihanPermainan1.png", kGames[0], 6, {0.75f, 0.75f}},
        {"gfx/ButtonPilihanPermainan2.png", kGames[1], 6, {0.75f, 0.75f}},
        {"gfx/ButtonPilihanPermainan3.png", kGames[2], 6, {0.75f, 0.75f}},
        {"gfx/ButtonPilihanPermainan4.png", kGames[3], 6, {0.75f, 0.75f}},
    };
    const std::vector<Child> exits = {
        // clang-format off
        {"gfx/PanelDialog.png",        {512, 370}},
        {"gfx/PanelButtonSetting.png", {-255, 715}, 0, {0.85f, 0.85f}},
        {"gfx/TeksReview.png",         {512, 420}},
        {"gfx/ButtonClose.png",        kClose},
        {"gfx/ButtonReview.png",       kReview},
        {"gfx/ButtonKeluar.png",       kExit,       0, {0, 0}},
        // clang-format on
    };
    struct Panel {
        const char* name;
        engine::Node* node;
        const std::vector<Child>& children;
    } panels[] = {{"page chooser", pageChooser(), pages},
                  {"game chooser", gameChooser(), games},
                  {"exit panel", exitPanel(), exits}};
    for (const Panel& p : panels) {
        const auto& children = p.node->getChildren();
        ASSERT_EQ(children.size(), p.children.size()) << p.name;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Child& want = p.children[i];
            auto* sprite = dynamic_cast<engine::Sprite*>(children[i]);
            ASSERT_NE(sprite, nullptr) << p.name << " " << i;
            const std::string path = engine::TextureCache::getInstance()->pathOf(sprite->getTexture());
            EXPECT_TRUE(path.ends_with("/" + want.picture)) << p.name << " " << i << ": " << path;
            EXPECT_EQ(sprite->getPosition(), want.position) << p.name << " " << i;
            EXPECT_EQ(sprite->getLocalZOrder(), want.z) << p.name << " " << i;
            EXPECT_EQ(Vec2(sprite->getScaleX(), sprite->getScaleY()), want.scale) << p.name << " " << i;
            EXPECT_EQ(int(sprite->getOpacity()), want.opacity) << p.name << " " << i;
            EXPECT_EQ(sprite->getAnchorPoint(), want.anchor) << p.name << " " << i;
            EXPECT_EQ(sprite->getRotation(), want.rotation) << p.name << " " << i;
        }
    }
}
