// The counting game played as a child plays it: the opening hops, taps on the characters in any
// order, each with its voice, its dressed picture and the next number with its count, the five-star
// result after the ninth, and home or back leaving for the menu once.
#include "games/SceneGame01.h"

#include "games/GameStage.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Sprite;
using engine::Vec2;
using games::GameStage;

namespace {

const Vec2 kCharacters[9] = {{276, 525}, {426, 511}, {600, 521}, {788, 515}, {194, 228},
                             {361, 207}, {518, 206}, {665, 196}, {823, 223}};
const Vec2 kDressed[9] = {{263, 522}, {428, 508}, {593, 530}, {811, 516}, {209, 236},
                          {368, 192}, {516, 209}, {654, 209}, {820, 228}};
const char* const kVoices[9] = {
    "sfx/Shared/Scene3Rore",        "sfx/Shared/Scene1BapakTertawa2", "sfx/Shared/Scene1BapakTertawa3",
    "sfx/Shared/Scene2Bapak2",      "sfx/Shared/Scene2Bapak4",        "sfx/Shared/Scene2Bapak3",
    "sfx/Shared/Scene3BapakMarah2", "sfx/Shared/Scene3BapakMarah1",   "sfx/Shared/Scene1BapakTertawa1",
};
constexpr Vec2 kHome{50, 718};
// Characters 0 and 1 are 200 points wide, so their boxes share the strip x 326..376.
constexpr Vec2 kSharedByFirstTwo{350, 515};

std::string bandit(int i) { return "gfx/SceneGame01/Bandit" + std::to_string(i + 1) + ".png"; }
std::string banditDress(int i) { return "gfx/SceneGame01/Bandit" + std::to_string(i + 1) + "Dress.png"; }
std::string number(int k) { return "gfx/SceneGame01/Angka" + std::to_string(k) + ".png"; }

std::vector<games::Picture> countingPictures() {
    std::vector<games::Picture> pictures = {
        {"gfx/SceneGame01/Background.jpg", 1024, 768},
        {"gfx/SceneGame01/PanelAngka.png", 80, 80},
        {"gfx/ButtonHome.png", 100, 100},
        {"gfx/crystal.png", 16, 16},
    };
    for (int i = 0; i < 9; ++i) {
        pictures.push_back({bandit(i), 200, 200});
        pictures.push_back({banditDress(i), 150, 210});
        pictures.push_back({number(i + 1), 60, 60});
    }
    return pictures;
}

class CountingGame : public ::testing::Test {
protected:
    void start() { stage.harness.runScene(SceneGame01::scene()); }
    Sprite* character(int i) const { return stage.sprite(bandit(i)); }
    Sprite* dress(int i) const { return stage.sprite(banditDress(i)); }
    Sprite* numberShown(int k) const { return stage.sprite(number(k)); }
    void tapCharacter(int i) { stage.harness.tap(kCharacters[i].x, kCharacters[i].y); }
    // Results a finished round would overwrite.
    static void markResults() {
        GlobalVar::resultsGame = GlobalVar::resultsType = GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
    }

    GameStage stage{countingPictures()};
};

}  // namespace

TEST_F(CountingGame, BuildsItsCharactersNumbersAndHomeButton) {
    start();
    EXPECT_EQ(stage.harness.scene()->getChildren().at(0)->getTag(), 1);
    EXPECT_EQ(stage.hostCalls("logScreen (Ljava/lang/String;)V \"SceneBermainDressUpTeam\""), 1u);
    EXPECT_EQ(stage.sprite("gfx/SceneGame01/Background.jpg")->getPosition(), Vec2(512, 384));
    const auto panels = stage.sprites("gfx/SceneGame01/PanelAngka.png");
    ASSERT_EQ(panels.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const Vec2 panelPoint(170.0f + 86.0f * float(i), 718);
        EXPECT_EQ(panels[i]->getPosition(), panelPoint);
        ASSERT_TRUE(character(i) && dress(i) && numberShown(i + 1));
        EXPECT_EQ(character(i)->getPosition(), kCharacters[i]);
        EXPECT_TRUE(character(i)->isVisible());
        EXPECT_EQ(dress(i)->getPosition(), kDressed[i]);
        EXPECT_FALSE(dress(i)->isVisible());
        EXPECT_EQ(numberShown(i + 1)->getPosition(), panelPoint);
        EXPECT_FALSE(numberShown(i + 1)->isVisible());
    }
    // Each dressed picture covers its own character, each number its panel.
    const auto& children = stage.harness.scene()->getChildren().at(0)->getChildren();
    auto at = [&](engine::Node* node) { return std::find(children.begin(), children.end(), node) - children.begin(); };
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(at(dress(i)), at(character(i)) + 1) << i;
        EXPECT_GT(at(numberShown(i + 1)), at(panels[8])) << i;
    }
    engine::ButtonItem* home = stage.button("gfx/ButtonHome.png");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getPosition(), kHome);
    EXPECT_EQ(home->getParent()->getLocalZOrder(), 1);
    EXPECT_EQ(stage.harness.details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
}

