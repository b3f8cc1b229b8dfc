// The jigsaw played as a child plays it: the level menu that slides in by itself, every level dealt
// in the order the shared random engine gives, pieces picked up, dragged and dropped on the right
// place, on the edge of it, on another piece's place or nowhere, the stars counted from the
// pick-ups, a drag the system cancels, and home or back leaving once.
#include "games/SceneGame02.h"

#include "games/GameStage.h"

#include "core/GlobalVar.h"

#include "engine/base/Random.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

using engine::Rect;
using engine::Sprite;
using engine::Vec2;
using games::GameStage;

namespace {

struct Piece {
    Rect drop;
    Vec2 target;
    Vec2 spot;
};
struct Level {
    int number;
    float restScale;
    std::vector<Piece> pieces;
};

const Level kLevels[5] = {
    {1, 0.4f, {{{312, 341, 100, 200}, {398, 441}, {100, 420}}, {{612, 341, 100, 200}, {662, 441}, {924, 420}}}},
    {2,
     0.4f,
     {{{312, 541, 100, 100}, {398, 591}, {100, 480}},
      {{612, 541, 100, 100}, {662, 555}, {100, 300}},
      {{312, 241, 100, 100}, {362, 327}, {924, 480}},
      {{612, 241, 100, 100}, {626, 291}, {924, 300}}}},
    {3,
     0.5f,
     {{{272, 541, 80, 100}, {336, 591}, {100, 540}},
      {{472, 541, 80, 100}, {536, 591}, {100, 350}},
      {{672, 541, 80, 100}, {712, 555}, {100, 160}},
      {{272, 241, 80, 100}, {312, 327}, {924, 540}},
      {{472, 241, 80, 100}, {488, 327}, {924, 350}},
      {{672, 241, 80, 100}, {688, 291}, {924, 160}}}},
    {4,
     0.5f,
     {{{262, 601, 80, 80}, {335, 641}, {120, 580}},
      {{462, 601, 80, 80}, {535, 641}, {80, 460}},
      {{662, 601, 80, 80}, {712, 618}, {120, 340}},
      {{262, 401, 80, 80}, {335, 464}, {80, 220}},
      {{462, 401, 80, 80}, {512, 441}, {100, 100}},
      {{662, 401, 80, 80}, {689, 418}, {904, 580}},
      {{262, 201, 80, 80}, {312, 264}, {944, 460}},
      {{462, 201, 80, 80}, {489, 241}, {904, 340}},
      {{662, 201, 80, 80}, {689, 241}, {944, 220}}}},
    {5,
     0.4f,
     {{{257, 636, 60, 80}, {305, 666}, {60, 600}},
      {{407, 636, 60, 80}, {455, 648}, {140, 540}},
      {{557, 636, 60, 80}, {605, 666}, {60, 480}},
      {{707, 636, 60, 80}, {737, 648}, {140, 420}},
      {{257, 486, 60, 60}, {287, 534}, {60, 360}},
      {{407, 486, 60, 60}, {419, 498}, {140, 300}},
      {{557, 486, 60, 60}, {569, 534}, {60, 240}},
      {{707, 486, 60, 60}, {719, 498}, {140, 180}},
      {{257, 336, 60, 60}, {305, 384}, {964, 600}},
      {{407, 336, 60, 60}, {455, 348}, {884, 540}},
      {{557, 336, 60, 60}, {605, 384}, {964, 480}},
      {{707, 336, 60, 60}, {737, 348}, {884, 420}},
      {{257, 186, 60, 60}, {287, 234}, {964, 360}},
      {{407, 186, 60, 60}, {419, 216}, {884, 300}},
      {{557, 186, 60, 60}, {569, 234}, {964, 240}},
      {{707, 186, 60, 60}, {719, 216}, {884, 180}}}},
};
const char* const kBoards[5] = {"gfx/SceneGame02/Panel2.png", "gfx/SceneGame02/Panel4.png",
                                "gfx/SceneGame02/Panel6.png", "gfx/SceneGame02/Panel9.png",
                                "gfx/SceneGame02/Panel16.png"};
const char* const kLevelButtons[5] = {"gfx/SceneGame02/ButtonPuzzle02.png", "gfx/SceneGame02/ButtonPuzzle04.png",
                                      "gfx/SceneGame02/ButtonPuzzle06.png", "gfx/SceneGame02/ButtonPuzzle09.png",
                                      "gfx/SceneGame02/ButtonPuzzle16.png"};
const float kRestY[5] = {588, 488, 388, 288, 188};
constexpr Vec2 kAway{954, 838};
constexpr Vec2 kCount{954, 708};
constexpr Vec2 kHome{70, 708};
constexpr const char* kCountPicture = "gfx/SceneGame02/ButtonPilihJumlahPuzzle.png";

// The sizes the demo manifest gives the jigsaw's boards and pieces, which differ piece by piece.
std::map<std::string, games::Picture> demoSizes() {
    std::map<std::string, games::Picture> sizes;
    std::ifstream manifest(std::string(STORYBOOK_SOURCE_DIR) + "/assets/demo/manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        std::string kind;
        games::Picture picture;
        if (fields >> kind >> picture.path >> picture.width >> picture.height && kind == "picture" &&
            picture.path.rfind("gfx/SceneGame02/", 0) == 0)
            sizes[picture.path] = picture;
    }
    return sizes;
}

// Every piece 250 x 250 unless the demo's own sizes are asked for: loose ones at rest scale are
// then 100 or 125 points wide, so neighbouring start spots of level 5 overlap while no spot's
// centre lies in another piece's box.
std::vector<games::Picture> puzzlePictures(bool demoPieces = false) {
    std::vector<games::Picture> pictures = {
        {"gfx/BackgroundNotif.jpg", 1024, 768},
        {"gfx/SceneGame02/PanelButtonPuzzle.png", 140, 560},
        {"gfx/SceneGame02/PanelPlay.png", 640, 620},
        {"gfx/SceneGame02/Help.png", 100, 120},
        {"gfx/ButtonHome.png", 100, 100},
        {kCountPicture, 110, 90},
        {"gfx/ResultsBintangGold.png", 20, 20},
    };
    for (int i = 0; i < 5; ++i) {
        pictures.push_back({kBoards[i], 600, 600});
        pictures.push_back({kLevelButtons[i], 120, 80});
        for (std::size_t p = 1; p <= kLevels[i].pieces.size(); ++p)
            pictures.push_back(
                {"gfx/SceneGame02/Puzzle" + std::to_string(i + 1) + "/" + std::to_string(p) + ".png", 250, 250});
    }
    if (demoPieces) {
        const std::map<std::string, games::Picture> sizes = demoSizes();
        for (games::Picture& picture : pictures)
            if (auto found = sizes.find(picture.path); found != sizes.end()) picture = found->second;
    }
    return pictures;
}

// One round of the puzzle on its own stage.
struct Puzzle {
    explicit Puzzle(bool demoPieces = false) : stage(puzzlePictures(demoPieces)) {
        stage.harness.runScene(SceneGame02::scene());
    }

