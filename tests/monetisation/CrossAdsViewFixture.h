// What the tests of the three cross-promotion views share: the package's view pictures, each of a
// size of its own so a test can tell them apart, the loopback server as the cross-promotion server
// with a list of units and their pictures, the frame clock run until the list and every picture
// have arrived, and a plain host layer on stage for the views to go on.
#pragma once

#include "CrossAdsFixture.h"
#include "support/BookFolders.h"
#include "support/Harness.h"

#include "core/GlobalVar.h"
#include "monetisation/CrossAdsSettings.h"
#include "monetisation/ZelvoCrossAds.h"

#include "engine/base/MainThread.h"
#include "engine/director/Director.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Platform.h"
#include "engine/services/Transfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace crossviews {

using crossads::kPackage;

// A width that serves bytes which are not a picture.
constexpr int kNotAPicture = -2;

// A unit of the served list; its picture (width x height) is served at /p/NAME.png. A width of 0
// leaves the address answering 404, -1 serves an empty body and kNotAPicture bytes that no picture
// decoder takes.
struct Unit {
    int id;
    std::string name;
    int width, height;
};

using support::Picture;

inline const Picture kViewPictures[] = {
    {"internal/MoreButton/PanelMoreGamesA.png", 130, 150},
    {"internal/MoreButton/PanelMoreGamesB.png", 150, 130},
    {"internal/MoreButton/IconMore1.png", 120, 120},
    {"internal/MoreButton/IconMore2.png", 100, 80},
    {"internal/MoreButton/IconMore3.png", 60, 90},
    {"internal/PanelIconAds.png", 110, 110},
    {"internal/data/PanelGameAd.png", 120, 70},
    {"internal/data/PanelGameAd_sd.png", 60, 35},
    {"internal/ExitDialog/ID_ButtonExit.png", 200, 80},
    {"internal/ExitDialog/EN_ButtonExit.png", 202, 82},
    {"internal/ExitDialog/ID_ButtonInstall.png", 210, 84},
    {"internal/ExitDialog/EN_ButtonInstall.png", 212, 86},
    {"internal/ButtonClose.png", 80, 80},
    {"gfx/Dialog/Panel.png", 400, 300},
    {"gfx/Dialog/Close.png", 70, 72},
};

inline std::string viewPath(int id) { return "/cross/v2/ads_view/" + std::to_string(id) + "/" + kPackage + "/android"; }
inline std::string clickPath(int id) {
    return "/cross/v2/ads_click/" + std::to_string(id) + "/" + kPackage + "/android";
}

class CrossAdsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NetworkSettings settings;
        settings.allowPlainHttp = true;
        engine::NetworkSettings::setCurrent(settings);
        ASSERT_TRUE(CrossAdsSettings::setServerBase(server.url("")));
        for (const Picture& p : kViewPictures) ASSERT_TRUE(folders.addPicture(p.path, p.width, p.height)) << p.path;
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        support::BookFolders::initStore();
        remakeHarness({1024, 768}, {1024, 768}, engine::FitPolicy::ExactFit);
    }

    void TearDown() override {
        harness.reset();
        engine::TextureCache::destroyInstance();
    }

    // A harness on another window; before launchWith, since a new harness starts a new journal.
    void remakeHarness(engine::Size frame, engine::Size design, engine::FitPolicy policy) {
        harness.reset();
        harness = std::make_unique<support::Harness>(frame, design, policy);
        const engine::Size window = harness->director()->getWindowSize();
        GlobalVar::winSize = engine::Vec2(window.width, window.height);
        GlobalVar::relativeSize = engine::Vec2(window.width / 2 - 512, window.height / 2 - 384);
        hostLayer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(hostLayer);
        harness->runScene(scene);
    }

    // Serves the list of the units and their pictures, launches the cross-promotion front and runs
    // the clock until the list and every picture have been dealt with.
    void launchWith(const std::vector<Unit>& units) {
        std::string list = R"({"ads": [)";
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Unit& u = units[i];
            const std::string path = "/p/" + u.name + ".png";
            if (u.width > 0) server.answer(path, crossads::pngOf(u.width, u.height));
            else if (u.width == kNotAPicture) server.answer(path, "GIF89a? no, these bytes are no picture");
            else if (u.width < 0) server.answer(path, "");
            list += (i ? ", " : "") + std::string(R"({"id_unit": )") + std::to_string(u.id) + R"(, "name_unit": ")" +
                    u.name + R"(", "url_image": ")" + server.url(path) + R"("})";
        }
        server.answer(crossads::kListPath, list + "]}");
        ZelvoCrossAds::initWithPackageName(kPackage);
        settle();
    }

    // Frames until no transfer is left; each frame after the network has ended what it had, so
    // results arrive on the frame clock the same way however fast the network is.
    void settle() {
        for (int round = 0; round < 1000; ++round) {
            ASSERT_TRUE(support::waitForNetworkIdle());
            harness->frames(1);
            if (engine::Transfer::inFlight() == 0 && engine::MainThread::pending() == 0) return;
        }
        FAIL() << "transfers kept coming";
    }

    std::size_t viewReports(int id) const { return crossads::recordsOf("http", "GET " + server.url(viewPath(id))); }
    std::size_t allViewReports() const { return harness->records("http").size(); }
    std::vector<std::string> urlsOpened() const { return engine::urlsOpened(); }
    std::string clickPage(int id) const { return server.url(clickPath(id)); }
    std::size_t touchSounds() const {
        std::size_t count = 0;
        for (const std::string& detail : harness->details("effect"))
            if (detail.rfind("play sfx/touch.ogg", 0) == 0) ++count;
        return count;
    }

    // The picture a sprite shows, by its size.
    static engine::Size sizeOf(engine::Node* node) { return node ? node->getContentSize() : engine::Size(-1, -1); }
    // The centre of a node in design points.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->toWorld({size.width / 2, size.height / 2});
    }

    support::BookFolders folders;
    support::LoopbackServer server;
    std::unique_ptr<support::Harness> harness;
    engine::Layer* hostLayer = nullptr;  // held by the running scene
};

// A point within a thousandth of the expected one.
inline ::testing::AssertionResult isAt(const engine::Vec2& actual, const engine::Vec2& expected) {
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// The two exit ads the dialog and the interstitial show.
inline const Unit kIndonesianAd{41, "exit_ads_id", 600, 400};
inline const Unit kEnglishAd{42, "exit_ads_en", 500, 350};

}  // namespace crossviews
