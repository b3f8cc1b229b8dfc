/*
 * Checks how the director swaps scenes through a timed transition: what each kind records, which
 * calls the two scenes get and what is cleaned afterwards. Tests that run a transition put a probe
 * scene on a Harness, ask the director for a change and step frames by hand. The change starts in
 * the next frame, so they step one frame before measuring, and the duration counts from there.
 * Probe scenes write their enter and exit calls into a shared Calls list, which is compared in
 * order.
 */
#include "engine/director/Transition.h"

#include "support/Harness.h"
#include "support/Probes.h"

#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using engine::Director;
using engine::KeyCode;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Transition;
using support::Harness;
using support::ProgressProbe;
using Calls = std::vector<std::string>;

namespace {
// Takes the first child, so the scene must already have one.
Node* layerOf(Scene* scene) { return scene->getChildren().front(); }

// A touch listener that claims every touch and a key listener on the node, both noting what reaches them.
void listen(Node* node, Calls* heard) {
    // The name is copied into the handlers, so they don't reach back to the node; heard is only
    // pointed to and must last as long as touches or keys can arrive.
    std::string name = node->getName();
    auto* touch = engine::TouchListener::create();
    touch->onTouchBegan = [heard, name](engine::Touch*, engine::Event*) {
        heard->push_back("began " + name);
        return true;
    };
    touch->onTouchEnded = [heard, name](engine::Touch*, engine::Event*) { heard->push_back("ended " + name); };
    auto* keys = engine::KeyListener::create();
    keys->onKeyPressed = [heard, name](KeyCode, engine::Event*) { heard->push_back("key " + name); };
    auto* dispatcher = Director::getInstance()->getInputDispatcher();
    // Both listeners are bound to the node, which lets expectCleaned count them by target.
    dispatcher->addListener(touch, node);
    dispatcher->addListener(keys, node);
}

// What a transition must leave behind of a scene that it took off the stage.
void expectCleaned(Node* layer) {
    // The caller must hold its own reference to the layer, since the scene that owned it may be
    // gone by now. The tick check tells something just for a layer that scheduled under that key.
    auto* director = Director::getInstance();
    EXPECT_FALSE(layer->isRunning());
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(layer->isScheduled("tick"));
    EXPECT_EQ(director->getInputDispatcher()->listenerCountForTarget(layer), 0u);
}
}  // namespace

TEST(TransitionKinds, EachKindIsRecordedWithItsDurationAndDirection) {
    // Each row gives a factory, the kind it must yield and the record it must leave. The record
    // ends in the kind's short name and the duration with three decimals: a page turn of 0.5 with
    // the back flag true gives page-turn-back 0.500. The factories take different parameters, so
    // lambdas bring them to one shape and run inside the loop, once the row's harness exists.
    struct Case {
        const char* name;
        std::function<Transition*(Scene*)> make;
        Transition::Kind kind;
        std::string record;
    } cases[] = {
        {"fade", [](Scene* s) { return engine::FadeTransition::create(1.0, s); }, Transition::Kind::Fade,
         "replace support::ProbeLayer via fade 1.000"},
        {"page turn", [](Scene* s) { return engine::PageTurnTransition::create(1.0, s, false); },
         Transition::Kind::PageTurn, "replace support::ProbeLayer via page-turn 1.000"},
        {"page turn back", [](Scene* s) { return engine::PageTurnTransition::create(0.5, s, true); },
         Transition::Kind::PageTurnBack, "replace support::ProbeLayer via page-turn-back 0.500"},
        {"tiles from bottom left",
         [](Scene* s) {
             // The corner passed here picks the kind; one factory serves both tile rows.
             return engine::TileFadeTransition::create(0.8, s, engine::TileFadeTransition::FromBottomLeft);
         },
         Transition::Kind::FadeTilesBottomLeft, "replace support::ProbeLayer via fade-tiles-bl 0.800"},
        {"tiles from top right",
         [](Scene* s) { return engine::TileFadeTransition::create(0.25, s, engine::TileFadeTransition::FromTopRight); },
         Transition::Kind::FadeTilesTopRight, "replace support::ProbeLayer via fade-tiles-tr 0.250"},
        {"slide from the top", [](Scene* s) { return engine::SlideInTransition::create(2.0, s); },
         Transition::Kind::SlideInTop, "replace support::ProbeLayer via slide-top 2.000"},
    };
    for (const Case& c : cases) {
        // A new harness for each row keeps the scenes and the running transition of one row out of
        // the next.
        Harness h;
        h.runScene(support::probeScene("a"));
        Scene* b = support::probeScene("b");
        Transition* transition = c.make(b);
        ASSERT_NE(transition, nullptr) << c.name;
        EXPECT_EQ(transition->getKind(), c.kind) << c.name;
        EXPECT_EQ(transition->getInScene(), b);
        h.director()->replaceScene(transition);
        h.frames(1);
        EXPECT_TRUE(h.director()->isTransitionRunning()) << c.name;
        EXPECT_EQ(h.details("scene").back(), c.record) << c.name;
        // Counted from the start frame, stepping the full duration is enough to end it.
        h.advance(transition->getDuration());
        EXPECT_FALSE(h.director()->isTransitionRunning()) << c.name;
        EXPECT_EQ(h.director()->getRunningScene(), b) << c.name;
    }
}

