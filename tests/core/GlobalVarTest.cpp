/*
 * Pins the observable results of the GlobalVar helpers: label text, node placement, button
 * decoration, layer cleanup, random draws and screenshot names. Tests that build nodes use a
 * fixture that drains the autorelease pool afterwards, while those on plain values and numbers use
 * none. Most work from a small table or one hand-computed layout, so a failure can be traced with
 * simple arithmetic. The random tests depend on state shared by the whole process, so each seeds
 * or scripts its generator before it draws. The start-value test reads shared globals too, and
 * holds only while nothing run earlier in the process has changed them.
 */
#include "core/GlobalVar.h"

#include "support/BookFolders.h"
#include "support/Harness.h"

#include "core/CustomVar.h"
#include "library/ZelvoRes.h"

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

using engine::Vec2;

namespace {
// Nodes made outside a running scene go back to the engine when the test ends.
class ReleasingTest : public ::testing::Test {
protected:
    // The drain waits until the test body is over because the bodies keep raw pointers to
    // autoreleased nodes and read them up to their last check.
    void TearDown() override { engine::AutoreleasePool::drain(); }
};
// GoogleTest takes the suite name from the fixture class, so these empty classes only give the
// label and node tests separate names over the same teardown.
class LabelHelpers : public ReleasingTest {};
class NodeHelpers : public ReleasingTest {};
}  // namespace

TEST(ProcessState, StartsWithItsStartValues) {
    EXPECT_EQ(GlobalVar::winSize, Vec2(0, 0));
    EXPECT_EQ(GlobalVar::relativeSize, Vec2(0, 0));
    EXPECT_EQ(GlobalVar::language, LANG_IN);
    EXPECT_EQ(GlobalVar::defaultLang, LANG_IN);
    EXPECT_EQ(GlobalVar::resultsGame, 0);
    EXPECT_EQ(GlobalVar::resultsType, 0);
    EXPECT_EQ(GlobalVar::resultsScore, 0);
    EXPECT_EQ(GlobalVar::resultsStar, 0);
    EXPECT_EQ(CustomVar::numScene, 9);
    EXPECT_TRUE(CustomVar::showNaration);
    EXPECT_FALSE(CustomVar::playVoice);
    EXPECT_FALSE(CustomVar::autoPlay);
    // Pins the number itself, so a language inserted ahead of this one shows up here.
    EXPECT_EQ(LANG_ZH_rTW, 13);
}

// The zeros are counted from the size of the number, not from the length of its text. With three
// digits, 7 is below 100 and below 10 and gets two zeros; -5 is below both as well, so its two
// zeros land before the sign as "00-5". A value wider than the field, such as 1234 in three
// digits, is shown whole.
TEST_F(LabelHelpers, ValuesArePaddedWithZeros) {
    struct Case {
        int value, digits;
        const char* shown;
    } cases[] = {
        {7, 3, "007"},         {42, 3, "042"}, {1234, 3, "1234"}, {5, 1, "5"},      {99999, 6, "099999"},
        {100000, 6, "100000"}, {0, 2, "00"},   {-5, 3, "00-5"},   {123, 4, "0123"},
    };
    engine::LabelTTF* label = engine::LabelTTF::create();
    for (const Case& c : cases) {
        GlobalVar::setLabelWithValue(label, c.value, c.digits);
        EXPECT_EQ(label->getString(), c.shown) << c.value << " " << c.digits;
    }
    label->setString("as it was");
    // Digit counts of 7 and 0 lie outside the range the table uses, 1 to 6, and such a call must
    // leave the label's text alone.
    GlobalVar::setLabelWithValue(label, 5, 7);
    GlobalVar::setLabelWithValue(label, 5, 0);
    EXPECT_EQ(label->getString(), "as it was");
}

