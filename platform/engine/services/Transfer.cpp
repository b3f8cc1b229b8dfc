/*
 * Runs HTTP transfers on one detached thread that drives a curl multi handle. Transfer::start
 * stamps the transfer with the cancel epoch, counts it as in flight and queues it; the network
 * thread adopts it, calls begin, and then feeds it body bytes through curl's callbacks. However it
 * finishes, it goes through endTransfer, which calls end and then lowers the count that
 * waitUntilIdle watches. Cancelling is cooperative: other threads change a flag or the epoch and
 * wake the thread, which does the removal itself.
 */
#include "engine/services/Transfer.h"

#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// What the network thread keeps for a transfer whose begin succeeded. Curl holds raw pointers to
// this object and to errorText, so it stays at one heap address: _active moves the unique_ptr, not
// the entry. It has to outlive its easy handle, hence release before it is destroyed.
struct Entry {
    std::shared_ptr<Transfer> transfer;
    CURL* easy = nullptr;
    // Body bytes delivered to onBody so far, including the chunk being looked at.
    std::uint64_t received = 0;
    // When a byte last arrived; unset until the connection is made (the connect time limit covers
    // that part), so a transfer that waits for a free connection is not taken for stalled.
    std::chrono::steady_clock::time_point lastActivity{};
    // Set at the first body chunk, so the status and framing tests in onBody run once. Curl does
    // not deliver the bodies of redirects it follows, so that chunk belongs to the last answer.
    bool statusChecked = false;
    // How the last answer's body ends: by the protocol's own framing (HTTP/2 and later), by a
    // length, or by chunks. An HTTP/1 body with none of them ends where the connection closes.
    bool framedByProtocol = false;
    bool lengthGiven = false;
    bool chunked = false;
    std::string failure;  // set when the body was refused on our side
    // Means something only while failure is not empty; finish looks at failure first.
    TransferOutcome::Kind failureKind = TransferOutcome::Kind::Network;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::string statusReason(long status) { return "http status " + std::to_string(status); }

// Short wording for the codes a log reader is likely to meet; other codes fall back to libcurl's
// own text. onBody also takes its size-limit wording from here, so a body refused by its declared
// length and one refused while arriving read the same.
std::string curlReason(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL: return "scheme not allowed";
        case CURLE_URL_MALFORMAT: return "malformed address";
        case CURLE_COULDNT_RESOLVE_HOST: return "could not resolve host";
        case CURLE_COULDNT_CONNECT: return "could not connect";
        case CURLE_OPERATION_TIMEDOUT: return "timed out";
        case CURLE_PARTIAL_FILE: return "connection closed before the end of the body";
        case CURLE_RECV_ERROR: return "connection broken while receiving";
        case CURLE_SEND_ERROR: return "connection broken while sending";
        case CURLE_GOT_NOTHING: return "empty reply from server";
        case CURLE_TOO_MANY_REDIRECTS: return "too many redirects";
        case CURLE_FILESIZE_EXCEEDED: return "body too large";
        case CURLE_PEER_FAILED_VERIFICATION: return "server certificate rejected";
        case CURLE_SSL_CACERT_BADFILE: return "trusted certificates could not be read";
        case CURLE_SSL_CONNECT_ERROR: return "tls handshake failed";
        case CURLE_BAD_CONTENT_ENCODING: return "bad content encoding";
        default: return curl_easy_strerror(code);
    }
}

bool isSuccess(long status) { return status >= 200 && status < 300; }

const char* const kUnframed =
    "the answer has neither a length nor chunked framing, so its end cannot be told from a cut connection";

// For example, an HTTP/1.1 answer with just a content-type is unframed, while any HTTP/2 answer is
// not, with or without a content-length.
bool unframed(const Entry& entry) { return !entry.framedByProtocol && !entry.lengthGiven && !entry.chunked; }

