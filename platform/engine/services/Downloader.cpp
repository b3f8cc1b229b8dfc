#include "engine/services/Downloader.h"

#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"
#include "engine/services/Transfer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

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

struct Result {
    DownloadError error = DownloadError::None;
    long internalCode = 0;
    std::string reason;
};

std::string shownPath(const std::string& path) {
    const std::string root = Files::getWritableFolder();
    if (!root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0)
        return path.substr(root.size());
    return path;
}

std::string parentFolder(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash);
}

// Results go through the main-thread queue, which runs at the start of the next frame at the
// earliest, so no handler can run inside the call that made the task.
void deliver(std::shared_ptr<DownloaderState> state, std::shared_ptr<const DownloadTask> task, Result result) {
    MainThread::post([state = std::move(state), task = std::move(task), result = std::move(result)] {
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
            Recorder::add("download", "done " + task->requestURL);
            if (onSuccess) onSuccess(*task);
        } else {
            Recorder::add("download", "fail " + task->requestURL + ": " + result.reason);
            if (onError) onError(*task, result.error, result.internalCode, result.reason);
        }
    });
}

class FileDownload : public Transfer {
public:
    FileDownload(std::shared_ptr<DownloaderState> state, std::shared_ptr<const DownloadTask> task,
                 const NetworkSettings& settings)
        : Transfer(task->requestURL, settings), _state(std::move(state)), _task(std::move(task)) {
        _tempPath = _task->storagePath + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(_task->id);
    }

    ~FileDownload() override { discard(); }

    bool isCancelled() const override { return _state->cancelled.load(); }

    bool begin(std::string& reason) override {
        const std::string folder = parentFolder(_task->storagePath);
        if (!folder.empty() && !Files::makeFolder(folder)) {
            _fileErrno = errno;
            reason = "cannot make the folder " + folder + ": " + std::strerror(_fileErrno);
            return false;
        }
        _fd = ::open(_tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (_fd < 0) {
            _fileErrno = errno;
            reason = "cannot write " + _tempPath + ": " + std::strerror(_fileErrno);
            return false;
        }
        _tempExists = true;
        return true;
    }

    bool receive(const char* data, std::size_t size, std::string& reason) override {
        while (size > 0) {
            ssize_t written = ::write(_fd, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                _fileErrno = written < 0 ? errno : EIO;
                reason = "cannot write " + _tempPath + ": " + std::strerror(_fileErrno);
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
            discard();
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
        deliver(_state, _task, std::move(result));
    }

private:
    // The whole body is on disk before the old file is replaced, so a crash leaves one or the other.
    Result keep() {
        Result result;
        int failed = 0;
        if (::fsync(_fd) != 0) failed = errno;
        if (::close(_fd) != 0 && !failed) failed = errno;
        _fd = -1;
        if (!failed && ::rename(_tempPath.c_str(), _task->storagePath.c_str()) != 0) failed = errno;
        if (failed) {
            discard();
            result.error = DownloadError::File;
            result.internalCode = failed;
            result.reason = "cannot write " + _task->storagePath + ": " + std::strerror(failed);
        } else {
            _tempExists = false;
        }
        return result;
    }

    void discard() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
        if (_tempExists) ::unlink(_tempPath.c_str());
        _tempExists = false;
    }

    std::shared_ptr<DownloaderState> _state;
    std::shared_ptr<const DownloadTask> _task;
    std::string _tempPath;
    int _fd = -1;
    bool _tempExists = false;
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
    Recorder::add("download", "start " + url + " -> " + shownPath(storagePath));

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
        deliver(_state, task, std::move(refused));
        return task;
    }
    Transfer::start(std::make_shared<FileDownload>(_state, task, _settings));
    return task;
}

}  // namespace engine
