/*
 * Drives the director through whole scene changes and checks when each takes effect, in what order
 * scenes enter, exit and are cleaned up, and what the recorder notes. Probe scenes append their
 * lifecycle events to a shared list, and progress probes log each step of an action, so a test can
 * tell which frame a scene was live in. The first scene enters immediately, while later replace,
 * push, pop and end requests wait for the end of a frame. That is why the tests run a frame
 * between a request and its checks. Scenes needed beyond the next frame are held by the director
 * or by a RefPtr.
 */
#include "engine/scene/Scene.h"

#include "support/Harness.h"
#include "support/Probes.h"

#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using support::Harness;
using support::ProgressProbe;
using Calls = std::vector<std::string>;

namespace {
// The scene must already have a child, since front() on an empty list is undefined. For the probe
// scenes used here, that child is the layer which carries the actions and timers.
Node* layerOf(Scene* scene) { return scene->getChildren().front(); }
}  // namespace

TEST(SceneRun, TheFirstSceneEntersAtOnceAndIsRecorded) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    Scene* a = support::probeScene("a", &calls);
    h.runScene(a);
    // No frame has run yet, so both events come from the runScene call itself.
    EXPECT_EQ(calls, (Calls{"enter a", "entered a"}));
    EXPECT_EQ(h.director()->getRunningScene(), a);
    EXPECT_EQ(h.details("scene"), (std::vector<std::string>{"run support::ProbeLayer"}));
    // An empty scene gives the plain name, while the probe scene above was recorded under the type
    // of the layer it holds.
    EXPECT_EQ(Director::sceneName(Scene::create()), "Scene");

    // Its build step's actions take the first frame, with the frame's whole dt.
    engine::RefPtr<support::ProgressProbe> probe(support::ProgressProbe::create(1));
    layerOf(a)->runAction(probe.get());
    h.frames(1);
    ASSERT_EQ(probe->progress.size(), 1u);
    // The action lasts one second, so progress equals elapsed time. A value of 1/60 shows that the
    // first step already counts the frame's dt and does not start at zero.
    EXPECT_NEAR(probe->progress[0], 1.0 / 60, 1e-6);
}

TEST(SceneReplace, AReplaceInsideACallbackTakesEffectAtTheEndOfTheFrame) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    Scene* a = support::probeScene("a", &calls);
    h.runScene(a);
    engine::RefPtr<support::ProgressProbe> stillStepping(support::ProgressProbe::create(10));
    layerOf(a)->runAction(stillStepping.get());
    // Built ahead of its frame: held, or the frame's pool drain would free it.
    RefPtr<Scene> b(support::probeScene("b", &calls));
    engine::RefPtr<support::ProgressProbe> incoming(support::ProgressProbe::create(1));
    layerOf(b.get())->runAction(incoming.get());

    Scene* runningInside = nullptr;
    // With frames of 1/60 s, a delay of 0.05 s falls due in the third frame. The advance below
    // therefore ends with the very frame in which the callback runs.
    layerOf(a)->scheduleOnce(
        [&](float) {
            Director::getInstance()->replaceScene(b.get());
            runningInside = Director::getInstance()->getRunningScene();
        },
        0.05f, "handover");
    calls.clear();
    h.advance(0.05);
    // Inside the callback the old scene is still the running one, so code following a replaceScene
    // call cannot rely on the new scene being on stage.
    EXPECT_EQ(runningInside, a);
    EXPECT_EQ(h.director()->getRunningScene(), b.get());
    // The old scene's actions still stepped in the frame of the call, after the callback.
    EXPECT_EQ(stillStepping->progress.size(), 3u);
    EXPECT_TRUE(stillStepping->stopped);
    // The old scene is taken down completely, cleanup included, before the new one enters. The two
    // are never on stage together.
    EXPECT_EQ(calls, (Calls{"exiting a", "exit a", "cleanup a", "enter b", "entered b"}));
    ASSERT_EQ(h.records("scene").size(), 2u);
    EXPECT_EQ(h.records("scene")[1].detail, "replace support::ProbeLayer via none");
    EXPECT_NEAR(h.records("scene")[1].time, 3.0 / 60, 1e-9);

    // The incoming scene's actions begin in the next frame.
    EXPECT_TRUE(incoming->progress.empty());
    h.frames(1);
    ASSERT_EQ(incoming->progress.size(), 1u);
    EXPECT_NEAR(incoming->progress[0], 1.0 / 60, 1e-6);
    // Only the incoming probe is left. The old scene's ten-second action was stopped by its
    // cleanup and no longer counts.
    EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 1u);
}

