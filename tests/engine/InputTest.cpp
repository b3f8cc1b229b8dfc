/*
 * Drives touches and keys through a Harness and checks which listeners hear them and in what
 * order. A test presses, moves or releases, runs frames, and then looks at the result. Most tests
 * build their nodes with addPad, whose handlers write to one Heard list, and compare that list
 * whole, so an extra, missing or misplaced call fails. A "began" entry means the pad was asked,
 * not that it claimed the touch; the later calls of a touch go only to listeners that claimed it.
 */
#include "support/Harness.h"

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;
using engine::KeyCode;
using engine::KeyListener;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Touch;
using engine::TouchListener;
using engine::Vec2;
using support::Harness;
using Heard = std::vector<std::string>;

namespace {
// A square node whose touch listener claims touches inside it and notes every call with its name,
// the touch id and the point.
struct Pad {
    // Neither pointer keeps its object alive. A test that takes the node off the stage and uses it
    // afterwards needs a RefPtr to it.
    Node* node = nullptr;
    TouchListener* listener = nullptr;
};

std::string point(const Touch* t) {
    return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
}

engine::InputDispatcher* dispatcher() { return engine::Director::getInstance()->getInputDispatcher(); }

// Builds a node at the area, hangs it under parent and registers its listener for that node, so
// its turn follows the drawing order. With claims false the pad is still asked and notes "began",
// but refuses the touch.
Pad addPad(Node* parent, const std::string& name, Rect area, Heard* heard, bool swallow = true, int z = 0,
           bool claims = true) {
    Pad pad;
    pad.node = Node::create();
    pad.node->setName(name);
    pad.node->setPosition(area.origin);
    pad.node->setContentSize(area.size);
    parent->addChild(pad.node, z);
    pad.listener = TouchListener::create();
    pad.listener->setSwallowTouches(swallow);
    // The handlers outlive the local pad, so they capture this copy of the pointer.
    Node* node = pad.node;
    auto note = [heard, name](const char* what, Touch* t) {
        heard->push_back(std::string(what) + " " + name + " #" + std::to_string(t->getId()) + " " + point(t));
    };
    pad.listener->onTouchBegan = [node, claims, note](Touch* t, Event*) {
        note("began", t);
        // The touch is moved into the node's own space, where the pad begins at 0,0. For a pad at
        // 40,40 the point 50,50 becomes 10,10 and is inside; 10,10 becomes -30,-30 and is refused.
        return claims && Rect({0, 0}, node->getContentSize()).containsPoint(node->toLocal(t->getLocation()));
    };
    pad.listener->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
    pad.listener->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
    pad.listener->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
    dispatcher()->addListener(pad.listener, pad.node);
    return pad;
}

// The scene has to be running before input is sent, as nodes off stage hear nothing.
Scene* freshScene(Harness& h) {
    Scene* scene = Scene::create();
    h.runScene(scene);
    return scene;
}
}  // namespace

// No listener here claims the touch, so it travels through the whole order and no "ended" follows.
// r is first of the nodes by its z of 2; q comes before p, equal in z but added later; pc and pneg
// surround their parent p; back, at -1, is last of the nodes.
TEST(InputOrder, TheFrontMostNodeIsServedFirstAndFixedPrioritiesAroundThem) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Rect all(0, 0, 100, 100);
    Node* layer = engine::Layer::create();
    scene->addChild(layer);
    addPad(layer, "r", all, &heard, false, 2, false);
    addPad(layer, "back", all, &heard, false, -1, false);
    Pad p = addPad(layer, "p", all, &heard, false, 0, false);
    addPad(layer, "q", all, &heard, false, 0, false);
    // Children of p: the one below zero is drawn under p, the other over it (positions are p's space).
    addPad(p.node, "pc", {0, 0, 100, 100}, &heard, false, 0, false);
    addPad(p.node, "pneg", {0, 0, 100, 100}, &heard, false, -1, false);
    // Priority 1 is added before -1, so the expected order can only come from the numbers: below
    // zero goes before the nodes, above zero after them.
    for (int priority : {1, -1}) {
        auto* fixed = TouchListener::create();
        std::string name = priority < 0 ? "first" : "last";
        fixed->onTouchBegan = [&heard, name](Touch* t, Event*) {
            heard.push_back("began " + name + " #" + std::to_string(t->getId()) + " " + point(t));
            return false;
        };
        dispatcher()->addListener(fixed, priority);
    }
    h.tap(5, 5);
    EXPECT_EQ(heard, (Heard{"began first #0 5,5", "began r #0 5,5", "began q #0 5,5", "began pc #0 5,5",
                            "began p #0 5,5", "began pneg #0 5,5", "began back #0 5,5", "began last #0 5,5"}));
}