TEST_F(LabelHelpers, TimersShowMinutesAndSeconds) {
    struct Case {
        int seconds;
        // Minutes do not roll over into hours: 75 is 1 x 60 + 15 and gives "01:15", while 3600
        // gives "60:00".
        const char* shown;
    } cases[] = {{75, "01:15"}, {5, "00:05"}, {600, "10:00"}, {59, "00:59"}, {3600, "60:00"}, {0, "00:00"}};
    engine::LabelTTF* label = engine::LabelTTF::create();
    for (const Case& c : cases) {
        GlobalVar::setLabelTimer(label, c.seconds);
        EXPECT_EQ(label->getString(), c.shown) << c.seconds;
    }
}

TEST_F(NodeHelpers, SetAnchorKeepsTheNodeInPlace) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 200);
    node->setScale(2);
    GlobalVar::setAnchor(node, {0, 0});
    // At scale 2 the node covers 200 x 100, so with a centred anchor at (200, 200) its lower-left
    // corner is at (100, 150). Moving the anchor to that corner must move the position there too,
    // or the picture would jump.
    EXPECT_EQ(node->getPosition(), Vec2(100, 150));
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(NodeHelpers, ChildrenArePlacedFromTheParentsCentre) {
    engine::Node* parent = engine::Node::create();
    parent->setContentSize({200, 100});
    parent->setPosition(300, 400);

    engine::Node* offset = engine::Node::create();
    // The type of the arguments picks the overload: two floats are an offset from the parent's
    // centre, a bool chooses how the child's present position is read, and an int is a z-order.
    // The centre is (100, 50), so the offset (0, 10) gives (100, 60).
    GlobalVar::addChildFromParent(offset, parent, 0.0f, 10.0f);
    EXPECT_EQ(offset->getPosition(), Vec2(100, 60));
    EXPECT_EQ(offset->getParent(), parent);

    // The placing forms add the child at z-order 0, whatever order it had.
    engine::Node* fromCentre = engine::Node::create();
    fromCentre->setPosition(5, 5);
    fromCentre->setLocalZOrder(7);
    GlobalVar::addChildFromParent(fromCentre, parent, true);
    EXPECT_EQ(fromCentre->getPosition(), Vec2(105, 55));
    EXPECT_EQ(fromCentre->getLocalZOrder(), 0);

    engine::Node* sameScreenPlace = engine::Node::create();
    sameScreenPlace->setPosition(310, 420);
    sameScreenPlace->setLocalZOrder(-3);
    GlobalVar::addChildFromParent(sameScreenPlace, parent, false);
    // With false, the old position is read in the parent's own surroundings: (310, 420) is (10,
    // 20) away from the parent at (300, 400), and adding the centre (100, 50) gives (110, 70).
    EXPECT_EQ(sameScreenPlace->getPosition(), Vec2(110, 70));
    EXPECT_EQ(sameScreenPlace->getLocalZOrder(), 0);

    engine::Node* ordered = engine::Node::create();
    GlobalVar::addChildFromParent(ordered, parent, 4);
    EXPECT_EQ(ordered->getPosition(), Vec2(100, 50));
    EXPECT_EQ(ordered->getLocalZOrder(), 4);
}

TEST_F(NodeHelpers, ButtonDecorationGoesOnEveryImage) {
    support::BookFolders folders;
    ASSERT_TRUE(folders.addPicture("gfx/Button.png", 200, 100));
    ASSERT_TRUE(folders.addPicture("gfx/Badge.png", 20, 20));
    support::BookFolders::initStore();

    engine::ButtonItem* button = ZelvoRes::createButton("Button.png", 0, 0);
    engine::Sprite* badge = ZelvoRes::createSprite("Badge.png", false);
    badge->setScale(1.5f);
    badge->setOpacity(128);
    GlobalVar::addChildNodeToButton(badge, button, false, 30, -10);
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
        ASSERT_EQ(image->getChildrenCount(), 1u);
        engine::Node* copy = image->getChildren()[0];
        // The offset counts from the middle of the 200 x 100 button: (100 + 30, 50 - 10).
        EXPECT_EQ(copy->getPosition(), Vec2(130, 40));
        EXPECT_EQ(copy->getScale(), 1.5f);
        EXPECT_EQ(copy->getOpacity(), 128);
        EXPECT_EQ(copy->getContentSize(), engine::Size(20, 20));
        EXPECT_TRUE(image->colorCascades());
        EXPECT_TRUE(image->opacityCascades());
    }
    // The normal image receives the passed node itself; the other two images carry copies, which
    // is why scale and opacity are checked on all three.
    EXPECT_EQ(button->getNormalImage()->getChildren()[0], badge);
    // The grey of the pressed image reaches its badge.
    EXPECT_EQ(button->getSelectedImage()->getChildren()[0]->getDisplayedColor(), engine::Rgb::GRAY);

    // An empty sprite decorates too, without a frame to copy.
    engine::Sprite* empty = engine::Sprite::create();
    GlobalVar::addChildNodeToButton(empty, button, true, 0, 0);
    // Decorations add up: the badge from the first call is still there beside the empty sprite.
    EXPECT_EQ(button->getDisabledImage()->getChildrenCount(), 2u);
}

