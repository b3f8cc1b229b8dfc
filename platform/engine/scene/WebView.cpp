#include "engine/scene/WebView.h"

#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Transfer.h"

namespace engine {

// Outlives the view in queued events and transfers; the pointer is cleared when the view is
// destroyed. Touched on the main thread only.
struct WebView::Life {
    WebView* view = nullptr;
};

namespace {

// The page is fetched to learn whether it loads; its bytes are only counted against the size limit.
class PageTransfer : public Transfer {
public:
    PageTransfer(std::string url, NetworkSettings settings, std::shared_ptr<std::atomic<bool>> cancelled,
                 std::function<void(bool finished)> done)
        : Transfer(std::move(url), std::move(settings)), _cancelled(std::move(cancelled)), _done(std::move(done)) {}

    bool isCancelled() const override { return _cancelled->load(); }
    void end(const TransferOutcome& outcome) override {
        if (outcome.kind == TransferOutcome::Kind::Cancelled) return;
        _done(outcome.complete());
    }

private:
    std::shared_ptr<std::atomic<bool>> _cancelled;
    std::function<void(bool)> _done;
};

}  // namespace

WebView* WebView::create() { return makeAutoreleased<WebView>(); }

bool WebView::init() {
    if (!Node::init()) return false;
    _life = std::make_shared<Life>();
    _life->view = this;
    return true;
}

WebView::~WebView() {
    silence();
    if (_life) _life->view = nullptr;
}

void WebView::loadURL(const std::string& url) {
    silence();
    const unsigned load = _load;
    // Asked in a later frame, so that handlers set right after this call are asked too.
    MainThread::post([life = _life, load, url] {
        if (life->view) life->view->ask(load, url);
    });
}

void WebView::followLink(const std::string& url) { loadURL(url); }

void WebView::failLoading() {
    if (_url.empty()) return;
    silence();
    const unsigned load = _load;
    MainThread::post([life = _life, load, url = _url] {
        if (life->view) life->view->report(load, url, false);
    });
}

void WebView::ask(unsigned load, const std::string& url) {
    if (load != _load) return;
    // The handler may remove the view (and release it) or copy over its own handlers.
    RefPtr<WebView> keep(this);
    ShouldStartLoading handler = _onShouldStart;
    const bool allowed = handler ? handler(this, url) : true;
    if (!allowed || load != _load) return;
    start(load, url);
}

void WebView::start(unsigned load, const std::string& url) {
    _url = url;
    _loading = true;
    Recorder::add("web", "load " + url);
    NetworkSettings settings = NetworkSettings::current();
    if (!settings.allowsUrl(url)) {
        MainThread::post([life = _life, load, url] {
            if (life->view) life->view->report(load, url, false);
        });
        return;
    }
    _cancelTransfer = std::make_shared<std::atomic<bool>>(false);
    // Runs on the network thread: only the shared life and copies cross over. The ticket keeps the
    // report in its place among the frame's results.
    auto done = [life = _life, load, url, ticket = MainThread::ticket()](bool finished) {
        MainThread::post(
            [life, load, url, finished] {
                if (life->view) life->view->report(load, url, finished);
            },
            ticket);
    };
    Transfer::start(std::make_shared<PageTransfer>(url, settings, _cancelTransfer, std::move(done)));
}

void WebView::report(unsigned load, const std::string& url, bool finished) {
    if (load != _load) return;
    _loading = false;
    _cancelTransfer.reset();
    // Nothing more belongs to this load, whatever the handler does.
    ++_load;
    Recorder::add("web", (finished ? "finish " : "fail ") + url);
    RefPtr<WebView> keep(this);
    LoadingEvent handler = finished ? _onDidFinish : _onDidFail;
    if (handler) handler(this, url);
}

void WebView::silence() {
    ++_load;
    _loading = false;
    if (_cancelTransfer) {
        _cancelTransfer->store(true);
        _cancelTransfer.reset();
        Transfer::wake();
    }
}

void WebView::cleanup() {
    Node::cleanup();
    silence();
    // No page is shown any more, so the driver has nothing to fail.
    _url.clear();
}

void WebView::setParent(Node* parent) {
    const bool leaving = getParent() && !parent;
    Node::setParent(parent);
    if (leaving) {
        silence();
        _url.clear();
    }
}

}  // namespace engine
