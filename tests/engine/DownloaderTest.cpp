/*
 * Runs downloads against a loopback server and checks what is reported, when and on which thread,
 * and what is left on disk. The fixture first sets the main thread, the writable folder and the
 * network settings, which are shared by the whole process. A test then prepares the server's
 * answers, attaches its handlers, starts tasks and runs frames until the reports are in. Transfers
 * proceed without frames, but results are handed over only in MainThread::runPending, so the state
 * between the two can be examined.
 */
#include "engine/services/Downloader.h"

#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"

#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// The length is given because the text holds a zero byte; without it the string would end after
// "old". The zero and the 0xff byte also reveal a file that was cut or converted as text.
const std::string kOldBytes("old\0file\xff\n", 10);

std::string readAll(const std::string& path) {
    std::vector<unsigned char> bytes;
    // The marker keeps a file that cannot be read apart from an empty one in a failed comparison.
    if (!Files::readFile(path, bytes)) return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

struct Failure {
    DownloadError error;
    long internalCode;
    std::string reason;
};

// What a downloader reported, per task identifier, and on which thread.
struct Reports {
    std::map<std::string, int> successes;
    // A list for each task, so that a second report shows up in the count instead of replacing the
    // first.
    std::map<std::string, std::vector<Failure>> failures;
    // One entry for each report, success or failure alike, which is why its size serves as the
    // total.
    std::vector<std::thread::id> threads;

    // The handlers hold a pointer to this object, so it must stay in place for as long as frames
    // may deliver results. One object can serve several downloaders. Nothing here is locked, which
    // relies on results arriving on the main thread.
    void attach(Downloader& downloader) {
        downloader.setOnFileTaskSuccess([this](const DownloadTask& task) {
            ++successes[task.identifier];
            threads.push_back(std::this_thread::get_id());
        });
        downloader.setOnTaskError(
            [this](const DownloadTask& task, DownloadError error, long code, const std::string& reason) {
                failures[task.identifier].push_back({error, code, reason});
                threads.push_back(std::this_thread::get_id());
            });
    }
    std::size_t total() const { return threads.size(); }
};

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the test's own thread the main one, so its calls to runPending deliver the
        // results.
        MainThread::adoptCurrentThread();
        Files::setWritableFolder(folder.path());
        // Records outlive a test, and some tests compare their exact number.
        engine::Recorder::clear();
        NetworkSettings settings;
        settings.allowPlainHttp = true;
        // Lets the certificate of the local https server be verified; a case that clears this
        // field sees the same server rejected.
        settings.caFile = support::TestCertificates::get().caFile();
        // Patient, so that a slow machine is not taken for a stalled server; the stall cases set their own.
        settings.stallSeconds = 30;
        // Small enough that a body of 256 KiB goes over it without a slow test.
        settings.maxBodyBytes = 64 * 1024;
        // Has to happen before the test body builds a Downloader, since one built without settings
        // of its own relies on these.
        NetworkSettings::setCurrent(settings);
    }

    // Runs frames until every transfer has ended and its result has been handed over.
    void settle() {
        // Idle comes first: a result exists only once its transfer has ended, so frames run
        // earlier could miss it.
        ASSERT_TRUE(support::waitForNetworkIdle());
        MainThread::runPending();
        // A second frame picks up anything that was queued during the first.
        MainThread::runPending();
    }

    support::TempFolder folder;
    LoopbackServer server;
};

}  // namespace

TEST_F(DownloaderTest, SuccessWritesTheFileAndMakesItsFolder) {
    // Eleven bytes of JSON, a zero byte and "tail" make 16. The file must hold all of them, so the
    // body cannot be treated as a C string.
    const std::string body("{\"ads\": []}\0tail", 16);
    server.answer("/cross/list", body);
    Downloader downloader;
    Reports reports;
    reports.attach(downloader);
    // Nothing has made the folder "internal" yet; the download has to do it.
    const std::string target = folder.file("internal/ZELAds.json");

    auto task = downloader.createDownloadFileTask(server.url("/cross/list"), target, "ZELAds.json");
    EXPECT_EQ(task->identifier, "ZELAds.json");
    EXPECT_EQ(task->storagePath, target);
    ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == 1; }));
    // The wait above stops at the first report. Settling gives a second one the chance to appear
    // before the counts are checked.
    settle();

    EXPECT_EQ(reports.successes["ZELAds.json"], 1);
    EXPECT_TRUE(reports.failures.empty());
    EXPECT_EQ(readAll(target), body);
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
    auto records = engine::Recorder::ofKind("download");
    ASSERT_EQ(records.size(), 2u);
    // The address is recorded in full, but the target relative to the writable folder.
    EXPECT_EQ(records[0].detail, "start " + server.url("/cross/list") + " -> internal/ZELAds.json");
    EXPECT_EQ(records[1].detail, "done " + server.url("/cross/list"));
}