TEST_F(NodeHelpers, LabelDecorationCopiesTheLabel) {
    engine::ButtonItem* button =
        engine::ButtonItem::create(engine::Sprite::create(), engine::Sprite::create(), engine::Sprite::create());
    // The three images are empty sprites, so the size is set by hand; the label's place, (50, 20),
    // is half of it.
    button->setContentSize({100, 40});
    engine::LabelTTF* label = engine::LabelTTF::create("Main", "fonts/Arial.ttf", 20);
    label->setTag(3);
    label->setTextColor({10, 20, 30, 255});
    GlobalVar::addChildNodeToButton(label, button, false, 0, 0);
    auto* copy = dynamic_cast<engine::LabelTTF*>(button->getDisabledImage()->getChildren()[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, label);
    EXPECT_EQ(copy->getString(), "Main");
    EXPECT_EQ(copy->getFontSize(), 20);
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_EQ(copy->getTextColor(), engine::Rgba(10, 20, 30, 255));
    EXPECT_EQ(copy->getPosition(), Vec2(50, 20));
}

TEST_F(NodeHelpers, BoundingBoxesScaleFromTheirLowerLeftCorner) {
    engine::Node* node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setPosition(10, 20);
    EXPECT_EQ(GlobalVar::cloneBoundingBoxWithScale(node, 0.5f), engine::Rect(10, 20, 50, 25));
    EXPECT_EQ(GlobalVar::cloneBoundingBoxWithScale(node, 2, 3, -5, 5), engine::Rect(5, 25, 200, 150));
    // The node is 100 x 50. For 50 x 10 the ratios are 0.5 and 0.2 and the width's is returned;
    // for 200 x 25 they are 2 and 0.5 and the height's is returned. The result is therefore
    // neither always the smaller ratio nor always the larger.
    EXPECT_FLOAT_EQ(GlobalVar::getRelativeScale(node, {50, 10}), 0.5f);
    EXPECT_FLOAT_EQ(GlobalVar::getRelativeScale(node, {200, 25}), 0.5f);
}

TEST_F(NodeHelpers, LayerCleanupStopsTheLayerAndItsChildrenOnly) {
    support::Harness harness;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandchild = engine::Node::create();
    scene->addChild(layer);
    layer->addChild(child);
    child->addChild(grandchild);
    harness.runScene(scene);
    int ticks = 0;
    layer->schedule([&](float) { ++ticks; }, "tick");
    // Ten-second moves far outlast the few frames run here, so a count of zero later means the
    // action was stopped, not that it finished.
    layer->runAction(engine::MoveBy::create(10, {100, 0}));
    child->runAction(engine::MoveBy::create(10, {100, 0}));
    grandchild->runAction(engine::MoveBy::create(10, {100, 0}));
    harness.frames(2);
    GlobalVar::layerCleanup(layer);
    const int ticksBefore = ticks;
    harness.frames(5);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Cleanup reaches one level down: the grandchild keeps moving, and the child stays attached to
    // the layer.
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(child->getParent(), layer);
}

TEST(RandomHelpers, GetRandomDrawsFromTheOrderedRange) {
    engine::Random::seed(77);
    struct Case {
        int low, high, min, max;
    } cases[] = {{1, 5, 1, 5}, {5, 1, 1, 5}, {1, 1, 1, 1}, {0, 9, 0, 9}, {-3, -7, -7, -3}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int value = GlobalVar::getRandom(c.low, c.high);
            ASSERT_GE(value, c.min) << c.low << ".." << c.high;
            ASSERT_LE(value, c.max) << c.low << ".." << c.high;
            seen.insert(value);
        }
        // All values of the range must turn up, both ends included, whichever way round the bounds
        // were given: (-3, -7) has to yield the five values from -7 to -3.
        EXPECT_EQ(seen.size(), std::size_t(c.max - c.min + 1)) << c.low << ".." << c.high;
    }
    // The distance between these bounds does not fit in an int. Any result is accepted; the call
    // only has to return.
    int extreme = GlobalVar::getRandom(INT_MAX, INT_MIN);
    (void)extreme;
}

