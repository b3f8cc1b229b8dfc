// Decoding the demo pictures through the engine's textures against plain libpng decoding of the same
// files to the same RGBA pixels, in one run. Prints the ratio of the two; the target is at most 1.2.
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

// The plain way: libpng straight from the file into RGBA rows.
bool plainDecode(const std::string& path, std::vector<png_byte>& pixels) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    int type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA)) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    pixels.resize(std::size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return true;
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
            if (!plainDecode(path, pixels)) {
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

// Keeps each benchmark's median time, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (pictures().empty()) {
        std::fprintf(stderr, "no demo pictures under %s: build the demo_assets target first\n", STORYBOOK_DEMO_ASSETS);
        return 1;
    }
    std::printf("%zu demo pictures\n", pictures().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto texture = reporter.times.find("TextureDecode"), plain = reporter.times.find("PlainLibpngDecode");
    if (texture != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("texture decoding / plain libpng = %.3f (target <= 1.2)\n", texture->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
