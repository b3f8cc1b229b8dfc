/*
 * Sends GET requests through the shared HttpClient to a loopback server and judges them from
 * outside: by the "http" entries in the Recorder, the requests the server counted and the log.
 * Nothing comes back to the caller, so a test waits for the network to go idle before it counts
 * requests. The settings are process-wide and are set afresh before each test.
 */
#include "engine/services/HttpClient.h"

#include "support/LoopbackServer.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::NetworkSettings;
using support::LoopbackServer;

namespace {

void get(const std::string& url) {
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(HttpRequest::Type::GET);
    HttpClient::getInstance()->send(request);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Recorder::clear();
        NetworkSettings settings;
        settings.allowPlainHttp = true;
        settings.stallSeconds = 3;
        settings.maxBodyBytes = 1024;
        NetworkSettings::setCurrent(settings);
    }
    void TearDown() override { engine::AutoreleasePool::drain(); }
    LoopbackServer server;
};

}  // namespace

TEST_F(HttpClientTest, SendsEachGetOnceAndDropsWhateverComesBack) {
    server.answer("/cross/v2/ads_view/7/com.example.book/android", "counted");
    server.answer("/gone", "gone", 404);
    server.stallAfter("/stall", "x", 100);
    // These 65536 bytes go far past the maxBodyBytes of 1024 set for the test.
    server.answer("/oversize", std::string(64 * 1024, 'o'));
    const std::vector<std::string> paths = {"/cross/v2/ads_view/7/com.example.book/android", "/gone", "/stall",
                                            "/oversize"};
    for (const auto& path : paths) get(server.url(path));

    std::vector<std::string> expected;
    for (const auto& path : paths) expected.push_back("GET " + server.url(path));
    std::vector<std::string> recorded;
    // Read before waiting for the network, so a request must be recorded, in sending order, by the
    // time send returns.
    for (const auto& record : engine::Recorder::ofKind("http")) recorded.push_back(record.detail);
    EXPECT_EQ(recorded, expected);

    // Every answer, even a stalled one, ends within the settings' limits, and nothing is handed
    // to the main thread: there is no one to tell.
    ASSERT_TRUE(support::waitForNetworkIdle());
    for (const auto& path : paths) EXPECT_EQ(server.requests(path), 1u) << path;
    EXPECT_EQ(engine::MainThread::pending(), 0u);
}

TEST_F(HttpClientTest, ARefusedAddressIsLoggedAndNotSent) {
    server.answer("/view", "counted");
    NetworkSettings settings = NetworkSettings::current();
    settings.allowPlainHttp = false;
    NetworkSettings::setCurrent(settings);
    engine::LogCapture log;

    get(server.url("/view"));
    get("");
    HttpClient::getInstance()->send(nullptr);

    ASSERT_TRUE(support::waitForNetworkIdle());
    EXPECT_EQ(server.requests("/view"), 0u);
    // Three calls but two lines: the plain http address and the empty one are logged as not sent,
    // the null request is not.
    EXPECT_EQ(log.count("not sent"), 2u);
}
