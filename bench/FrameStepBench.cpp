// The engine's frame step with running actions: a page-sized scene (60 sprites, 40 actions mixing
// sequences, spawns, easings and endless repeats, as the story pages run them) and synthetic scenes
// of one action a node, from 1,000 to 100,000, to show that the cost grows linearly with the actions.
#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

long calls = 0;

// One of the page's animation kinds; every one repeats forever so the count of running actions
// stays the same for as long as the benchmark runs.
Action* pageAction(int kind) {
    switch (kind % 8) {
        case 0:  // a shake, then a rest
            return Forever::create(
                Sequence::create({MoveBy::create(0.2, {20, 0}), MoveBy::create(0.2, {-20, 0}), Wait::create(0.3)}));
        case 1:  // jumps in place while shrinking and growing
            return Forever::create(
                Together::create({JumpBy::create(1, {0, 0}, 50, 3),
                                  Sequence::create({ScaleTo::create(0.5, 0.5f), ScaleTo::create(0.5, 1)})}));
        case 2:  // a glow turning
            return Forever::create(RotateBy::create(10, 360));
        case 3:  // a falling stone put back unseen
            return Forever::create(
                Sequence::create({Eased::create(MoveBy::create(1, {0, -300}), Easing::bounceOut()),
                                  FadeOut::create(0.5), MoveBy::create(0, {0, 300}), FadeIn::create(0.5)}));
        case 4:  // a loader ticking
            return Forever::create(Sequence::create({Wait::create(0.075), RotateBy::create(0, 30)}));
        case 5:  // a press bounce with its call step
            return Forever::create(Sequence::create({Eased::create(ScaleTo::create(0.5, 1.3f), Easing::elasticOut()),
                                                     Eased::create(ScaleTo::create(0.3, 1), Easing::backIn()),
                                                     Call::create([] { ++calls; })}));
        case 6:  // a tint and a small eased sway
            return Forever::create(
                Sequence::create({TintTo::create(0.4, 200, 100, 50), TintTo::create(0.4, 255, 255, 255),
                                  Eased::create(MoveBy::create(0.3, {5, 5}), Easing::sineOut()),
                                  Eased::create(MoveBy::create(0.3, {-5, -5}), Easing::out(2))}));
        default:  // a wobble in rounds
            return Forever::create(
                Repeat::create(Sequence::create({RotateBy::create(0.1, 10), RotateBy::create(0.1, -10)}), 3));
    }
}

// A running scene of `nodes` sprites, the first `actions` of them running one page action each.
class Stage {
public:
    Stage(int nodes, int actions) {
        setLogToStandardError(false);
        View* view = View::createWithFrameSize("bench", {1024, 768});
        view->setDesignSize(1024, 768, FitPolicy::ShowAll);
        Director* director = Director::getInstance();
        director->setView(view);
        Scene* scene = Scene::create();
        for (int i = 0; i < nodes; ++i) {
            Sprite* sprite = Sprite::create();
            sprite->setContentSize({120, 90});
            sprite->setPosition(float(i % 32) * 32, float(i / 32 % 24) * 32);
            scene->addChild(sprite);
            if (i < actions) sprite->runAction(pageAction(i));
        }
        director->runScene(scene);
        // Past the first frame, where the new actions take their first step.
        for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
    }
    ~Stage() { Director::destroyInstance(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void frame() { Director::getInstance()->mainLoop(kFrame); }
};

void reportPerFrameAndAction(benchmark::State& state, int actions) {
    // Inverted rates: time per frame and per action, shown with their unit (e.g. "85.2ns").
    const auto perUnit = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    state.counters["per_frame"] = benchmark::Counter(double(state.iterations()), perUnit);
    state.counters["per_action"] = benchmark::Counter(double(state.iterations()) * actions, perUnit);
}

void BM_PageFrame(benchmark::State& state) {
    constexpr int kSprites = 60, kActions = 40;
    Stage stage(kSprites, kActions);
    for (auto _ : state) stage.frame();
    benchmark::DoNotOptimize(calls);
    reportPerFrameAndAction(state, kActions);
}
BENCHMARK(BM_PageFrame);

void BM_LargeSceneFrame(benchmark::State& state) {
    const int actions = int(state.range(0));
    Stage stage(actions, actions);
    for (auto _ : state) stage.frame();
    benchmark::DoNotOptimize(calls);
    state.SetComplexityN(actions);
    reportPerFrameAndAction(state, actions);
}
BENCHMARK(BM_LargeSceneFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