    Sprite* piece(int i) const { return dynamic_cast<Sprite*>(stage.harness.findByTag(212 + i)); }
    int piecesOnStage() const {
        int count = 0;
        for (int tag = 212; tag < 240; ++tag) count += stage.harness.findByTag(tag) != nullptr;
        return count;
    }
    engine::ButtonItem* levelButton(int level) const { return stage.button(kLevelButtons[level - 1]); }
    // Piece i goes to start spot order[i]: the engine's draws name, for spot 0, 1, 2 ..., its piece.
    static void deal(const std::vector<int>& order) {
        std::vector<int> draws(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) draws[std::size_t(order[i])] = int(i);
        engine::Random::script(draws);
    }
    static std::vector<int> reversed(std::size_t n) {
        std::vector<int> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = int(n - 1 - i);
        return order;
    }
    // Taps the level button once the menu is ready, and waits for the pieces and for the level
    // buttons to leave the right edge (0.7 s).
    void choose(int level) {
        stage.harness.advanceTo(std::max(stage.harness.now(), 1.55));
        stage.harness.tap(954, kRestY[level - 1]);
        stage.harness.advance(0.75);
    }
    // Picks piece i up where it lies, drags it to the point and lets go; waits for it to settle.
    void drop(int i, Vec2 to) {
        stage.harness.drag(piece(i)->getPosition(), to, 0.1);
        stage.harness.advance(0.35);
    }
    std::size_t played(const std::string& name) const {
        const auto names = stage.effectNames();
        return std::size_t(std::count(names.begin(), names.end(), name));
    }

    GameStage stage;
};

void markResults() {
    GlobalVar::resultsGame = GlobalVar::resultsType = GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
}

}  // namespace

