/*
 * Runs a scripted httplib server on its own threads and offers two polling helpers for the tests
 * that talk to it. The test thread stores a Route per path, and the handler copies that route
 * under the lock and answers from the copy. One mutex guards routes, request counts, stall state
 * and the stopping flag, and one condition variable announces their changes to waiting tests, held
 * stalls and the watchdog. The listener thread serves until the watchdog stops the server, either
 * when its life runs out or when the destructor asks for it.
 */
#include "support/LoopbackServer.h"

#include "support/TestCertificates.h"

#include "engine/base/MainThread.h"
#include "engine/services/Transfer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

// The server library is built without ThreadSanitizer, so the synchronisation inside it (its
// function-local statics among others) is invisible and shows up as races between its own threads.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }

namespace support {

namespace {
using Clock = std::chrono::steady_clock;

// Turns fractional seconds into whole clock ticks, cutting off the rest, so that 0.25 becomes 250
// milliseconds. The wait functions and deadlines here need the clock's own duration type.
Clock::duration seconds(double value) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(value));
}
}  // namespace

// Threads start only after the steps that can throw. An exception with a joinable std::thread
// member already running would end the process.
LoopbackServer::LoopbackServer(Kind kind, double lifeSeconds) : _kind(kind) {
    if (kind == Kind::Http) {
        _server = std::make_unique<httplib::Server>();
    } else {
        const TestCertificates& certificates = TestCertificates::get();
        const ServerIdentity& identity = kind == Kind::Https ? certificates.loopback() : certificates.wrongHost();
        _server = std::make_unique<httplib::SSLServer>(identity.certificate, identity.key);
    }
    if (!_server->is_valid()) throw std::runtime_error("loopback server: cannot set up TLS");

    // Many parallel transfers each get a thread, and every connection is closed after one answer,
    // so no thread sits waiting on an idle connection.
    _server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // A copy, so that the lock is free while the answer is built and sent, and a test may
        // replace the script meanwhile.
        Route route;
        bool scripted = false;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Counted before the lookup, so requests answered 404 count as well. The count also
            // rises before the answer goes out: a test that sees it cannot conclude that the
            // client has its response.
            ++_requests[request.path];
            auto it = _routes.find(request.path);
            if (it != _routes.end()) {
                route = it->second;
                scripted = true;
            }
            _changed.notify_all();
        }
        if (!scripted) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            return;
        }
        response.status = route.status;
        switch (route.type) {
            case Route::Type::Body: response.set_content(route.body, "application/octet-stream"); break;
            case Route::Type::Redirect: response.set_header("Location", route.body); break;
            case Route::Type::Chunked:
                // The provider is called again with the offset reached so far. A body of 10000
                // bytes goes out as 4096, 4096 and 1808 bytes, and the call at offset 10000 ends
                // the stream with done(). The body is captured by value because the provider runs
                // after this handler has returned and its route is gone.
                response.set_chunked_content_provider("application/octet-stream",
                                                      [body = route.body](std::size_t offset, httplib::DataSink& sink) {
                                                          const std::size_t piece = 4096;
                                                          if (offset < body.size()) {
                                                              std::size_t n = std::min(piece, body.size() - offset);
                                                              return sink.write(body.data() + offset, n);
                                                          }
                                                          sink.done();
                                                          return true;
                                                      });
                break;
            case Route::Type::Unframed:
                response.set_content_provider(
                    "application/octet-stream",
                    [body = route.body, sent = route.declaredLength](std::size_t offset, httplib::DataSink& sink) {
                        // For a body of 10 bytes and a cut at 4, end is 4: four bytes are written,
                        // then the next call returns false and the connection closes early. With
                        // the default cut, the largest size_t, end is the body's size and the
                        // answer finishes through done().
                        const std::size_t end = std::min(body.size(), sent);
                        if (offset < end)
                            return sink.write(body.data() + offset, std::min<std::size_t>(4096, end - offset));
                        if (end < body.size()) return false;
                        sink.done();
                        return true;
                    });
                break;
            case Route::Type::Break:
            case Route::Type::Stall: {
                const bool stall = route.type == Route::Type::Stall;
                response.set_content_provider(
                    route.declaredLength, "application/octet-stream",
                    [this, stall, part = route.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        // The first call sends the whole part, and the next one arrives with its
                        // size as offset and falls through. An empty part skips straight to the
                        // stall or the break. The part has to be shorter than the declared length,
                        // or the library has no reason to call again.
                        if (offset == 0 && !part.empty()) return sink.write(part.data(), part.size());
                        if (stall) holdStall();
                        // Giving up here closes the connection before the announced length.
                        return false;
                    });
                break;
            }
        }
    });

    _port = _server->bind_to_any_port("127.0.0.1");
    // Thrown before any thread exists, so there is nothing to join.
    if (_port <= 0) throw std::runtime_error("loopback server: cannot bind 127.0.0.1");
    // listen_after_bind blocks until the server is stopped, hence a thread of its own. The port is
    // already bound, so url() is right from here on.
    _listener = std::thread([this] { _server->listen_after_bind(); });
    // stop() only works on a server that listens, so the destructor must not come before that.
    const auto ready = Clock::now() + std::chrono::seconds(10);
    while (!_server->is_running() && Clock::now() < ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    _watchdog = std::thread([this, lifeSeconds] {
        std::unique_lock<std::mutex> lock(_mutex);
        // The predicate also covers a destructor that sets _stopping before this wait begins, when
        // its notification would find nobody waiting.
        _changed.wait_for(lock, seconds(lifeSeconds), [this] { return _stopping; });
        // After a timeout this flag is what frees the held stalls. It is set before stop() because
        // the listener waits for its worker threads, and one still in holdStall would keep it from
        // ending.
        _stopping = true;
        _changed.notify_all();
        // Handlers and stalls need the mutex to finish, so it is not kept while the server stops.
        lock.unlock();
        _server->stop();
    });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        _changed.notify_all();
    }
    // The watchdog is the one that stops the server: stopping twice is not allowed.
    _watchdog.join();
    // Joined last: the listener returns only after the watchdog has called stop().
    _listener.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(_kind == Kind::Http ? "http" : "https") + "://127.0.0.1:" + std::to_string(_port) + path;
}

