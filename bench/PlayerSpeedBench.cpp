// The headless player's speed against the clock it simulates: the book's launch through the splash
// and its hand-over, on the demo assets without a host, reported as simulated seconds per second.
#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/director/View.h"
#include "engine/jni/LoadEntry.h"
#include "engine/services/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60;

void BM_LaunchThroughTheSplash(benchmark::State& state) {
    const double simulated = double(state.range(0));
    engine::setLogToStandardError(false);
    char folder[] = "/tmp/storybook-bench-XXXXXX";
    const char* data = mkdtemp(folder);
    if (!data) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Files::setResourceRoot(STORYBOOK_DEMO_ASSETS);
    engine::Files::setWritableFolder(std::string(data) + "/");
    engine::View::setDefaultFrameSize({1024, 768});
    engine::runLoadEntry(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        state.SkipWithError("the library has no application");
        return;
    }
    app->surfaceAttributes();
    app->launch();
    double clock = 0;
    for (auto _ : state) {
        // A fresh splash each round: it hands over at 9.4 s, and the menu runs on after it.
        state.PauseTiming();
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setView(engine::View::create("bench"));
        director->getView()->setDesignSize(1024, 768, engine::FitPolicy::ShowAll);
        director->runScene(engine::SceneRegistry::create("SceneSplash"));
        engine::Recorder::clear();
        state.ResumeTiming();
        for (double t = 0; t < simulated; t += kFrame) director->mainLoop(kFrame);
        clock += simulated;
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(clock, benchmark::Counter::kIsRate);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}
BENCHMARK(BM_LaunchThroughTheSplash)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
