// Many fingers at one moment through the storybook command: a script of taps or drags that all
// start at time 0 on the player's test scene, each ending on its own point. The whole run is timed
// (the command's start included), so the cost per finger shows whether it grows linearly.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

enum Gesture { kTap, kDrag };

// Points spread over the design frame, one script line a finger.
std::string scriptOf(Gesture gesture, long fingers) {
    std::string text;
    char line[96];
    for (long i = 0; i < fingers; ++i) {
        const long x = 1 + i % 1000, y = 1 + i / 1000 % 700;
        if (gesture == kTap) std::snprintf(line, sizeof line, "0 tap %ld %ld\n", x, y);
        else std::snprintf(line, sizeof line, "0 drag %ld %ld %ld %ld 0.1\n", x, y, x + 20, y + 10);
        text += line;
    }
    return text;
}

void BM_AtOneMoment(benchmark::State& state, Gesture gesture) {
    const long fingers = long(state.range(0));
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) / ("storybook-touches-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data", error);
    if (error) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path script = folder / "script.txt";
    std::ofstream(script) << scriptOf(gesture, fingers);
    const std::string command = "'" STORYBOOK_COMMAND "' --no-host --scene TestScene --until 1 --data '" +
                                (folder / "data").string() + "' --script '" + script.string() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the storybook command failed (is it built?)");
            break;
        }
    }
    state.SetComplexityN(fingers);
    state.counters["fingers_per_s"] =
        benchmark::Counter(double(fingers), benchmark::Counter::kIsIterationInvariantRate);
    std::filesystem::remove_all(folder, error);
}

// Counts ten times apart show the growth; the one between shows whether it is a line.
void fingerCounts(benchmark::internal::Benchmark* bench) {
    bench->Arg(10000)->Arg(30000)->Arg(100000)->UseRealTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}
BENCHMARK_CAPTURE(BM_AtOneMoment, taps, kTap)->Apply(fingerCounts);
BENCHMARK_CAPTURE(BM_AtOneMoment, drags, kDrag)->Apply(fingerCounts);

}  // namespace

BENCHMARK_MAIN();
