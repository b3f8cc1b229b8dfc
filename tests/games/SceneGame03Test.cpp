// The sticker game as a child plays it: the dealt deck in its four slots, drags onto the places with
// their overlap rule, misses that glide home, the hint, the deck running out, the stars from the
// drops, and the hand-overs to the result scene and the menu.
#include "games/SceneGame03.h"

#include "support/BookFolders.h"
#include "support/Harness.h"

#include "core/GlobalVar.h"

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kStickers = 14;
const Vec2 kPlaces[kStickers] = {
    {47, 456},  {328, 264}, {52, 317},  {814, 274}, {209, 158}, {180, 385}, {923, 548},
    {556, 426}, {935, 334}, {334, 391}, {320, 179}, {91, 133},  {481, 264}, {679, 224},
};
const Vec2 kSlots[4] = {{221, 671}, {415, 671}, {609, 671}, {803, 671}};
const Vec2 kHome{50, 718};
const Vec2 kHint{956, 707};
// A point on the background that no place, slot or button covers.
const Vec2 kOpenGround{700, 560};

// Places are 70 x 70; in a 170 x 150 slot a sticker is scaled to fit 160 x 140: 2, so 140 x 140.
constexpr float kStickerScale = 2.0f;

std::string stickerPicture(int index) { return "gfx/SceneGame03/Stiker" + std::to_string(index + 1) + ".png"; }

// Draws that leave the deck in index order: each swap of the shuffle exchanges a value with itself.
void scriptIndexOrderDeck() { engine::Random::script(std::vector<int>(13, 1000)); }

class StickerGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.addPicture("gfx/SceneGame03/BackgroundSticker.jpg", 1024, 768));
        ASSERT_TRUE(folders.addPicture("gfx/SceneGame03/KolomStiker.png", 170, 150));
        ASSERT_TRUE(folders.addPicture("gfx/SceneGame03/ButtonHelp.png", 100, 100));
        ASSERT_TRUE(folders.addPicture("gfx/ButtonHome.png", 80, 80));
        ASSERT_TRUE(folders.addPicture("gfx/crystal.png", 16, 16));
        for (int i = 0; i < kStickers; ++i) ASSERT_TRUE(folders.addPicture(stickerPicture(i), 70, 70));
        for (const char* sound :
             {"sfx/theme.ogg", "sfx/touch.ogg", "sfx/photo.ogg", "sfx/star.ogg", "sfx/wrong.ogg", "sfx/timering.ogg"})
            ASSERT_TRUE(folders.addSound(sound, 0.4));
        support::BookFolders::initStore();
        GlobalVar::resultsGame = GlobalVar::resultsType = GlobalVar::resultsScore = GlobalVar::resultsStar = -7;
    }

    // A fresh harness running a fresh game; the deck as the random engine was scripted.
    void start() {
        harness.reset();
        harness = std::make_unique<support::Harness>();
        harness->runScene(SceneGame03::scene());
        harness->frames(1);
    }

    // The place (first in drawing order) and the sticker (drawn later) that show a picture.
    std::vector<Sprite*> showing(const std::string& picture) const {
        std::vector<Sprite*> found;
        for (Sprite* sprite : harness->findAllOf<Sprite>())
            if (sprite->getTexture() && sprite->getTexture()->getPath() == folders.assets() + picture)
                found.push_back(sprite);
        return found;
    }
    Sprite* place(int index) const { return showing(stickerPicture(index)).at(0); }
    Sprite* sticker(int index) const { return showing(stickerPicture(index)).at(1); }
    Sprite* slot(int number) const { return showing("gfx/SceneGame03/KolomStiker.png").at(std::size_t(number - 1)); }

    // The sticker shown in a slot, or -1.
    int inSlot(int number) const {
        for (int i = 0; i < kStickers; ++i)
            if (sticker(i)->isVisible() && sticker(i)->getPosition() == kSlots[number - 1]) return i;
        return -1;
    }

    // Drags from the sticker's centre, so that its centre ends where the finger does.
    void dropAt(int index, Vec2 where) { harness->drag(sticker(index)->getPosition(), where, 0.2); }
    void placeRight(int index) { dropAt(index, kPlaces[index]); }

    std::vector<std::string> effects() const { return harness->details("effect"); }
    std::size_t count(const std::string& detailStart) const {
        const auto all = effects();
        return std::size_t(
            std::count_if(all.begin(), all.end(), [&](const std::string& d) { return d.rfind(detailStart, 0) == 0; }));
    }

    // Every sticker onto its place, slot 1 first, as long as it has stickers (at most 14 drops).
    void playToTheEnd() {
        int drops = 0;
        for (int number = 1; number <= 4; ++number)
            for (int index = inSlot(number); index != -1 && drops < kStickers; index = inSlot(number), ++drops) {
                placeRight(index);
                harness->advance(0.05);
            }
    }

    support::BookFolders folders;
    std::unique_ptr<support::Harness> harness;
};

}  // namespace