TEST(RandomHelpers, GetRandomTakesTheSharedEngine) {
    // Scripted values come back in order, one for each call, which shows that getRandom draws from
    // the engine's generator and not from one of its own.
    engine::Random::script({4, 2});
    EXPECT_EQ(GlobalVar::getRandom(1, 5), 4);
    EXPECT_EQ(GlobalVar::getRandom(1, 5), 2);
}

TEST(RandomHelpers, LettersComeFromTheClampedRange) {
    engine::Random::seed(5);
    std::set<std::string> all;
    // Letters are numbered from 0, so -5 to 40 is clamped to 0 to 25, A to Z. Below, 30 and 40
    // both clamp to 25 and leave only Z, while 3 and 1 are put in order and give B, C or D.
    for (int i = 0; i < 2000; ++i) all.insert(GlobalVar::getRandomHuruf(-5, 40));
    EXPECT_EQ(all.size(), 26u);
    EXPECT_EQ(*all.begin(), "A");
    EXPECT_EQ(*all.rbegin(), "Z");
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(GlobalVar::getRandomHuruf(30, 40), "Z");
        const std::string letter = GlobalVar::getRandomHuruf(3, 1);
        EXPECT_TRUE(letter == "B" || letter == "C" || letter == "D") << letter;
    }
}

TEST(RandomHelpers, ShuffleSwapsByTheStandardGeneratorsDraws) {
    // After srand(1) the C library's rand() gives 1804289383, 846930886, 1681692777, 1714636915,
    // 1957747793, 424238335, 719885386; with j = i + r / (2147483647 / (8 - i) + 1) the swaps are
    // 0-6, 1-3, 2-6, 3-6, 4-7, 5-5 and 6-6, giving this order.
    std::srand(1);
    ASSERT_EQ(std::rand(), 1804289383) << "a C library with another generator";
    int values[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Seeded again because the check above has already used up the first draw.
    std::srand(1);
    GlobalVar::shuffle(values, 8);
    const int expected[] = {7, 4, 1, 3, 8, 6, 2, 5};
    EXPECT_TRUE(std::equal(std::begin(values), std::end(values), std::begin(expected)));
    int one[] = {9};
    GlobalVar::shuffle(one, 1);
    // A null array must be left untouched even though the count says 5.
    GlobalVar::shuffle(nullptr, 5);
    EXPECT_EQ(one[0], 9);
}

TEST(HostHelpers, ScreenshotNamesRunTheirNumbersTogether) {
    // No field is padded, so 5 March at 9:05:03 gives "202435-953". For the same reason 11 January
    // and 1 November both read "2024111" and share a name.
    EXPECT_EQ(GlobalVar::screenshotName(2024, 3, 5, 9, 5, 3), "Porvadin-202435-953.png");
    EXPECT_EQ(GlobalVar::screenshotName(2024, 1, 11, 0, 0, 0), GlobalVar::screenshotName(2024, 11, 1, 0, 0, 0));
}