TEST(InputSwallow, OverlappingNodesSwallowingOrNot) {
    struct Case {
        const char* what;
        bool frontSwallows;
        bool frontClaims;
        Vec2 at;
        Heard expected;
    } cases[] = {
        {"the front one claims and swallows",
         true,
         true,
         {50, 50},
         {"began front #0 50,50", "moved front #0 60,60", "ended front #0 60,60"}},
        {"the front one claims and lets it through",
         false,
         true,
         {50, 50},
         {"began front #0 50,50", "began back #0 50,50", "moved front #0 60,60", "moved back #0 60,60",
          "ended front #0 60,60", "ended back #0 60,60"}},
        {"the front one does not claim",
         true,
         false,
         {50, 50},
         {"began front #0 50,50", "began back #0 50,50", "moved back #0 60,60", "ended back #0 60,60"}},
        {"the touch misses the front one",
         true,
         true,
         {10, 10},
         {"began front #0 10,10", "began back #0 10,10", "moved back #0 60,60", "ended back #0 60,60"}},
    };
    for (const Case& c : cases) {
        Harness h;
        Scene* scene = freshScene(h);
        Heard heard;
        addPad(scene, "back", {0, 0, 100, 100}, &heard, true, 0, true);
        // Covers 40 to 140 both ways, so 50,50 lies in both pads and 10,10 only in the back one.
        addPad(scene, "front", {40, 40, 100, 100}, &heard, c.frontSwallows, 1, c.frontClaims);
        h.press(c.at.x, c.at.y);
        // In the last case this point lies inside the front pad, yet the move still goes to the
        // back one: the claim is settled at the press.
        h.move(60, 60);
        h.release(60, 60);
        h.frames(1);
        EXPECT_EQ(heard, c.expected) << c.what;
    }
}

TEST(InputClaims, AClaimedTouchsMovesAndEndGoToItsClaimerOnly) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Pad back = addPad(scene, "back", {0, 0, 100, 100}, &heard);
    addPad(scene, "front", {200, 0, 100, 100}, &heard, true, 1);
    std::vector<Vec2> seen;
    // Replaces the handler addPad set, so these moves are noted without id and point. seen is
    // overwritten on each move and ends with the last one.
    back.listener->onTouchMoved = [&](Touch* t, Event* e) {
        heard.push_back("moved back");
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
        EXPECT_EQ(e->getCurrentTarget(), back.node);
    };
    // Two frames for a distance of 200 give two moves of 100, to 150 and then 250; the last has
    // 150 as its previous point and 100,0 as its delta.
    h.drag({50, 50}, {250, 50}, 2.0 / 60);
    // The finger ends over the front node, which never hears of it.
    EXPECT_EQ(heard, (Heard{"began front #0 50,50", "began back #0 50,50", "moved back", "moved back",
                            "ended back #0 250,50"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(50, 50));
    EXPECT_EQ(seen[1], Vec2(150, 50));
    EXPECT_EQ(seen[2], Vec2(250, 50));
    EXPECT_EQ(seen[3], Vec2(100, 0));

    // A cancelled touch goes to its claimer only, too.
    heard.clear();
    h.press(20, 20);
    h.frames(1);
    h.cancel(30, 30);
    h.frames(1);
    EXPECT_EQ(heard, (Heard{"began front #0 20,20", "began back #0 20,20", "cancelled back #0 30,30"}));
}

TEST(InputClaims, TouchIdsAreKeptApart) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    addPad(scene, "left", {0, 0, 100, 100}, &heard);
    addPad(scene, "right", {200, 0, 100, 100}, &heard);
    h.press(50, 50, 0);
    // right, added later, is asked first and swallows the touch, so left is not asked about finger
    // 1.
    h.press(250, 50, 1);
    h.frames(1);
    h.move(60, 60, 1);
    h.move(70, 70, 0);
    h.release(260, 60, 1);
    h.frames(1);
    h.move(80, 80, 1);  // finger 1 is up: nobody hears of it
    h.release(80, 80, 0);
    h.frames(1);
    EXPECT_EQ(heard,
              (Heard{"began right #0 50,50", "began left #0 50,50", "began right #1 250,50", "moved right #1 60,60",
                     "moved left #0 70,70", "ended right #1 260,60", "ended left #0 80,80"}));
}