// The header's name is this one, in any case.
bool isHeader(const char* line, std::size_t size, const char* name) {
    // A header line from curl has no terminating zero, so the size is tested before line[length]
    // is read. "Content-Length: 12" matches "content-length": the name takes 14 characters and the
    // colon stands at index 14.
    const std::size_t length = std::strlen(name);
    return size > length && line[length] == ':' && ::strncasecmp(line, name, length) == 0;
}

// Transfers in flight, and cancelAll's epoch: a transfer handed over before the last cancelAll is dropped.
struct Flight {
    std::mutex mutex;
    std::condition_variable idle;
    // Covers queued transfers as well as running ones: raised in start, lowered after end has
    // returned.
    std::size_t count = 0;
};
Flight& flight() {
    // Never destroyed: the network thread ends transfers while the process exits.
    static Flight* instance = new Flight;
    return *instance;
}
std::atomic<std::uint64_t> cancelEpoch{0};

// The one network thread: a curl multi handle that runs every transfer of the process. It is never
// stopped, so no owner ever waits for it; owners only flag their transfers cancelled.
class NetworkThread {
public:
    static NetworkThread& instance() {
        // Never destroyed: the thread runs until the process ends.
        static NetworkThread* thread = new NetworkThread;
        return *thread;
    }

    // The queue is unlocked before the wake, so the network thread does not wake just to block on
    // the mutex. Without the wake a new transfer could sit until the poll's one-second limit.
    void add(std::shared_ptr<Transfer> transfer) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _incoming.push_back(std::move(transfer));
        }
        wake();
    }

    // Callable from other threads while the network thread uses the handle. A wake that comes
    // before the poll is not lost: the next poll then returns at once.
    void wake() { curl_multi_wakeup(_multi); }