// Scripting a path again replaces its answer for later requests, while one already being served
// keeps its copy. The match is on the exact path.
void LoopbackServer::script(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = std::move(route);
}

void LoopbackServer::answer(const std::string& path, const std::string& body, int status) {
    Route route;
    route.type = Route::Type::Body;
    route.status = status;
    route.body = body;
    script(path, std::move(route));
}

void LoopbackServer::answerWithoutLength(const std::string& path, const std::string& body) {
    Route route;
    route.type = Route::Type::Chunked;
    route.body = body;
    script(path, std::move(route));
}

void LoopbackServer::redirect(const std::string& path, const std::string& location, int status) {
    Route route;
    route.type = Route::Type::Redirect;
    route.status = status;
    route.body = location;
    script(path, std::move(route));
}

void LoopbackServer::breakAfter(const std::string& path, const std::string& firstPart, std::size_t declaredLength) {
    Route route;
    route.type = Route::Type::Break;
    route.body = firstPart;
    route.declaredLength = declaredLength;
    script(path, std::move(route));
}

void LoopbackServer::answerUnframed(const std::string& path, const std::string& body, std::size_t sent) {
    Route route;
    route.type = Route::Type::Unframed;
    route.body = body;
    // For this route type the field holds the cut, not an announced length; no length is sent to
    // the client.
    route.declaredLength = sent;
    script(path, std::move(route));
}

void LoopbackServer::stallAfter(const std::string& path, const std::string& firstPart, std::size_t declaredLength) {
    Route route;
    route.type = Route::Type::Stall;
    route.body = firstPart;
    route.declaredLength = declaredLength;
    script(path, std::move(route));
}

// Blocks a worker thread until the stalls are released or the server stops. _stallRelease works as
// a generation number: a stall that begins at 0 leaves when releaseStalls() makes it 1, while one
// that begins after that remembers 1 and waits for 2. The number is read and the stall counted
// under one lock, so a stall that stallsHeld() reports is sure to be freed by the next release.
bool LoopbackServer::holdStall() {
    std::unique_lock<std::mutex> lock(_mutex);
    const unsigned release = _stallRelease;
    ++_stallsHeld;
    _changed.notify_all();
    // Bounded by the server's life: the watchdog sets _stopping.
    _changed.wait(lock, [&] { return _stopping || _stallRelease != release; });
    --_stallsHeld;
    _changed.notify_all();
    return true;
}

std::size_t LoopbackServer::requests(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _requests.find(path);
    // find() instead of operator[], which would add an entry for a path nobody asked for.
    return it == _requests.end() ? 0 : it->second;
}

// The count is the total since the server was built, not since this call, so it returns at once
// when enough requests came earlier. False means the time ran out.
bool LoopbackServer::waitForRequests(const std::string& path, std::size_t count, double secondsToWait) const {
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, seconds(secondsToWait), [&] {
        auto it = _requests.find(path);
        return it != _requests.end() && it->second >= count;
    });
}

std::size_t LoopbackServer::stallsHeld() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _stallsHeld;
}

void LoopbackServer::releaseStalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_stallRelease;
    _changed.notify_all();
}

// The queue runs before the condition is tested, and the condition before the deadline, so even a
// wait of 0 seconds gives one full round. The condition may therefore rely on callbacks that were
// queued before the call.
bool pumpUntil(const std::function<bool()>& condition, double secondsToWait) {
    const auto deadline = Clock::now() + seconds(secondsToWait);
    for (;;) {
        engine::MainThread::runPending();
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool waitForNetworkIdle(double secondsToWait) {
    const auto deadline = Clock::now() + seconds(secondsToWait);
    // Idle is tested before the deadline, so a network already at rest gives true even with no
    // time to wait. Use pumpUntil afterwards to have the queued results delivered.
    while (engine::Transfer::inFlight() != 0) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace support
