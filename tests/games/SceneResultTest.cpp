// The result scene as the child meets it after a round: the game's icon, the stars popping in with
// their sounds, the badge or the score, and the two buttons that act only once they are fully
// shown; play again reopens the game of the round, the menu button and the back key the menu.
#include "games/SceneResult.h"

#include "games/GameStage.h"

#include "core/GlobalVar.h"
#include "monetisation/ZelvoAds.h"

#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Sprite;
using games::GameStage;

namespace {

// The tests look the scene's sprites up by these same paths, so a path changed here has to change
// in every lookup and table below. The fixture and the tests that build one stage per row all pass
// this list.
const std::vector<games::Picture> kResultPictures = {
    {"gfx/BackgroundNotif.jpg", 1024, 768},
    {"gfx/ResultsDialogBox.png", 900, 600},
    {"gfx/ResultsTitle.png", 400, 100},
    {"gfx/ButtonPilihanPermainan1.png", 200, 200},
    {"gfx/ButtonPilihanPermainan2.png", 200, 200},
    {"gfx/ButtonPilihanPermainan3.png", 200, 200},
    {"gfx/ButtonPilihanPermainan4.png", 200, 200},
    {"gfx/ResultsPanelSkordanBintang.png", 520, 150},
    {"gfx/ResultsBintangAbu.png", 90, 90},
    {"gfx/ResultsBintangGold.png", 90, 90},
    {"gfx/ResultsButtonMainLagi.png", 120, 120},
    {"gfx/ResultsButtonMenu.png", 120, 120},
    {"gfx/ResultsHasil1.png", 600, 180},
    {"gfx/ResultsHasil2.png", 600, 180},
    {"gfx/ResultsHasil3.png", 600, 180},
    {"gfx/ResultsHasil4.png", 600, 180},
    {"gfx/ResultsHasil5.png", 600, 180},
};

// These are the points the tests tap, and the layout test asserts that the buttons really stand
// there. Were a button moved, that test would fail along with the taps that miss it.
constexpr engine::Vec2 kPlayAgain{65, 80};
constexpr engine::Vec2 kMenuButton{960, 80};

// SceneResult::scene() takes no arguments, so the outcome of the round reaches it through these
// globals. They have to be filled before the scene is made.
void setResults(int type, int game, int score, int stars) {
    GlobalVar::resultsType = type;
    GlobalVar::resultsGame = game;
    GlobalVar::resultsScore = score;
    GlobalVar::resultsStar = stars;
}

// These take the stage as an argument because the tests that build their own GameStage for each
// row have no fixture to ask.
Sprite* playAgainOf(const GameStage& stage) { return stage.sprite("gfx/ResultsButtonMainLagi.png"); }
Sprite* menuButtonOf(const GameStage& stage) { return stage.sprite("gfx/ResultsButtonMenu.png"); }

class ResultScene : public ::testing::Test {
protected:
    // The results are set first and the scene is made second; in the other order the scene could
    // be built from the values of an earlier test.
    void open(int type, int game, int score, int stars) {
        setResults(type, game, score, stars);
        stage.harness.runScene(SceneResult::scene());
    }
    Sprite* playAgain() const { return playAgainOf(stage); }
    Sprite* menuButton() const { return menuButtonOf(stage); }
    // The requests for an interstitial that reached the host.
    std::size_t interstitials() const { return stage.hostCalls("showInterstitialAds"); }

    // GoogleTest makes a new fixture for each test, so each starts on its own stage. A table that
    // needs a new scene for every row uses TEST and builds its stage inside the loop.
    GameStage stage{kResultPictures};
};

}  // namespace