TEST(Jigsaw, BuildsItsLayoutAndSlidesTheLevelMenuInByItself) {
    Puzzle puzzle;
    const GameStage& stage = puzzle.stage;
    EXPECT_EQ(stage.harness.scene()->getChildren().at(0)->getTag(), engine::Node::kNoTag);
    EXPECT_EQ(stage.hostCalls("logScreen (Ljava/lang/String;)V \"SceneBermainPuzzle\""), 1u);
    EXPECT_EQ(stage.harness.details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    // The opening presses the count button itself, sound included.
    EXPECT_EQ(stage.effectNames(), std::vector<std::string>{"sfx/touch"});

    Sprite* panel = stage.sprite("gfx/SceneGame02/PanelButtonPuzzle.png");
    Sprite* playPanel = stage.sprite("gfx/SceneGame02/PanelPlay.png");
    EXPECT_EQ(panel->getPosition(), Vec2(954, 387));
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_EQ(playPanel->getPosition(), Vec2(512, 441));
    EXPECT_FALSE(playPanel->isVisible());
    for (const char* board : kBoards) {
        EXPECT_EQ(stage.sprite(board)->getPosition(), Vec2(512, 441)) << board;
        EXPECT_FALSE(stage.sprite(board)->isVisible()) << board;
    }
    EXPECT_EQ(stage.button("gfx/ButtonHome.png")->getPosition(), kHome);
    engine::ButtonItem* count = stage.button(kCountPicture);
    EXPECT_EQ(count->getPosition(), kCount);
    EXPECT_EQ(count->getParent()->getLocalZOrder(), 2);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(puzzle.levelButton(level)->getPosition(), kAway) << level;

    // The help hand goes down 120, up 240 and down 120 again, forever.
    Sprite* hand = stage.sprite("gfx/SceneGame02/Help.png");
    EXPECT_EQ(hand->getPosition(), Vec2(680, 420));
    struct Case {
        double time;
        float handY;
        float levelY[5];
        float countRotation;
        int panelOpacity;
    } cases[] = {
        {0.5, 360, {0, 0, 0, 0, 0}, -75, 255},
        {1.0, 300, {kRestY[0], 0, 0, 0, 0}, -90, 255},
        {2.0, 420, {kRestY[0], kRestY[1], kRestY[2], kRestY[3], 0}, -90, 255},
        {4.0, 420, {kRestY[0], kRestY[1], kRestY[2], kRestY[3], kRestY[4]}, -90, 255},
        {5.0, 300, {kRestY[0], kRestY[1], kRestY[2], kRestY[3], kRestY[4]}, -90, 255},
    };
    for (const Case& c : cases) {
        puzzle.stage.harness.advanceTo(c.time);
        EXPECT_NEAR(hand->getPositionY(), c.handY, 2.5) << c.time;
        for (int level = 1; level <= 5; ++level) {
            if (c.levelY[level - 1] == 0) continue;
            EXPECT_EQ(puzzle.levelButton(level)->getPosition(), Vec2(954, c.levelY[level - 1]))
                << c.time << " " << level;
        }
        EXPECT_NEAR(count->getRotation(), c.countRotation, 1.0) << c.time;
        EXPECT_NEAR(panel->getOpacity(), c.panelOpacity, 1) << c.time;
    }
}

TEST(Jigsaw, BeforeALevelOnlyTheButtonsActAndTheMenuWaitsForItsSlide) {
    Puzzle puzzle;
    // The count button before the slide has ended, and the board while the help hand shows.
    puzzle.stage.harness.advanceTo(0.8);
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    puzzle.stage.harness.advanceTo(1.2);
    puzzle.stage.harness.tap(954, kRestY[0]);
    puzzle.stage.harness.advanceTo(1.6);
    for (Vec2 p : {Vec2(100, 420), Vec2(512, 441), Vec2(398, 441), Vec2(680, 420)}) puzzle.stage.harness.tap(p.x, p.y);
    EXPECT_EQ(puzzle.stage.effectNames(), std::vector<std::string>{"sfx/touch"});
    EXPECT_EQ(puzzle.piecesOnStage(), 0);
    // Once ready the count button closes the menu: the buttons slide back up and it turns back.
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    EXPECT_EQ(puzzle.stage.effectNames().size(), 2u);
    puzzle.stage.harness.advance(0.5);
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    puzzle.stage.harness.advance(1.2);
    EXPECT_EQ(puzzle.stage.effectNames().size(), 2u);
    for (int level = 1; level <= 5; ++level) EXPECT_EQ(puzzle.levelButton(level)->getPosition(), kAway) << level;
    EXPECT_NEAR(puzzle.stage.button(kCountPicture)->getRotation(), 0, 1e-3);
    EXPECT_EQ(puzzle.stage.sprite("gfx/SceneGame02/PanelButtonPuzzle.png")->getOpacity(), 0);
    // And opens it again.
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    puzzle.stage.harness.advance(1.6);
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(puzzle.levelButton(level)->getPosition(), Vec2(954, kRestY[level - 1])) << level;
    EXPECT_EQ(puzzle.stage.effectNames().size(), 3u);
}

TEST(Jigsaw, EveryLevelDealsItsPiecesAndJudgesEachDrop) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(testing::Message() << "level " << level.number);
        markResults();
        Puzzle puzzle;
        const int n = int(level.pieces.size());
        const std::vector<int> order = Puzzle::reversed(std::size_t(n));
        Puzzle::deal(order);
        puzzle.choose(level.number);

        // The chosen level's board, its pieces shrunk on their start spots; the help hand gone.
        EXPECT_FALSE(puzzle.stage.sprite("gfx/SceneGame02/Help.png")->isVisible());
        EXPECT_TRUE(puzzle.stage.sprite("gfx/SceneGame02/PanelPlay.png")->isVisible());
        for (int b = 0; b < 5; ++b) EXPECT_EQ(puzzle.stage.sprite(kBoards[b])->isVisible(), b == level.number - 1) << b;
        ASSERT_EQ(puzzle.piecesOnStage(), n);
        for (int i = 0; i < n; ++i) {
            Sprite* piece = puzzle.piece(i);
            ASSERT_TRUE(piece && piece->getTexture()) << i;
            EXPECT_EQ(piece->getTexture()->getPath(), puzzle.stage.folders.assets() + "gfx/SceneGame02/Puzzle" +
                                                          std::to_string(level.number) + "/" + std::to_string(i + 1) +
                                                          ".png");
            EXPECT_EQ(piece->getPosition(), level.pieces[std::size_t(order[std::size_t(i)])].spot) << i;
            EXPECT_FLOAT_EQ(piece->getScale(), level.restScale) << i;
        }

        const Piece& first = level.pieces[0];
        const Vec2 home = level.pieces[std::size_t(order[0])].spot;
        // Inside the second piece's rectangle: wrong, back to the start spot at rest scale.
        puzzle.stage.harness.drag(home, level.pieces[1].target, 0.1);
        EXPECT_EQ(puzzle.piece(0)->getLocalZOrder(), 1);
        puzzle.stage.harness.advance(0.35);
        EXPECT_EQ(puzzle.piece(0)->getPosition(), home);
        EXPECT_FLOAT_EQ(puzzle.piece(0)->getScale(), level.restScale);
        // Just past its own top-right corner: wrong again.
        const Vec2 corner(first.drop.getMaxX(), first.drop.getMaxY());
        puzzle.drop(0, corner + Vec2(0.5f, 0));
        EXPECT_EQ(puzzle.piece(0)->getPosition(), home);
        // On the corner itself: right, it snaps onto its target and keeps full size.
        puzzle.drop(0, corner);
        EXPECT_EQ(puzzle.piece(0)->getPosition(), first.target);
        EXPECT_FLOAT_EQ(puzzle.piece(0)->getScale(), 1.0f);
        EXPECT_EQ(puzzle.played("sfx/wrong"), 2u);
        EXPECT_EQ(puzzle.played("sfx/star"), 1u);
        // A piece on its place stays there: a drag from it takes nothing.
        puzzle.stage.harness.drag(first.target, {20, 20}, 0.1);
        EXPECT_EQ(puzzle.piece(0)->getPosition(), first.target);

        for (int i = 1; i < n; ++i) puzzle.drop(i, level.pieces[std::size_t(i)].target);
        EXPECT_EQ(puzzle.played("sfx/star"), std::size_t(n));
        EXPECT_EQ(puzzle.played("sfx/touch"), std::size_t(n + 2 + 2));
        const double doneAt = puzzle.stage.harness.now() - 0.15;
        EXPECT_EQ(puzzle.played("sfx/starall"), 0u);
        puzzle.stage.harness.advanceTo(doneAt + 0.55);
        EXPECT_EQ(puzzle.played("sfx/starall"), 1u);
        const auto bursts = puzzle.stage.bursts();
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->getPosition(), Vec2(512, 384));
        ASSERT_TRUE(bursts[0]->getTexture());
        EXPECT_EQ(bursts[0]->getTexture()->getPath(), puzzle.stage.folders.assets() + "gfx/ResultsBintangGold.png");
        puzzle.stage.harness.advanceTo(doneAt + 1.95);
        EXPECT_TRUE(puzzle.stage.sceneChanges().empty());
        puzzle.stage.harness.advanceTo(doneAt + 2.1);
        EXPECT_EQ(puzzle.stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
        // n right drops out of n + 2 pick-ups.
        EXPECT_EQ(GlobalVar::resultsStar, int(float(n) / float(n + 2) * 5.0f));
        EXPECT_EQ(GlobalVar::resultsGame, 2);
        EXPECT_EQ(GlobalVar::resultsType, 0);
        EXPECT_EQ(GlobalVar::resultsScore, 0);
        EXPECT_EQ(puzzle.played("sfx/timering"), 1u);
    }
}

