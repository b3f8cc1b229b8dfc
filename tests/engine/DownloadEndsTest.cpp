// What a download leaves behind: a process killed midway leaves its partial file, which goes when
// the target is downloaded again; leftovers of an earlier process with the same id block nothing;
// an answer whose end cannot be told from a cut connection never replaces a file.
#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/MainThread.h"
#include "engine/services/Downloader.h"
#include "engine/services/Files.h"
#include "engine/services/Transfer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine::Downloader;
using engine::DownloadError;
using engine::DownloadTask;
using engine::Files;
using engine::MainThread;
using engine::NetworkSettings;
using support::LoopbackServer;

namespace {

void allowLoopback() {
    NetworkSettings settings;
    settings.allowPlainHttp = true;
    NetworkSettings::setCurrent(settings);
}

struct Outcome {
    bool done = false;
    bool succeeded = false;
    DownloadError error = DownloadError::None;
    std::string reason;
};

// One download, run to its report.
Outcome download(const std::string& url, const std::string& target) {
    Outcome outcome;
    Downloader downloader;
    downloader.setOnFileTaskSuccess([&outcome](const DownloadTask&) { outcome.done = outcome.succeeded = true; });
    downloader.setOnTaskError([&outcome](const DownloadTask&, DownloadError error, long, const std::string& reason) {
        outcome.done = true;
        outcome.error = error;
        outcome.reason = reason;
    });
    downloader.createDownloadFileTask(url, target);
    support::pumpUntil([&outcome] { return outcome.done; });
    return outcome;
}

// No server and no network use before a test's child is forked: the child must start alone.
class DownloadEnds : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::adoptCurrentThread();
        Files::setWritableFolder(folder.path());
        allowLoopback();
    }

    support::TempFolder folder;
};

}  // namespace

TEST_F(DownloadEnds, APartialFileOfAKilledDownloadGoesWhenTheTargetIsDownloadedAgain) {
    const std::string target = folder.file("unit_icon_ads1_ads.png");
    support::ChildProcess child([&target](support::ChildProcess& self) {
        const std::string url = self.hear();
        Downloader downloader;
        downloader.createDownloadFileTask(url, target);
        self.tell("started");
        self.hear();
    });
    LoopbackServer server;
    const std::string firstPart(1000, 'p');
    server.stallAfter("/picture.png", firstPart, 100000);
    child.say(server.url("/picture.png"));
    ASSERT_EQ(child.listen(), "started");
    ASSERT_TRUE(server.waitForRequests("/picture.png", 1, 30));
    // Killed with part of the body on disk.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(support::temporaryFiles(folder.path()).size() == 1 &&
             Files::fileSize(folder.file(support::temporaryFiles(folder.path())[0])) ==
                 static_cast<long long>(firstPart.size()))) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the partial file never filled";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const int status = child.kill();
    ASSERT_TRUE(WIFSIGNALED(status));
    server.releaseStalls();
    ASSERT_EQ(support::temporaryFiles(folder.path()).size(), 1u);

    const std::string picture(50000, 'g');
    server.answer("/picture.png", picture);
    Outcome outcome = download(server.url("/picture.png"), target);
    EXPECT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(Files::readText(target), picture);
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
}

// An earlier process with this process's id (ids are reused) left files under the names a
// download of this id would once have made.
TEST_F(DownloadEnds, LeftoversOfAnEarlierProcessNeverBlockADownload) {
    LoopbackServer server;
    server.answer("/list.json", "{\"ads\": []}");
    const std::string target = folder.file("ZELAds.json");
    for (int id = 0; id <= 32; ++id)
        ASSERT_TRUE(
            support::writeBytes(target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(id), "dead"));

    for (int round = 0; round < 3; ++round) {
        Outcome outcome = download(server.url("/list.json"), target);
        EXPECT_TRUE(outcome.succeeded) << round << ": " << outcome.reason;
    }
    EXPECT_EQ(Files::readText(target), "{\"ads\": []}");
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
}

TEST_F(DownloadEnds, AnAnswerThatOnlyAClosedConnectionEndsNeverReplacesAFile) {
    LoopbackServer server;
    std::string body(20000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = char('a' + i % 26);
    server.answerUnframed("/cut", body, body.size() / 2);
    server.answerUnframed("/whole", body);
    server.answer("/with-length", body);
    server.answerWithoutLength("/chunked", body);
    struct Case {
        const char* path;
        bool kept;
    } cases[] = {
        {"/cut", false},    // half the body, then the server closed the connection
        {"/whole", false},  // looks the same to the client as the cut one
        {"/with-length", true},
        {"/chunked", true},
    };
    for (const Case& c : cases) {
        const std::string target = folder.file(std::string(c.path + 1) + ".png");
        ASSERT_TRUE(Files::writeText("the good old file", target));
        Outcome outcome = download(server.url(c.path), target);
        ASSERT_TRUE(outcome.done) << c.path;
        EXPECT_EQ(outcome.succeeded, c.kept) << c.path << ": " << outcome.reason;
        const std::string held = Files::readText(target);
        EXPECT_TRUE(held == (c.kept ? body : "the good old file")) << c.path << ": holds " << held.size() << " bytes";
        if (!c.kept) {
            EXPECT_EQ(outcome.error, DownloadError::Network) << c.path;
            EXPECT_NE(outcome.reason.find("neither a length nor chunked framing"), std::string::npos) << outcome.reason;
        }
    }
    EXPECT_TRUE(support::waitForNetworkIdle());
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
}
