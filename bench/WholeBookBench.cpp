// The whole book on the headless player's frame clock: the automatic reading from page 1 through
// the nine pages to the closing scene, as simulated seconds per second of real time, with the
// process's peak memory; and one frame step of each page with its ring running, to find the
// busiest page.
#include "BenchSupport.h"

#include "core/CustomVar.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/director/View.h"
#include "engine/jni/LoadEntry.h"
#include "engine/services/Files.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60;
// Page 9 hands over to the closing scene at 199.8 s.
constexpr double kWholeReading = 201;

// The application launched once on the demo assets, in a writable folder of its own.
class Book : public benchsupport::DemoBook {
public:
    Book() {
        engine::View::setDefaultFrameSize({1024, 768});
        engine::runLoadEntry(nullptr);
        if (engine::Application* app = engine::Application::getInstance()) {
            app->surfaceAttributes();
            app->launch();
        }
    }

    bool ready() const { return DemoBook::ready() && engine::Application::getInstance(); }

    // A fresh director running the scene, in automatic mode as the menu leaves it.
    engine::Director* open(const std::string& scene, bool voice) {
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setView(engine::View::create("bench"));
        director->getView()->setDesignSize(1024, 768, engine::FitPolicy::ShowAll);
        CustomVar::autoPlay = true;
        CustomVar::showNaration = false;
        CustomVar::playVoice = voice;
        director->runScene(engine::SceneRegistry::create(scene));
        engine::Recorder::clear();
        return director;
    }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_WholeBookAutomaticReading(benchmark::State& state) {
    Book book;
    if (!book.ready()) {
        state.SkipWithError("the book could not be launched");
        return;
    }
    double clock = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Director* director = book.open("SceneRead01", true);
        state.ResumeTiming();
        for (double t = 0; t < kWholeReading; t += kFrame) director->mainLoop(kFrame);
        clock += kWholeReading;
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(clock, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_WholeBookAutomaticReading)->Unit(benchmark::kMillisecond);

// With the voice off the page never reaches the end of its reading, so its ring (and any endless
// loop of its own) runs for as long as the benchmark does.
void BM_PageFrameWithItsRing(benchmark::State& state) {
    const std::string scene = "SceneRead0" + std::to_string(state.range(0));
    Book book;
    if (!book.ready()) {
        state.SkipWithError("the book could not be launched");
        return;
    }
    engine::Director* director = book.open(scene, false);
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
    for (auto _ : state) director->mainLoop(kFrame);
    state.SetLabel(scene);
    state.counters["per_frame"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PageFrameWithItsRing)->DenseRange(1, 9);

}  // namespace

BENCHMARK_MAIN();
