// The process-wide front of the cross-promotion of the maker's other apps. At launch it asks the
// cross-promotion server for this application's ad units, downloads each unit's picture into the
// writable folder and keeps the units; a background thread asks again while the list keeps failing.
// The cross-promotion views ask it whether a picture is there, for a sprite of it (which reports a
// view to the server) and to open a unit's click page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Downloader;
class Sprite;
}  // namespace engine

class ZelvoCrossAds {
public:
    struct AdsStruct {
        int idUnit = 0;
        std::string nameUnit;
        std::string urlImage;
    };

    static constexpr int kSlots = 25;
    // A list longer than this is not parsed: the server's list names a handful of apps.
    static constexpr std::size_t kMaxListBytes = std::size_t(1) << 20;

    // Launch, once: keeps the package name, starts the retry thread and the first list download,
    // and returns without waiting for the network.
    static void initWithPackageName(std::string packageName);
    // Starts a detached thread that runs the step at once and then after every interval of the
    // engine's thread clock, for the life of the process.
    static void downloadFailScheduler(std::function<void()> step, unsigned int intervalMs);
    // Any thread: downloads the list again when the last download failed.
    static void retryDownload();
    // The lowest slot that is not busy; 0 when all are.
    static int getIdleDownloader();
    static void downloadAds();
    static void downloadImage(std::string name, std::string url);
    // Appends the units of _jsonData to adsVector and starts their picture downloads.
    static void parseAds();

    // The id of the last unit of that exact name; 0 when there is none.
    static int getAdIdByName(std::string name);
    // One view report of the unit to the server; its answer is not awaited.
    static void registerImpression(std::string name);
    // The unit's picture is in the writable folder and is not empty.
    static bool isLoaded(std::string name);
    // The unit's picture is there and decodes; a view shows no ad whose picture does not.
    static bool pictureDecodes(std::string name);
    // A sprite of the unit's picture read afresh from its file, or an empty sprite; reports a view.
    static engine::Sprite* getSprite(std::string name);
    // Opens the unit's click page in the system browser.
    static void open(std::string name);

    // The units in list order; only appended to. Frame-loop thread only, like _jsonData.
    static std::vector<AdsStruct> adsVector;
    // One downloader per slot; a slot keeps its last one until the slot is used again.
    // Slots, busy flags and _isFailedDownload are shared with the retry thread under one mutex.
    static std::array<std::unique_ptr<engine::Downloader>, kSlots>& _downloader;
    static bool _isDownloading[kSlots];
    static std::string _jsonData;
    // Written once at launch, before the retry thread exists; only read afterwards.
    static std::string& _requestURL;
    static std::string& _platform;
    static std::string& _packageName;
    static bool _isFailedDownload;

private:
    enum class Kind { List, Picture };
    static void startTransfer(Kind kind, const std::string& url, const std::string& storagePath,
                              const std::string& identifier);
    static void finishTransfer(Kind kind, int slot, std::uint64_t ticket, bool succeeded);
    static int idleSlotLocked();
    static std::string picturePath(const std::string& name);
    static bool isUsableInPath(const std::string& text);
};