TEST(InputClaims, TheHarnessTapLandsBeganAndEndedInSuccessiveFrames) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Pad pad = addPad(scene, "pad", {0, 0, 100, 100}, &heard);
    std::vector<double> times;
    // Has to return true, or the pad would not hear the end of the tap.
    pad.listener->onTouchBegan = [&](Touch*, Event*) {
        times.push_back(h.now());
        return true;
    };
    pad.listener->onTouchEnded = [&](Touch*, Event*) { times.push_back(h.now()); };
    h.tap(10, 10);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 1.0 / 60, 1e-9);
    EXPECT_NEAR(times[1], 2.0 / 60, 1e-9);
}

TEST(InputKeys, KeysReachTheFrontMostListenerFirstUntilOneStopsThem) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Node* back = Node::create();
    Node* front = Node::create();
    // Added before back, so it is the z of 1 and not the order of adding that puts front first.
    scene->addChild(front, 1);
    scene->addChild(back, 0);
    bool stopInFront = false;
    for (Node* node : {back, front}) {
        std::string name = node == back ? "back" : "front";
        auto* keys = KeyListener::create();
        // stopInFront is captured by reference, so setting it later changes what the registered
        // handlers do.
        keys->onKeyPressed = [&heard, &stopInFront, name](KeyCode k, Event* e) {
            heard.push_back("pressed " + name + " " + std::to_string(int(k)));
            if (stopInFront && name == "front") e->stopPropagation();
        };
        keys->onKeyReleased = [&heard, name](KeyCode k, Event*) {
            heard.push_back("released " + name + " " + std::to_string(int(k)));
        };
        dispatcher()->addListener(keys, node);
    }
    h.key(KeyCode::BACK);
    EXPECT_EQ(heard, (Heard{"pressed front 6", "pressed back 6", "released front 6", "released back 6"}));
    heard.clear();
    stopInFront = true;
    h.pressKey(KeyCode::MENU);
    h.frames(1);
    EXPECT_EQ(heard, (Heard{"pressed front 15"}));
}

TEST(InputStage, ListenersOfNodesOffStageOrDisabledHearNothing) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Pad pad = addPad(scene, "pad", {0, 0, 100, 100}, &heard);
    // Keeps the node alive while it has no parent.
    engine::RefPtr<Node> keep(pad.node);
    auto* keys = KeyListener::create();
    keys->onKeyPressed = [&heard](KeyCode, Event*) { heard.push_back("key"); };
    dispatcher()->addListener(keys, pad.node);

    // With false the listeners stay registered, though silent: once the node is back in the scene
    // they work again without being added anew.
    pad.node->removeFromParent(false);
    h.tap(10, 10);
    h.key(KeyCode::BACK);
    EXPECT_TRUE(heard.empty());

    // A scene that is built but not running is off stage too.
    engine::RefPtr<Scene> waiting(Scene::create());
    waiting->addChild(pad.node);
    h.tap(10, 10);
    EXPECT_TRUE(heard.empty());
    pad.node->removeFromParent(false);

    scene->addChild(pad.node);
    pad.listener->setEnabled(false);
    h.tap(10, 10);
    EXPECT_TRUE(heard.empty());
    pad.listener->setEnabled(true);
    h.tap(10, 10);
    h.key(KeyCode::BACK);
    EXPECT_EQ(heard, (Heard{"began pad #0 10,10", "ended pad #0 10,10", "key"}));
}