TEST(SceneReplace, TheLastReplaceOfAFrameWins) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    h.runScene(support::probeScene("a", &calls));
    // Held so that its reference count can still be read after it loses. The final count of 1 is
    // this RefPtr's own reference, which means that the director has dropped its one.
    RefPtr<Scene> b(support::probeScene("b", &calls));
    Scene* c = support::probeScene("c", &calls);
    h.director()->replaceScene(b.get());
    h.director()->replaceScene(c);
    EXPECT_EQ(h.director()->getNextScene(), c);
    calls.clear();
    h.frames(1);
    EXPECT_EQ(h.director()->getRunningScene(), c);
    // Scene b appears nowhere in the list: a replaced request never enters, so it has nothing to
    // exit or clean up.
    EXPECT_EQ(calls, (Calls{"exiting a", "exit a", "cleanup a", "enter c", "entered c"}));
    EXPECT_EQ(h.details("scene").back(), "replace support::ProbeLayer via none");
    // One record is the initial run and the other is the winning replace. The overridden request
    // leaves no record.
    EXPECT_EQ(h.details("scene").size(), 2u);
    // The loser is let go.
    EXPECT_EQ(b->referenceCount(), 1u);
}

TEST(SceneStack, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    Scene* a = support::probeScene("a", &calls);
    h.runScene(a);
    engine::RefPtr<support::ProgressProbe> waiting(support::ProgressProbe::create(1));
    layerOf(a)->runAction(waiting.get());
    h.frames(1);

    Scene* b = support::probeScene("b", &calls);
    calls.clear();
    h.director()->pushScene(b);
    h.frames(1);
    // Unlike a replace, a push gives the scene below no cleanup. This is what lets its actions and
    // timers survive until the pop.
    EXPECT_EQ(calls, (Calls{"exiting a", "exit a", "enter b", "entered b"}));
    EXPECT_EQ(h.director()->sceneStackSize(), 2u);
    EXPECT_EQ(h.director()->getRunningScene(), b);
    // The waiting action stepped once before the push and once in the push's own frame, since the
    // switch came at that frame's end. These five frames add nothing, so its count stays at 2.
    h.frames(5);
    // The scene below is off stage: its action waits, but is not lost.
    EXPECT_EQ(waiting->progress.size(), 2u);
    EXPECT_FALSE(waiting->stopped);

    calls.clear();
    h.director()->popScene();
    h.frames(1);
    // The popped scene is cleaned up as it will not return, and the scene below enters again
    // through the same two events as the first time.
    EXPECT_EQ(calls, (Calls{"exiting b", "exit b", "cleanup b", "enter a", "entered a"}));
    EXPECT_EQ(h.director()->getRunningScene(), a);
    // The pop took effect at the end of the previous frame, so this is the first frame in which
    // the uncovered scene's action steps again, its third step.
    h.frames(1);
    EXPECT_EQ(waiting->progress.size(), 3u);
    EXPECT_EQ(h.details("scene"),
              (std::vector<std::string>{"run support::ProbeLayer", "push support::ProbeLayer via none", "pop"}));

    // Popping the last scene ends the director.
    calls.clear();
    h.director()->popScene();
    h.frames(1);
    EXPECT_TRUE(h.director()->isEnded());
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    EXPECT_EQ(calls, (Calls{"exiting a", "exit a", "cleanup a"}));
}