TEST(TransitionKinds, AFadeKeepsItsColourAndAMissingSceneIsRefused) {
    // Not used by name; its end drains the scenes and transitions made below.
    Harness h;
    Transition* white = engine::FadeTransition::create(1.0, Scene::create(), engine::Rgb::WHITE);
    EXPECT_EQ(white->getColor(), engine::Rgb::WHITE);
    EXPECT_EQ(engine::FadeTransition::create(1.0, Scene::create())->getColor(), engine::Rgb::BLACK);
    // Without an incoming scene there is no transition at all, so callers must be ready for null.
    // A negative duration is not refused but raised to zero.
    EXPECT_EQ(engine::FadeTransition::create(1.0, nullptr), nullptr);
    EXPECT_EQ(engine::PageTurnTransition::create(1.0, nullptr, false), nullptr);
    EXPECT_EQ(engine::SlideInTransition::create(-1.0, Scene::create())->getDuration(), 0.0);
}

TEST(TransitionRun, TheNewSceneEntersAtTheStartAndTheOldOneRunsToTheEndThenIsCleaned) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    Scene* a = support::probeScene("a", &calls);
    h.runScene(a);
    RefPtr<Node> oldLayer(layerOf(a));  // looked at after its scene is gone
    // Held here so that its counts can be read after the old scene has been cleaned.
    engine::RefPtr<support::ProgressProbe> oldAction(support::ProgressProbe::create(100));
    oldLayer->runAction(oldAction.get());
    int oldTicks = 0;
    oldLayer->schedule([&](float) { ++oldTicks; }, "tick");
    Calls heard;
    listen(oldLayer.get(), &heard);
    h.frames(1);

    Scene* b = support::probeScene("b", &calls);
    engine::RefPtr<support::ProgressProbe> newAction(support::ProgressProbe::create(100));
    // The action is given to b's layer before b is on the stage, so it waits and takes its first
    // step after b has entered.
    layerOf(b)->runAction(newAction.get());
    calls.clear();
    h.director()->replaceScene(engine::FadeTransition::create(0.5, b));
    // In the start frame a is told it is leaving and b enters, but a has not exited and b has not
    // been told that it has entered. Those calls come at the end.
    h.frames(1);
    double start = h.now();
    EXPECT_EQ(calls, (Calls{"exiting a", "enter b"}));
    EXPECT_TRUE(oldLayer->isRunning());
    EXPECT_TRUE(layerOf(b)->isRunning());
    EXPECT_EQ(h.scene(), b);

    calls.clear();
    // At 60 frames a second the half second takes 30 frames; this stops after 29, one short of the
    // end.
    h.advance(0.5 - 1.0 / 60);
    // Both scenes run through the transition.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(h.director()->isTransitionRunning());
    // Two steps came earlier, one before the change and one in the start frame, then 29 more. The
    // new action has just the 29, because it did not step in the frame in which b entered.
    EXPECT_EQ(oldAction->progress.size(), 2u + 29u);
    EXPECT_EQ(oldTicks, 31);
    EXPECT_EQ(newAction->progress.size(), 29u);
    EXPECT_NEAR(newAction->times.front(), start + 1.0 / 60, 1e-9);

    h.frames(1);
    EXPECT_NEAR(h.now(), start + 0.5, 1e-9);
    EXPECT_FALSE(h.director()->isTransitionRunning());
    // The old scene is finished off before the new one is told it has entered.
    EXPECT_EQ(calls, (Calls{"exit a", "cleanup a", "entered b"}));
    EXPECT_EQ(h.director()->getRunningScene(), b);
    // The old scene still stepped in the transition's last frame, then was cleaned.
    EXPECT_EQ(oldAction->progress.size(), 32u);
    EXPECT_TRUE(oldAction->stopped);
    expectCleaned(oldLayer.get());
    EXPECT_FALSE(newAction->stopped);
    // The one action left is b's. With the tick gone the scheduler is empty, so the transition
    // leaves nothing of its own there.
    EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(h.director()->getScheduler()->count(), 0u);
}