TEST(InputStage, RemovingTheListenersOfANode) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Pad parent = addPad(scene, "parent", {0, 0, 100, 100}, &heard, false);
    Pad child = addPad(parent.node, "child", {0, 0, 100, 100}, &heard, false);
    Pad other = addPad(scene, "other", {0, 0, 100, 100}, &heard, false, -1);
    EXPECT_EQ(dispatcher()->listenerCount(), 3u);

    // Without the second argument only the parent's own listener goes and the child keeps its one.
    // With true, below, the child's goes too, which leaves 1 of the 3.
    dispatcher()->removeListenersOf(parent.node);
    EXPECT_FALSE(parent.listener->isRegistered());
    EXPECT_EQ(dispatcher()->listenerCountForTarget(child.node), 1u);
    dispatcher()->addListener(parent.listener, parent.node);
    dispatcher()->removeListenersOf(parent.node, true);
    EXPECT_EQ(dispatcher()->listenerCount(), 1u);
    h.tap(10, 10);
    EXPECT_EQ(heard, (Heard{"began other #0 10,10", "ended other #0 10,10"}));

    dispatcher()->removeListener(other.listener);
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
    heard.clear();
    h.tap(10, 10);
    EXPECT_TRUE(heard.empty());
}

TEST(InputStage, NodesRemovedDuringADispatchHearNoMore) {
    Harness h;
    Scene* scene = freshScene(h);
    Heard heard;
    Pad back = addPad(scene, "back", {0, 0, 100, 100}, &heard, false);
    Pad front = addPad(scene, "front", {0, 0, 100, 100}, &heard, false, 1);
    // The front node claims, then takes the node behind it and itself off the stage.
    front.listener->onTouchBegan = [&](Touch*, Event*) {
        heard.push_back("began front");
        back.node->removeFromParent();
        front.node->removeFromParent();
        return true;
    };
    // front does not swallow, so back would normally be asked next; taken off during the dispatch,
    // it is skipped, and the claim made by front brings it no end.
    h.tap(10, 10);
    h.frames(1);
    EXPECT_EQ(heard, (Heard{"began front"}));
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST(InputStage, ATouchLeftDownWhenATransitionStartedIsCancelledByTheNextTouchOfItsId) {
    Harness h;
    Scene* below = freshScene(h);
    Heard heard;
    addPad(below, "button", {0, 0, 100, 100}, &heard);
    h.press(50, 50);
    h.frames(1);
    // The finger lifts while a pushed scene fades in, and the end is never dispatched.
    h.director()->pushScene(engine::FadeTransition::create(0.25, Scene::create()));
    h.frames(1);
    h.release(50, 50);
    // Longer than the 0.25 second fade, so the transition is over before the pushed scene is
    // popped.
    h.advance(0.5);
    h.director()->popScene();
    h.frames(1);
    ASSERT_EQ(h.director()->getRunningScene(), below);

    // A touch elsewhere must not reach the button as its moves and end.
    h.press(500, 500);
    // The new press has the same id 0 as the lost touch, so the button's old claim is cancelled
    // first, at its old point 50,50. Then the button is asked about 500,500, refuses, and hears no
    // move or end.
    h.frames(1);
    h.move(510, 510);
    h.release(510, 510);
    h.frames(1);
    EXPECT_EQ(heard, (Heard{"began button #0 50,50", "cancelled button #0 50,50", "began button #0 500,500"}));
}
