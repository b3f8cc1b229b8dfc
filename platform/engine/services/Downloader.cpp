#include "engine/services/Downloader.h"

#include "engine/base/MainThread.h"
#include "engine/base/OneLine.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"
#include "engine/services/TempFile.h"
#include "engine/services/Transfer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace engine {

// Shared by the downloader, its transfers and its queued results, so that each of them outlives
// the downloader safely; the flag is what tells them it is gone.
struct DownloaderState {
    std::mutex mutex;
    std::atomic<bool> cancelled{false};
    Downloader::SuccessHandler onSuccess;
    Downloader::ErrorHandler onError;
};

namespace {

std::atomic<std::uint64_t> nextTaskId{1};
constexpr const char* kPartInfix = ".part-";

struct Result {
    DownloadError error = DownloadError::None;
    long internalCode = 0;
    std::string reason;
};

// An address or a file name comes from outside (an ad list, say): the timeline and the reasons show
// it cut, so that every event stays one readable line.
std::string shown(const std::string& text) { return excerpt(text, ""); }

std::string shownPath(const std::string& path) {
    const std::string root = Files::getWritableFolder();
    const bool inside = !root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0;
    return shown(inside ? path.substr(root.size()) : path);
}

std::string parentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash);
}

// Results go through the main-thread queue, which runs at the start of the next frame at the
// earliest, so no handler can run inside the call that made the task.
void deliver(std::shared_ptr<DownloaderState> state, std::shared_ptr<const DownloadTask> task, std::uint64_t ticket,
             Result result) {
    MainThread::post(
        [state = std::move(state), task = std::move(task), result = std::move(result)] {
            Downloader::SuccessHandler onSuccess;
            Downloader::ErrorHandler onError;
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                if (state->cancelled) return;
                // Copies: the handler may destroy the downloader, and with it the stored handlers.
                onSuccess = state->onSuccess;
                onError = state->onError;
            }
            if (result.error == DownloadError::None) {
                Recorder::add("download", "done " + shown(task->requestURL));
                if (onSuccess) onSuccess(*task);
            } else {
                Recorder::add("download", "fail " + shown(task->requestURL) + ": " + result.reason);
                if (onError) onError(*task, result.error, result.internalCode, result.reason);
            }
        },
        ticket);
}

class FileDownload : public Transfer {
public:
    FileDownload(std::shared_ptr<DownloaderState> state, std::shared_ptr<const DownloadTask> task, std::uint64_t ticket,
                 const NetworkSettings& settings)
        : Transfer(task->requestURL, settings), _state(std::move(state)), _task(std::move(task)), _ticket(ticket) {}

    bool isCancelled() const override { return _state->cancelled.load(); }
    bool needsKnownEnd() const override { return true; }

    bool begin(std::string& reason) override {
        const std::string folder = parentFolder(_task->storagePath);
        if (!folder.empty() && !Files::makeFolder(folder)) {
            _fileErrno = errno;
            reason = "cannot make the folder " + shown(folder) + ": " + std::strerror(_fileErrno);
            return false;
        }
        // What a download of this target killed midway left behind goes before this one starts.
        TempFile::removeLeftovers(_task->storagePath, kPartInfix);
        if (!_temp.create(_task->storagePath, kPartInfix)) {
            _fileErrno = errno;
            reason =
                "cannot write " + shown(_task->storagePath + kPartInfix + "...") + ": " + std::strerror(_fileErrno);
            return false;
        }
        return true;
    }

    bool receive(const char* data, std::size_t size, std::string& reason) override {
        while (size > 0) {
            ssize_t written = ::write(_temp.fd(), data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                _fileErrno = written < 0 ? errno : EIO;
                reason = "cannot write " + shown(_temp.path()) + ": " + std::strerror(_fileErrno);
                return false;
            }
            data += written;
            size -= std::size_t(written);
        }
        return true;
    }

    void end(const TransferOutcome& outcome) override {
        using Kind = TransferOutcome::Kind;
        Result result;
        if (outcome.complete()) {
            result = keep();
        } else {
            _temp.discard();
            result.reason = outcome.reason;
            result.internalCode = outcome.curlCode;
            switch (outcome.kind) {
                case Kind::NotStarted:
                case Kind::Receiver:
                    result.error = DownloadError::File;
                    result.internalCode = _fileErrno;
                    break;
                case Kind::HttpStatus:
                    result.error = DownloadError::HttpStatus;
                    result.internalCode = outcome.status;
                    break;
                case Kind::TooLarge: result.error = DownloadError::TooLarge; break;
                default: result.error = DownloadError::Network; break;
            }
        }
        if (outcome.kind == Kind::Cancelled || isCancelled()) return;
        deliver(_state, _task, _ticket, std::move(result));
    }

private:
    // The whole body is on disk before the old file is replaced, so a crash leaves one or the other.
    Result keep() {
        Result result;
        if (int failed = _temp.commit()) {
            result.error = DownloadError::File;
            result.internalCode = failed;
            result.reason = "cannot write " + shown(_task->storagePath) + ": " + std::strerror(failed);
        }
        return result;
    }

    std::shared_ptr<DownloaderState> _state;
    std::shared_ptr<const DownloadTask> _task;
    std::uint64_t _ticket;  // drawn when the task was made: results of one frame run in that order
    TempFile _temp;         // removed with the transfer unless it became the target
    int _fileErrno = 0;
};

}  // namespace

Downloader::Downloader() : Downloader(NetworkSettings::current()) {}

Downloader::Downloader(const NetworkSettings& settings)
    : _state(std::make_shared<DownloaderState>()), _settings(settings.checked()) {}

Downloader::~Downloader() {
    SuccessHandler onSuccess;
    ErrorHandler onError;
    {
        // Under the lock: a queued result either copied its handler before this point or sees the flag.
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->cancelled = true;
        // What the handlers hold goes with the downloader, here, not later on another thread.
        onSuccess = std::move(_state->onSuccess);
        onError = std::move(_state->onError);
        _state->onSuccess = nullptr;
        _state->onError = nullptr;
    }
    // Running transfers are dropped by the network thread; nothing here waits for them.
    Transfer::wake();
}

void Downloader::setOnFileTaskSuccess(SuccessHandler handler) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->onSuccess = std::move(handler);
}

void Downloader::setOnTaskError(ErrorHandler handler) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->onError = std::move(handler);
}

std::shared_ptr<const DownloadTask> Downloader::createDownloadFileTask(const std::string& url,
                                                                       const std::string& storagePath,
                                                                       const std::string& identifier) {
    auto task = std::make_shared<DownloadTask>();
    task->id = nextTaskId.fetch_add(1);
    task->identifier = identifier;
    task->requestURL = url;
    task->storagePath = storagePath;
    const std::uint64_t ticket = MainThread::ticket();
    Recorder::add("download", "start " + shown(url) + " -> " + shownPath(storagePath));

    Result refused;
    refused.error = DownloadError::Refused;
    if (url.empty()) {
        refused.reason = "no address";
    } else if (!_settings.allowsUrl(url)) {
        refused.reason = "scheme not allowed";
    } else if (storagePath.empty() || storagePath.back() == '/') {
        refused.reason = "no file name to store to";
    }
    if (!refused.reason.empty()) {
        deliver(_state, task, ticket, std::move(refused));
        return task;
    }
    Transfer::start(std::make_shared<FileDownload>(_state, task, ticket, _settings));
    return task;
}

}  // namespace engine