TEST_F(ResultScene, BuildsItsLayoutInDrawingOrderAndHidesTheBanner) {
    // The flag starts out true so that finding it false at the end proves the scene cleared it.
    ZelvoAds::_allowBanner = true;
    open(0, 1, 0, 3);
    engine::Node* layer = stage.harness.scene()->getChildren().at(0);
    EXPECT_EQ(layer->getTag(), 1);
    // The four icons share one spot because at most one of them is visible. The panel appears
    // twice: at y 488 it carries the badge or the score, at y 282 the row of stars.
    struct Expected {
        const char* picture;
        engine::Vec2 position;
    } expected[] = {
        {"gfx/BackgroundNotif.jpg", {512, 384}},
        {"gfx/ResultsDialogBox.png", {512, 414}},
        {"gfx/ResultsTitle.png", {512, 678}},
        {"gfx/ButtonPilihanPermainan1.png", {238, 384}},
        {"gfx/ButtonPilihanPermainan2.png", {238, 384}},
        {"gfx/ButtonPilihanPermainan3.png", {238, 384}},
        {"gfx/ButtonPilihanPermainan4.png", {238, 384}},
        {"gfx/ResultsPanelSkordanBintang.png", {658, 488}},
        {"gfx/ResultsPanelSkordanBintang.png", {658, 282}},
    };
    const auto& children = layer->getChildren();
    // The 28 children are the 9 of the table, 5 grey stars, 5 gold stars, 5 badges, 2 buttons, the
    // label at index 26 and the menu at 27. The check is fatal because the code below reads
    // children by index.
    ASSERT_EQ(children.size(), 28u);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        auto* sprite = dynamic_cast<Sprite*>(children[i]);
        ASSERT_TRUE(sprite && sprite->getTexture()) << i;
        EXPECT_EQ(sprite->getTexture()->getPath(), stage.folders.assets() + expected[i].picture) << i;
        EXPECT_EQ(sprite->getPosition(), expected[i].position) << i;
    }
    for (int k = 1; k <= 5; ++k) {
        // The row is centred on the panel's x of 658: star 1 stands at 458, star 3 at 658 and star
        // 5 at 858. The lookup index counts from 0, hence k - 1. A gold star lies exactly on its
        // grey one, so drawing order decides which is seen.
        EXPECT_EQ(stage.sprite("gfx/ResultsBintangAbu.png", k - 1)->getPosition(), engine::Vec2(358 + 100 * k, 289));
        Sprite* gold = stage.sprite("gfx/ResultsBintangGold.png", k - 1);
        EXPECT_EQ(gold->getPosition(), engine::Vec2(358 + 100 * k, 289));
        // Every gold star draws over every grey one.
        EXPECT_GT(std::find(children.begin(), children.end(), gold) - children.begin(), 13);
        // All five badges and the score label share the middle of the upper panel. That works
        // because a round shows either one badge or the score.
        EXPECT_EQ(stage.sprite("gfx/ResultsHasil" + std::to_string(k) + ".png")->getPosition(), engine::Vec2(658, 488));
    }
    EXPECT_EQ(playAgain()->getPosition(), kPlayAgain);
    EXPECT_EQ(menuButton()->getPosition(), kMenuButton);
    auto* label = dynamic_cast<engine::LabelTTF*>(children[26]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), engine::Vec2(658, 488));
    EXPECT_EQ(label->getFontName(), "fonts/comic.ttf");
    EXPECT_EQ(label->getFontSize(), 55);
    EXPECT_EQ(label->getDimensions(), engine::Size(120, 96));
    EXPECT_EQ(label->getColor(), engine::Rgb::BLACK);
    EXPECT_EQ(children[27]->describe(), "Menu");
    EXPECT_EQ(children[27]->getLocalZOrder(), 1);

    EXPECT_FALSE(ZelvoAds::_allowBanner);
    EXPECT_EQ(stage.hostCalls("hideBanner"), 1u);
    EXPECT_EQ(stage.hostCalls("logScreen (Ljava/lang/String;)V \"SceneResult\""), 1u);
    // The "effect" records hold preloads and unloads as well as sounds played, unlike
    // effectNames(), which the other tests compare with played sounds only.
    EXPECT_EQ(stage.harness.details("effect")[1], "preload sfx/star.ogg");
}