TEST(Jigsaw, PiecesOfTheirOwnSizesPlacedOnTheirTargetsFillTheBoardExactly) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(testing::Message() << "level " << level.number);
        Puzzle puzzle(true);
        const int n = int(level.pieces.size());
        Puzzle::deal(Puzzle::reversed(std::size_t(n)));
        puzzle.choose(level.number);
        for (int i = 0; i < n; ++i) puzzle.drop(i, level.pieces[std::size_t(i)].target);
        EXPECT_EQ(puzzle.played("sfx/star"), std::size_t(n));

        // What the child sees: the pieces, each inside the board, cover it from edge to edge.
        const Rect board = puzzle.stage.sprite(kBoards[level.number - 1])->getBoundingBox();
        float left = board.getMaxX(), right = board.getMinX(), bottom = board.getMaxY(), top = board.getMinY();
        for (int i = 0; i < n; ++i) {
            const Rect box = puzzle.piece(i)->getBoundingBox();
            EXPECT_GE(box.getMinX(), board.getMinX()) << i;
            EXPECT_LE(box.getMaxX(), board.getMaxX()) << i;
            EXPECT_GE(box.getMinY(), board.getMinY()) << i;
            EXPECT_LE(box.getMaxY(), board.getMaxY()) << i;
            left = std::min(left, box.getMinX()), right = std::max(right, box.getMaxX());
            bottom = std::min(bottom, box.getMinY()), top = std::max(top, box.getMaxY());
        }
        EXPECT_EQ(Rect(left, bottom, right - left, top - bottom), board);
    }
}

