/*
 * Checks engine::Node from outside: child order and lookup, reference counts, boxes and
 * transforms, the colour and opacity cascade, and what nodes do when they enter or leave a running
 * scene. A Harness comes before the nodes in a test, so it is destroyed after the locals declared
 * below it. Tests about the stage pass a scene to runScene and move time with frames, then read
 * counters that probes and callbacks have filled. Nodes come from create with a reference that the
 * autorelease pool gives up later, so a test that looks at a node after its removal keeps a RefPtr
 * to it.
 */
#include "support/Harness.h"
#include "support/Probes.h"

#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Rgb;
using engine::Rgba;
using engine::Size;
using engine::Vec2;
using support::Harness;

namespace {
// The caller gets a node that just the autorelease pool keeps, so it should be added to a parent
// before the pool drains. The z set here counts while the node has no parent; addChild with its
// own z argument sets it anew.
Node* named(const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    node->setLocalZOrder(z);
    return node;
}

// Joins the names in the order of getChildren, with one space between them: children a, b and c
// give "a b c", and a parent without children gives an empty string. Tests compare this text in
// place of a list of pointers.
std::string order(const Node* parent) {
    std::string text;
    for (const Node* child : parent->getChildren()) text += (text.empty() ? "" : " ") + child->getName();
    return text;
}

// Compares with a tolerance because a quarter turn goes through sine and cosine in floats, where
// the cosine of 90 degrees is not exactly zero.
bool near(const Rect& a, const Rect& b) {
    return a.origin.fuzzyEquals(b.origin, 1e-3f) && std::fabs(a.size.width - b.size.width) < 1e-3f &&
           std::fabs(a.size.height - b.size.height) < 1e-3f;
}
}  // namespace

// The order must hold after adds alone, without a frame in between: order is read straight after
// the last addChild.
TEST(NodeChildren, KeepAscendingZOrderAndArrivalOrderForEqualZ) {
    Harness h;  // drains what the test made
    // The last row mixes both rules: b and e share -1 and come first in order of arrival, then d
    // at 0, then a and c at 1, which gives "b e d a c".
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::string expected;
    } cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, "a b c"},
        {{{"a", 2}, {"b", 1}, {"c", 0}}, "c b a"},
        {{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}, {"e", -1}}, "b e d a c"},
    };
    for (const Case& c : cases) {
        RefPtr<Node> parent(Node::create());
        for (const auto& [name, z] : c.adds) parent->addChild(named(name), z);
        EXPECT_EQ(order(parent.get()), c.expected);
    }
}

// Starts from a, b, c at z 0 and changes one child at a time, so each expected string builds on
// the one before it.
TEST(NodeChildren, ReorderingMovesAChildAmongItsNewEqualsButSettingTheSameZKeepsItsPlace) {
    Harness h;  // drains what the test made
    RefPtr<Node> parent(Node::create());
    for (const char* name : {"a", "b", "c"}) parent->addChild(named(name), 0);
    // Setting the z a child already has must not count as a move, or a would go behind b and c.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(order(parent.get()), "a b c");
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(order(parent.get()), "b c a");
    // Now a and b both have z 1. Though b was added to the parent before a, it was moved later and
    // so goes behind it: "c a b".
    parent->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(order(parent.get()), "c a b");
    parent->getChildByName("a")->setLocalZOrder(-1);
    EXPECT_EQ(order(parent.get()), "a c b");
}

// Lookup by tag or name gives the first match or null, and a refused addChild leaves both trees as
// they were.
TEST(NodeChildren, FindByTagAndNameAndRefuseASecondParent) {
    Harness h;  // drains what the test made
    RefPtr<Node> parent(Node::create()), other(Node::create());
    Node* first = Node::create();
    parent->addChild(first, 0, 7);
    parent->addChild(Node::create(), 0, "leaf");
    // A second child with tag 7, so that the lookup has to choose between two. It must give the
    // earlier one.
    parent->addChild(Node::create(), 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("leaf")->getName(), "leaf");
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);

    engine::LogCapture log;
    other->addChild(first);
    // A node as its own child would make a loop in the tree. It is refused with the same message
    // as a second parent, which is why the log count below is 2.
    parent->addChild(parent.get());
    EXPECT_EQ(first->getParent(), parent.get());
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    EXPECT_EQ(log.count("already has a parent"), 2u);

    // Takes off one child, the first with tag 7. The later one stays and is found again at the end
    // of the test.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeChildByName("leaf");
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(parent->getChildByTag(7)->getParent(), parent.get());
}

