// Decoding the demo pictures through the engine's textures against plain libpng decoding of the same
// files to the same RGBA pixels, in one run. Prints the ratio of the two; the target is at most 1.2.
#include "BenchSupport.h"

#include "engine/base/RefCounted.h"
#include "engine/scene/Texture.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

std::vector<std::string> demoPictures() {
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(STORYBOOK_DEMO_ASSETS, ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".png") files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    return files;
}

const std::vector<std::string>& pictures() {
    static const std::vector<std::string> files = demoPictures();
    return files;
}

void TextureDecode(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& path : pictures()) {
            {
                engine::RefPtr<engine::Texture> texture = engine::Texture::createWithImageFile(path);
                if (!texture) {
                    state.SkipWithError(("cannot decode " + path).c_str());
                    return;
                }
                bytes += texture->getPixels().size();
                benchmark::DoNotOptimize(texture->getPixels().data());
            }
            // Each texture goes as soon as it is made, as the plain pixels do.
            engine::AutoreleasePool::drain();
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void PlainLibpngDecode(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& path : pictures()) {
            // Each picture gets pixels of its own, as each texture does.
            std::vector<png_byte> pixels;
            if (!benchsupport::plainDecode(path, pixels)) {
                state.SkipWithError(("cannot decode " + path).c_str());
                return;
            }
            bytes += pixels.size();
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}

// Medians of several runs, so a busy machine moves the ratio less.
BENCHMARK(PlainLibpngDecode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(TextureDecode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (pictures().empty()) {
        std::fprintf(stderr, "no demo pictures under %s: build the demo_assets target first\n", STORYBOOK_DEMO_ASSETS);
        return 1;
    }
    std::printf("%zu demo pictures\n", pictures().size());
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto texture = reporter.times.find("TextureDecode"), plain = reporter.times.find("PlainLibpngDecode");
    if (texture != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("texture decoding / plain libpng = %.3f (target <= 1.2)\n", texture->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
