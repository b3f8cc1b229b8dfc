#include "engine/scene/WebView.h"

#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::MainThread;
using engine::NetworkSettings;
using engine::Node;
using engine::RefPtr;
using engine::WebView;
using support::LoopbackServer;

namespace {

// Every event a view reported, in order: "should-start URL", "finish URL", "fail URL".
struct Events {
    std::vector<std::string> seen;
    // Read when should-start is asked, not when the load is requested, so it can be changed
    // between two loads.
    bool allow = true;

    // The handlers keep a pointer to this object, so it must stay in place for as long as the view
    // can report.
    void attach(WebView* view) {
        view->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            seen.push_back("should-start " + url);
            return allow;
        });
        view->setOnDidFinishLoading([this](WebView*, const std::string& url) { seen.push_back("finish " + url); });
        view->setOnDidFailLoading([this](WebView*, const std::string& url) { seen.push_back("fail " + url); });
    }
    bool has(const std::string& event) const {
        for (const auto& e : seen)
            if (e == event) return true;
        return false;
    }
};

std::vector<std::string> webRecords() {
    std::vector<std::string> details;
    for (const auto& record : engine::Recorder::ofKind("web")) details.push_back(record.detail);
    return details;
}

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::adoptCurrentThread();
        engine::Recorder::clear();
        // Set afresh for each test, which undoes a case that forbade plain http. The CA file lets
        // the test servers' certificates be checked against a known issuer.
        NetworkSettings settings;
        settings.allowPlainHttp = true;
        settings.caFile = support::TestCertificates::get().caFile();
        NetworkSettings::setCurrent(settings);
        parent = Node::create();
        view = WebView::create();
        parent->addChild(view);
    }
    void TearDown() override { engine::AutoreleasePool::drain(); }

    // Runs frames until the network is idle and what it handed over has been delivered.
    void settle() {
        // A failed ASSERT leaves settle() alone; the test that called it goes on. The three rounds
        // give work queued by a delivered callback its turn too.
        ASSERT_TRUE(support::waitForNetworkIdle());
        for (int frame = 0; frame < 3; ++frame) MainThread::runPending();
    }

    LoopbackServer server;
    RefPtr<Node> parent;
    WebView* view = nullptr;  // held by its parent
};

}  // namespace

TEST_F(WebViewTest, TheFirstLoadIsAskedInALaterFrameThenFinishes) {
    server.answer("/brand/tazu", "<html></html>");
    const std::string url = server.url("/brand/tazu");
    Events events;
    // The handlers are set after the load is asked for, as the more-apps scene does.
    view->loadURL(url);
    events.attach(view);
    EXPECT_TRUE(events.seen.empty());

    // One round asks should-start and no more; the finish needs the server's answer.
    MainThread::runPending();
    ASSERT_EQ(events.seen, std::vector<std::string>{"should-start " + url});
    ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 2; }));
    settle();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"should-start " + url, "finish " + url}));
    EXPECT_EQ(webRecords(), (std::vector<std::string>{"load " + url, "finish " + url}));
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebViewTest, AFalseAnswerStopsTheLoad) {
    server.answer("/page", "page");
    Events events;
    events.allow = false;
    events.attach(view);
    view->loadURL(server.url("/page"));
    MainThread::runPending();
    // Running on to an idle network shows that the refusal is final: no request, no record and no
    // fail event either.
    settle();
    EXPECT_EQ(events.seen, std::vector<std::string>{"should-start " + server.url("/page")});
    EXPECT_EQ(server.requests("/page"), 0u);
    EXPECT_TRUE(webRecords().empty());
}

TEST_F(WebViewTest, FinishOrFailFollowsTheServersAnswer) {
    LoopbackServer wrongHost(LoopbackServer::Kind::HttpsWrongHost);
    wrongHost.answer("/page", "impostor");
    server.answer("/ok", "fine");
    server.answer("/missing", "gone", 404);
    server.answer("/error", "oops", 500);
    server.breakAfter("/reset", "half", 100);
    struct Case {
        std::string url;
        bool allowPlainHttp;
        bool finishes;
    } cases[] = {
        // clang-format off
        {server.url("/ok"),      true,  true},
        {server.url("/missing"), true,  false},
        {server.url("/error"),   true,  false},
        {server.url("/reset"),   true,  false},
        {wrongHost.url("/page"), true,  false},
        {server.url("/ok"),      false, false},  // plain http where it is not allowed
        {"zelvo:exit",           true,  false},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        NetworkSettings settings = NetworkSettings::current();
        settings.allowPlainHttp = c.allowPlainHttp;
        NetworkSettings::setCurrent(settings);
        Events events;
        events.attach(view);
        view->loadURL(c.url);
        ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 2; }));
        settle();
        EXPECT_EQ(events.seen,
                  (std::vector<std::string>{"should-start " + c.url, (c.finishes ? "finish " : "fail ") + c.url}));
    }
}