TEST(Jigsaw, StarsCountThePickUpsThatEndedRight) {
    struct Case {
        int level;
        int wrongTaps;  // taps on a loose piece, each a pick-up that ends wrong
        int stars;
    } cases[] = {
        {1, 0, 5}, {1, 1, 3}, {1, 2, 2}, {1, 3, 2}, {1, 4, 1}, {1, 8, 1}, {1, 9, 0}, {2, 1, 4}, {4, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.wrongTaps << " wrong");
        Puzzle puzzle;
        const Level& level = kLevels[c.level - 1];
        Puzzle::deal(Puzzle::reversed(level.pieces.size()));
        puzzle.choose(c.level);
        // A tap is a pick-up judged where it began and ended: on a start spot, it is a wrong drop.
        for (int w = 0; w < c.wrongTaps; ++w) {
            const Vec2 at = puzzle.piece(0)->getPosition();
            puzzle.stage.harness.tap(at.x, at.y);
            puzzle.stage.harness.advance(0.35);
        }
        for (std::size_t i = 0; i < level.pieces.size(); ++i) puzzle.drop(int(i), level.pieces[i].target);
        puzzle.stage.harness.advance(2.2);
        EXPECT_EQ(puzzle.stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
        EXPECT_EQ(GlobalVar::resultsStar, c.stars);
    }
}

TEST(Jigsaw, PicksUpTheTopLooseUnplacedPieceOnly) {
    Puzzle puzzle;
    const Level& level = kLevels[4];
    Puzzle::deal({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    puzzle.choose(5);
    // Spots 0 (60, 600) and 1 (140, 540) overlap around (100, 570): piece 1, the higher, goes alone.
    puzzle.stage.harness.press(100, 570);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.move(500, 100);
    puzzle.stage.harness.frames(1);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), Vec2(500, 100));
    EXPECT_EQ(puzzle.piece(0)->getPosition(), level.pieces[0].spot);
    EXPECT_EQ(puzzle.played("sfx/touch"), 3u);
    puzzle.stage.harness.release(500, 100);
    puzzle.stage.harness.advance(0.35);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), level.pieces[1].spot);
    // Placed at full size, piece 4 covers (175, 540) of piece 1's spot; placed, it is passed over.
    puzzle.drop(4, level.pieces[4].target);
    ASSERT_TRUE(puzzle.piece(4)->getBoundingBox().containsPoint({175, 540}));
    puzzle.stage.harness.press(175, 540);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.move(600, 60);
    puzzle.stage.harness.frames(1);
    EXPECT_EQ(puzzle.piece(4)->getPosition(), level.pieces[4].target);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), Vec2(600, 60));
    puzzle.stage.harness.release(600, 60);
    puzzle.stage.harness.advance(0.35);
    // A piece on its place under the finger alone: nothing is picked up.
    const std::size_t touches = puzzle.played("sfx/touch");
    puzzle.stage.harness.drag(level.pieces[4].target, {600, 60}, 0.1);
    EXPECT_EQ(puzzle.played("sfx/touch"), touches);
    EXPECT_EQ(puzzle.piece(4)->getPosition(), level.pieces[4].target);
}

TEST(Jigsaw, APieceSnappingIntoPlaceCanBeTakenAgainAndThenStaysWithTheFinger) {
    markResults();
    Puzzle puzzle;
    const Level& level = kLevels[0];
    Puzzle::deal({1, 0});
    puzzle.choose(1);
    puzzle.drop(0, level.pieces[0].target);
    // Piece 1 let go inside its rectangle, away from its target, and taken again during its snap.
    const Vec2 spot = level.pieces[0].spot;
    puzzle.stage.harness.drag(spot, {700, 530}, 0.1);
    puzzle.stage.harness.frames(3);
    const Vec2 snapping = puzzle.piece(1)->getPosition();
    ASSERT_NE(snapping, level.pieces[1].target);
    ASSERT_NE(snapping, Vec2(700, 530));
    puzzle.stage.harness.press(snapping.x, snapping.y);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.move(200, 150);
    puzzle.stage.harness.frames(1);
    // Held past the snap's end: it stays with the finger, and the puzzle is not complete.
    puzzle.stage.harness.advance(1.0);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), Vec2(200, 150));
    EXPECT_EQ(puzzle.played("sfx/starall"), 0u);
    puzzle.stage.harness.release(200, 150);
    puzzle.stage.harness.advance(0.35);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), spot);
    puzzle.stage.harness.advance(2.5);
    EXPECT_TRUE(puzzle.stage.sceneChanges().empty());
    puzzle.drop(1, level.pieces[1].target);
    puzzle.stage.harness.advance(2.2);
    EXPECT_EQ(puzzle.stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
    // 3 right out of 4 pick-ups.
    EXPECT_EQ(GlobalVar::resultsStar, 3);
}