TEST_F(DownloaderTest, EachFailureReportsOnceAndLeavesTheOldFileAsItWas) {
    const std::string big(256 * 1024, 'x');
    server.answer("/missing", "gone", 404);
    server.answer("/broken-server", "oops", 500);
    // Only 1000 of 5000 bytes arrive before the connection breaks, so the client can tell that the
    // body is incomplete.
    server.breakAfter("/reset", std::string(1000, 'r'), 5000);
    server.stallAfter("/stall", std::string(100, 's'), 5000);
    server.answer("/oversize", big);
    // With no length announced, the limit can only be noticed while the body is coming in, unlike
    // the case before.
    server.answerWithoutLength("/oversize-unannounced", big);
    // The address leads back to itself, so only the limit on redirects ends it.
    server.redirect("/loop", "/loop");
    struct Case {
        std::string path;
        DownloadError error;
        long internalCode;  // 0: not checked
        std::string reason;
        bool impatient = false;  // a stall time of one second
    } cases[] = {
        {"/missing", DownloadError::HttpStatus, 404, "http status 404"},
        {"/broken-server", DownloadError::HttpStatus, 500, "http status 500"},
        {"/reset", DownloadError::Network, 0, "connection closed before the end of the body"},
        {"/stall", DownloadError::Network, 0, "stalled", true},
        {"/oversize", DownloadError::TooLarge, 0, "body too large"},
        {"/oversize-unannounced", DownloadError::TooLarge, 0, "body too large"},
        {"/loop", DownloadError::Network, 0, "too many redirects"},
    };

    // The short stall time goes to a downloader of its own, so a slow machine cannot turn the
    // other cases into stalls.
    NetworkSettings quick = NetworkSettings::current();
    quick.stallSeconds = 1;
    Downloader downloader, impatient(quick);
    Reports reports;
    reports.attach(downloader);
    reports.attach(impatient);
    // All the tasks are started before a frame runs and so may overlap. The path doubles as the
    // identifier and tells their reports apart.
    for (const Case& c : cases) {
        const std::string target = folder.file("internal" + c.path + ".bin");
        ASSERT_TRUE(Files::makeFolder(folder.file("internal")));
        // An old file stands at each target, so that a failed download can be seen to leave it
        // untouched.
        ASSERT_TRUE(Files::writeText(kOldBytes, target));
        (c.impatient ? impatient : downloader).createDownloadFileTask(server.url(c.path), target, c.path);
    }
    ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == std::size(cases); }));
    // Released only after the stall has been reported; earlier, the answer could go on and spoil
    // that case.
    server.releaseStalls();
    settle();

    EXPECT_EQ(reports.total(), std::size(cases));
    EXPECT_TRUE(reports.successes.empty());
    for (const Case& c : cases) {
        const auto& failures = reports.failures[c.path];
        ASSERT_EQ(failures.size(), 1u) << c.path;
        EXPECT_EQ(failures[0].error, c.error) << c.path;
        if (c.internalCode) {
            EXPECT_EQ(failures[0].internalCode, c.internalCode) << c.path;
        }
        EXPECT_EQ(failures[0].reason, c.reason) << c.path;
        EXPECT_EQ(readAll(folder.file("internal" + c.path + ".bin")), kOldBytes) << c.path;
    }
    // Each task leaves two records, its start and its end: 14 for the seven cases.
    EXPECT_EQ(engine::Recorder::ofKind("download").size(), 2 * std::size(cases));
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
}

