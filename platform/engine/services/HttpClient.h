// Fire-and-forget HTTP requests for the system's reports to its servers: a GET goes out over the
// network thread with the same limits as every download, and its answer is read and dropped.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>

namespace engine {

class HttpRequest : public RefCounted {
public:
    enum class Type { GET };

    HttpRequest() = default;
    static HttpRequest* create() { return makeAutoreleased<HttpRequest>(); }
    bool init() { return true; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

private:
    std::string _url;
    Type _type = Type::GET;
};

class HttpClient {
public:
    static HttpClient* getInstance();

    // Any thread. The request is copied, so the caller may release it at once. An address the
    // network settings refuse is logged and never sent.
    void send(HttpRequest* request);

private:
    HttpClient() = default;
};

}  // namespace engine