TEST(Jigsaw, ACancelledDragGoesBackAndCountsItsPickUpOnce) {
    markResults();
    Puzzle puzzle;
    const Level& level = kLevels[0];
    Puzzle::deal({0, 1});
    puzzle.choose(1);
    const Vec2 spot = level.pieces[0].spot;
    puzzle.stage.harness.press(spot.x, spot.y);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.move(390, 430);
    puzzle.stage.harness.frames(1);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), Vec2(390, 430));
    // The system takes the touch away over the piece's own place: it is no drop there.
    puzzle.stage.harness.cancel(390, 430);
    puzzle.stage.harness.advance(0.35);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), spot);
    EXPECT_FLOAT_EQ(puzzle.piece(0)->getScale(), level.restScale);
    EXPECT_EQ(puzzle.played("sfx/wrong"), 1u);
    EXPECT_EQ(puzzle.played("sfx/star"), 0u);
    // Later moves and the end of that touch reach nothing.
    puzzle.stage.harness.move(662, 441);
    puzzle.stage.harness.release(662, 441);
    puzzle.stage.harness.frames(2);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), spot);
    puzzle.drop(0, level.pieces[0].target);
    puzzle.drop(1, level.pieces[1].target);
    puzzle.stage.harness.advance(2.2);
    // 2 right out of 3 pick-ups.
    EXPECT_EQ(GlobalVar::resultsStar, 3);
}

TEST(Jigsaw, OneFingerHoldsOnePieceAndOtherFingersChangeNothing) {
    markResults();
    Puzzle puzzle;
    const Level& level = kLevels[0];
    Puzzle::deal({0, 1});
    puzzle.choose(1);
    puzzle.stage.harness.press(level.pieces[0].spot.x, level.pieces[0].spot.y, 0);
    puzzle.stage.harness.frames(1);
    // A second finger on the other piece picks nothing up, and its moves and end move nothing.
    puzzle.stage.harness.press(level.pieces[1].spot.x, level.pieces[1].spot.y, 1);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.move(500, 200, 1);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.release(level.pieces[0].target.x, level.pieces[0].target.y, 1);
    puzzle.stage.harness.frames(1);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), level.pieces[0].spot);
    EXPECT_EQ(puzzle.piece(1)->getPosition(), level.pieces[1].spot);
    EXPECT_EQ(puzzle.played("sfx/touch"), 3u);
    EXPECT_EQ(puzzle.played("sfx/star") + puzzle.played("sfx/wrong"), 0u);
    // The first finger still drags and drops its piece.
    puzzle.stage.harness.move(level.pieces[0].target.x, level.pieces[0].target.y, 0);
    puzzle.stage.harness.frames(1);
    puzzle.stage.harness.release(level.pieces[0].target.x, level.pieces[0].target.y, 0);
    puzzle.stage.harness.advance(0.35);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), level.pieces[0].target);
    puzzle.drop(1, level.pieces[1].target);
    puzzle.stage.harness.advance(2.2);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
}

TEST(Jigsaw, ChoosingALevelAgainDealsAFreshRound) {
    markResults();
    Puzzle puzzle;
    Puzzle::deal({0, 1});
    puzzle.choose(1);
    puzzle.drop(0, kLevels[0].pieces[0].target);
    puzzle.drop(1, {512, 100});
    // The count button reopens the menu while the round runs; level 2 replaces every piece.
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    puzzle.stage.harness.advance(1.6);
    const Level& level = kLevels[1];
    Puzzle::deal({2, 0, 3, 1});
    puzzle.stage.harness.tap(954, kRestY[1]);
    puzzle.stage.harness.advance(0.75);
    ASSERT_EQ(puzzle.piecesOnStage(), 4);
    EXPECT_TRUE(puzzle.stage.sprites("gfx/SceneGame02/Puzzle1/1.png").empty());
    EXPECT_TRUE(puzzle.stage.sprites("gfx/SceneGame02/Puzzle1/2.png").empty());
    const int order[4] = {2, 0, 3, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(puzzle.piece(i)->getPosition(), level.pieces[std::size_t(order[i])].spot) << i;
        EXPECT_FLOAT_EQ(puzzle.piece(i)->getScale(), level.restScale) << i;
    }
    EXPECT_TRUE(puzzle.stage.sprite(kBoards[1])->isVisible());
    EXPECT_FALSE(puzzle.stage.sprite(kBoards[0])->isVisible());
    // The counts start again: four right pick-ups give five stars.
    for (int i = 0; i < 4; ++i) puzzle.drop(i, level.pieces[std::size_t(i)].target);
    puzzle.stage.harness.advance(2.2);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
}