TEST(TransitionRun, ItEndsOnTheFirstFrameAtOrAfterItsDurationAtAnyStep) {
    // Some steps divide the second and some don't: at 0.25 the end comes on frame 4, at 0.3 also
    // on frame 4 with 1.2 seconds gone, at 0.7 on frame 2 with 1.4.
    for (double step : {1.0 / 60, 0.1, 0.3, 0.25, 0.7}) {
        Harness h;
        h.setStep(step);
        h.runScene(support::probeScene("a"));
        h.frames(1);
        h.director()->replaceScene(engine::PageTurnTransition::create(1.0, support::probeScene("b"), false));
        h.frames(1);
        double start = h.now();
        int frames = 0;
        // The cap stops the loop if the transition never ends, and the count then fails the check
        // below.
        while (h.director()->isTransitionRunning() && frames < 1000) {
            h.frames(1);
            ++frames;
        }
        // Taking 1e-9 off before rounding up keeps a rounding error in the division from asking
        // for an extra frame: a quotient a hair above 60 must still give 60.
        EXPECT_EQ(frames, int(std::ceil(1.0 / step - 1e-9))) << step;
        EXPECT_GE(h.now() - start, 1.0 - 1e-9) << step;
    }
}

TEST(TransitionRun, NoTouchOrKeyReachesEitherSceneMeanwhile) {
    Harness h;
    Scene* a = support::probeScene("a");
    h.runScene(a);
    Calls heard;
    listen(layerOf(a), &heard);
    Scene* b = support::probeScene("b");
    listen(layerOf(b), &heard);
    h.director()->replaceScene(engine::SlideInTransition::create(0.5, b));
    h.frames(1);

    // A tap, a key and a press with no release after it fall inside the transition. None may be
    // kept back and delivered once b is in charge, so the list is still empty after the end.
    h.tap(100, 100);
    h.key(KeyCode::BACK);
    h.press(200, 200);
    h.advance(0.5);
    ASSERT_FALSE(h.director()->isTransitionRunning());
    EXPECT_TRUE(heard.empty());

    // Afterwards the new scene hears, and only it.
    h.tap(100, 100);
    h.key(KeyCode::BACK);
    EXPECT_EQ(heard, (Calls{"began b", "ended b", "key b"}));
}

TEST(TransitionRun, EndingTheApplicationDuringATransitionExitsBothScenes) {
    Calls calls;
    Node* oldLayer = nullptr;
    Node* newLayer = nullptr;
    RefPtr<Node> keepOld, keepNew;
    {
        Harness h;
        Scene* a = support::probeScene("a", &calls);
        h.runScene(a);
        Scene* b = support::probeScene("b", &calls);
        oldLayer = layerOf(a);
        newLayer = layerOf(b);
        // These references keep both layers readable after their scenes have been cleaned.
        keepOld = oldLayer;
        keepNew = newLayer;
        Calls heard;
        listen(oldLayer, &heard);
        listen(newLayer, &heard);
        oldLayer->runAction(ProgressProbe::create(10));
        newLayer->runAction(ProgressProbe::create(10));
        h.director()->replaceScene(engine::FadeTransition::create(1.0, b));
        h.frames(2);
        calls.clear();
        h.director()->end();
        h.frames(1);
        EXPECT_TRUE(h.director()->isEnded());
        // The scene on its way in goes first and gets its exiting call now; a got its own when the
        // transition started, so it has just exit and cleanup left.
        EXPECT_EQ(calls, (Calls{"exiting b", "exit b", "cleanup b", "exit a", "cleanup a"}));
        expectCleaned(oldLayer);
        expectCleaned(newLayer);
        EXPECT_EQ(h.director()->getActionManager()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(h.director()->getInputDispatcher()->listenerCount(), 0u);
    }
    calls.clear();
    {
        // The same when the director goes away in the middle of one.
        Harness h;
        h.runScene(support::probeScene("a", &calls));
        h.director()->replaceScene(engine::FadeTransition::create(1.0, support::probeScene("b", &calls)));
        h.frames(2);
        // There is no call to end() here: destroying the harness at the closing brace must bring
        // the same calls in the same order.
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"exiting b", "exit b", "cleanup b", "exit a", "cleanup a"}));
}