TEST(NodeChildren, ParentsHoldTheirChildrenAndTheUserObject) {
    Harness h;  // drains what the test made
    RefPtr<Node> parent(Node::create());
    RefPtr<Node> child(Node::create());
    RefPtr<Node> user(Node::create());
    // Makes the pool give up its references now. Without this the counts below would include them
    // and would not be 1 and 2.
    engine::AutoreleasePool::drain();
    EXPECT_EQ(child->referenceCount(), 1u);
    parent->addChild(child.get());
    child->setUserObject(user.get());
    EXPECT_EQ(child->referenceCount(), 2u);
    EXPECT_EQ(user->referenceCount(), 2u);
    // The child survives leaving its parent because the local RefPtr still holds it; the same goes
    // for the user object.
    child->removeFromParent();
    child->setUserObject(nullptr);
    EXPECT_EQ(child->referenceCount(), 1u);
    EXPECT_EQ(user->referenceCount(), 1u);
    EXPECT_EQ(child->getParent(), nullptr);
}

// The box is the upright rectangle around the node after scale and rotation, measured in the
// parent's space.
TEST(NodeGeometry, BoundingBoxInTheParentsSpace) {
    Harness h;  // drains what the test made
    // For the row scaled about the anchor, the anchor lies 50, 25 into the node and at 100, 100 in
    // the parent. Scaled by 2 and 0.5 that offset is 100, 12.5, so the box starts at 0, 87.5. For
    // the turn about the corner, the clockwise quarter turn sends 100, 0 to 0, -100 and 0, 50 to
    // 50, 0, which gives a box from 0, -100 of size 50 by 100.
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect expected;
    } cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {10, 20, 100, 50}},
        {"centre anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 75, 100, 50}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 0.5f, 0, false, {0, 87.5f, 200, 25}},
        {"quarter turn", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, false, {75, 50, 50, 100}},
        {"turn about the corner", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, false, {0, -100, 50, 100}},
        {"negative scale", {100, 100}, {0, 0}, {100, 50}, -1, 1, 0, false, {0, 100, 100, 50}},
        {"anchor ignored", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {10, 20, 100, 50}},
        {"anchor ignored, scaled", {0, 0}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, true, {-50, -25, 200, 100}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> node(Node::create());
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setContentSize(c.size);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // With this on, the position places the unscaled bottom-left corner, but scaling still
        // turns on the anchor. At position 0, 0 the anchor stays at 50, 25, so a scale of 2 starts
        // the box at 50 - 100 = -50 and 25 - 50 = -25.
        node->setPlacedByOrigin(c.ignoreAnchor);
        EXPECT_TRUE(near(node->getBoundingBox(), c.expected)) << c.what << ": " << node->getBoundingBox();
    }
}