TEST_F(DownloaderTest, ARefusedAddressIsReportedInTheNextFrame) {
    server.answer("/page", "body");
    struct Case {
        // The last two cases pair an allowed address with a target that names no file: an empty
        // path and one ending in a slash.
        std::string url, storage;
        bool allowPlainHttp;
    } cases[] = {
        {server.url("/page"), folder.file("a.bin"), false},  // plain http where it is not allowed
        {"ftp://127.0.0.1/page", folder.file("b.bin"), true},
        {"file:///etc/hostname", folder.file("c.bin"), true},
        {"", folder.file("d.bin"), true},
        {"https://", folder.file("e.bin"), true},
        {server.url("/page"), "", true},
        {server.url("/page"), folder.file("internal/"), true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " -> " + c.storage);
        // Only the switch for plain http varies; the other fields stay as the fixture set them.
        NetworkSettings settings = NetworkSettings::current();
        settings.allowPlainHttp = c.allowPlainHttp;
        Downloader downloader(settings);
        Reports reports;
        reports.attach(downloader);
        // A running number, because several cases share one address and another has an empty one.
        const std::string id = std::to_string(index++);

        downloader.createDownloadFileTask(c.url, c.storage, id);
        // The handler is not called from inside createDownloadFileTask, even though the refusal
        // needs no network. The report comes with the next runPending.
        EXPECT_EQ(reports.total(), 0u);
        MainThread::runPending();
        ASSERT_EQ(reports.failures[id].size(), 1u);
        EXPECT_EQ(reports.failures[id][0].error, DownloadError::Refused);
        settle();
        EXPECT_EQ(reports.total(), 1u);
    }
    // A refusal comes before any contact: the two bad targets and the plain http case never
    // reached the server.
    EXPECT_EQ(server.requests("/page"), 0u);
    EXPECT_FALSE(Files::exists(folder.file("a.bin")));
}

TEST_F(DownloaderTest, ResultsArriveInALaterFrameOnTheMainThread) {
    server.answer("/picture.png", "png bytes");
    Downloader downloader;
    Reports reports;
    reports.attach(downloader);

    // Started from another thread, as the retry thread of the cross-promotion does.
    std::thread starter(
        [&] { downloader.createDownloadFileTask(server.url("/picture.png"), folder.file("internal/p.png"), "p"); });
    starter.join();
    // Waiting for idle runs no frames. The file is therefore already complete below while its
    // report is still queued.
    ASSERT_TRUE(support::waitForNetworkIdle());
    EXPECT_EQ(reports.total(), 0u) << "a result arrived outside a frame";
    EXPECT_EQ(readAll(folder.file("internal/p.png")), "png bytes");

    MainThread::runPending();
    ASSERT_EQ(reports.total(), 1u);
    // Delivery goes by the thread that runs the frames, not by the one that started the task,
    // which has ended by now.
    EXPECT_EQ(reports.threads[0], std::this_thread::get_id());
}

TEST_F(DownloaderTest, ThirtyTasksOnOneDownloaderEachReportOnce) {
    constexpr int kTasks = 30;
    Downloader downloader;
    Reports reports;
    reports.attach(downloader);
    for (int i = 0; i < kTasks; ++i) {
        const std::string name = "unit_" + std::to_string(i) + "_ads.png";
        // The answer is set before its task starts, since the request may go out at once.
        server.answer("/" + name, "picture " + std::to_string(i));
        downloader.createDownloadFileTask(server.url("/" + name), folder.file("internal/" + name), name);
    }
    ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == kTasks; }));
    settle();

    EXPECT_EQ(reports.total(), std::size_t(kTasks));
    // Prints the reason of each failure, which the counts below would not show.
    for (const auto& [name, failures] : reports.failures) ADD_FAILURE() << name << ": " << failures[0].reason;
    for (int i = 0; i < kTasks; ++i) {
        const std::string name = "unit_" + std::to_string(i) + "_ads.png";
        // A task that never reported reads as 0 here, because looking up a missing key creates a
        // zero entry.
        EXPECT_EQ(reports.successes[name], 1) << name;
        EXPECT_EQ(readAll(folder.file("internal/" + name)), "picture " + std::to_string(i)) << name;
    }
}

