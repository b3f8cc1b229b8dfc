// Page 1 of the story on the demo assets: building its scene with its pictures decoded cold (an
// empty texture cache) and warm, against plain libpng and libjpeg decoding of the same files, and
// one frame step of the page in automatic mode with all seven of its tap animations running.
// Prints the ratio of the cold build to plain decoding; the target is at most 1.3.
#include "BenchSupport.h"

#include "core/CustomVar.h"
#include "library/ZelvoUserData.h"
#include "story/SceneRead01.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;

// Every picture that building page 1 loads: its own 21, the narration panel and the controls.
std::vector<std::string> pagePictures() {
    std::vector<std::string> files;
    const std::string gfx = std::string(STORYBOOK_DEMO_ASSETS) + "gfx/";
    for (const char* name : {"Background.jpg",
                             "Pohon2.png",
                             "Pohon1.png",
                             "Foreground.png",
                             "BuahKelapa.png",
                             "BuahSemangka.png",
                             "GerobakBuah.png",
                             "Pedagang1Tubuh.png",
                             "Pedagang1Kepala.png",
                             "Pedagang1Tangan.png",
                             "Pedagang2Tubuh.png",
                             "Pedagang2Kepala.png",
                             "Pedagang2TanganKanan.png",
                             "Pedagang2TanganKiri.png",
                             "Pedagang3Tubuh.png",
                             "Pedagang3TanganKanan.png",
                             "Pedagang3Kepala.png",
                             "Pedagang3TanganKiri.png",
                             "AyamEkor.png",
                             "AyamWadah.png",
                             "AyamKepala.png"})
        files.push_back(gfx + "SceneRead01/" + name);
    for (const char* name : {"PanelStory.png", "ButtonHome.png", "ButtonPrev.png", "ButtonNext.png", "ButtonVoice1.png",
                             "ButtonVoice2.png", "ButtonNaration1.png", "ButtonNaration2.png"})
        files.push_back(gfx + name);
    return files;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

bool plainJpeg(const std::string& path, std::vector<unsigned char>& pixels) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    jpeg_decompress_struct jpeg;
    JpegError error;
    jpeg.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegError*>(common->err)->jump, 1);
    };
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&jpeg);
        std::fclose(in);
        return false;
    }
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, in);
    jpeg_read_header(&jpeg, TRUE);
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    pixels.resize(std::size_t(jpeg.output_width) * jpeg.output_height * 4);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = pixels.data() + std::size_t(jpeg.output_scanline) * jpeg.output_width * 4;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
    std::fclose(in);
    return true;
}

// Page 1's surroundings: a fresh store and a director with a view.
class Book : public benchsupport::DemoBook {
public:
    Book() {
        engine::KeyValueStore::destroyInstance();
        ZelvoUserData::init();
        engine::View* view = engine::View::createWithFrameSize("bench", {1024, 768});
        view->setDesignSize(1024, 768, engine::FitPolicy::ShowAll);
        engine::Director::getInstance()->setView(view);
        engine::AutoreleasePool::drain();
    }
};

// Builds the page and lets it go again, as a page that is opened and left.
void buildPage() {
    benchmark::DoNotOptimize(SceneRead01::scene());
    engine::AutoreleasePool::drain();
    engine::Recorder::clear();
}

void BM_Page1BuildCold(benchmark::State& state) {
    Book book;
    if (!book.ready()) return state.SkipWithError("no temporary folder");
    CustomVar::autoPlay = false;
    CustomVar::showNaration = true;
    CustomVar::playVoice = true;
    for (auto _ : state) {
        engine::TextureCache::getInstance()->removeAllTextures();
        buildPage();
    }
}

void BM_Page1BuildWarm(benchmark::State& state) {
    Book book;
    if (!book.ready()) return state.SkipWithError("no temporary folder");
    CustomVar::autoPlay = false;
    CustomVar::showNaration = true;
    CustomVar::playVoice = true;
    buildPage();
    for (auto _ : state) buildPage();
}

void BM_Page1PicturesPlainDecode(benchmark::State& state) {
    const std::vector<std::string> files = pagePictures();
    for (auto _ : state) {
        for (const std::string& path : files) {
            std::vector<unsigned char> pixels;
            const bool decoded =
                path.ends_with(".jpg") ? plainJpeg(path, pixels) : benchsupport::plainDecode(path, pixels);
            if (!decoded) return state.SkipWithError(("cannot decode " + path).c_str());
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}

// Automatic mode with the voice schedule off, so the page never turns during the run, and every
// tap animation started at once; each finish step then starts the next one of the ring.
void BM_Page1AutomaticFrame(benchmark::State& state) {
    Book book;
    if (!book.ready()) return state.SkipWithError("no temporary folder");
    CustomVar::autoPlay = true;
    CustomVar::showNaration = false;
    CustomVar::playVoice = false;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = SceneRead01::scene();
    auto* page = dynamic_cast<SceneRead01*>(scene->getChildren().front());
    director->runScene(scene);
    page->playAnimPohon2();
    page->playAnimBuah();
    page->playAnimBapak1();
    page->playAnimBapak2();
    page->playAnimBapak3();
    page->playAnimAyam();
    for (int i = 0; i < 3; ++i) director->mainLoop(kFrame);
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        // The journal keeps every sound; a long run would only grow it.
        if (++frames % 4096 == 0) engine::Recorder::clear();
    }
    state.counters["per_frame"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Medians of several runs, so a busy machine moves the ratio less.
BENCHMARK(BM_Page1PicturesPlainDecode)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Page1BuildCold)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Page1BuildWarm)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Page1AutomaticFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto cold = reporter.times.find("BM_Page1BuildCold"), plain = reporter.times.find("BM_Page1PicturesPlainDecode");
    if (cold != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
        std::printf("page 1 cold build / plain decoding of its pictures = %.3f (target <= 1.3)\n",
                    cold->second / plain->second);
    benchmark::Shutdown();
    return 0;
}