// Edges count as inside on all four sides, while a width or height of zero or less makes
// containsPoint false even for a point on the box's own line.
TEST(NodeGeometry, ARectangleHoldsItsEdgesButABoxWithoutAreaHoldsNoPoint) {
    struct Case {
        const char* what;
        Rect box;
        Vec2 point;
        bool inside;
    } cases[] = {
        {"inside", {10, 20, 100, 50}, {60, 45}, true},
        {"bottom-left corner", {10, 20, 100, 50}, {10, 20}, true},
        {"top-right corner", {10, 20, 100, 50}, {110, 70}, true},
        {"left edge", {10, 20, 100, 50}, {10, 45}, true},
        {"just outside", {10, 20, 100, 50}, {110.01f, 45}, false},
        {"below", {10, 20, 100, 50}, {60, 19}, false},
        {"a point box at its point", {512, 250, 0, 0}, {512, 250}, false},
        {"no width, on its line", {512, 250, 0, 80}, {512, 290}, false},
        {"no height, on its line", {512, 250, 80, 0}, {552, 250}, false},
        {"negative size", {512, 250, -10, -10}, {507, 245}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.box.containsPoint(c.point), c.inside) << c.what;

    // A node shrunk to scale 0, or without a picture, leaves a box of no area at its position.
    Harness h;  // drains what the test made
    // Two ways to a box without area: a real size scaled to 0, and an empty size left at scale 1.
    // The point asked for is the node's own position, where a test on edges alone would say yes.
    for (Size size : {Size(100, 50), Size(0, 0)}) {
        RefPtr<Node> node(Node::create());
        node->setAnchorPoint({0.5f, 0.5f});
        node->setContentSize(size);
        node->setPosition(512, 250);
        node->setScale(size.width > 0 ? 0 : 1);
        EXPECT_FALSE(node->getBoundingBox().containsPoint({512, 250})) << size;
    }
}

// The point 1, 0 swings around the node's corner, which also shows that a new node turns about 0,
// 0 of its content and not about its middle.
TEST(NodeGeometry, PositiveRotationTurnsClockwise) {
    Harness h;  // drains what the test made
    RefPtr<Node> node(Node::create());
    node->setContentSize({10, 10});
    node->setRotation(90);
    // The node's right-hand point swings down, as on screen with y up.
    EXPECT_TRUE(node->toWorld({1, 0}).fuzzyEquals({0, -1}, 1e-5f)) << node->toWorld({1, 0});
    node->setRotation(-90);
    EXPECT_TRUE(node->toWorld({1, 0}).fuzzyEquals({0, 1}, 1e-5f));
}

// The parent has position, scale and rotation, and the child an anchor and an uneven scale, so a
// wrong order of steps would show in the result.
TEST(NodeGeometry, WorldTransformsNestAndInvert) {
    Harness h;  // drains what the test made
    RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    Node* child = Node::create();
    root->addChild(parent);
    parent->addChild(child);
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(30);
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 5);
    child->setScaleX(0.5f);

    // The child's anchor sits at its position in the parent, which maps on into the world.
    Vec2 anchorInWorld = child->toWorld(child->getAnchorOffset());
    // The anchor offset is 20, 10, half of the child's 40 by 20. The child's own transform takes
    // it to 10, 5 in the parent, whatever the child's scale is.
    Vec2 expected = parent->toWorld({10, 5});
    EXPECT_TRUE(anchorInWorld.fuzzyEquals(expected, 1e-3f)) << anchorInWorld << " vs " << expected;

    // Going to the world and back must give the same point, also for one outside the content box,
    // as -7, 13.5 is.
    for (Vec2 p : {Vec2(0, 0), Vec2(40, 20), Vec2(-7, 13.5f)}) {
        Vec2 back = child->toLocal(child->toWorld(p));
        EXPECT_TRUE(back.fuzzyEquals(p, 1e-3f)) << p << " came back as " << back;
    }
    AffineTransform world = child->toWorldTransform();
    // The right-hand factor applies first: child to parent, then parent to root. The root needs no
    // factor because its transform was left at the defaults.
    AffineTransform composed = parent->toParentTransform() * child->toParentTransform();
    EXPECT_TRUE(world.apply(Vec2(3, 4)).fuzzyEquals(composed.apply(Vec2(3, 4)), 1e-4f));
}

// A node's displayed value is its own value times the parent's displayed value, over 255, where
// the parent cascades. The switch sits on the parent that passes values down, not on the child
// that takes them.
TEST(NodeColour, OpacityAndColourCascadeOnlyWhereEnabled) {
    Harness h;  // drains what the test made
    RefPtr<Node> root(Node::create());
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    leaf->setOpacity(128);
    leaf->setColor({255, 128, 0});
    root->setOpacity(128);
    root->setColor({128, 255, 255});

    // Nothing cascades yet.
    EXPECT_EQ(middle->getDisplayedOpacity(), 255);
    // The leaf shows its own 128; the root's 128 has not reached it.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

    root->setOpacityCascades(true);
    root->setColorCascades(true);
    EXPECT_EQ(middle->getDisplayedOpacity(), 128);
    EXPECT_EQ(middle->getDisplayedColor(), Rgb(128, 255, 255));
    // The middle node does not pass its displayed values on.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedColor(), Rgb(255, 128, 0));

    middle->setOpacityCascades(true);
    middle->setColorCascades(true);
    // Integer division: 128 * 128 is 16384, and over 255 that is 64. In the colour, red is 255 *
    // 128 / 255 = 128 and blue stays 0.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(leaf->getDisplayedColor(), Rgb(128, 128, 0));
    // The cascade changes what is displayed, not what was set, so the leaf's own opacity can come
    // back later.
    EXPECT_EQ(leaf->getOpacity(), 128);

    // A change at the top reaches the whole cascading chain, and a child added later joins it.
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    Node* late = Node::create();
    // The new child must take the displayed values as it is added, since nothing is set on its
    // ancestors afterwards.
    middle->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    EXPECT_EQ(late->getDisplayedColor(), Rgb(128, 255, 255));

    // Switching the cascade off undoes its effect at once: middle shows its own 255 again, and the
    // leaf gets 128 * 255 / 255 = 128 from it.
    root->setOpacityCascades(false);
    EXPECT_EQ(middle->getDisplayedOpacity(), 255);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
}