// In these rows type 0 is applauded whatever its score and shows a badge, while type 1 shows its
// score as text and is applauded only when that score is above 0.
TEST(ResultSceneInputs, ShowsAndPlaysWhatTheRoundEarned) {
    struct Case {
        int type, game, score, stars;
        bool applause;
        int icon;               // 0: none shown
        const char* scoreText;  // null: no score shown
        int shownStars;         // gold stars grown to full size
        // This is 1 + 0.5 times the stars, so 5 stars give 3.5 s and 1 star gives 1.5 s. Rows
        // without stars hold 0.0, which goes unchecked since they have no result sound.
        double finalAt;         // when the result sound comes and the buttons start to grow
        const char* resultSound;
        int badge;  // 0: none
    } cases[] = {
        {0, 1, 0, 5, true, 1, nullptr, 5, 3.5, "sfx/result5", 5},
        {0, 2, 0, 4, true, 2, nullptr, 4, 3.0, "sfx/result4", 4},
        {0, 3, 100, 1, true, 3, nullptr, 1, 1.5, "sfx/result1", 1},
        {0, 2, 0, 0, true, 2, nullptr, 0, 0.0, nullptr, 0},
        {1, 4, 120, 5, true, 4, "120", 5, 3.5, "sfx/result5", 0},
        {1, 4, 0, 0, false, 4, "0", 0, 0.0, nullptr, 0},
        {1, 4, -5, 3, false, 4, "-5", 3, 2.5, "sfx/result3", 0},
        {0, 7, 0, 9, true, 0, nullptr, 0, 0.0, nullptr, 0},
        {0, 0, 0, -1, true, 0, nullptr, 0, 0.0, nullptr, 0},
    };
    // The last two rows leave the ranges on purpose: games 7 and 0 have no icon, and 9 or -1 stars
    // count as none instead of being cut to 5 or 0 with a sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " game " << c.game << " score " << c.score << " stars "
                                        << c.stars);
        GameStage stage{kResultPictures};
        setResults(c.type, c.game, c.score, c.stars);
        stage.harness.runScene(SceneResult::scene());

        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(stage.sprite("gfx/ButtonPilihanPermainan" + std::to_string(k) + ".png")->isVisible(), k == c.icon)
                << k;
        auto* label = stage.harness.findFirstOf<engine::LabelTTF>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isVisible(), c.scoreText != nullptr);
        if (c.scoreText) {
            EXPECT_EQ(label->getString(), c.scoreText);
        }

        // Star k pops in at 1 + 0.5 (k - 1) s with its sound, the fifth with the one for all stars.
        std::vector<std::string> expected;
        if (c.applause) expected.push_back("sfx/applause");
        for (int k = 1; k <= c.shownStars; ++k) expected.push_back(k == 5 ? "sfx/starall" : "sfx/star");
        if (c.resultSound) expected.push_back(c.resultSound);
        // The slowest rows have 5 stars, whose buttons start at 3.5 s and take half a second, so
        // by 6 s everything is at rest and the scales below are final.
        stage.harness.advanceTo(6);
        EXPECT_EQ(stage.effectNames(), expected);
        const auto effects = stage.effects();
        // Applause, when there is any, is effect 0 and not a star, so i starts after it while k
        // counts the stars. Star 5 is expected at 1 + 0.5 * 4 = 3.0 s.
        for (std::size_t i = c.applause ? 1 : 0, k = 1; k <= std::size_t(c.shownStars); ++i, ++k)
            EXPECT_NEAR(effects[i].time, 1.0 + 0.5 * double(k - 1), 0.02) << k;
        if (c.resultSound) {
            EXPECT_NEAR(effects.back().time, c.finalAt, 0.02);
        }

        for (int k = 1; k <= 5; ++k) {
            const float scale = stage.sprite("gfx/ResultsBintangGold.png", k - 1)->getScale();
            // An unearned star or badge stays in the scene at scale 0; it is not made invisible,
            // so the scale is what tells them apart. The earned badge comes to rest at 0.7, not at
            // 1.
            EXPECT_FLOAT_EQ(scale, k <= c.shownStars ? 1.0f : 0.0f) << "star " << k;
            const float badge = stage.sprite("gfx/ResultsHasil" + std::to_string(k) + ".png")->getScale();
            EXPECT_FLOAT_EQ(badge, k == c.badge ? 0.7f : 0.0f) << "badge " << k;
        }
        EXPECT_FLOAT_EQ(playAgainOf(stage)->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(menuButtonOf(stage)->getScale(), 1.0f);
        // The scene does not leave on its own, however long the child waits.
        EXPECT_TRUE(stage.sceneChanges().empty());
    }
}