TEST_F(StickerGameTest, OpensWithTheFirstFourOfTheShuffledDeckAndTheHint) {
    // Draws of 0 swap each last value with the first: the deck becomes 1, 2, ..., 13, 0.
    engine::Random::script(std::vector<int>(13, 0));
    start();
    EXPECT_EQ(harness->scene()->getChildren().at(0)->getTag(), 1);
    for (int number = 1; number <= 4; ++number) {
        EXPECT_EQ(slot(number)->getPosition(), kSlots[number - 1]) << number;
        EXPECT_EQ(inSlot(number), number) << number;
        EXPECT_FLOAT_EQ(sticker(number)->getScale(), kStickerScale) << number;
    }
    for (int i = 0; i < kStickers; ++i) {
        EXPECT_EQ(place(i)->getPosition(), kPlaces[i]) << i;
        EXPECT_FLOAT_EQ(place(i)->getScale(), 1.0f) << i;
        if (i == 0 || i > 4) {
            EXPECT_FALSE(sticker(i)->isVisible()) << i;
        }
    }
    EXPECT_EQ(harness->details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    // The opening hint shows every place and fades it out over 2.5 s.
    EXPECT_EQ(effects().at(0), "play sfx/photo.ogg id=1");
    EXPECT_GT(place(7)->getOpacity(), 240);
    harness->advance(1.25);
    EXPECT_NEAR(place(7)->getOpacity(), 127, 4);
    harness->advance(1.3);
    for (int i = 0; i < kStickers; ++i) EXPECT_EQ(place(i)->getOpacity(), 0) << i;

    // Each sticker is dealt exactly once over the round, in the deck's order, into the slot it empties.
    std::vector<int> dealtIntoSlot1;
    for (int index = inSlot(1); index != -1 && dealtIntoSlot1.size() < kStickers; index = inSlot(1)) {
        dealtIntoSlot1.push_back(index);
        placeRight(index);
        harness->advance(0.05);
    }
    EXPECT_EQ(dealtIntoSlot1, (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
}

TEST_F(StickerGameTest, RightDropFillsThePlaceWithASparkleAndDealsIntoTheSameSlot) {
    scriptIndexOrderDeck();
    start();
    harness->advance(3);
    const std::size_t before = effects().size();
    placeRight(2);
    EXPECT_FALSE(sticker(2)->isVisible());
    EXPECT_EQ(place(2)->getOpacity(), 255);
    ASSERT_EQ(effects().size(), before + 1);
    EXPECT_EQ(effects().back().substr(0, 19), "play sfx/star.ogg i");
    auto* sparkle = harness->findFirstOf<engine::FlowerParticles>();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->getPosition(), kPlaces[2]);
    EXPECT_EQ(sparkle->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(sparkle->getSpeed(), 150);
    EXPECT_FLOAT_EQ(sparkle->getDuration(), 1);
    EXPECT_FLOAT_EQ(sparkle->getLife(), 1);
    ASSERT_NE(sparkle->getTexture(), nullptr);
    EXPECT_EQ(sparkle->getTexture()->getPath(), folders.assets() + "gfx/crystal.png");

    // The next of the deck pops into slot 3: up by 0.2 in 0.2 s, back in 0.3 s.
    EXPECT_EQ(inSlot(3), 4);
    harness->advance(0.2);
    EXPECT_NEAR(sticker(4)->getScale(), kStickerScale + 0.2f, 0.01);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(sticker(4)->getScale(), kStickerScale);
    // The sparkle removes itself once its particles are gone.
    harness->advance(2.5);
    EXPECT_EQ(harness->findFirstOf<engine::FlowerParticles>(), nullptr);
    // A filled place stays filled through a later hint.
    harness->tap(kHint.x, kHint.y);
    harness->advance(2.6);
    EXPECT_EQ(place(2)->getOpacity(), 255);
}

TEST_F(StickerGameTest, DropCountsAsRightOnlyWhenItOverlapsItsOwnPlace) {
    // The sticker's 140 x 140 box meets the 70 x 70 place when their centres are 105 apart.
    struct Case {
        const char* what;
        Vec2 at;
        bool right;
    } cases[] = {
        {"on its centre", kPlaces[7], true},
        {"edges just touching on the right", kPlaces[7] + Vec2(105, 0), true},
        {"corners just touching", kPlaces[7] + Vec2(-105, 105), true},
        {"a point short of the right edge", kPlaces[7] + Vec2(106, 0), false},
        {"a point short of the bottom edge", kPlaces[7] + Vec2(0, -106), false},
        {"on another sticker's place", kPlaces[13], false},
        {"on open ground", kOpenGround, false},
    };
    for (const Case& c : cases) {
        scriptIndexOrderDeck();
        start();
        const int index = 7;
        // In index order sticker 7 is dealt into slot 4 after four matches there.
        for (int filled : {3, 4, 5, 6}) {
            placeRight(filled);
            harness->advance(0.05);
        }
        ASSERT_EQ(inSlot(4), index) << c.what;
        // Past the opening hint's fade and the new sticker's pop.
        harness->advance(3);
        const std::size_t before = effects().size();
        dropAt(index, c.at);
        ASSERT_EQ(effects().size(), before + 1) << c.what;
        EXPECT_EQ(effects().back().rfind(c.right ? "play sfx/star.ogg" : "play sfx/wrong.ogg", 0), 0u) << c.what;
        EXPECT_EQ(place(index)->getOpacity(), c.right ? 255 : 0) << c.what;
        EXPECT_EQ(place(13)->getOpacity(), 0) << c.what;
        if (!c.right) {
            // A miss glides back to its slot in 0.5 s, without easing.
            const Vec2 from = sticker(index)->getPosition();
            harness->advance(0.25);
            const Vec2 halfway = sticker(index)->getPosition();
            EXPECT_NEAR(halfway.x, (from.x + kSlots[3].x) / 2, 4) << c.what;
            EXPECT_NEAR(halfway.y, (from.y + kSlots[3].y) / 2, 4) << c.what;
            harness->advance(0.26);
            EXPECT_EQ(sticker(index)->getPosition(), kSlots[3]) << c.what;
            EXPECT_TRUE(sticker(index)->isVisible()) << c.what;
        }
    }
}

TEST_F(StickerGameTest, StarsFollowTheNumberOfDrops) {
    struct Case {
        int drops, stars;
    } cases[] = {
        {14, 5}, {15, 5}, {16, 4}, {18, 4}, {19, 3}, {24, 3}, {25, 2}, {36, 2}, {37, 1}, {71, 1}, {72, 0},
    };
    for (const Case& c : cases) {
        scriptIndexOrderDeck();
        start();
        // A tap on a dealt sticker is a drop too: a miss, as it lies in its slot, far from its place.
        for (int miss = 0; miss < c.drops - kStickers; ++miss) harness->tap(kSlots[1].x, kSlots[1].y);
        EXPECT_EQ(count("play sfx/wrong.ogg"), std::size_t(c.drops - kStickers));
        playToTheEnd();
        harness->advance(0.6);
        EXPECT_EQ(GlobalVar::resultsStar, c.stars) << c.drops << " drops";
        EXPECT_EQ(GlobalVar::resultsScore, 100) << c.drops;
    }
}

TEST_F(StickerGameTest, DeckRunsOutThenEachSlotShrinksAndTheRoundHandsOverToTheResult) {
    scriptIndexOrderDeck();
    start();
    // Ten matches from slot 1 deal the rest of the deck into it; the eleventh shrinks it.
    for (int index : {0, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        placeRight(index);
        harness->advance(0.05);
    }
    EXPECT_EQ(inSlot(1), 13);
    placeRight(13);
    EXPECT_EQ(inSlot(1), -1);
    harness->advance(0.25);
    EXPECT_GT(slot(1)->getScale(), 0.0f);
    harness->advance(0.3);
    EXPECT_EQ(slot(1)->getScale(), 0.0f);
    EXPECT_EQ(slot(2)->getScale(), 1.0f);
    EXPECT_EQ(GlobalVar::resultsGame, -7);

    placeRight(1);
    placeRight(2);
    placeRight(3);
    const double lastMatch = harness->now();
    EXPECT_EQ(harness->details("scene").size(), 1u);
    harness->advance(0.6);
    EXPECT_EQ(GlobalVar::resultsGame, 3);
    EXPECT_EQ(GlobalVar::resultsType, 0);
    EXPECT_EQ(GlobalVar::resultsScore, 100);
    EXPECT_EQ(GlobalVar::resultsStar, 5);
    const auto scenes = harness->records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].detail, "replace SceneResult via fade-tiles-bl 1.000");
    EXPECT_NEAR(scenes[1].time, lastMatch + 0.5, 1.5 / 60);
    // The game's sounds stop, then the ring plays as the result scene comes in.
    const auto all = effects();
    const auto stop = std::find(all.begin(), all.end(), "stop all");
    ASSERT_NE(stop, all.end());
    ASSERT_NE(stop + 1, all.end());
    EXPECT_EQ((stop + 1)->rfind("play sfx/timering.ogg", 0), 0u);
    EXPECT_EQ(std::count(all.begin(), all.end(), "stop all"), 1);
    EXPECT_EQ(harness->details("music").back(), "stop");
    harness->advance(2);
    EXPECT_EQ(harness->records("scene").size(), 2u);
}

TEST_F(StickerGameTest, HintShowsOnlyTheEmptyPlacesAndAPlaceFilledMeanwhileStaysShown) {
    scriptIndexOrderDeck();
    start();
    harness->advance(3);
    placeRight(0);
    harness->tap(kHint.x, kHint.y);
    EXPECT_EQ(count("play sfx/photo.ogg"), 2u);
    EXPECT_EQ(place(0)->getOpacity(), 255);
    EXPECT_GT(place(1)->getOpacity(), 240);
    // The button bounces, then stays fully shown.
    engine::ButtonItem* hint = harness->findAllOf<engine::ButtonItem>().at(1);
    harness->advance(0.14);
    EXPECT_NEAR(hint->getScale(), 1.3f, 0.03);
    harness->advance(0.6);
    EXPECT_FLOAT_EQ(hint->getScale(), 1.0f);
    EXPECT_EQ(hint->getOpacity(), 255);
    // Placed while its hint fades: it stays fully shown once the fade would have ended.
    placeRight(1);
    harness->advance(2);
    EXPECT_EQ(place(1)->getOpacity(), 255);
    EXPECT_EQ(place(9)->getOpacity(), 0);
    // A second press of the hint works again.
    harness->tap(kHint.x, kHint.y);
    EXPECT_EQ(count("play sfx/photo.ogg"), 3u);
    EXPECT_GT(place(9)->getOpacity(), 240);
}

TEST_F(StickerGameTest, MissedStickerGoesBackToTheSlotItWasDealtIntoWhereverItWasCaught) {
    scriptIndexOrderDeck();
    start();
    // Sticker 0 misses and starts gliding home to slot 1; sticker 2 is tapped in slot 3 meanwhile.
    dropAt(0, kOpenGround);
    harness->tap(kSlots[2].x, kSlots[2].y);
    // Caught in mid-glide, far from every slot, it follows the finger, not the glide.
    const Vec2 caught = sticker(0)->getPosition();
    ASSERT_LT(caught.y, 600);
    harness->drag(caught, kOpenGround + Vec2(-300, -100), 0.2);
    EXPECT_EQ(sticker(0)->getPosition(), kOpenGround + Vec2(-300, -100));
    harness->advance(0.55);
    EXPECT_EQ(sticker(0)->getPosition(), kSlots[0]);
    EXPECT_EQ(sticker(2)->getPosition(), kSlots[2]);

    // Caught mid-glide again, after a tap in slot 3, and dropped on its place: the next sticker is
    // dealt into the slot it emptied, slot 1.
    dropAt(0, kOpenGround);
    harness->tap(kSlots[2].x, kSlots[2].y);
    const Vec2 again = sticker(0)->getPosition();
    harness->drag(again, kPlaces[0], 0.1);
    EXPECT_EQ(place(0)->getOpacity(), 255);
    EXPECT_EQ(inSlot(1), 4);
    EXPECT_EQ(inSlot(3), 2);
}

TEST_F(StickerGameTest, CancelledDragGoesBackAsAMissAndCounts) {
    scriptIndexOrderDeck();
    start();
    harness->advance(3);
    harness->press(kSlots[1].x, kSlots[1].y);
    harness->frames(1);
    harness->move(kPlaces[1].x, kPlaces[1].y);
    harness->frames(1);
    EXPECT_EQ(sticker(1)->getPosition(), kPlaces[1]);
    // Cancelled right over its own place: it places nothing.
    harness->cancel(kPlaces[1].x, kPlaces[1].y);
    harness->frames(1);
    EXPECT_EQ(count("play sfx/wrong.ogg"), 1u);
    EXPECT_EQ(count("play sfx/star.ogg"), 0u);
    EXPECT_EQ(place(1)->getOpacity(), 0);
    harness->advance(0.55);
    EXPECT_EQ(sticker(1)->getPosition(), kSlots[1]);
    // The cancelled drag counted: with it and one tap, a perfect round makes 16 drops, 4 stars.
    harness->tap(kSlots[0].x, kSlots[0].y);
    playToTheEnd();
    harness->advance(0.6);
    EXPECT_EQ(GlobalVar::resultsStar, 4);
}

TEST_F(StickerGameTest, SecondFingerNeitherMovesNorDropsTheDraggedSticker) {
    scriptIndexOrderDeck();
    start();
    harness->press(kSlots[0].x, kSlots[0].y, 0);
    harness->frames(1);
    harness->move(kOpenGround.x, kOpenGround.y, 0);
    harness->frames(1);
    // A second finger on sticker 1 picks nothing up; its moves and release leave sticker 0 alone.
    harness->press(kSlots[1].x, kSlots[1].y, 1);
    harness->frames(1);
    harness->move(kPlaces[1].x, kPlaces[1].y, 1);
    harness->frames(1);
    harness->release(kPlaces[1].x, kPlaces[1].y, 1);
    harness->frames(1);
    EXPECT_EQ(sticker(0)->getPosition(), kOpenGround);
    EXPECT_EQ(sticker(1)->getPosition(), kSlots[1]);
    EXPECT_EQ(effects().size(), 1u) << effects().back();
    // The first finger still drops it, right on its place.
    harness->move(kPlaces[0].x, kPlaces[0].y, 0);
    harness->frames(1);
    harness->release(kPlaces[0].x, kPlaces[0].y, 0);
    harness->frames(1);
    EXPECT_EQ(place(0)->getOpacity(), 255);
    EXPECT_EQ(count("play sfx/star.ogg"), 1u);
}

TEST_F(StickerGameTest, HomeAndBackKeyLeaveToTheMenuOnceAfterTheBounce) {
    for (bool byKey : {false, true}) {
        scriptIndexOrderDeck();
        start();
        // Also in the middle of a drag.
        harness->press(kSlots[0].x, kSlots[0].y, 0);
        harness->frames(1);
        if (byKey) harness->key(engine::KeyCode::BACK);
        else harness->tap(kHome.x, kHome.y, 1);
        const double pressed = harness->now();
        EXPECT_EQ(count("play sfx/touch.ogg"), 1u) << byKey;
        // A second press during the bounce starts nothing.
        harness->advance(0.2);
        harness->tap(kHome.x, kHome.y, 2);
        harness->key(engine::KeyCode::BACK);
        EXPECT_EQ(count("play sfx/touch.ogg"), 1u) << byKey;
        harness->advance(0.4);
        const auto scenes = harness->records("scene");
        ASSERT_EQ(scenes.size(), 2u) << byKey;
        EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 1.000");
        EXPECT_NEAR(scenes[1].time, pressed + 0.5, 2.5 / 60) << byKey;
        EXPECT_EQ(effects().back(), "stop all");
        EXPECT_EQ(harness->details("music").back(), "stop");
        harness->advance(2);
        EXPECT_EQ(harness->records("scene").size(), 2u);
        EXPECT_EQ(GlobalVar::resultsGame, -7);
    }
}

TEST_F(StickerGameTest, HomePressedAsTheLastSlotShrinksLeavesToTheMenuWithoutAResult) {
    scriptIndexOrderDeck();
    start();
    playToTheEnd();
    // The last slot is shrinking; its round would end in 0.5 s.
    harness->tap(kHome.x, kHome.y);
    harness->advance(1);
    const auto scenes = harness->details("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1], "replace SceneMenu via fade 1.000");
    EXPECT_EQ(count("play sfx/timering.ogg"), 0u);
    EXPECT_EQ(GlobalVar::resultsGame, -7);
    EXPECT_EQ(GlobalVar::resultsStar, -7);
}

TEST(StickerGameWithoutPictures, FlagsEveryMissingPictureAndStillPlaces) {
    support::BookFolders folders;
    for (const char* sound : {"sfx/star.ogg", "sfx/photo.ogg"}) ASSERT_TRUE(folders.addSound(sound, 0.4));
    // Only the stickers, so that they can be taken: an empty sticker has no area and takes no touch.
    for (int i = 0; i < kStickers; ++i) ASSERT_TRUE(folders.addPicture(stickerPicture(i), 70, 70));
    support::BookFolders::initStore();
    // Flagging a missing picture writes the store, which draws from the random engine: the deck
    // is not foreseen here.
    support::Harness harness;
    harness.runScene(SceneGame03::scene());
    for (const char* path : {"gfx/SceneGame03/BackgroundSticker.jpg", "gfx/SceneGame03/KolomStiker.png",
                             "gfx/ButtonHome.png", "gfx/SceneGame03/ButtonHelp.png"})
        EXPECT_TRUE(harness.log().contains(std::string("HILANG ") + path)) << path;
    // The sticker in the first slot, without its slot's picture to fit, is still dealt there: tried
    // on each place's point in turn, it is placed on its own.
    int tries = 0;
    for (const Vec2& place : kPlaces) {
        harness.drag(kSlots[0], place, 0.1);
        ++tries;
        const auto effects = harness.details("effect");
        if (effects.back().rfind("play sfx/star.ogg", 0) == 0) break;
        harness.advance(0.6);
    }
    EXPECT_LE(tries, kStickers);
    EXPECT_EQ(harness.details("effect").back().rfind("play sfx/star.ogg", 0), 0u);
    EXPECT_TRUE(harness.log().contains("HILANG gfx/crystal.png"));
}
