#include "engine/services/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Transfer.h"

namespace engine {

namespace {

// Nobody listens for the answer; the body is only counted against the size limit.
class DroppedAnswer : public Transfer {
public:
    using Transfer::Transfer;
    void end(const TransferOutcome&) override {}
    bool isCancelled() const override { return false; }
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    // Never destroyed: requests may be sent while the process exits.
    static HttpClient* instance = new HttpClient;
    return instance;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    const std::string url = request->getUrl();
    Recorder::add("http", "GET " + url);
    NetworkSettings settings = NetworkSettings::current();
    if (!settings.allowsUrl(url)) {
        log("HttpClient: GET %s not sent: %s", url.c_str(), url.empty() ? "no address" : "scheme not allowed");
        return;
    }
    Transfer::start(std::make_shared<DroppedAnswer>(url, settings));
}

}  // namespace engine