TEST(NodeLayers, ColourAndGradientLayersKeepTheirColours) {
    Harness h;
    // The fourth component becomes the layer's opacity and is read apart from the colour. Without
    // a size the layer takes the window's, 1024 by 768 here.
    auto* colour = engine::ColorLayer::create({10, 20, 30, 40});
    EXPECT_EQ(colour->getColor(), Rgb(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 40);
    EXPECT_EQ(colour->getContentSize(), Size(1024, 768));
    EXPECT_EQ(engine::ColorLayer::create({0, 0, 0, 255}, 50, 60)->getContentSize(), Size(50, 60));

    auto* gradient = engine::GradientLayer::create({255, 0, 0, 255}, {0, 0, 255, 128});
    EXPECT_EQ(gradient->getStartColor(), Rgba(255, 0, 0, 255));
    EXPECT_EQ(gradient->getEndColor(), Rgba(0, 0, 255, 128));
    EXPECT_EQ(gradient->getVector(), Vec2(0, -1));
    // A start colour given without an opacity reads back with 255.
    gradient->setStartColor({1, 2, 3});
    // Changes the opacity of the end colour alone; its blue must stay.
    gradient->setEndOpacity(7);
    gradient->setVector({1, 0});
    EXPECT_EQ(gradient->getStartColor(), Rgba(1, 2, 3, 255));
    EXPECT_EQ(gradient->getEndColor(), Rgba(0, 0, 255, 7));
    EXPECT_EQ(gradient->getVector(), Vec2(1, 0));

    // Layers and scenes fill the window from its bottom-left corner.
    EXPECT_EQ(engine::Layer::create()->getBoundingBox(), Rect(0, 0, 1024, 768));
    EXPECT_EQ(engine::Scene::create()->getBoundingBox(), Rect(0, 0, 1024, 768));
}

TEST(NodeRunningState, EnterAndExitReachTheWholeSubtreeInOrder) {
    std::vector<std::string> calls;  // outlives the harness, whose end the probes still report
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    auto* outer = support::ProbeLayer::create("outer", &calls);
    outer->addChild(support::ProbeLayer::create("inner", &calls));
    scene->addChild(outer);
    // The scene is not running yet, so adding nodes to it must report nothing.
    EXPECT_TRUE(calls.empty());

    h.runScene(scene);
    // Two passes, parent before child in both: the whole subtree hears "enter" before the first
    // node hears "entered".
    EXPECT_EQ(calls, (std::vector<std::string>{"enter outer", "enter inner", "entered outer", "entered inner"}));
    EXPECT_TRUE(outer->isRunning());

    // A node added to a running tree is told at once.
    calls.clear();
    outer->addChild(support::ProbeLayer::create("late", &calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"enter late", "entered late"}));

    calls.clear();
    // The scene may hold the last reference to outer. This one keeps it alive for the isRunning
    // check after the removal.
    RefPtr<Node> keep(outer);
    outer->removeFromParent();
    // Leaving takes three passes over the subtree: exiting, exit, then cleanup. No node is cleaned
    // up while another has still to exit.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"exiting outer", "exiting inner", "exiting late", "exit outer", "exit inner",
                                        "exit late", "cleanup outer", "cleanup inner", "cleanup late"}));
    EXPECT_FALSE(outer->isRunning());
}

// Gives a child an action, a callback and a touch listener, takes its parent off the stage with
// and without cleanup, and puts it back.
TEST(NodeRunningState, RemovingWithCleanupStopsEverythingAndWithoutKeepsIt) {
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    h.runScene(scene);
    engine::Director* director = h.director();
    h.frames(1);
    for (bool cleanup : {true, false}) {
        Node* parent = Node::create();
        Node* child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        // Keeps the parent, and through it the child, while they are off the scene. The checks and
        // the second addChild use both.
        RefPtr<Node> keepParent(parent);
        int ticks = 0;
        // Ten seconds is far longer than the few frames run here, so the action cannot end by
        // itself and change the counts. The probe notes one progress value a frame.
        engine::RefPtr<support::ProgressProbe> probe(support::ProgressProbe::create(10));
        child->runAction(probe.get());
        child->schedule([&ticks](float) { ++ticks; }, "tick");
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
        director->getInputDispatcher()->addListener(listener, child);
        h.frames(2);
        // Both counters must stand at 2 before the removal, since the numbers after it are
        // measured from there.
        ASSERT_EQ(probe->progress.size(), 2u);
        ASSERT_EQ(ticks, 2);

        parent->removeFromParent(cleanup);
        h.frames(2);
        // Off stage nothing runs either way; only cleanup forgets.
        EXPECT_EQ(probe->progress.size(), 2u);
        EXPECT_EQ(ticks, 2);
        // A paused action still counts as running here, so without cleanup the child reports 1.
        EXPECT_EQ(child->getNumberOfRunningActions(), cleanup ? 0u : 1u) << cleanup;
        EXPECT_EQ(child->isScheduled("tick"), !cleanup);
        EXPECT_EQ(director->getInputDispatcher()->listenerCountForTarget(child), cleanup ? 0u : 1u);
        EXPECT_EQ(probe->stopped, cleanup);

        // Back on stage, what was kept goes on from where it stopped.
        scene->addChild(parent);
        h.frames(1);
        // After one more frame, kept work has gone from 2 to 3, and work that was cleaned up stays
        // at 2.
        EXPECT_EQ(probe->progress.size(), cleanup ? 2u : 3u);
        EXPECT_EQ(ticks, cleanup ? 2 : 3);
        // Called without an argument, this cleans up. The callback refers to ticks, which ends
        // with this pass of the loop, so it must not stay scheduled.
        parent->removeFromParent();
    }
}