TEST_F(DownloaderTest, DestroyingItDuringAStalledTransferReturnsAtOnceAndSilencesIt) {
    server.stallAfter("/stall", "first bytes", 5000);
    server.answer("/quick", "quick");
    auto downloader = std::make_unique<Downloader>();
    Reports reports;
    reports.attach(*downloader);
    ASSERT_TRUE(Files::writeText(kOldBytes, folder.file("stalled.bin")));

    downloader->createDownloadFileTask(server.url("/stall"), folder.file("stalled.bin"), "stall");
    // Once the server holds the stalled answer, the transfer is known to be under way when the
    // downloader is destroyed.
    ASSERT_TRUE(support::pumpUntil([&] { return server.stallsHeld() == 1; }));
    // Started right before the destruction, so this task may be at any stage when it comes; it has
    // to stay silent whichever it is.
    downloader->createDownloadFileTask(server.url("/quick"), folder.file("quick.bin"), "quick");
    downloader.reset();

    // The server still holds the answer, so the destructor did not wait for the transfer to end;
    // the network thread drops it while the server still holds it.
    EXPECT_EQ(server.stallsHeld(), 1u);
    ASSERT_TRUE(support::waitForNetworkIdle());
    EXPECT_EQ(server.stallsHeld(), 1u);
    server.releaseStalls();
    // Several frames, so that a result left in the queue would have its chance to be reported.
    for (int frame = 0; frame < 5; ++frame) MainThread::runPending();

    EXPECT_EQ(reports.total(), 0u);
    EXPECT_EQ(readAll(folder.file("stalled.bin")), kOldBytes);
    EXPECT_EQ(support::temporaryFiles(folder.path()), std::vector<std::string>());
    auto records = engine::Recorder::ofKind("download");
    // Searching backwards from position 0 can match only at the very beginning, so this demands
    // that each record is a start: neither task may record an end.
    for (const auto& record : records) EXPECT_EQ(record.detail.rfind("start ", 0), 0u) << record.detail;
}

TEST_F(DownloaderTest, AHandlerMayDestroyItsOwnDownloader) {
    server.answer("/first", "first");
    // Kept waiting on purpose, so the second task is still unfinished when the first one succeeds.
    server.stallAfter("/second", "x", 100);
    auto downloader = std::make_unique<Downloader>();
    int successes = 0, errors = 0;
    downloader->setOnFileTaskSuccess([&](const DownloadTask&) {
        ++successes;
        // Destroys the object whose handler is running. It is the last statement because the
        // handler and its captures may go with the downloader.
        downloader.reset();
    });
    downloader->setOnTaskError([&](const DownloadTask&, DownloadError, long, const std::string&) { ++errors; });
    downloader->createDownloadFileTask(server.url("/first"), folder.file("first.bin"), "first");
    downloader->createDownloadFileTask(server.url("/second"), folder.file("second.bin"), "second");

    ASSERT_TRUE(support::pumpUntil([&] { return successes == 1; }));
    EXPECT_EQ(downloader, nullptr);
    // Lets the second answer continue with no downloader left. It must end neither as a success
    // nor as an error.
    server.releaseStalls();
    settle();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(DownloaderTest, AResultQueuedBeforeTheDownloaderIsDestroyedNeverRuns) {
    // Two refusals are queued for the same frame; the first handler destroys the downloader.
    auto downloader = std::make_unique<Downloader>();
    int errors = 0;
    downloader->setOnTaskError([&](const DownloadTask&, DownloadError, long, const std::string&) {
        ++errors;
        downloader.reset();
    });
    // An ftp address is refused without a server, so both results are sure to be waiting when the
    // first frame runs.
    downloader->createDownloadFileTask("ftp://127.0.0.1/one", folder.file("one.bin"), "one");
    downloader->createDownloadFileTask("ftp://127.0.0.1/two", folder.file("two.bin"), "two");
    MainThread::runPending();
    // Shows that the second refusal was dropped and not merely put off to a later frame.
    MainThread::runPending();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(downloader, nullptr);
}

TEST_F(DownloaderTest, AFileThatCannotBeWrittenIsAnError) {
    server.answer("/file", "content");
    // A regular file stands where the folder should be.
    ASSERT_TRUE(Files::writeText("not a folder", folder.file("blocker")));
    Downloader downloader;
    Reports reports;
    reports.attach(downloader);
    downloader.createDownloadFileTask(server.url("/file"), folder.file("blocker/inner/file.bin"), "file");
    ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == 1; }));
    settle();
    ASSERT_EQ(reports.failures["file"].size(), 1u);
    // The server answers properly, so the failure has to be reported as one of the file, not of
    // the network.
    EXPECT_EQ(reports.failures["file"][0].error, DownloadError::File);
    // The obstacle is left alone: making the folders must not replace a regular file.
    EXPECT_EQ(readAll(folder.file("blocker")), "not a folder");
}

