// What scenes do from inside their own call steps: stop everything, start new actions, run the same
// sequence again, remove the node or its parent; and call steps bound to objects that nothing else
// holds. None of it may touch freed memory (the sanitizer builds run these) or lose a step.
#include "ActionStage.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using actiontest::Stage;

namespace {

// Counted outside the object because the probe is gone by the time a test wants to know.
// ANodeMayLeaveFromInsideItsOwnAction sets it back to 0 for each case.
int destroyedProbes = 0;

// A sprite that counts its destruction.
struct Probe : public Sprite {
    ~Probe() override { ++destroyedProbes; }
};

TEST(ActionSafety, StoppingEverythingFromACallStepEndsEveryWalk) {
    using Make = std::function<Action*(TimedAction * stop)>;
    struct Case {
        const char* name;
        Make make;
        // Expected final X, from a start of 100. Movement before the stop counts, movement after
        // it must not.
        float x;
    } cases[] = {
        {"first step of a sequence",
         [](TimedAction* stop) {
             return Sequence::create({stop, MoveBy::create(1, {100, 0})});
         },
         100},
        {"middle of a sequence",
         [](TimedAction* stop) {
             // With a step of 0.5 s, 0.3 s is still left when the stop is reached. That rest must
             // not flow into the last move, so X ends at 110 and not beyond.
             return Sequence::create({MoveBy::create(0.2, {10, 0}), stop, MoveBy::create(1, {100, 0})});
         },
         110},
        {"inner sequence",
         [](TimedAction* stop) {
             return Sequence::create(
                 {Sequence::create({MoveBy::create(0.1, {10, 0}), stop}), MoveBy::create(1, {100, 0})});
         },
         110},
        {"spawn",
         [](TimedAction* stop) {
             // The stop is the first child, so its sibling must not even get its share of the same
             // frame: X stays at 100.
             return Together::create({stop, MoveBy::create(1, {100, 0})});
         },
         100},
        {"repeat",
         [](TimedAction* stop) {
             // Only one of the five rounds may run. Going on after the stop would add 10 a round
             // and end at 150.
             return Repeat::create(Sequence::create({MoveBy::create(0.1, {10, 0}), stop}), 5);
         },
         110},
        {"repeat forever",
         [](TimedAction* stop) {
             return Forever::create(Sequence::create({Wait::create(0.2), stop, MoveBy::create(0.1, {5, 0})}));
         },
         100},
        {"easing",
         [](TimedAction* stop) {
             return Eased::create(Sequence::create({Wait::create(0.1), stop, MoveBy::create(1, {100, 0})}),
                                  Easing::sineOut());
         },
         100},
    };
    // Small steps reach the stop in a frame of its own. A step of 0.5 s reaches it in the middle
    // of a frame, with time left that the following children would otherwise use.
    for (double dt : {1.0 / 60, 0.5}) {
        for (const auto& c : cases) {
            Stage stage;
            Sprite* node = stage.sprite();
            int calls = 0;
            // One neighbour is started before the stopping action and one after it, so the stop
            // has to hold for actions on both sides of the one being stepped.
            node->runAction(RotateBy::create(2, 360));
            node->runAction(c.make(Call::create([node, &calls] {
                ++calls;
                node->stopAllActions();
            })));
            node->runAction(ScaleTo::create(2, 3));
            while (calls == 0 && Stage::now() < 2) stage.frame(dt);
            // The loop above gives up at 2 s, so a call that is lost shows here instead of hanging
            // the test.
            ASSERT_EQ(calls, 1) << c.name;
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
            // How far the neighbours got depends on the step, so their values are read right after
            // the stop and compared exactly later.
            float rotation = node->getRotation(), scale = node->getScaleX();
            // Both neighbours last 2 s. Running to 3 s gives a surviving one time to show itself.
            stage.runUntil(3, dt);
            EXPECT_EQ(calls, 1) << c.name << " step " << dt;
            EXPECT_NEAR(node->getPositionX(), c.x, 1e-3) << c.name << " step " << dt;
            EXPECT_EQ(node->getRotation(), rotation) << c.name << " step " << dt;
            EXPECT_EQ(node->getScaleX(), scale) << c.name << " step " << dt;
        }
    }
}

TEST(ActionSafety, ACallStepMayStartNewActions) {
    // Started inside a frame, the new move takes its first step in the next one.
    Stage stage;
    Sprite* node = stage.sprite();
    node->runAction(Sequence::create({Wait::create(0.5), Call::create([node] {
                                          // This stops the very sequence that is running the call,
                                          // and the captured node is read again on the next line.
                                          // The function must therefore outlive the stop.
                                          node->stopAllActions();
                                          node->runAction(MoveBy::create(0.5, {0, 100}));
                                      }),
                                      MoveBy::create(1, {100, 0})}));
    stage.runUntil(0.5, 0.1);
    // The call ran in the frame that ended at 0.5 s, and the new move has not advanced yet.
    EXPECT_FLOAT_EQ(node->getPositionY(), 100);
    stage.runUntil(0.6, 0.1);
    // One step of 0.1 s out of 0.5 s is a fifth of the 100, so Y is 120.
    EXPECT_NEAR(node->getPositionY(), 120, 1e-3);
    stage.runUntil(2, 0.1);
    // The old sequence still had a move of 100 along X to go. An X of 100 shows that it did not
    // survive the stop.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 200);
}

TEST(ActionSafety, ACallStepMayRunItsOwnSequenceAgain) {
    // The rerun is a fresh run: it is not taken for finished because the old one was.
    Stage stage;
    Sprite* node = stage.sprite();
    int rounds = 0;
    // Declared before it is filled because the call refers to it by reference. It also keeps the
    // sequence alive when stopAllActions drops it, so that it can be handed to runAction again.
    RefPtr<Sequence> again;
    again = Sequence::create({MoveBy::create(0.5, {10, 0}), Call::create([&] {
                                  if (++rounds < 3) {
                                      node->stopAllActions();
                                      node->runAction(again.get());
                                  }
                              })});
    node->runAction(again.get());
    stage.runUntil(3, 0.1);
    EXPECT_EQ(rounds, 3);
    // Three rounds of 10 from 100. Each one moves its full distance again, and the third call
    // starts no other.
    EXPECT_NEAR(node->getPositionX(), 130, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    again = nullptr;
}

TEST(ActionSafety, ANodeMayLeaveFromInsideItsOwnAction) {
    using Leave = std::function<TimedAction*(Node * node)>;
    // Each case builds the step that takes the probe off the stage. It gets the node because the
    // two calls need something to remove.
    struct Case {
        const char* name;
        Leave leave;
    } cases[] = {
        {"remove self", [](Node*) { return RemoveSelf::create(); }},
        {"a call removing the node", [](Node* node) { return Call::create([node] { node->removeFromParent(); }); }},
        {"a call removing its parent",
         [](Node* node) { return Call::create([node] { node->getParent()->removeFromParent(); }); }},
    };
    for (const auto& c : cases) {
        Stage stage;
        destroyedProbes = 0;
        // An extra level between scene and probe, so that the last case can remove the parent and
        // leave the scene in place.
        Node* holder = Node::create();
        stage.scene->addChild(holder);
        // The test keeps no reference, so leaving the tree can really destroy the probe. After the
        // frames below this pointer may dangle, which is why only the flag and the counter are
        // checked.
        Probe* probe = makeAutoreleased<Probe>();
        holder->addChild(probe);
        bool after = false;
        probe->runAction(Sequence::create({MoveBy::create(0.2, {10, 0}), c.leave(probe),
                                           Call::create([&after] { after = true; }), MoveBy::create(1, {100, 0})}));
        // A second action is still under way when the node leaves at 0.2 s, so more than the
        // running sequence has to be dropped.
        probe->runAction(RotateBy::create(1, 90));
        stage.runUntil(2, 0.1);
        EXPECT_FALSE(after) << c.name << ": the steps after leaving run";
        // Checked while the stage still stands, so the destruction comes from leaving and not from
        // the stage being torn down.
        EXPECT_EQ(destroyedProbes, 1) << c.name;
    }
}

TEST(ActionSafety, RemoveSelfWithoutCleanupKeepsTheActionsForLater) {
    Stage stage;
    // Once off the scene the node needs another holder, or the checks below would read freed
    // memory.
    RefPtr<Sprite> node(stage.sprite());
    node->runAction(Sequence::create({RemoveSelf::create(false), MoveBy::create(1, {100, 0})}));
    stage.frame(0.1);
    EXPECT_EQ(node->getParent(), nullptr);
    // Removing takes no time, so the move gets the whole 0.1 s of the same step: 10 of its 100.
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3);
    stage.frames(5, 0.1);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-3) << "off stage, actions wait";
    stage.scene->addChild(node.get());
    // The move has 0.9 s left and 12 frames give it 1.2 s, enough to finish.
    stage.frames(12, 0.1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(ActionSafety, ABoundCallKeepsItsObjectUntilTheActionIsGone) {
    // The page that owns the method is held by nothing but the call step.
    struct Page : public Node {
        // Both pointers lead to locals of the test, which can still be read when the page is gone.
        // They must be set before the page turns or dies, as neither is checked for null.
        int* hits = nullptr;
        bool* gone = nullptr;
        ~Page() override { *gone = true; }
        void turn() { ++*hits; }
    };
    Stage stage;
    int hits = 0;
    bool gone = false;
    Page* page = makeAutoreleased<Page>();
    page->hits = &hits;
    page->gone = &gone;
    Sprite* node = stage.sprite();
    node->runAction(Sequence::create({Wait::create(0.5), Call::create(page, &Page::turn)}));
    stage.runUntil(0.4, 0.1);
    // Several frames have passed since the page was made, so without the call step's hold it would
    // not have lasted until now.
    EXPECT_FALSE(gone);
    stage.runUntil(0.5, 0.1);
    EXPECT_EQ(hits, 1);
    // The page is looked for one frame after the call, not in the frame that made it.
    stage.frame(0.1);
    EXPECT_TRUE(gone) << "the finished action lets the page go";
}

}  // namespace