private:
    NetworkThread() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // As browsers do: a few connections per server, the other transfers wait their turn.
        curl_multi_setopt(_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        // Started last, because run uses _multi straight away. The queue, its mutex and the active
        // list are already constructed when the constructor body begins.
        std::thread([this] { run(); }).detach();
    }

    // The order within a pass matters: cancelled transfers leave before curl does more work for
    // them, and finished ones are collected before the stall check, so a transfer that has just
    // completed is not reported as stalled.
    void run() {
        for (;;) {
            adoptIncoming();
            dropCancelled();
            int running = 0;
            curl_multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                // finish removes the handle, which invalidates the message, so its fields are
                // passed by value and it is not touched afterwards.
                finish(message->easy_handle, message->data.result);
            }
            dropStalled();
            // Wakes for the network, for wake(), and at least once a second for the stall check.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // The queue is swapped out so that begin and end run without _mutex held. Either may therefore
    // call Transfer::start, which takes the same mutex.
    void adoptIncoming() {
        std::vector<std::shared_ptr<Transfer>> batch;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            batch.swap(_incoming);
        }
        for (auto& transfer : batch) {
            // A transfer cancelled while queued gets end without ever getting begin, so end cannot
            // count on what begin prepares.
            if (transfer->isAbandoned()) {
                endTransfer(*transfer, cancelledOutcome());
                continue;
            }
            std::string reason;
            if (!transfer->begin(reason)) {
                TransferOutcome outcome;
                outcome.kind = TransferOutcome::Kind::NotStarted;
                outcome.reason = reason.empty() ? "could not start" : reason;
                endTransfer(*transfer, outcome);
                continue;
            }
            auto entry = std::make_unique<Entry>();
            // From here on the batch element is null; the transfer is reached through the entry.
            entry->transfer = std::move(transfer);
            entry->easy = curl_easy_init();
            if (!entry->easy) {
                TransferOutcome outcome;
                outcome.kind = TransferOutcome::Kind::NotStarted;
                outcome.reason = "out of memory";
                endTransfer(*entry->transfer, outcome);
                continue;
            }
            configure(*entry);
            curl_multi_add_handle(_multi, entry->easy);
            _active.push_back(std::move(entry));
        }
    }

    // Catches cancelled transfers for which curl may have no callback to make, such as those
    // waiting for a free connection. After an erase the index stays put, since the next entry has
    // moved into that place.
    void dropCancelled() {
        for (std::size_t i = 0; i < _active.size();) {
            if (!_active[i]->transfer->isAbandoned()) {
                ++i;
                continue;
            }
            std::unique_ptr<Entry> entry = std::move(_active[i]);
            _active.erase(_active.begin() + long(i));
            // The handle goes first, so no callback can reach the transfer once end has been
            // called.
            release(*entry);
            endTransfer(*entry->transfer, cancelledOutcome());
        }
    }

    // Stalled: not one byte for the whole stall time once the connection is made.
    void dropStalled() {
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < _active.size();) {
            Entry& entry = *_active[i];
            // The zero time means nothing has arrived yet. A positive pretransfer time shows that
            // the connection is made, and the stall clock then starts at this pass. With
            // stallSeconds at 30, a connection noticed at second 5 that stays silent is dropped by
            // the first pass at or after second 35.
            if (entry.lastActivity == std::chrono::steady_clock::time_point{}) {
                curl_off_t connected = 0;
                curl_easy_getinfo(entry.easy, CURLINFO_PRETRANSFER_TIME_T, &connected);
                if (connected > 0) entry.lastActivity = now;
                ++i;
                continue;
            }
            if (now - entry.lastActivity < std::chrono::seconds(entry.transfer->settings().stallSeconds)) {
                ++i;
                continue;
            }
            std::unique_ptr<Entry> stalled = std::move(_active[i]);
            _active.erase(_active.begin() + long(i));
            release(*stalled);
            TransferOutcome outcome;
            outcome.kind = TransferOutcome::Kind::Network;
            outcome.reason = "stalled";
            endTransfer(*stalled->transfer, outcome);
        }
    }

    // Turns curl's result into an outcome. The order of the tests decides which cause is reported:
    // cancellation first, then a refusal by onBody, which curl would report merely as a write
    // error, then curl's own error, then the HTTP status, then the missing end of the body.
    void finish(CURL* easy, CURLcode code) {
        for (std::size_t i = 0; i < _active.size(); ++i) {
            if (_active[i]->easy != easy) continue;
            std::unique_ptr<Entry> entry = std::move(_active[i]);
            _active.erase(_active.begin() + long(i));
            TransferOutcome outcome;
            outcome.curlCode = int(code);
            // Has to be read before release, which frees the handle.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.status);
            if (entry->transfer->isAbandoned()) {
                // Replaces the whole outcome, so a cancelled transfer reports status 0 and
                // curlCode 0 even when an answer had come.
                outcome = cancelledOutcome();
            } else if (!entry->failure.empty()) {
                outcome.kind = entry->failureKind;
                outcome.reason = entry->failure;
            } else if (code == CURLE_ABORTED_BY_CALLBACK) {
                // onProgress asked for the stop, so this counts as cancelled whatever isAbandoned
                // answers by now.
                outcome = cancelledOutcome();
            } else if (code != CURLE_OK) {
                outcome.kind =
                    code == CURLE_FILESIZE_EXCEEDED ? TransferOutcome::Kind::TooLarge : TransferOutcome::Kind::Network;
                outcome.reason = curlReason(code);
                // Which name or which signer was refused matters to whoever reads the log.
                if (code == CURLE_PEER_FAILED_VERIFICATION && entry->errorText[0])
                    outcome.reason += std::string(": ") + entry->errorText;
            } else if (!isSuccess(outcome.status)) {
                // Reached when a failed answer had no body, such as a 404 with content-length 0:
                // onBody never ran, so it could not refuse it.
                outcome.kind = TransferOutcome::Kind::HttpStatus;
                outcome.reason = statusReason(outcome.status);
            } else if (entry->transfer->needsKnownEnd() && unframed(*entry) && outcome.status != 204) {
                // An empty body of this kind is as doubtful as a longer one.
                outcome.kind = TransferOutcome::Kind::Network;
                // A 204 is let through without framing because that status never carries a body.
                outcome.reason = kUnframed;
            } else {
                outcome.kind = TransferOutcome::Kind::Complete;
            }
            release(*entry);
            endTransfer(*entry->transfer, outcome);
            return;
        }
    }

    // The handle has to leave the multi handle before it is cleaned up.
    void release(Entry& entry) {
        curl_multi_remove_handle(_multi, entry.easy);
        curl_easy_cleanup(entry.easy);
        entry.easy = nullptr;
    }

    // Call it once for each started transfer: the count is unsigned and would wrap. The count
    // drops only after end returns, so an idle result means the end handlers have finished too. A
    // transfer started from inside end is counted before this one is taken off, so waiters do not
    // see a false idle moment between the two.
    void endTransfer(Transfer& transfer, const TransferOutcome& outcome) {
        transfer.end(outcome);
        Flight& f = flight();
        bool idle = false;
        {
            std::lock_guard<std::mutex> lock(f.mutex);
            idle = --f.count == 0;
        }
        if (idle) f.idle.notify_all();
    }

    static TransferOutcome cancelledOutcome() {
        TransferOutcome outcome;
        outcome.kind = TransferOutcome::Kind::Cancelled;
        outcome.reason = "cancelled";
        return outcome;
    }

    // Curl copies the string options, but keeps the pointers to the entry and its error buffer
    // until cleanup.
    static void configure(Entry& entry) {
        CURL* easy = entry.easy;
        const NetworkSettings& settings = entry.transfer->settings();
        // A redirect may not leave the schemes the settings allow.
        const char* schemes = settings.allowPlainHttp ? "http,https" : "https";
        curl_easy_setopt(easy, CURLOPT_URL, entry.transfer->url().c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, schemes);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, schemes);
        // Keeps libcurl from using signals for its time limits, which would disturb a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, settings.totalTimeoutSeconds);
        // Refuses a body whose declared length is over the limit; onBody counts the bytes for the
        // rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate match the host name.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) {
            // Only the given certificates are trusted, not the system's as well.
            curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "storybook-engine");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, entry.errorText);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &NetworkThread::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &entry);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetworkThread::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &entry);
        // Curl leaves the progress callback off by default; zero turns it on, and cancelling in
        // mid-transfer depends on it.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &NetworkThread::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &entry);
    }

    // Runs for each header line of each answer, redirects included. "HTTP/1.1 200 OK" clears
    // framedByProtocol and "HTTP/2 200" sets it. Curl takes any return value other than the byte
    // count as an error.
    static size_t onHeader(char* line, size_t size, size_t count, void* user) {
        Entry& entry = *static_cast<Entry*>(user);
        const size_t bytes = size * count;
        entry.lastActivity = std::chrono::steady_clock::now();
        if (bytes >= 5 && std::strncmp(line, "HTTP/", 5) == 0) {
            // A new answer (after a redirect, say): its own headers tell how its body ends.
            entry.framedByProtocol = !(bytes >= 7 && std::strncmp(line, "HTTP/1.", 7) == 0);
            entry.lengthGiven = false;
            entry.chunked = false;
        } else if (isHeader(line, bytes, "content-length")) {
            entry.lengthGiven = true;
        } else if (isHeader(line, bytes, "transfer-encoding")) {
            // The header may list several codings, as in "gzip, chunked", so the line is searched,
            // not compared.
            std::string value(line, bytes);
            for (char& c : value) c = char(std::tolower(static_cast<unsigned char>(c)));
            if (value.find("chunked") != std::string::npos) entry.chunked = true;
        }
        return bytes;
    }

    // Each refusal stores its kind and reason before returning the error, since curl's code alone
    // would not tell finish why.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        Entry& entry = *static_cast<Entry*>(user);
        const size_t bytes = size * count;
        entry.lastActivity = std::chrono::steady_clock::now();
        if (!entry.statusChecked) {
            long status = 0;
            curl_easy_getinfo(entry.easy, CURLINFO_RESPONSE_CODE, &status);
            entry.statusChecked = true;
            // The body of a failed answer is of no use to anyone.
            if (!isSuccess(status)) {
                entry.failureKind = TransferOutcome::Kind::HttpStatus;
                entry.failure = statusReason(status);
                return CURL_WRITEFUNC_ERROR;
            }
            // Tested before the first byte is handed on, so receive never sees any of a body whose
            // end cannot be known.
            if (entry.transfer->needsKnownEnd() && unframed(entry)) {
                entry.failureKind = TransferOutcome::Kind::Network;
                entry.failure = kUnframed;
                return CURL_WRITEFUNC_ERROR;
            }
        }
        // Servers that send no length are held to the limit as the bytes arrive.
        entry.received += bytes;
        // The limit itself is allowed. With a limit of 1000, chunks of 600 and 400 pass and one
        // more byte is refused; the chunk that crosses the limit does not reach receive.
        if (entry.received > entry.transfer->settings().maxBodyBytes) {
            entry.failureKind = TransferOutcome::Kind::TooLarge;
            entry.failure = curlReason(CURLE_FILESIZE_EXCEEDED);
            return CURL_WRITEFUNC_ERROR;
        }
        std::string reason;
        if (!entry.transfer->receive(data, bytes, reason)) {
            entry.failureKind = TransferOutcome::Kind::Receiver;
            // The fallback text is needed: finish takes an empty failure to mean that nothing was
            // refused here.
            entry.failure = reason.empty() ? "the body could not be kept" : reason;
            return CURL_WRITEFUNC_ERROR;
        }
        return bytes;
    }

    // A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Entry*>(user)->transfer->isAbandoned() ? 1 : 0;
    }

    CURLM* _multi = nullptr;
    // Guards _incoming alone.
    std::mutex _mutex;
    std::vector<std::shared_ptr<Transfer>> _incoming;
    std::vector<std::unique_ptr<Entry>> _active;  // network thread only
};

}  // namespace