TEST_F(CountingGame, HopsOneAfterAnotherAndTakesTapsOnceTheNinthHasLanded) {
    start();
    // Character i hops 20 points high from 0.75 + 0.2 i s for 0.5 s and lands where it stood.
    stage.harness.advanceTo(1.0);
    EXPECT_GT(character(0)->getPositionY(), kCharacters[0].y + 10);
    EXPECT_EQ(character(2)->getPosition(), kCharacters[2]);
    stage.harness.advanceTo(2.6);
    EXPECT_GT(character(8)->getPositionY(), kCharacters[8].y + 10);
    EXPECT_EQ(character(0)->getPosition(), kCharacters[0]);
    stage.harness.tap(kCharacters[4].x, kCharacters[4].y);
    stage.harness.advanceTo(2.78);
    tapCharacter(4);
    EXPECT_TRUE(stage.effectNames().empty());
    stage.harness.advanceTo(2.87);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(character(i)->getPosition(), kCharacters[i]) << i;
    tapCharacter(4);
    EXPECT_EQ(stage.effectNames(), std::vector<std::string>{kVoices[4]});
}

TEST_F(CountingGame, PlaysFromItsStartToItsFiveStarResult) {
    markResults();
    start();
    const int order[9] = {8, 0, 4, 2, 6, 1, 7, 3, 5};
    stage.harness.advanceTo(3.0);
    for (int k = 1; k <= 9; ++k) {
        const int i = order[k - 1];
        SCOPED_TRACE(testing::Message() << "tap " << k << " on character " << i);
        const double tappedAt = stage.harness.now();
        tapCharacter(i);
        // Up 30 points and down again in 1 s, then the dressed picture pops up with a star sound.
        stage.harness.advanceTo(tappedAt + 0.5);
        EXPECT_NEAR(character(i)->getPositionY(), kCharacters[i].y + 30, 1.5);
        stage.harness.advanceTo(tappedAt + 0.98);
        EXPECT_FALSE(dress(i)->isVisible());
        stage.harness.advanceTo(tappedAt + 1.05);
        EXPECT_TRUE(dress(i)->isVisible());
        EXPECT_EQ(character(i)->getPosition(), kCharacters[i]);
        stage.harness.advanceTo(tappedAt + 1.5);
        EXPECT_NEAR(dress(i)->getScale(), 1.25, 0.05);
        // The number comes by tapping order, whichever character was tapped.
        stage.harness.advanceTo(tappedAt + 2.18);
        EXPECT_FALSE(numberShown(k)->isVisible());
        stage.harness.advanceTo(tappedAt + 2.25);
        EXPECT_TRUE(numberShown(k)->isVisible());
        EXPECT_FLOAT_EQ(dress(i)->getScale(), 1.0f);
        const auto bursts = stage.bursts();
        ASSERT_FALSE(bursts.empty());
        EXPECT_EQ(bursts.back()->getPosition(), Vec2(170.0f + 86.0f * float(k - 1), 718));
        ASSERT_TRUE(bursts.back()->getTexture());
        EXPECT_EQ(bursts.back()->getTexture()->getPath(), stage.folders.assets() + "gfx/crystal.png");
        EXPECT_EQ(bursts.back()->getLocalZOrder(), 1);
        EXPECT_EQ(stage.effectNamesBetween(tappedAt, tappedAt + 2.25),
                  (std::vector<std::string>{kVoices[i], "sfx/star", "sfx/game/" + std::to_string(k)}));
        if (k < 9) {
            // The next tap counts at once: taps do not wait for the number's own pop.
            for (int j = 0; j < 9; ++j) EXPECT_EQ(numberShown(j + 1)->isVisible(), j < k) << j;
        }
    }
    const double ninthAt = stage.harness.now();
    stage.harness.advanceTo(ninthAt + 0.9);
    EXPECT_TRUE(stage.sceneChanges().empty());
    EXPECT_EQ(GlobalVar::resultsStar, -7);
    stage.harness.advanceTo(ninthAt + 1.0);
    EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-bl 1.000"});
    EXPECT_EQ(GlobalVar::resultsGame, 1);
    EXPECT_EQ(GlobalVar::resultsType, 0);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
    // The result scene's applause follows in the same frame.
    EXPECT_EQ(stage.effectNamesBetween(ninthAt + 0.9, ninthAt + 1.1),
              (std::vector<std::string>{"sfx/timering", "sfx/applause"}));
    const auto effectsTail = stage.harness.details("effect");
    EXPECT_NE(std::find(effectsTail.begin(), effectsTail.end(), "stop all"), effectsTail.end());
    EXPECT_EQ(stage.harness.details("music").back(), "stop");
    stage.harness.advanceTo(ninthAt + 3);
    EXPECT_EQ(stage.sceneChanges().size(), 1u);
}

