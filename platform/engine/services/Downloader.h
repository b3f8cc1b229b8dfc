// Downloads files over the network thread. Each task is reported exactly once, on the main thread
// in a later frame than the call that made it, to the success or the error handler. The file at the
// storage path changes only after a complete 2xx transfer (a temporary file beside it is renamed
// over it), and its folder is made when missing. An answer whose end cannot be told from a cut
// connection (HTTP/1 with neither a length nor chunks) is refused. Temporary files that a download
// of the same target left when its process was killed are removed when the target is downloaded
// again. Destroying a downloader cancels its tasks without waiting for them; none of its handlers
// starts afterwards, and a handler may destroy its own downloader.
#pragma once

#include "engine/services/NetworkSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct DownloadTask {
    std::uint64_t id = 0;  // unique in the process
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
};

enum class DownloadError : int {
    None = 0,
    Refused = 1,     // no address, a scheme the settings forbid, or no file name to store to
    Network = 2,     // connection, TLS, time limit, redirect limit or a broken body; internal code: curl's
    HttpStatus = 3,  // the server answered with a status outside 2xx; internal code: the status
    TooLarge = 4,    // the body passed the settings' limit
    File = 5,        // the file or its folder could not be written; internal code: errno
};

struct DownloaderState;

class Downloader {
public:
    using SuccessHandler = std::function<void(const DownloadTask& task)>;
    using ErrorHandler = std::function<void(const DownloadTask& task, DownloadError error, long internalCode,
                                            const std::string& reason)>;

    // Takes the network settings in force now.
    Downloader();
    explicit Downloader(const NetworkSettings& settings);
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Any thread. Set them before creating tasks; a result is handed to the handler set at delivery.
    void setOnFileTaskSuccess(SuccessHandler handler);
    void setOnTaskError(ErrorHandler handler);

    // Any thread. A failure known at once (a refused address) is reported in the next frame as well.
    std::shared_ptr<const DownloadTask> createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                                               const std::string& identifier = "");

private:
    std::shared_ptr<DownloaderState> _state;
    NetworkSettings _settings;
};

}  // namespace engine