// With 2 stars the first is due at 1.0 s, the second at 1.5 s and the buttons at 2.0 s. The
// samples sit just before each next step, and 2.25 s is halfway through the buttons' half second,
// hence 0.5.
TEST_F(ResultScene, StarsAndButtonsGrowOnTheirTimeline) {
    open(0, 1, 0, 2);
    struct Case {
        double time;
        float star1, star2, buttons;
    } cases[] = {
        {0.5, 0, 0, 0}, {0.98, 0, 0, 0}, {1.49, 1, 0, 0}, {1.99, 1, 1, 0}, {2.25, 1, 1, 0.5f}, {2.6, 1, 1, 1},
    };
    // All rows share one running scene and its clock, so their times have to rise.
    for (const Case& c : cases) {
        stage.harness.advanceTo(c.time);
        EXPECT_NEAR(stage.sprite("gfx/ResultsBintangGold.png", 0)->getScale(), c.star1, 0.05) << c.time;
        EXPECT_NEAR(stage.sprite("gfx/ResultsBintangGold.png", 1)->getScale(), c.star2, 0.05) << c.time;
        EXPECT_NEAR(playAgain()->getScale(), c.buttons, 0.05) << c.time;
        EXPECT_NEAR(menuButton()->getScale(), c.buttons, 0.05) << c.time;
    }
}

TEST(ResultScenePlayAgain, ReopensTheRoundsGameAfterOneInterstitial) {
    // The index is the value of resultsGame, and 0 leads to the menu.
    const char* games[] = {"SceneMenu", "SceneGame01", "SceneGame02", "SceneGame03", "SceneGame04"};
    for (int game = 0; game <= 4; ++game) {
        SCOPED_TRACE(games[game]);
        GameStage stage{kResultPictures};
        // Each test that counts interstitials clears this flag before the scene runs.
        ZelvoAds::_isFirstAd = false;
        // With no stars the buttons grow from the start and are full at 0.5 s, so the tap at 0.6 s
        // already counts.
        setResults(game == 4 ? 1 : 0, game, 10, 0);
        stage.harness.runScene(SceneResult::scene());
        stage.harness.advanceTo(0.6);
        stage.harness.tap(kPlayAgain.x, kPlayAgain.y);
        const double pressedAt = stage.harness.now();
        EXPECT_EQ(stage.effectNamesBetween(0.6, 10), std::vector<std::string>{"sfx/touch"});
        // The round's game is read when the button is pressed.
        GlobalVar::resultsGame = 3;
        // The two checks close in on the change from both sides: nothing yet at 0.45 s after the
        // press, done at 0.55 s.
        stage.harness.advanceTo(pressedAt + 0.45);
        EXPECT_TRUE(stage.sceneChanges().empty());
        stage.harness.advanceTo(pressedAt + 0.55);
        ASSERT_EQ(stage.sceneChanges(),
                  std::vector<std::string>{"replace " + std::string(games[game]) + " via fade 0.250"});
        // The menu is no play again: it asks for no interstitial.
        EXPECT_EQ(stage.hostCalls("showInterstitialAds"), game == 0 ? 0u : 1u);
        std::vector<std::string> unloads;
        for (const std::string& detail : stage.harness.details("effect"))
            if (detail.rfind("unload ", 0) == 0) unloads.push_back(detail);
        // All seven sounds are released although no star was earned and none of them was played,
        // so the unloading does not depend on the round.
        EXPECT_EQ(unloads,
                  (std::vector<std::string>{"unload sfx/star.ogg", "unload sfx/starall.ogg", "unload sfx/result1.ogg",
                                            "unload sfx/result2.ogg", "unload sfx/result3.ogg",
                                            "unload sfx/result4.ogg", "unload sfx/result5.ogg"}));
        // A change about 0.5 s after the press and a fade of 0.25 s end near 0.75 s, so the new
        // scene is the running one by now.
        stage.harness.advanceTo(pressedAt + 1.0);
        EXPECT_EQ(engine::Director::sceneName(stage.harness.director()->getRunningScene()), games[game]);
    }
}