TEST(TransitionRun, APushedTransitionKeepsTheSceneBelowForThePop) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    Scene* a = support::probeScene("a", &calls);
    h.runScene(a);
    engine::RefPtr<support::ProgressProbe> waiting(support::ProgressProbe::create(100));
    layerOf(a)->runAction(waiting.get());
    Calls heard;
    listen(layerOf(a), &heard);
    calls.clear();
    h.director()->pushScene(engine::TileFadeTransition::create(0.25, support::probeScene("b", &calls),
                                                               engine::TileFadeTransition::FromTopRight));
    // One frame to start, plus 15 for the quarter second at 60 a second.
    h.advance(0.25 + 1.0 / 60);
    // A push exits a without cleaning it, so its action and listeners stay attached and wait for
    // the pop.
    EXPECT_EQ(calls, (Calls{"exiting a", "enter b", "exit a", "entered b"}));
    EXPECT_EQ(h.director()->sceneStackSize(), 2u);
    EXPECT_EQ(h.details("scene").back(), "push support::ProbeLayer via fade-tiles-tr 0.250");
    EXPECT_FALSE(waiting->stopped);
    std::size_t stepped = waiting->progress.size();

    calls.clear();
    h.director()->popScene();
    h.frames(1);
    EXPECT_EQ(calls, (Calls{"exiting b", "exit b", "cleanup b", "enter a", "entered a"}));
    // Two frames after the pop was asked for, the waiting action has gained one step, going on
    // from the count where it was held.
    h.frames(1);
    EXPECT_EQ(waiting->progress.size(), stepped + 1);
    h.tap(10, 10);
    EXPECT_EQ(heard, (Calls{"began a", "ended a"}));
}

TEST(TransitionRun, AChangeAskedForDuringATransitionFinishesItFirst) {
    Calls calls;  // outlives the harness, whose end the probes still report
    Harness h;
    h.runScene(support::probeScene("a", &calls));
    h.director()->replaceScene(engine::FadeTransition::create(1.0, support::probeScene("b", &calls)));
    h.frames(2);
    calls.clear();
    Scene* c = support::probeScene("c", &calls);
    // The transition has nearly its whole second left, yet the next frame brings it to its end at
    // once, with a cleaned and b entered, and then takes b off for c. So b gets its full run of
    // calls although it was barely shown.
    h.director()->replaceScene(c);
    h.frames(1);
    EXPECT_EQ(calls,
              (Calls{"exit a", "cleanup a", "entered b", "exiting b", "exit b", "cleanup b", "enter c", "entered c"}));
    EXPECT_EQ(h.director()->getRunningScene(), c);
    EXPECT_EQ(h.director()->sceneStackSize(), 1u);
}

TEST(TransitionRun, AZeroDurationTransitionTakesOneFrame) {
    Harness h;
    h.runScene(support::probeScene("a"));
    Scene* b = support::probeScene("b");
    // Even with nothing to wait for, the start and the end fall in separate frames.
    h.director()->replaceScene(engine::FadeTransition::create(0, b));
    h.frames(1);
    EXPECT_TRUE(h.director()->isTransitionRunning());
    h.frames(1);
    EXPECT_EQ(h.director()->getRunningScene(), b);
}

TEST(TransitionRun, TheHarnessFindsNodesOfBothScenesMeanwhile) {
    Harness h;
    Scene* a = support::probeScene("a");
    h.runScene(a);
    h.director()->replaceScene(engine::FadeTransition::create(1.0, support::probeScene("b")));
    h.frames(1);
    ASSERT_NE(h.findByName("a"), nullptr);
    ASSERT_NE(h.findByName("b"), nullptr);
    // While both scenes are on the stage, the incoming one comes first in a search by type.
    EXPECT_EQ(h.findAllOf<support::ProbeLayer>().front()->getName(), "b");
    h.advance(1.0);
    EXPECT_EQ(h.findByName("a"), nullptr);
}

TEST(TransitionRun, ItsProgressPausesWithTheAnimation) {
    Harness h;
    h.setStep(0.1);
    h.runScene(support::probeScene("a"));
    Transition* transition = engine::FadeTransition::create(1.0, support::probeScene("b"));
    h.director()->replaceScene(transition);
    h.frames(1);
    EXPECT_FLOAT_EQ(transition->getProgress(), 0.0f);
    // Four steps of 0.1 out of 1.0 give 0.4; the start frame itself counted nothing.
    h.frames(4);
    EXPECT_NEAR(transition->getProgress(), 0.4f, 1e-5);

    // In the background the world's clock goes on; the transition waits.
    h.director()->stopAnimation();
    h.advance(10);
    EXPECT_NEAR(transition->getProgress(), 0.4f, 1e-5);
    h.director()->startAnimation();
    // Going on from 0.4, five steps give 0.9 and the sixth completes it, so the ten seconds in the
    // background added nothing.
    h.frames(5);
    EXPECT_TRUE(h.director()->isTransitionRunning());
    h.frames(1);
    EXPECT_FALSE(h.director()->isTransitionRunning());
}