TEST_F(WebViewTest, RemovalInsideShouldStartIsSafeAndEndsTheLoad) {
    server.answer("/page", "page");
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        WebView* removed = WebView::create();
        parent->addChild(removed);
        Events events;
        events.attach(removed);
        // Replaces the handler that attach() set; the finish and fail handlers stay to catch a
        // stray event. Whatever the answer, the removal wins and no request goes out.
        removed->setOnShouldStartLoading([&events, answer](WebView* v, const std::string& url) {
            events.seen.push_back("should-start " + url);
            // The parent held the last reference.
            v->removeFromParent();
            return answer;
        });
        removed->loadURL(server.url("/page"));
        // Lets go of the pool's reference, so that the removal drops the last one inside the
        // view's own handler. The removed pointer must not be used after the next round.
        engine::AutoreleasePool::drain();
        MainThread::runPending();
        settle();
        EXPECT_EQ(events.seen, std::vector<std::string>{"should-start " + server.url("/page")});
    }
    EXPECT_EQ(server.requests("/page"), 0u);
}

TEST_F(WebViewTest, RemovalInsideItsOwnEventIsSafe) {
    server.answer("/ok", "fine");
    server.answer("/missing", "gone", 404);
    for (const char* path : {"/ok", "/missing"}) {
        SCOPED_TRACE(path);
        WebView* removed = WebView::create();
        parent->addChild(removed);
        engine::AutoreleasePool::drain();
        int events = 0;
        // The page at /ok gets here through finish, /missing through fail. The count goes up
        // first, since the removal can destroy the view and the handler with it.
        auto removeSelf = [&events](WebView* v, const std::string&) {
            ++events;
            v->removeFromParent();
        };
        removed->setOnDidFinishLoading(removeSelf);
        removed->setOnDidFailLoading(removeSelf);
        removed->loadURL(server.url(path));
        ASSERT_TRUE(support::pumpUntil([&] { return events == 1; }));
        settle();
        EXPECT_EQ(events, 1);
    }
}

TEST_F(WebViewTest, NoEventReachesAViewRemovedDuringItsLoad) {
    server.stallAfter("/slow", "first", 1000);
    Events events;
    events.attach(view);
    view->loadURL(server.url("/slow"));
    // A held stall proves that the request has reached the server, so the removal falls in the
    // middle of the load.
    ASSERT_TRUE(support::pumpUntil([&] { return server.stallsHeld() == 1; }));
    EXPECT_TRUE(view->isLoading());

    // Keeps the view alive, so the silence below comes from its removal and not from its
    // destruction.
    RefPtr<WebView> kept(view);
    view->removeFromParent();
    // The transfer is dropped while the server still holds its answer.
    ASSERT_TRUE(support::waitForNetworkIdle());
    EXPECT_EQ(server.stallsHeld(), 1u);
    server.releaseStalls();
    settle();
    EXPECT_EQ(events.seen, std::vector<std::string>{"should-start " + server.url("/slow")});
}

TEST_F(WebViewTest, AFollowedLinkGoesThroughShouldStart) {
    server.answer("/catalogue", "catalogue");
    server.answer("/app", "app page");
    Events events;
    events.attach(view);
    view->loadURL(server.url("/catalogue"));
    ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 2; }));

    events.allow = false;
    view->followLink(server.url("/app"));
    EXPECT_EQ(events.seen.size(), 2u);
    // The refused link is asked about in this round, so allow must stay false until then. That
    // question is the third event; the second click adds two more.
    MainThread::runPending();
    settle();
    events.allow = true;
    view->followLink(server.url("/app"));
    ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 5; }));
    settle();

    const std::string catalogue = server.url("/catalogue"), app = server.url("/app");
    EXPECT_EQ(events.seen, (std::vector<std::string>{"should-start " + catalogue, "finish " + catalogue,
                                                     "should-start " + app, "should-start " + app, "finish " + app}));
    EXPECT_EQ(server.requests("/app"), 1u);
}

TEST_F(WebViewTest, ANewerLoadReplacesOneInFlight) {
    server.stallAfter("/slow", "first", 1000);
    server.answer("/fast", "fast");
    Events events;
    events.attach(view);
    view->loadURL(server.url("/slow"));
    ASSERT_TRUE(support::pumpUntil([&] { return server.stallsHeld() == 1; }));
    // The slow load gets neither finish nor fail. Its stall is released only after the fast page
    // has finished, so a late answer would show up as a fourth event.
    view->loadURL(server.url("/fast"));
    ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 3; }));
    server.releaseStalls();
    settle();
    EXPECT_EQ(events.seen,
              (std::vector<std::string>{"should-start " + server.url("/slow"), "should-start " + server.url("/fast"),
                                        "finish " + server.url("/fast")}));
}

TEST_F(WebViewTest, TheDriverCanMakeTheCurrentPageFail) {
    server.answer("/page", "page");
    Events events;
    events.attach(view);
    view->failLoading();  // nothing loaded yet: nothing to fail
    view->loadURL(server.url("/page"));
    ASSERT_TRUE(support::pumpUntil([&] { return events.seen.size() == 2; }));
    // A page that has already finished can still be made to fail, which adds a third event for the
    // same URL in a later round.
    view->failLoading();
    EXPECT_EQ(events.seen.size(), 2u);
    MainThread::runPending();
    settle();
    EXPECT_EQ(events.seen, (std::vector<std::string>{"should-start " + server.url("/page"),
                                                     "finish " + server.url("/page"), "fail " + server.url("/page")}));

    RefPtr<WebView> kept(view);
    view->removeFromParent();
    view->failLoading();
    settle();
    EXPECT_EQ(events.seen.size(), 3u) << events.seen.back();
}
