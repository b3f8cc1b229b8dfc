/*
 * Checks when node callbacks and work posted to the main thread run, frame by frame. A test puts a
 * node on a running scene, schedules lambdas that write what they see into local variables, moves
 * the harness clock on by frames or seconds and compares the result. The first tests cover due
 * times, the dt handed over and schedules that change under way. The later ones cover the
 * MainThread queue: its place within a frame, work that posts more work, and posts from several
 * threads.
 */
#include "engine/director/Scheduler.h"

#include "support/Harness.h"

#include "engine/base/FrameClock.h"
#include "engine/base/MainThread.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

using engine::Director;
using engine::MainThread;
using engine::Node;
using engine::Scene;
using support::Harness;

namespace {
// A running node on a fresh scene.
Node* stageNode(Harness& h) {
    Scene* scene = Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    // The caller gets a plain pointer while the scene holds the node, so a test that takes the
    // node off the scene must hold a reference of its own.
    scene->addChild(node);
    return node;
}

struct Call {
    double time;
    float dt;
};
}  // namespace

TEST(SchedulerTimers, IntervalRepeatAndDelayGiveTheCallsTheyPromiseAtAnyStep) {
    const unsigned forever = Node::kEndless;
    struct Case {
        const char* what;
        float interval;
        // Counts the calls after the first: a repeat of 2 gives three calls, at 0.5, 1.0 and 1.5.
        unsigned repeat;
        // Replaces the wait before the first call. With interval 0.5 and delay 1 the calls fall
        // due at 1 and 1.5; with no delay the first comes after one interval.
        float delay;
        double runFor;
        std::vector<double> dueTimes;  // when each call falls due, beyond the run's end for endless timers
        std::vector<float> dts;        // the dt each call is given (empty: the frame's dt)
    } cases[] = {
        {"a one-second tick", 1, forever, 0, 3.5, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
        {"two repeats", 0.5f, 2, 0, 5, {0.5, 1.0, 1.5}, {0.5f, 0.5f, 0.5f}},
        {"a delay before the ticks", 0.5f, 1, 1, 5, {1, 1.5}, {1, 0.5f}},
        {"once after a delay", 0, 0, 2, 5, {2}, {2}},
    };
    // The steps differ in kind: 0.3 divides neither interval evenly, and 1.5 is longer than both,
    // so one frame has to make several calls. At 1.5 the "two repeats" timer makes all three in
    // its first frame.
    for (double step : {1.0 / 60, 0.1, 0.3, 1.5}) {
        for (const Case& c : cases) {
            Harness h;
            h.setStep(step);
            Node* node = stageNode(h);
            std::vector<Call> calls;
            node->schedule(
                [&calls](float dt) {
                    calls.push_back({engine::FrameClock::now(), dt});
                },
                c.interval, c.repeat, c.delay, "timer");
            h.advance(c.runFor);
            // The run ends on a frame, so a large step may take it past a later due time.
            std::size_t due = 0;
            while (due < c.dueTimes.size() && c.dueTimes[due] <= h.now() + 1e-6) ++due;
            // Fatal on a mismatch, because the loop below uses the call's index in dueTimes and
            // dts. Example: at step 1.5 a run of 3.5 s ends at 4.5, so the one-second tick must
            // have made four calls.
            ASSERT_EQ(calls.size(), due) << c.what << " at step " << step;
            for (std::size_t i = 0; i < calls.size(); ++i) {
                // Each call is made in the first frame at or after it falls due.
                EXPECT_GE(calls[i].time, c.dueTimes[i] - 1e-6) << c.what << " #" << i << " at step " << step;
                // A call at due time plus a whole step would have missed a frame. With step 0.3, a
                // call due at 1.0 belongs to the frame at 1.2, below the bound of 1.3.
                EXPECT_LT(calls[i].time, c.dueTimes[i] + step - 1e-6) << c.what << " #" << i << " at step " << step;
                // The dt is the time the timer waited for, whatever the frame's length: the delay
                // for a delayed first call, then the interval.
                EXPECT_NEAR(calls[i].dt, c.dts[i], 1e-6) << c.what << " #" << i;
            }
            // A timer that has used up its repeats gives its key back; an endless one keeps it.
            EXPECT_EQ(node->isScheduled("timer"), c.repeat == forever) << c.what;
        }
    }
}

TEST(SchedulerTimers, AnEveryFrameCallbackGetsEachFramesDt) {
    Harness h;
    Node* node = stageNode(h);
    std::vector<float> dts;
    node->schedule([&dts](float dt) { dts.push_back(dt); }, "frame");
    h.frames(2);
    h.setStep(0.25);
    h.frames(1);
    ASSERT_EQ(dts.size(), 3u);
    // Without an interval the callback gets the frame's own dt, which is 1/60 until setStep
    // changes it.
    EXPECT_NEAR(dts[0], 1.0 / 60, 1e-6);
    EXPECT_NEAR(dts[2], 0.25, 1e-6);
}

TEST(SchedulerTimers, ACallbackScheduledDuringAFrameStartsInTheNextOne) {
    Harness h;
    Node* node = stageNode(h);
    std::vector<std::string> calls;
    node->scheduleOnce(
        [&](float) {
            calls.push_back("first");
            node->schedule([&calls](float) { calls.push_back("second"); }, "second");
        },
        0, "first");
    // The list of callbacks grows while it is being run. The new entry must wait, or "second"
    // would already appear after this frame.
    h.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(node->isScheduled("first"));
    h.frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST(SchedulerTimers, UnschedulingFromInsideACallbackStopsItAndOthersAtOnce) {
    Harness h;
    Node* node = stageNode(h);
    int self = 0, other = 0;
    node->schedule(
        [&](float) {
            ++self;
            // The lambda goes on reading its captures after unscheduling itself, so the callable
            // has to stay alive until it returns.
            node->unschedule("self");
            node->unschedule("other");
        },
        "self");
    // Scheduled after "self", so its turn comes later in the same frame. An entry removed earlier
    // in that frame must be skipped, which is why other stays at 0.
    node->schedule([&](float) { ++other; }, "other");
    h.frames(3);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(h.director()->getScheduler()->count(), 0u);
}

TEST(SchedulerTimers, SchedulingAKeyAgainOnlyChangesItsInterval) {
    Harness h;
    Node* node = stageNode(h);
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 1.0f, "tick");
    // The first callback stays and takes the new interval: 2.0 s at 0.5 s gives it four calls, and
    // the second lambda is dropped.
    node->schedule([&](float) { ++second; }, 0.5f, "tick");
    h.advance(2.0);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 0);
}