TEST_F(CountingGame, TapsThatDoNotCountChangeNothing) {
    start();
    stage.harness.advanceTo(3.0);
    // The shared strip belongs to character 0, the lower index.
    stage.harness.tap(kSharedByFirstTwo.x, kSharedByFirstTwo.y);
    EXPECT_EQ(stage.effectNames(), std::vector<std::string>{kVoices[0]});
    // During the 2.2 s of a tap: other characters and the same one are ignored, and nothing queues.
    for (double t : {0.3, 1.2, 2.1}) {
        stage.harness.advanceTo(3.0 + t);
        tapCharacter(5);
        tapCharacter(0);
    }
    stage.harness.advanceTo(6.0);
    EXPECT_EQ(stage.effectNames(), (std::vector<std::string>{kVoices[0], "sfx/star", "sfx/game/1"}));
    // A done character takes the tap and does nothing, even where character 1 is under the finger too.
    stage.harness.tap(kSharedByFirstTwo.x, kSharedByFirstTwo.y);
    tapCharacter(0);
    // Moves and ends do nothing: a drag that ends on a character started off one.
    stage.harness.drag({900, 700}, kCharacters[3], 0.3);
    stage.harness.press(20, 20);
    stage.harness.frames(1);
    stage.harness.move(kCharacters[2].x, kCharacters[2].y);
    stage.harness.frames(1);
    stage.harness.release(kCharacters[2].x, kCharacters[2].y);
    stage.harness.advanceTo(9.0);
    EXPECT_EQ(stage.effectNames().size(), 3u);
    EXPECT_FALSE(numberShown(2)->isVisible());
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(dress(i)->isVisible()) << i;
    // Character 1 still counts where no other is under the finger.
    tapCharacter(1);
    EXPECT_EQ(stage.effectNames().back(), kVoices[1]);
}

TEST_F(CountingGame, HomeAndBackLeaveForTheMenuOnce) {
    struct Case {
        const char* when;
        int tapsBefore;  // characters tapped (2.3 s apart from 3 s on) before the press
        double pressAt;  // after the last tap, or after the start when none
        bool back;
    } cases[] = {
        {"during the opening", 0, 1.0, false},
        {"while waiting for a tap", 0, 4.0, true},
        {"during a tap", 1, 0.6, false},
        {"late in a tap, which unfreezes during the bounce", 1, 2.0, false},
        {"during the ninth tap, before its number", 9, 2.0, true},
        {"in the last second of a finished round", 9, 2.6, false},
        {"just before the result would open", 9, 3.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        GameStage stage{countingPictures()};
        markResults();
        stage.harness.runScene(SceneGame01::scene());
        double last = 0;
        for (int i = 0; i < c.tapsBefore; ++i) {
            stage.harness.advanceTo(i ? stage.harness.now() + 2.3 : 3.0);
            last = stage.harness.now();
            stage.harness.tap(kCharacters[i].x, kCharacters[i].y);
        }
        stage.harness.advanceTo(last + c.pressAt);
        const std::size_t before = stage.effectNames().size();
        if (c.back) stage.harness.key(engine::KeyCode::BACK);
        else stage.harness.tap(kHome.x, kHome.y);
        const double pressedAt = stage.harness.now();
        EXPECT_EQ(stage.effectNames().at(before), "sfx/touch");
        // A second press or key during the bounce starts nothing.
        stage.harness.advanceTo(pressedAt + 0.2);
        stage.harness.tap(kHome.x, kHome.y);
        stage.harness.key(engine::KeyCode::BACK);
        // Nor does a tap on a character, once a running tap has unfrozen the game.
        stage.harness.advanceTo(pressedAt + 0.35);
        stage.harness.tap(kCharacters[8].x, kCharacters[8].y);
        stage.harness.advanceTo(pressedAt + 0.45);
        EXPECT_TRUE(stage.sceneChanges().empty());
        stage.harness.advanceTo(pressedAt + 0.55);
        EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneMenu via fade 1.000"});
        EXPECT_EQ(stage.harness.details("music").back(), "stop");
        stage.harness.advanceTo(pressedAt + 4);
        EXPECT_EQ(stage.sceneChanges().size(), 1u);
        EXPECT_EQ(GlobalVar::resultsStar, -7);
        EXPECT_EQ(GlobalVar::resultsGame, -7);
        const auto names = stage.effectNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "sfx/touch"), 1);
        EXPECT_EQ(std::count(names.begin(), names.end(), "sfx/timering"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), kVoices[8]), c.tapsBefore == 9 ? 1 : 0);
    }
}

TEST(CountingGameMusic, StartsTheThemeOnlyWhenNoneIsPlayingAndMusicIsOn) {
    struct Case {
        bool playing, enabled;
        std::vector<std::string> music;
    } cases[] = {
        {false, true, {"play sfx/theme.ogg loop"}},
        {true, true, {"play sfx/theme.ogg loop"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " enabled " << c.enabled);
        GameStage stage{countingPictures()};
        ZelvoAudio::setMusicEnabled(c.enabled);
        if (c.playing) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
        stage.harness.runScene(SceneGame01::scene());
        stage.harness.advanceTo(1.0);
        EXPECT_EQ(stage.harness.details("music"), c.music);
    }
}
