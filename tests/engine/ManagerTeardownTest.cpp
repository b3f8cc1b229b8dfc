// Stopping a node's actions or callbacks lets go of what they hold at once. When that sets off the
// end of another node, whose own actions and callbacks stop in turn, the managers must stay whole.
#include "support/Harness.h"

#include "engine/action/ActionManager.h"
#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using engine::Node;
using engine::RefPtr;

namespace {

struct Stage {
    support::Harness harness;
    Node* holder = nullptr;  // on stage, held by the scene
    bool heldGone = false;

    Stage() {
        engine::Scene* scene = engine::Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        harness.runScene(scene);
    }
};

// A node that only the holder's action or callback keeps, and that has its own action and callback.
class Held : public Node {
public:
    explicit Held(bool* gone) : _gone(gone) {}
    ~Held() override { *_gone = true; }

private:
    bool* _gone;
};

RefPtr<Node> makeHeld(bool* gone) {
    RefPtr<Node> held(new Held(gone));
    held->release();  // the RefPtr holds the one reference
    held->runAction(engine::Wait::create(100));
    held->runAction(engine::Wait::create(200));
    held->schedule([](float) {}, 1, "tick");
    held->schedule([](float) {}, 2, "tock");
    return held;
}

}  // namespace

TEST(ManagerTeardown, StoppingAnActionThatHoldsTheLastReferenceOfAnotherNode) {
    Stage stage;
    {
        RefPtr<Node> held = makeHeld(&stage.heldGone);
        stage.holder->runAction(engine::Sequence::create({engine::Wait::create(100), engine::Call::create([held] {})}));
        stage.holder->runAction(engine::Wait::create(50));
    }
    // After a frame the autorelease pool no longer holds the actions: only the manager does.
    stage.harness.frames(1);
    EXPECT_FALSE(stage.heldGone);
    stage.holder->stopAllActions();
    EXPECT_TRUE(stage.heldGone);
    stage.harness.frames(2);
    EXPECT_EQ(stage.harness.director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage.harness.director()->getScheduler()->count(), 0u);
}

TEST(ManagerTeardown, UnschedulingACallbackThatHoldsTheLastReferenceOfAnotherNode) {
    Stage stage;
    {
        RefPtr<Node> held = makeHeld(&stage.heldGone);
        stage.holder->schedule([held](float) {}, 1, "first");
        stage.holder->schedule([](float) {}, 1, "second");
    }
    stage.harness.frames(1);
    EXPECT_FALSE(stage.heldGone);
    stage.holder->unscheduleAllCallbacks();
    EXPECT_TRUE(stage.heldGone);
    stage.harness.frames(2);
    EXPECT_EQ(stage.harness.director()->getScheduler()->count(), 0u);
    EXPECT_EQ(stage.harness.director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST(ManagerTeardown, CleaningUpManyNodesLeavesNoEntryBehind) {
    Stage stage;
    for (int i = 0; i < 3000; ++i) {
        Node* child = Node::create();
        stage.holder->addChild(child);
        child->runAction(engine::Wait::create(10));
        child->schedule([](float) {}, 1, "tick");
    }
    stage.harness.frames(1);
    stage.holder->removeAllChildren();
    stage.harness.frames(1);
    EXPECT_EQ(stage.harness.director()->getActionManager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage.harness.director()->getScheduler()->count(), 0u);
}