// Keeps what checked() returns, not the settings as passed; the network thread takes its limits
// from this copy.
Transfer::Transfer(std::string url, NetworkSettings settings) : _url(std::move(url)), _settings(settings.checked()) {}

Transfer::~Transfer() = default;

bool Transfer::begin(std::string&) { return true; }

// By default the body is dropped and accepted, for kinds that care only about the outcome.
bool Transfer::receive(const char*, std::size_t, std::string&) { return true; }

// If start stamped epoch 3 and cancelAll then raises it to 4, 3 < 4 marks the transfer abandoned.
// One started afterwards is stamped 4 and runs.
bool Transfer::isAbandoned() const { return isCancelled() || _epoch < cancelEpoch.load(); }

void Transfer::start(std::shared_ptr<Transfer> transfer) {
    if (!transfer) return;
    // Written before the queue's mutex is taken in add, which makes it visible to the network
    // thread.
    transfer->_epoch = cancelEpoch.load();
    {
        Flight& f = flight();
        std::lock_guard<std::mutex> lock(f.mutex);
        // Counted before it is queued; otherwise the network thread could end it first and take
        // the count below zero.
        ++f.count;
    }
    NetworkThread::instance().add(std::move(transfer));
}

void Transfer::wake() { NetworkThread::instance().wake(); }

std::size_t Transfer::inFlight() {
    Flight& f = flight();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.count;
}

// Zero, a negative number or NaN checks once without waiting. Called from within end it cannot
// succeed, because the transfer being ended is still counted.
bool Transfer::waitUntilIdle(double seconds) {
    Flight& f = flight();
    std::unique_lock<std::mutex> lock(f.mutex);
    const auto limit = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds > 0 ? seconds : 0));
    return f.idle.wait_for(lock, limit, [&f] { return f.count == 0; });
}

bool Transfer::cancelAll(double seconds) {
    // Raised before the wake, so the pass that follows finds the older transfers abandoned.
    cancelEpoch.fetch_add(1);
    // Returns here without creating the network thread when nothing was ever started.
    if (inFlight() == 0) return true;
    wake();
    // False means time ran out; the transfers stay cancelled and still end later.
    return waitUntilIdle(seconds);
}

}  // namespace engine