TEST_F(ResultScene, ButtonsActOnlyFullyShownAndTheSceneLeavesOnce) {
    ZelvoAds::_isFirstAd = false;
    open(0, 2, 0, 1);
    // The buttons grow from 1.5 s to 2.0 s.
    stage.harness.advanceTo(1.0);
    stage.harness.tap(kPlayAgain.x, kPlayAgain.y);
    stage.harness.advanceTo(1.8);
    // At 1.8 s the button has reached (1.8 - 1.5) / 0.5 = 0.6 of its size, which is visible but
    // not yet enough to act. A tap that counted would add "sfx/touch" to the list below.
    stage.harness.tap(kMenuButton.x, kMenuButton.y);
    stage.harness.advanceTo(2.1);
    EXPECT_EQ(stage.effectNamesBetween(0.5, 3), (std::vector<std::string>{"sfx/star", "sfx/result1"}));

    stage.harness.tap(kMenuButton.x, kMenuButton.y);
    const double pressedAt = stage.harness.now();
    // During the press bounce: the same button, the other one and the back key start nothing.
    stage.harness.advanceTo(pressedAt + 0.1);
    stage.harness.tap(kMenuButton.x, kMenuButton.y);
    stage.harness.tap(kPlayAgain.x, kPlayAgain.y);
    stage.harness.key(engine::KeyCode::BACK);
    // Three seconds is well beyond the half second a press takes, so a second change of scene
    // would have shown up by then.
    stage.harness.advanceTo(pressedAt + 3);
    EXPECT_EQ(stage.effectNamesBetween(2.1, 10), std::vector<std::string>{"sfx/touch"});
    EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneMenu via fade 0.250"});
    EXPECT_EQ(interstitials(), 1u);  // the menu's own, as it opens
}

TEST_F(ResultScene, BackKeyLeavesForTheMenuAtOnceEvenDuringTheStars) {
    ZelvoAds::_isFirstAd = false;
    // Five stars keep the buttons away until 3.5 s, so at 1.2 s the back key is the only way out.
    open(0, 1, 0, 5);
    stage.harness.advanceTo(1.2);
    // Pressing does nothing; the release leaves.
    stage.harness.pressKey(engine::KeyCode::BACK);
    stage.harness.frames(2);
    EXPECT_TRUE(stage.sceneChanges().empty());
    stage.harness.releaseKey(engine::KeyCode::BACK);
    stage.harness.frames(1);
    const auto scenes = stage.harness.records("scene");
    // These records include the start of the result scene itself, so the change to the menu is the
    // second. sceneChanges() leaves that first one out.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 0.250");
    // The change follows the release within a frame or so, without the half second that a press on
    // a button takes.
    EXPECT_NEAR(scenes[1].time, 1.25, 0.02);
    EXPECT_EQ(stage.effectNames().back(), "sfx/touch");
    // A second back key during or after the fade must not replace the scene again, so the count
    // stays at 2.
    stage.harness.key(engine::KeyCode::BACK);
    stage.harness.advanceTo(5);
    EXPECT_EQ(stage.harness.records("scene").size(), 2u);
    EXPECT_EQ(interstitials(), 1u);  // the menu's own, as it opens
}

TEST_F(ResultScene, PlayAgainForAGameThatIsNoneOpensNothingAndTheSceneStaysUsable) {
    ZelvoAds::_isFirstAd = false;
    // Games 0 to 4 lead somewhere, 6 does not.
    open(0, 6, 0, 0);
    stage.harness.advanceTo(0.6);
    stage.harness.tap(kPlayAgain.x, kPlayAgain.y);
    stage.harness.advanceTo(1.5);
    EXPECT_TRUE(stage.sceneChanges().empty());
    // The request is made even though no game opens.
    EXPECT_EQ(interstitials(), 1u);
    // Leaving still works, so a play again that led nowhere must not have marked the scene as
    // already left.
    stage.harness.key(engine::KeyCode::BACK);
    EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneMenu via fade 0.250"});
}
