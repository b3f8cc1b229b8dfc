#include "CrossAdsFixture.h"
#include "support/Harness.h"

#include "engine/base/Log.h"
#include "engine/director/HeldClock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using crossads::CrossAdsTest;
using crossads::kListPath;

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kIntervalMs = 200;
// Generous room for a slow machine or a sanitizer build; the retry comes at the next run of the step.
constexpr auto kRetryWithin = std::chrono::milliseconds(kIntervalMs) + std::chrono::seconds(5);

// The threads on which download results were handed out.
struct ReportThreads {
    std::mutex mutex;
    std::set<std::thread::id> threads;
};

class CrossAdsRetry : public CrossAdsTest {
protected:
    void SetUp() override {
        CrossAdsTest::SetUp();
        ASSERT_TRUE(CrossAdsSettings::setRetryIntervalMs(kIntervalMs));
        engine::Recorder::setListener([this](const engine::Record& record) {
            if (record.kind != "download" || record.detail.rfind("start ", 0) == 0) return;
            std::lock_guard<std::mutex> lock(reports->mutex);
            reports->threads.insert(std::this_thread::get_id());
        });
    }
    void TearDown() override {
        engine::Recorder::setListener(nullptr);
        CrossAdsTest::TearDown();
    }

    std::shared_ptr<ReportThreads> reports = std::make_shared<ReportThreads>();
};

TEST_F(CrossAdsRetry, FailingListIsAskedAgainAfterEachFailureAndNeverAfterSuccess) {
    server.answer(kListPath, "busy", 503);
    ZelvoCrossAds::initWithPackageName(crossads::kPackage);

    for (std::size_t failures = 1; failures <= 3; ++failures) {
        ASSERT_TRUE(server.waitForRequests(kListPath, failures, 30));
        ASSERT_TRUE(support::waitForNetworkIdle());
        // The failure waits for the frame loop, and nothing is asked again before it is handled.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * kIntervalMs));
        EXPECT_EQ(server.requests(kListPath), failures);
        EXPECT_EQ(failuresOf(listURL()), failures - 1);
        if (failures == 3) server.answer(kListPath, R"({"ads": [{"id_unit": 1, "name_unit": "icon_ads1"}]})");

        ASSERT_TRUE(support::pumpUntil([&] { return failuresOf(listURL()) == failures; }));
        const auto handled = Clock::now();
        ASSERT_TRUE(server.waitForRequests(kListPath, failures + 1, 30));
        EXPECT_LT(Clock::now() - handled, kRetryWithin) << "retry " << failures;
    }

    ASSERT_TRUE(support::waitForNetworkIdle());
    // Parsed only when the frame loop takes the result.
    EXPECT_TRUE(ZelvoCrossAds::adsVector.empty());
    ASSERT_TRUE(support::pumpUntil([&] { return listReports() == 4; }));
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("icon_ads1"), 1);

    // Many more runs of the retry step ask nothing more.
    const auto until = Clock::now() + std::chrono::milliseconds(8 * kIntervalMs);
    while (Clock::now() < until) {
        engine::MainThread::runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(server.requests(kListPath), 4u);
    EXPECT_EQ(ZelvoCrossAds::adsVector.size(), 1u);

    std::lock_guard<std::mutex> lock(reports->mutex);
    EXPECT_EQ(reports->threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// The retry thread starts list downloads while the frame loop handles their failures and starts
// and ends picture transfers in the other slots: ThreadSanitizer watches the shared slots. The
// pictures are refused at once (their reports still come through the frame loop), so that the
// loopback server never answers two requests at the same moment; its library's own first-use
// caches are not visible to ThreadSanitizer.
TEST_F(CrossAdsRetry, RetryThreadAndFrameLoopShareTheSlotsSafely) {
    ASSERT_TRUE(CrossAdsSettings::setRetryIntervalMs(5));
    server.answer(kListPath, "down", 500);
    ZelvoCrossAds::initWithPackageName(crossads::kPackage);

    std::size_t maxInFlight = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    for (int round = 0; failuresOf(listURL()) < 40; ++round) {
        engine::MainThread::runPending();
        const std::size_t starts = crossads::recordsOf("download", "start " + listURL() + " -> internal/ZELAds.json");
        maxInFlight = std::max(maxInFlight, starts - failuresOf(listURL()));
        if (round % 4 == 0) ZelvoCrossAds::downloadImage("b" + std::to_string(round % 64), "ftp://127.0.0.1/b.png");
        ZelvoCrossAds::getIdleDownloader();
        ZelvoCrossAds::isLoaded("b0");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_LT(Clock::now(), deadline) << "the list stopped being retried";
    }
    // At most one list transfer is ever in flight.
    EXPECT_EQ(maxInFlight, 1u);
    EXPECT_TRUE(ZelvoCrossAds::adsVector.empty());
}

// The times of the list's download records whose detail starts so.
std::vector<double> listTimes(const std::string& detail) {
    std::vector<double> times;
    for (const engine::Record& record : engine::Recorder::ofKind("download"))
        if (record.detail.rfind(detail, 0) == 0) times.push_back(record.time);
    return times;
}

// On a held frame clock, as the desktop player runs the book: the interval holds to the frame.
class CrossAdsRetryOnFrames : public CrossAdsTest {};

TEST_F(CrossAdsRetryOnFrames, AFailingListIsAskedAtOnceThenEveryIntervalUntilItComes) {
    engine::HeldClock::hold();
    CrossAdsSettings::resetToDefaults();
    ASSERT_TRUE(CrossAdsSettings::setServerBase(server.url("")));
    const double interval = CrossAdsSettings::retryIntervalMs() / 1000.0;
    server.answer(kListPath, "busy", 503);
    support::Harness h;
    ZelvoCrossAds::initWithPackageName(crossads::kPackage);
    h.advanceTo(3 * interval + 1);

    const std::vector<double> asked = listTimes("start " + listURL());
    const std::vector<double> failed = listTimes("fail " + listURL());
    ASSERT_EQ(asked.size(), 4u);
    ASSERT_EQ(failed.size(), 4u);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        EXPECT_NEAR(asked[i], double(i) * interval, 1e-6) << i;
        EXPECT_NEAR(failed[i], asked[i] + h.step(), 1e-6) << i;
    }
    EXPECT_EQ(server.requests(kListPath), 4u);

    server.answer(kListPath, R"({"ads": [{"id_unit": 7, "name_unit": "icon_ads1"}]})");
    h.advanceTo(8 * interval);
    EXPECT_EQ(listTimes("start " + listURL()).size(), 5u);
    const std::vector<double> done = listTimes("done " + listURL());
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0], 4 * interval + h.step(), 1e-6);
    EXPECT_EQ(server.requests(kListPath), 5u);
    EXPECT_EQ(ZelvoCrossAds::getAdIdByName("icon_ads1"), 7);
}

TEST(CrossAdsScheduler, EmptyStepStartsNoThread) {
    engine::LogCapture log;
    ZelvoCrossAds::downloadFailScheduler(nullptr, 10);
    EXPECT_TRUE(log.contains("no retry step"));
}

TEST(CrossAdsScheduler, RunsTheStepAtOnceAndThenAgain) {
    auto runs = std::make_shared<std::atomic<int>>(0);
    ZelvoCrossAds::downloadFailScheduler([runs] { runs->fetch_add(1); }, 5);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (runs->load() < 3 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(runs->load(), 3);
}

}  // namespace