TEST_F(DownloaderTest, TlsPeersAndHostNamesAreVerified) {
    LoopbackServer secure(LoopbackServer::Kind::Https);
    LoopbackServer wrongHost(LoopbackServer::Kind::HttpsWrongHost);
    secure.answer("/list", "trusted");
    // This text would end up in the target if the host name went unchecked.
    wrongHost.answer("/list", "impostor");
    struct Case {
        std::string name, url;
        // The first and third cases use the same server and address and differ only in this flag,
        // so the authority alone decides between them.
        bool trustTestAuthority;
        bool succeeds;
    } cases[] = {
        {"right host", secure.url("/list"), true, true},
        {"wrong host", wrongHost.url("/list"), true, false},
        {"unknown authority", secure.url("/list"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSettings settings = NetworkSettings::current();
        settings.allowPlainHttp = false;
        if (!c.trustTestAuthority) settings.caFile.clear();
        Downloader downloader(settings);
        Reports reports;
        reports.attach(downloader);
        const std::string target = folder.file(c.name + ".json");
        ASSERT_TRUE(Files::writeText(kOldBytes, target));

        downloader.createDownloadFileTask(c.url, target, c.name);
        ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == 1; }));
        if (c.succeeds) {
            EXPECT_EQ(reports.successes[c.name], 1);
            EXPECT_EQ(readAll(target), "trusted");
        } else {
            ASSERT_EQ(reports.failures[c.name].size(), 1u);
            // A failed certificate check has no error kind of its own; it is reported as a network
            // error, and the old file stays.
            EXPECT_EQ(reports.failures[c.name][0].error, DownloadError::Network);
            EXPECT_EQ(readAll(target), kOldBytes);
        }
    }
}

TEST_F(DownloaderTest, RedirectsAreFollowedWithinTheSettings) {
    LoopbackServer secure(LoopbackServer::Kind::Https);
    // Three redirects lead from /a to /final, with differing status codes. A limit of 3 is just
    // enough; with 2 the client gets as far as /c and must not follow its redirect.
    secure.redirect("/a", "/b");
    secure.redirect("/b", "/c", 301);
    secure.redirect("/c", "/final", 307);
    secure.answer("/final", "arrived");
    // To plain http, which these settings do not allow.
    secure.redirect("/downgrade", server.url("/plain"));
    server.answer("/plain", "plain");
    struct Case {
        std::string path;
        long maxRedirects;
        bool succeeds;
    } cases[] = {
        {"/a", 5, true},
        {"/a", 3, true},
        {"/a", 2, false},
        {"/downgrade", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " within " + std::to_string(c.maxRedirects));
        NetworkSettings settings = NetworkSettings::current();
        settings.allowPlainHttp = false;
        settings.maxRedirects = c.maxRedirects;
        Downloader downloader(settings);
        Reports reports;
        reports.attach(downloader);
        const std::string target = folder.file("redirected.bin");
        // The cases share one target, so the old bytes are put back each time; otherwise "arrived"
        // from an earlier case could pass for a new result.
        ASSERT_TRUE(Files::writeText(kOldBytes, target));

        downloader.createDownloadFileTask(secure.url(c.path), target, "r");
        ASSERT_TRUE(support::pumpUntil([&] { return reports.total() == 1; }));
        EXPECT_EQ(reports.successes["r"], c.succeeds ? 1 : 0);
        EXPECT_EQ(readAll(target), c.succeeds ? "arrived" : kOldBytes);
    }
    // The address a redirect leads to is checked before it is contacted, so the plain server saw
    // no request at all.
    EXPECT_EQ(server.requests("/plain"), 0u);
}
