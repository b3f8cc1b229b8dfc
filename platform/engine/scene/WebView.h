// A node that loads web pages over the engine's network layer and tells its owner about each load:
// should-start (asked before every load, in a later frame; false stops it), did-finish on a whole 2xx
// answer and did-fail otherwise, all on the main thread. It draws nothing: a link that a person
// follows comes from the player or a test through followLink. Once the view leaves its parent or is
// cleaned up, no event reaches it; its handlers may remove it.
#pragma once

#include "engine/scene/Node.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class WebView : public Node {
public:
    using ShouldStartLoading = std::function<bool(WebView* view, const std::string& url)>;
    using LoadingEvent = std::function<void(WebView* view, const std::string& url)>;

    static WebView* create();
    bool init() override;
    ~WebView() override;

    // Asks should-start in the next frame, then loads. A newer load replaces one not yet finished,
    // which then reports nothing.
    void loadURL(const std::string& url);

    void setOnShouldStartLoading(ShouldStartLoading handler) { _onShouldStart = std::move(handler); }
    void setOnDidFinishLoading(LoadingEvent handler) { _onDidFinish = std::move(handler); }
    void setOnDidFailLoading(LoadingEvent handler) { _onDidFail = std::move(handler); }

    void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }
    bool getScalesPageToFit() const { return _scalesPageToFit; }

    // Driver calls, standing in for a person: a link followed on the page goes through should-start
    // like any load; failLoading makes the current page fail (reported in the next frame), and does
    // nothing once the view has been removed.
    void followLink(const std::string& url);
    void failLoading();

    // True from a load's start until its finish or failure.
    bool isLoading() const { return _loading; }

    void cleanup() override;
    std::string describe() const override { return "WebView"; }

protected:
    void setParent(Node* parent) override;

private:
    struct Life;
    void ask(unsigned load, const std::string& url);
    void start(unsigned load, const std::string& url);
    void report(unsigned load, const std::string& url, bool finished);
    // Drops every pending event and the running transfer.
    void silence();

    std::shared_ptr<Life> _life;
    std::shared_ptr<std::atomic<bool>> _cancelTransfer;
    unsigned _load = 0;  // which load events belong to; a new one makes older events stale
    std::string _url;    // of the current load
    bool _loading = false;
    bool _scalesPageToFit = false;
    ShouldStartLoading _onShouldStart;
    LoadingEvent _onDidFinish, _onDidFail;
};

}  // namespace engine