TEST(Jigsaw, APieceDroppedWrongDuringALevelPressGoesBackAtItsOwnRoundsRestScale) {
    // Level 1 rests its pieces at 0.4, level 3 at 0.5. Until level 3 is dealt, when the pressed
    // button's 0.5 s bounce ends, a piece of level 1 let go nowhere shrinks back as level 1's do.
    Puzzle puzzle;
    Puzzle::deal({0, 1});
    puzzle.choose(1);
    puzzle.stage.harness.tap(kCount.x, kCount.y);
    puzzle.stage.harness.advance(1.6);
    Puzzle::deal({0, 1, 2, 3, 4, 5});
    const double pressedAt = puzzle.stage.harness.now();
    puzzle.stage.harness.tap(954, kRestY[2]);
    puzzle.stage.harness.drag(kLevels[0].pieces[0].spot, {512, 60}, 0.1);
    puzzle.stage.harness.advanceTo(pressedAt + 0.46);
    EXPECT_EQ(puzzle.played("sfx/wrong"), 1u);
    ASSERT_EQ(puzzle.piecesOnStage(), 2);
    EXPECT_EQ(puzzle.piece(0)->getPosition(), kLevels[0].pieces[0].spot);
    EXPECT_FLOAT_EQ(puzzle.piece(0)->getScale(), kLevels[0].restScale);
    puzzle.stage.harness.advance(0.2);
    ASSERT_EQ(puzzle.piecesOnStage(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(puzzle.piece(i)->getScale(), kLevels[2].restScale) << i;
}

TEST(Jigsaw, ALevelPressedDuringASnapOrAfterTheLastPieceLeavesTheRoundItsOwn) {
    // Piece 0 is placed, the count button reopens the menu, piece 1 is dropped on its place and the
    // next level is pressed that long after the drop (its snap takes 0.2 s). Once the puzzle is
    // complete the press does nothing, not even its sound.
    struct Case {
        const char* what;
        int level, nextLevel;
        double pressAfterDrop;
        bool pressActs, roundEnds;
    } cases[] = {
        {"the snap of the second of four pieces", 2, 1, 0.0, true, false},
        {"the snap of the last piece", 1, 2, 0.0, true, true},
        {"the end sequence of a perfect round", 1, 2, 0.3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        markResults();
        Puzzle puzzle;
        const Level& level = kLevels[c.level - 1];
        const Level& next = kLevels[c.nextLevel - 1];
        std::vector<int> order(level.pieces.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        Puzzle::deal(order);
        puzzle.choose(c.level);
        puzzle.drop(0, level.pieces[0].target);
        puzzle.stage.harness.tap(kCount.x, kCount.y);
        puzzle.stage.harness.advance(1.6);
        Puzzle::deal({1, 0});
        // Taken by its left part: the open menu's buttons cover the right edge's spots.
        puzzle.stage.harness.drag(puzzle.piece(1)->getPosition() - Vec2(45, 0), level.pieces[1].target, 0.1);
        puzzle.stage.harness.advance(c.pressAfterDrop);
        const std::size_t touches = puzzle.played("sfx/touch");
        puzzle.stage.harness.tap(954, kRestY[c.nextLevel - 1]);
        EXPECT_EQ(puzzle.played("sfx/touch"), touches + (c.pressActs ? 1 : 0));
        puzzle.stage.harness.advance(1.5);

        if (c.roundEnds) {
            // The finished round stays on the board and is the one the result scene counts.
            EXPECT_EQ(puzzle.played("sfx/starall"), 1u);
            EXPECT_EQ(puzzle.piecesOnStage(), int(level.pieces.size()));
            EXPECT_TRUE(puzzle.stage.sprite(kBoards[c.level - 1])->isVisible());
            puzzle.stage.harness.advance(1.5);
            EXPECT_EQ(puzzle.stage.sceneChanges(),
                      std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
            EXPECT_EQ(GlobalVar::resultsStar, 5);
            continue;
        }
        puzzle.stage.harness.advance(1.5);
        // The old round was not judged against the new count; the new round is dealt whole and
        // plays to its own result.
        EXPECT_EQ(puzzle.played("sfx/starall"), 0u);
        EXPECT_TRUE(puzzle.stage.sceneChanges().empty());
        EXPECT_EQ(GlobalVar::resultsStar, -7);
        ASSERT_EQ(puzzle.piecesOnStage(), int(next.pieces.size()));
        for (std::size_t i = 0; i < next.pieces.size(); ++i) {
            EXPECT_EQ(puzzle.piece(int(i))->getPosition(), next.pieces[i == 0 ? 1 : 0].spot) << i;
            EXPECT_FLOAT_EQ(puzzle.piece(int(i))->getScale(), next.restScale) << i;
        }
        for (std::size_t i = 0; i < next.pieces.size(); ++i) puzzle.drop(int(i), next.pieces[i].target);
        puzzle.stage.harness.advance(2.2);
        EXPECT_EQ(puzzle.stage.sceneChanges(), std::vector<std::string>{"replace SceneResult via fade-tiles-tr 0.500"});
        EXPECT_EQ(GlobalVar::resultsStar, 5);
    }
}

TEST(Jigsaw, LevelButtonsAndTheCountButtonComeToRestInTheirPlaces) {
    struct Case {
        const char* what;
        bool countOpens;   // the count button, pressed as soon as the menu is ready again
        bool chooseAgain;  // another level button, pressed while the buttons fade away
    } cases[] = {
        {"a choice, then the count button at once", true, false},
        {"a choice, then another level at once", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Puzzle puzzle;
        puzzle.stage.harness.advanceTo(1.55);
        puzzle.stage.harness.tap(954, kRestY[0]);
        // Ready again once the pressed button's bounce has ended, while the buttons still fade.
        puzzle.stage.harness.advance(0.52);
        if (c.countOpens) puzzle.stage.harness.tap(kCount.x, kCount.y);
        if (c.chooseAgain) puzzle.stage.harness.tap(954, kRestY[2]);
        puzzle.stage.harness.advance(3.0);
        EXPECT_EQ(puzzle.played("sfx/touch"), 3u);
        engine::ButtonItem* count = puzzle.stage.button(kCountPicture);
        for (int level = 1; level <= 5; ++level) {
            const Vec2 rest = c.countOpens ? Vec2(954, kRestY[level - 1]) : kAway;
            EXPECT_EQ(puzzle.levelButton(level)->getPosition(), rest) << level;
            EXPECT_EQ(puzzle.levelButton(level)->getOpacity(), 255) << level;
        }
        EXPECT_NEAR(count->getRotation(), c.countOpens ? -90 : 0, 1e-3);
        if (c.chooseAgain) {
            EXPECT_EQ(puzzle.piecesOnStage(), 6);
            EXPECT_TRUE(puzzle.stage.sprite(kBoards[2])->isVisible());
        }
        // The menu works on from there: open it (or close it) and see every button in its place.
        puzzle.stage.harness.tap(kCount.x, kCount.y);
        puzzle.stage.harness.advance(1.6);
        for (int level = 1; level <= 5; ++level) {
            const Vec2 rest = c.countOpens ? kAway : Vec2(954, kRestY[level - 1]);
            EXPECT_EQ(puzzle.levelButton(level)->getPosition(), rest) << level;
        }
        EXPECT_NEAR(count->getRotation(), c.countOpens ? 0 : -90, 1e-3);
    }
}

TEST(Jigsaw, HomeAndBackLeaveOnceForTheMenuOrWithACompletePuzzleForTheResult) {
    struct Case {
        const char* when;
        int placed;  // pieces of level 1 dropped right before the press; -1: no level chosen
        double after;
        bool back;
        const char* change;
    } cases[] = {
        {"before a level", -1, 0.3, false, "replace SceneMenu via fade 0.500"},
        {"during a round", 1, 0.0, true, "replace SceneMenu via fade 0.500"},
        {"during the end sequence", 2, 0.3, false, "replace SceneResult via fade-tiles-tr 0.500"},
        {"just before the end sequence hands over", 2, 1.7, true, "replace SceneResult via fade-tiles-tr 0.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        markResults();
        Puzzle puzzle;
        if (c.placed >= 0) {
            Puzzle::deal({0, 1});
            puzzle.choose(1);
            for (int i = 0; i < c.placed; ++i) puzzle.drop(i, kLevels[0].pieces[std::size_t(i)].target);
        }
        puzzle.stage.harness.advance(c.after);
        const std::size_t touches = puzzle.played("sfx/touch");
        if (c.back) puzzle.stage.harness.key(engine::KeyCode::BACK);
        else puzzle.stage.harness.tap(kHome.x, kHome.y);
        const double pressedAt = puzzle.stage.harness.now();
        EXPECT_EQ(puzzle.played("sfx/touch"), touches + 1);
        puzzle.stage.harness.advanceTo(pressedAt + 0.2);
        puzzle.stage.harness.tap(kHome.x, kHome.y);
        puzzle.stage.harness.key(engine::KeyCode::BACK);
        // Neither the count button nor a loose piece takes a press during the bounce.
        puzzle.stage.harness.tap(kCount.x, kCount.y);
        puzzle.stage.harness.tap(kLevels[0].pieces[1].spot.x, kLevels[0].pieces[1].spot.y);
        puzzle.stage.harness.advanceTo(pressedAt + 0.45);
        EXPECT_TRUE(puzzle.stage.sceneChanges().empty());
        puzzle.stage.harness.advanceTo(pressedAt + 0.55);
        EXPECT_EQ(puzzle.stage.sceneChanges(), std::vector<std::string>{c.change});
        puzzle.stage.harness.advanceTo(pressedAt + 3);
        EXPECT_EQ(puzzle.stage.sceneChanges().size(), 1u);
        EXPECT_EQ(puzzle.played("sfx/touch"), touches + 1);
        EXPECT_EQ(GlobalVar::resultsStar, c.placed == 2 ? 5 : -7);
    }
}

TEST(Jigsaw, TouchTestCutsEveryValueToWholeNumbersAndLeavesTheEdgesOut) {
    GameStage stage{{{"gfx/SceneGame02/Puzzle1/1.png", 101, 51}}};
    Sprite* sprite = Sprite::create(stage.folders.assets() + "gfx/SceneGame02/Puzzle1/1.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100.9f, 200.9f);
    // Box 101 x 51 centred on (100, 200): half sizes 50 and 25, edges outside.
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {
        {{100, 200}, true},     {{149.9f, 200}, true}, {{150, 200}, false},    {{50.5f, 200}, false}, {{51, 200}, true},
        {{100, 224.99f}, true}, {{100, 225}, false},   {{100, 175.5f}, false}, {{100, 176}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneGame02::isTouches(sprite, c.point), c.inside) << c.point.x << " " << c.point.y;
    sprite->setScale(0.5f);
    // 50.5 x 25.5 cut to 50 x 25: half sizes 25 and 12.
    EXPECT_TRUE(SceneGame02::isTouches(sprite, {124, 211}));
    EXPECT_FALSE(SceneGame02::isTouches(sprite, {125, 200}));
    EXPECT_FALSE(SceneGame02::isTouches(sprite, {100, 212}));
}