TEST(SchedulerTimers, AnIntervalTooShortToMeasureRunsOnceAFrameInsteadOfForever) {
    Harness h;
    Node* node = stageNode(h);
    int calls = 0;
    // Catching up on missed intervals would not end within a frame for 1e-30 or a negative value.
    // Both run once a frame instead: two timers over three frames make 6 calls.
    node->schedule([&](float) { ++calls; }, 1e-30f, "fast");
    node->schedule([&](float) { ++calls; }, -1.0f, "negative");
    h.frames(3);
    EXPECT_EQ(calls, 6);
}

TEST(SchedulerTimers, ANodeOffStageIsNotCalledAndItsTimeDoesNotPass) {
    Harness h;
    Node* node = stageNode(h);
    // Leaving the scene drops the scene's hold on the node; this reference keeps it alive until it
    // is added again.
    engine::RefPtr<Node> keep(node);
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 1.0f, "tick");
    h.advance(0.5);
    node->removeFromParent(false);
    h.advance(5.0);
    EXPECT_EQ(calls, 0);
    h.director()->getRunningScene()->addChild(node);
    // Half a second before removal and half a second now make up the one-second interval; the 5 s
    // off stage do not count.
    h.advance(0.5);
    EXPECT_EQ(calls, 1);
}

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
    Harness h;
    Node* node = stageNode(h);
    std::vector<std::string> order;
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&order](engine::Touch*, engine::Event*) {
        order.push_back("touch");
        return false;
    };
    h.director()->getInputDispatcher()->addListener(listener, -1);
    node->schedule([&order](float) { order.push_back("tick"); }, "tick");
    bool ranOnMain = false;
    std::thread worker([&] {
        MainThread::post([&] {
            order.push_back("work");
            ranOnMain = MainThread::isCurrent();
        });
    });
    // Joining before any frame makes sure the post is already queued, so the empty order below
    // shows that posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(MainThread::pending(), 1u);
    h.press(5, 5);
    h.frames(1);
    // Input first, then the queue, then the scheduled callbacks.
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "work", "tick"}));
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(MainThread::pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    Harness h;
    stageNode(h);
    int runs = 0;
    bool ranInsidePost = false;
    MainThread::post([&] {
        ++runs;
        // A frame runs only what was queued when it began on the queue. Otherwise work that posts
        // itself again would keep one frame from ending.
        MainThread::post([&] { ++runs; });
    });
    h.frames(1);
    EXPECT_EQ(runs, 1);
    h.frames(1);
    EXPECT_EQ(runs, 2);
    // Posting from the main thread itself never runs the work inside the call.
    MainThread::post([&] { ranInsidePost = true; });
    EXPECT_FALSE(ranInsidePost);
    h.frames(1);
    EXPECT_TRUE(ranInsidePost);
}

TEST(MainThreadQueue, ManyThreadsPostingWhileFramesRunLoseNothing) {
    Harness h;
    stageNode(h);
    constexpr int kThreads = 4, kPosts = 500;
    int runs = 0;  // touched only on the main thread
    std::atomic<int> offMain{0};
    // Holds the workers back until all are started, so that their posts overlap with each other
    // and with the frames.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kPosts; ++i)
                MainThread::post([&] {
                    ++runs;
                    if (!MainThread::isCurrent()) ++offMain;
                });
        });
    go = true;
    for (int frame = 0; frame < 200; ++frame) h.frames(1);
    for (auto& worker : workers) worker.join();
    // Takes whatever was posted after the last frame of the loop. The join comes first, so no post
    // can arrive later than this, and the total must be 4 * 500 = 2000.
    h.frames(1);
    EXPECT_EQ(runs, kThreads * kPosts);
    EXPECT_EQ(offMain.load(), 0);
}
