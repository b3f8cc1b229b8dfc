// What the benchmarks share: plain libpng decoding of a file into RGBA rows, the way to compare the
// engine's decoding against; a reporter that keeps each benchmark's median time so that a program
// can print the ratio of two of them; and the demo assets in a scratch writable folder.
#pragma once

#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

// The plain way: libpng straight from the file into RGBA rows.
inline bool plainDecode(const std::string& path, std::vector<png_byte>& pixels) {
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

// The demo assets as the package and a writable folder of its own, quiet logs. The director, the
// pool and the store are let go before the folder is removed, so nothing writes into it afterwards.
class DemoBook {
public:
    DemoBook() {
        engine::setLogToStandardError(false);
        char folder[] = "/tmp/storybook-bench-XXXXXX";
        if (const char* made = mkdtemp(folder)) _data = made;
        engine::Files::setResourceRoot(STORYBOOK_DEMO_ASSETS);
        engine::Files::setWritableFolder(_data + "/");
    }
    ~DemoBook() {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::drain();
        engine::KeyValueStore::destroyInstance();
        std::error_code ignored;
        if (!_data.empty()) std::filesystem::remove_all(_data, ignored);
    }
    DemoBook(const DemoBook&) = delete;
    DemoBook& operator=(const DemoBook&) = delete;

    bool ready() const { return !_data.empty(); }

private:
    std::string _data;
};

}  // namespace benchsupport
