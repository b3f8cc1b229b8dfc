// A real HTTP or HTTPS server on 127.0.0.1 for the network tests, on a free port, with answers the
// test scripts per path: a body with a status, a body without a length, a redirect, a connection
// broken in the middle of the body, and a body that stalls. It counts the requests per path and
// stops itself when its life is over, so a test that forgets it cannot hang.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace support {

class LoopbackServer {
public:
    enum class Kind {
        Http,
        Https,           // a certificate for 127.0.0.1 from TestCertificates' authority
        HttpsWrongHost,  // a certificate from the same authority for another host name
    };

    explicit LoopbackServer(Kind kind = Kind::Http, double lifeSeconds = 60);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return _port; }
    // "http://127.0.0.1:PORT" + path, or https.
    std::string url(const std::string& path) const;

    // Paths without a script are answered 404.
    void answer(const std::string& path, const std::string& body, int status = 200);
    // Sent in pieces with chunked encoding, so the client learns the size only as it arrives.
    void answerWithoutLength(const std::string& path, const std::string& body);
    void redirect(const std::string& path, const std::string& location, int status = 302);
    // Announces declaredLength bytes, sends the first part, then closes the connection.
    void breakAfter(const std::string& path, const std::string& firstPart, std::size_t declaredLength);
    // Sends the body with neither a length nor chunks, so that only the closed connection ends it;
    // cut at `sent` bytes (the connection closed early) when that is less than the body.
    void answerUnframed(const std::string& path, const std::string& body, std::size_t sent = std::size_t(-1));
    // Announces declaredLength bytes, sends the first part, then sends nothing until the stall is
    // released or the server stops; then it closes the connection.
    void stallAfter(const std::string& path, const std::string& firstPart, std::size_t declaredLength);

    std::size_t requests(const std::string& path) const;
    // Waits up to `seconds` for at least `count` requests of the path.
    bool waitForRequests(const std::string& path, std::size_t count, double seconds) const;
    // Stalled answers still being held.
    std::size_t stallsHeld() const;
    void releaseStalls();

private:
    struct Route {
        enum class Type { Body, Chunked, Redirect, Break, Stall, Unframed } type = Type::Body;
        int status = 200;
        std::string body;  // or the location of a redirect
        std::size_t declaredLength = 0;
    };

    void script(const std::string& path, Route route);
    bool holdStall();

    Kind _kind;
    std::unique_ptr<httplib::Server> _server;
    int _port = 0;
    std::thread _listener, _watchdog;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::map<std::string, Route> _routes;
    std::map<std::string, std::size_t> _requests;
    std::size_t _stallsHeld = 0;
    unsigned _stallRelease = 0;
    bool _stopping = false;
};

// Runs the main-thread queue, as frames do, until the condition holds or `seconds` have passed.
bool pumpUntil(const std::function<bool()>& condition, double seconds = 30);

// Waits until the network thread has ended every transfer handed to it (their results are then
// queued for the main thread), without running the queue.
bool waitForNetworkIdle(double seconds = 30);

}  // namespace support
