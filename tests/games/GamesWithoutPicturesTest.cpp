// A package that lacks the games' pictures: every missing picture, those loaded by full path and the
// sparkle textures included, is logged and flagged, and empty sprites take their places. An empty
// sprite has no area and takes no touch, so each game is given the pictures that are touched, and
// plays on with them to its hand-over.
#include "games/GameStage.h"

#include "core/GlobalVar.h"
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneResult.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using games::GameStage;

namespace {
void expectFlagged(const GameStage& stage, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) EXPECT_TRUE(stage.harness.log().contains("HILANG " + path)) << path;
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}
}  // namespace

TEST(GamesWithoutPictures, CountingGameFlagsItsPicturesAndItsSparkleAndStillCounts) {
    // Only the first character, so that it can be tapped.
    GameStage stage{{{"gfx/SceneGame01/Bandit1.png", 150, 200}}};
    stage.harness.runScene(SceneGame01::scene());
    std::vector<std::string> missing = {"gfx/SceneGame01/Background.jpg", "gfx/SceneGame01/PanelAngka.png",
                                        "gfx/ButtonHome.png", "gfx/SceneGame01/Bandit1Dress.png",
                                        "gfx/SceneGame01/Angka1.png"};
    for (int i = 2; i <= 9; ++i) {
        missing.push_back("gfx/SceneGame01/Bandit" + std::to_string(i) + ".png");
        missing.push_back("gfx/SceneGame01/Bandit" + std::to_string(i) + "Dress.png");
        missing.push_back("gfx/SceneGame01/Angka" + std::to_string(i) + ".png");
    }
    expectFlagged(stage, missing);
    // An empty character takes no tap, not even at its own point.
    stage.harness.advanceTo(3.0);
    stage.harness.tap(426, 511);
    stage.harness.advance(0.1);
    EXPECT_TRUE(stage.effectNames().empty());
    stage.harness.tap(276, 525);
    stage.harness.advance(2.3);
    EXPECT_EQ(stage.effectNames(), (std::vector<std::string>{"sfx/Shared/Scene3Rore", "sfx/star", "sfx/game/1"}));
    EXPECT_TRUE(stage.harness.log().contains("HILANG gfx/crystal.png"));
    ASSERT_EQ(stage.bursts().size(), 1u);
    EXPECT_EQ(stage.bursts()[0]->getTexture(), nullptr);
}

TEST(GamesWithoutPictures, JigsawFlagsItsPiecesAndItsStarBurstAndStillHandsOver) {
    // Only the first level's button and its two pieces, so that they can be pressed and taken.
    GameStage stage{{{"gfx/SceneGame02/ButtonPuzzle02.png", 120, 80},
                     {"gfx/SceneGame02/Puzzle1/1.png", 250, 250},
                     {"gfx/SceneGame02/Puzzle1/2.png", 250, 250}}};
    stage.harness.runScene(SceneGame02::scene());
    expectFlagged(stage, {"gfx/BackgroundNotif.jpg", "gfx/SceneGame02/PanelButtonPuzzle.png",
                          "gfx/SceneGame02/PanelPlay.png", "gfx/SceneGame02/Help.png", "gfx/SceneGame02/Panel2.png",
                          "gfx/SceneGame02/Panel16.png", "gfx/ButtonHome.png",
                          "gfx/SceneGame02/ButtonPilihJumlahPuzzle.png", "gfx/SceneGame02/ButtonPuzzle16.png"});
    // Scripted after the build: flagging a missing picture writes the store, which draws letters.
    engine::Random::script({0, 1});
    stage.harness.advanceTo(1.6);
    stage.harness.tap(954, 588);
    stage.harness.advance(0.75);
    // The empty home button takes no press, not even at its own point.
    stage.harness.tap(70, 708);
    stage.harness.advance(0.6);
    EXPECT_TRUE(stage.sceneChanges().empty());
    stage.harness.drag({100, 420}, {398, 441}, 0.1);
    stage.harness.advance(0.3);
    stage.harness.drag({924, 420}, {662, 441}, 0.1);
    stage.harness.advance(0.8);
    EXPECT_TRUE(stage.harness.log().contains("HILANG gfx/ResultsBintangGold.png"));
    stage.harness.advance(1.6);
    EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
}

TEST(GamesWithoutPictures, ResultSceneFlagsItsPicturesAndItsButtonsStillGrowAndAct) {
    // Only the play-again button, so that it can be pressed.
    GameStage stage{{{"gfx/ResultsButtonMainLagi.png", 110, 100}}};
    GlobalVar::resultsGame = 1;
    GlobalVar::resultsType = 0;
    GlobalVar::resultsStar = 2;
    stage.harness.runScene(SceneResult::scene());
    expectFlagged(stage,
                  {"gfx/BackgroundNotif.jpg", "gfx/ResultsDialogBox.png", "gfx/ResultsTitle.png",
                   "gfx/ButtonPilihanPermainan4.png", "gfx/ResultsPanelSkordanBintang.png", "gfx/ResultsBintangAbu.png",
                   "gfx/ResultsBintangGold.png", "gfx/ResultsButtonMenu.png", "gfx/ResultsHasil5.png"});
    stage.harness.advanceTo(3.0);
    EXPECT_EQ(stage.effectNames(), (std::vector<std::string>{"sfx/applause", "sfx/star", "sfx/star", "sfx/result2"}));
    // The empty menu button takes no press once grown, not even at its own point; play-again does.
    stage.harness.tap(960, 80);
    stage.harness.advance(0.6);
    EXPECT_TRUE(stage.sceneChanges().empty());
    stage.harness.tap(65, 80);
    stage.harness.advance(0.6);
    EXPECT_EQ(stage.sceneChanges(), std::vector<std::string>{"replace SceneGame01 via fade 0.250"});
}