TEST(NodeRunningState, ANodeThatLeavesItsParentFromItsOwnExitIsReleasedOnce) {
    // A node that takes itself off its parent when it exits (a badge that closes with its scene).
    struct SelfRemoving : Node {
        void onExit() override {
            // The base call comes first, so the node has finished its own exit before it leaves.
            // The call after it then enters the parent's removal while removeChild below is still
            // at work on the same child.
            Node::onExit();
            removeFromParent();
        }
    };
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    h.runScene(scene);
    auto* node = engine::makeAutoreleased<SelfRemoving>();
    Node* sibling = named("sibling");
    scene->addChild(node);
    scene->addChild(sibling);
    h.frames(1);
    RefPtr<Node> watch(node);
    // The frame has drained the pool, so the two references are the scene's and watch.
    EXPECT_EQ(node->referenceCount(), 2u);
    scene->removeChild(node);
    EXPECT_EQ(node->getParent(), nullptr);
    // Exactly one reference went, the scene's. A second release would have taken the one that
    // watch relies on.
    EXPECT_EQ(node->referenceCount(), 1u);
    EXPECT_EQ(order(scene), "sibling");
}

// Work given to a node without a running scene is accepted but held still until the node enters
// one.
TEST(NodeCallbacks, ActionsAndCallbacksOfANodeOffStageWaitForTheStage) {
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    h.runScene(scene);
    RefPtr<Node> node(Node::create());
    engine::RefPtr<support::ProgressProbe> probe(support::ProgressProbe::create(0.5));
    node->runAction(probe.get());
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    h.frames(3);
    EXPECT_TRUE(probe->progress.empty());
    EXPECT_EQ(ticks, 0);

    scene->addChild(node.get());
    h.frames(1);
    // The first step on stage counts the frame's whole dt.
    ASSERT_EQ(probe->progress.size(), 1u);
    // One frame of 1/60 s in an action of 0.5 s is about 0.033. Had the three frames off stage
    // been made up for, it would be about 0.133.
    EXPECT_NEAR(probe->progress[0], (1.0 / 60) / 0.5, 1e-5);
    EXPECT_EQ(ticks, 1);
}

TEST(NodeCallbacks, StopActionsByTagAndActionReference) {
    Harness h;
    engine::Scene* scene = engine::Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    engine::RefPtr<support::ProgressProbe> a(support::ProgressProbe::create(1));
    engine::RefPtr<support::ProgressProbe> b(support::ProgressProbe::create(1));
    engine::RefPtr<support::ProgressProbe> c(support::ProgressProbe::create(1));
    a->setTag(1);
    b->setTag(2);
    // b and c share a tag on purpose, to tell stopping one match from stopping them all.
    c->setTag(2);
    node->runAction(a.get());
    node->runAction(b.get());
    node->runAction(c.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(2), b.get());
    // Stops b, the first match, and leaves c running under the same tag.
    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), c.get());
    node->stopAction(a.get());
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    // runAction gives back the action it was handed, so the tag can be set on it afterwards. Two
    // actions now carry tag 2: c and this one.
    node->runAction(support::ProgressProbe::create(1))->setTag(2);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The three actions ended in different ways: by reference, by tag, and by stopping all with a
    // tag. Each must have been told that it stopped.
    EXPECT_TRUE(a->stopped && b->stopped && c->stopped);
}
