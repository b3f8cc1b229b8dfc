// What the cross-promotion tests share: a fresh writable folder, the loopback server as the
// cross-promotion server, real PNG pictures, and ways to wait for the list and the pictures.
#pragma once

#include "support/LoopbackServer.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "monetisation/CrossAdsSettings.h"
#include "monetisation/ZelvoCrossAds.h"

#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crossads {

inline const std::string kPackage = "com.example.book";
inline const std::string kListPath = "/cross/v2/ads_request/com.example.book/android";

// The bytes of a real PNG of the given size.
inline std::string pngOf(int width, int height) {
    static support::TempFolder scratch;
    const std::string path = scratch.file("picture.png");
    if (!support::writePng(path, width, height)) return {};
    return support::readBytes(path);
}

inline std::string readFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!engine::Files::readFile(path, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

inline std::size_t recordsOf(const std::string& kind, const std::string& detail) {
    std::size_t count = 0;
    for (const engine::Record& record : engine::Recorder::ofKind(kind))
        if (record.detail == detail) ++count;
    return count;
}

class CrossAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::adoptCurrentThread();
        engine::Files::setWritableFolder(folder.path());
        engine::NetworkSettings settings;
        settings.allowPlainHttp = true;
        engine::NetworkSettings::setCurrent(settings);
        ASSERT_TRUE(CrossAdsSettings::setServerBase(server.url("")));
    }

    void TearDown() override {
        engine::TextureCache::destroyInstance();
        engine::AutoreleasePool::drain();
    }

    std::string base() const { return server.url(""); }
    std::string listURL() const { return server.url(kListPath); }
    std::string picturePath(const std::string& name) const { return folder.file("internal/unit_" + name + "_ads.png"); }

    // Launches with the list the server answers, and waits until the list's handler has run.
    void launchWith(const std::string& list) {
        server.answer(kListPath, list);
        ZelvoCrossAds::initWithPackageName(kPackage);
        ASSERT_TRUE(support::pumpUntil([&] { return listReports() == 1; }));
    }

    std::size_t listReports() const { return recordsOf("download", "done " + listURL()) + failuresOf(listURL()); }

    static std::size_t failuresOf(const std::string& url) {
        std::size_t count = 0;
        for (const engine::Record& record : engine::Recorder::ofKind("download"))
            if (record.detail.rfind("fail " + url + ":", 0) == 0) ++count;
        return count;
    }

    // Runs the frame loop's queue until no transfer is left and nothing more is queued.
    static void settle() {
        for (int round = 0; round < 1000; ++round) {
            ASSERT_TRUE(support::waitForNetworkIdle());
            engine::MainThread::runPending();
            if (engine::Transfer::inFlight() == 0 && engine::MainThread::pending() == 0) return;
        }
        FAIL() << "transfers kept coming";
    }

    support::TempFolder folder;
    support::LoopbackServer server;
};

}  // namespace crossads