TEST(SceneEnd, EndExitsEveryStackedSceneAtTheEndOfTheFrameAndStopsTheFrames) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    h.runScene(support::probeScene("a", &calls));
    h.director()->pushScene(support::probeScene("b", &calls));
    h.frames(1);
    Scene* b = h.director()->getRunningScene();
    int ticks = 0;
    // Set from inside the callback, because the state it captures, end requested but not yet
    // carried out, is gone once the frame is over.
    bool requestedWithinTheFrame = false;
    layerOf(b)->schedule(
        [&](float) {
            if (++ticks != 2) return;
            Director::getInstance()->end();
            requestedWithinTheFrame = Director::getInstance()->isEndRequested() && !Director::getInstance()->isEnded();
        },
        "tick");
    calls.clear();
    h.frames(2);
    EXPECT_TRUE(requestedWithinTheFrame);
    EXPECT_TRUE(h.director()->isEnded());
    // Scene a had already exited when b was pushed over it, so ending gives it only its cleanup.
    // The top scene gets the full exit first.
    EXPECT_EQ(calls, (Calls{"exiting b", "exit b", "cleanup b", "cleanup a"}));
    double ended = h.now();
    h.frames(3);
    EXPECT_EQ(ticks, 2);
    // Frames asked for after the end do not even move the clock, and the tick count stays where it
    // was.
    EXPECT_EQ(h.now(), ended);
    EXPECT_EQ(h.director()->sceneStackSize(), 0u);
}

TEST(SceneAnimation, WhileStoppedFramesRunNothingAndTimeOnStageDoesNotPass) {
    Harness h;
    Scene* a = support::probeScene("a");
    h.runScene(a);
    engine::RefPtr<support::ProgressProbe> probe(support::ProgressProbe::create(1));
    layerOf(a)->runAction(probe.get());
    int ticks = 0;
    layerOf(a)->schedule([&](float) { ++ticks; }, "tick");
    h.frames(2);
    h.director()->stopAnimation();
    EXPECT_FALSE(h.director()->isAnimating());
    // These thirty frames must leave no trace. When animation starts again, the next step brings
    // the probe to 3/60 and not to 33/60, so the pause is not caught up later.
    h.frames(30);
    EXPECT_EQ(probe->progress.size(), 2u);
    EXPECT_EQ(ticks, 2);
    h.director()->startAnimation();
    h.frames(1);
    ASSERT_EQ(probe->progress.size(), 3u);
    EXPECT_NEAR(probe->progress[2], 3.0 / 60, 1e-5);
    EXPECT_EQ(ticks, 3);
}

TEST(SceneDirector, SettingsAndWindowSize) {
    // Both sizes have the ratio 4:3, so ShowAll fits without bars: the shown area fills the whole
    // window size and its origin is zero.
    Harness h({2048, 1536}, {1024, 768}, engine::FitPolicy::ShowAll);
    Director* director = h.director();
    EXPECT_FALSE(director->isDepthTestEnabled());
    director->setDepthTest(true);
    EXPECT_TRUE(director->isDepthTestEnabled());
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60);
    director->setFrameInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 30);
    EXPECT_EQ(director->getWindowSize(), engine::Size(1024, 768));
    EXPECT_EQ(director->getShownSize(), engine::Size(1024, 768));
    EXPECT_EQ(director->getShownOrigin(), engine::Vec2(0, 0));
    EXPECT_EQ(Scene::create()->getContentSize(), engine::Size(1024, 768));

    h.runScene(Scene::create());
    h.advance(1.0);
    // One second gives 60 frames although the frame interval was set to 1/30 above. In these tests
    // the harness's step decides the length of a frame, not the director's interval.
    EXPECT_EQ(director->getTotalFrames(), 60u);
    EXPECT_NEAR(director->getTotalTime(), 1.0, 1e-9);
}

TEST(SceneDirector, NullScenesAreRefused) {
    Harness h;
    h.director()->runScene(nullptr);
    EXPECT_EQ(h.director()->getRunningScene(), nullptr);
    Scene* a = Scene::create();
    h.runScene(a);
    // A null scene must neither become the pending scene nor grow the stack. After a frame, the
    // old scene is still running and alone on the stack.
    h.director()->replaceScene(nullptr);
    h.director()->pushScene(nullptr);
    h.frames(1);
    EXPECT_EQ(h.director()->getRunningScene(), a);
    EXPECT_EQ(h.director()->sceneStackSize(), 1u);
    // A second run is a replace.
    Scene* b = Scene::create();
    h.director()->runScene(b);
    h.frames(1);
    EXPECT_EQ(h.director()->getRunningScene(), b);
}
