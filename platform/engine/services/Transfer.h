// One HTTP(S) transfer run by the engine's network thread over libcurl. The downloader, the HTTP
// client and the web view each make their own kind (where the body goes, what the end means); this
// class keeps the limits of NetworkSettings, verifies TLS peers and host names, and never lets a
// redirect change to a scheme the settings forbid.
#pragma once

#include "engine/services/NetworkSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct TransferOutcome {
    enum class Kind {
        Complete,    // a whole 2xx answer arrived
        Cancelled,   // the owner went away; nobody is to be told
        NotStarted,  // begin refused it
        Network,     // connection, TLS, time limit, redirect limit, broken body
        HttpStatus,  // an answer outside 2xx
        TooLarge,    // the body passed the size limit
        Receiver,    // receive refused the body
    };
    Kind kind = Kind::Network;
    long status = 0;  // HTTP status of the last answer, 0 when none came
    int curlCode = 0;
    std::string reason;  // why it failed, in words; empty when complete

    bool complete() const { return kind == Kind::Complete; }
};

class Transfer {
public:
    Transfer(std::string url, NetworkSettings settings);
    virtual ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const std::string& url() const { return _url; }
    const NetworkSettings& settings() const { return _settings; }

    // Network thread, before the request goes out; false (with a reason) fails the transfer.
    virtual bool begin(std::string& reason);
    // Network thread: body bytes of a 2xx answer; false (with a reason) stops the transfer.
    virtual bool receive(const char* data, std::size_t size, std::string& reason);
    // Network thread: exactly once, whatever happened.
    virtual void end(const TransferOutcome& outcome) = 0;
    // Any thread. A cancelled transfer is dropped at the next chance and ends as cancelled.
    virtual bool isCancelled() const = 0;
    // True for a transfer that must know where the body ends (a download that replaces a file): an
    // HTTP/1 answer with neither a length nor chunked framing is refused, since its end cannot be
    // told from a cut connection.
    virtual bool needsKnownEnd() const { return false; }
    // Cancelled by its owner, or by cancelAll.
    bool isAbandoned() const;

    // Hands a transfer to the network thread. Any thread; never blocks on the network.
    static void start(std::shared_ptr<Transfer> transfer);
    // Makes the network thread look for cancelled transfers now. Any thread; never blocks.
    static void wake();
    // Transfers handed over whose end has not yet returned.
    static std::size_t inFlight();
    // Waits, in real time and at most this long, until no transfer is in flight. True when none is.
    static bool waitUntilIdle(double seconds);
    // Cancels every transfer in flight now (each ends as cancelled, and a download removes its
    // temporary file), then waits for them as waitUntilIdle does. Later transfers run as usual.
    static bool cancelAll(double seconds);

private:
    std::string _url;
    NetworkSettings _settings;
    std::uint64_t _epoch = 0;  // of cancelAll, when it was handed over
};

}  // namespace engine
