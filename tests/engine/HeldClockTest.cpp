// The frame clock as the book's only clock, as the desktop player holds it: the book's threads
// step on it to the frame, a transfer ends one frame after it starts, a frame's results run in the
// order their tasks started, and the end of a run cancels every transfer without a trace.
#include "engine/director/HeldClock.h"

#include "support/Harness.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

#include "engine/base/FrameClock.h"
#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/base/RefCounted.h"
#include "engine/base/ThreadClock.h"
#include "engine/scene/Node.h"
#include "engine/scene/WebView.h"
#include "engine/services/Downloader.h"
#include "engine/services/Files.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Transfer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::Downloader;
using engine::DownloadTask;
using engine::FrameClock;
using engine::HeldClock;
using engine::MainThread;
using engine::NetworkSettings;
using engine::ThreadClock;
using support::LoopbackServer;

namespace {

// The time of the first record of that kind whose detail starts so; -1 when there is none.
double timeOf(const std::string& kind, const std::string& detail) {
    for (const engine::Record& record : engine::Recorder::ofKind(kind))
        if (record.detail.rfind(detail, 0) == 0) return record.time;
    return -1;
}

class HeldNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        HeldClock::hold();
        MainThread::adoptCurrentThread();
        engine::Files::setWritableFolder(folder.path());
        NetworkSettings settings;
        settings.allowPlainHttp = true;
        NetworkSettings::setCurrent(settings);
    }

    support::TempFolder folder;
    LoopbackServer server;
};

}  // namespace

TEST(ThreadClockOnFrames, AThreadStepsAtOnceThenEveryIntervalToTheFrame) {
    HeldClock::hold();
    struct Case {
        double step;
        std::vector<double> expected;
    } cases[] = {
        {1.0 / 60, {0, 0.5, 1.0, 1.5}},
        // A wake-up comes in the first frame at or after its time; the next interval counts from there.
        {0.3, {0, 0.6, 1.2, 1.8}},
    };
    for (const Case& c : cases) {
        support::Harness h;
        h.setStep(c.step);
        // Written by the thread only while the frames wait for it.
        auto times = std::make_shared<std::vector<double>>();
        ThreadClock::startThread([times] {
            for (int i = 0; i < 4; ++i) {
                times->push_back(FrameClock::now());
                if (i < 3) ThreadClock::sleepFor(0.5);
            }
        });
        h.advance(2.0);
        ASSERT_EQ(times->size(), c.expected.size()) << c.step;
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR((*times)[i], c.expected[i], 1e-9) << c.step;
    }
}

TEST_F(HeldNetwork, ATransferEndsOneFrameAfterItStartsOnEveryRound) {
    server.answer("/unit.png", std::string(30000, 'u'));
    server.answer("/page.html", "<html></html>");
    support::Harness h;
    engine::RefPtr<engine::Node> stage(engine::Node::create());
    engine::WebView* view = engine::WebView::create();
    stage->addChild(view);
    Downloader downloader;

    struct Case {
        const char* name;
        std::string path;
        std::string started, ended;
        bool web;
    } cases[] = {
        {"a picture", "/unit.png", "start", "done", false},
        {"a missing picture", "/absent.png", "start", "fail", false},
        {"a page", "/page.html", "load", "finish", true},
        {"a missing page", "/absent.html", "load", "fail", true},
    };
    for (int round = 0; round < 12; ++round) {
        const Case& c = cases[round % 4];
        h.frames(1 + round % 3);
        const std::string url = server.url(c.path) + "?round=" + std::to_string(round);
        if (c.web) view->loadURL(url);
        else downloader.createDownloadFileTask(url, folder.file("internal/unit.png"));
        h.frames(3);
        const char* kind = c.web ? "web" : "download";
        const double started = timeOf(kind, c.started + " " + url);
        const double ended = timeOf(kind, c.ended + " " + url);
        ASSERT_GE(started, 0) << c.name;
        EXPECT_NEAR(ended - started, h.step(), 1e-9) << c.name << " in round " << round;
    }
}

TEST_F(HeldNetwork, TheResultsOfAFrameRunInTheOrderTheirTasksStarted) {
    // The first task ends last: its server sends a byte, then nothing until it is given up.
    server.stallAfter("/slow.png", "s", 1000);
    NetworkSettings impatient = NetworkSettings::current();
    impatient.stallSeconds = 1;
    Downloader slow(impatient), fast;
    std::vector<std::string> handled;
    slow.setOnTaskError([&](const DownloadTask& task, engine::DownloadError, long, const std::string&) {
        handled.push_back(task.identifier);
    });
    fast.setOnFileTaskSuccess([&](const DownloadTask& task) { handled.push_back(task.identifier); });
    support::Harness h;
    slow.createDownloadFileTask(server.url("/slow.png"), folder.file("slow.png"), "slow");
    std::vector<std::string> expected = {"slow"};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "quick" + std::to_string(i);
        server.answer("/" + name, name);
        fast.createDownloadFileTask(server.url("/" + name), folder.file(name), name);
        expected.push_back(name);
    }
    h.frames(1);
    EXPECT_EQ(handled, expected);
    server.releaseStalls();
}

TEST_F(HeldNetwork, TheEndOfARunCancelsEveryTransferAndLeavesNoPartialFile) {
    server.stallAfter("/stall.png", "first bytes", 5000);
    support::Harness h;
    Downloader downloader;
    int reports = 0;
    downloader.setOnFileTaskSuccess([&](const DownloadTask&) { ++reports; });
    downloader.setOnTaskError([&](const DownloadTask&, engine::DownloadError, long, const std::string&) { ++reports; });
    downloader.createDownloadFileTask(server.url("/stall.png"), folder.file("stall.png"), "stall");
    ASSERT_TRUE(support::pumpUntil([&] { return server.stallsHeld() == 1; }));
    ASSERT_FALSE(support::temporaryFiles(folder.path()).empty());

    EXPECT_TRUE(HeldClock::endRun());
    EXPECT_EQ(engine::Transfer::inFlight(), 0u);
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
    EXPECT_FALSE(engine::Files::exists(folder.file("stall.png")));
    h.frames(3);
    EXPECT_EQ(reports, 0);
    server.releaseStalls();
}
