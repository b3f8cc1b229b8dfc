#include "monetisation/ZelvoCrossAds.h"

#include "monetisation/CrossAdsSettings.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/base/ThreadClock.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Downloader.h"
#include "engine/services/Files.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Platform.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <mutex>

using engine::Files;

namespace {

const char* const kListFile = "internal/ZELAds.json";
const char* const kListIdentifier = "ZELAds.json";
const char* const kPlatform = "android";

// What the slot table needs beyond its published members. Never destroyed, like the slots: the
// retry thread may be starting a download while the process exits.
struct SlotBook {
    std::mutex mutex;
    // Which transfer the handlers bound in a slot belong to, so that a result racing a take-over
    // cannot free the slot's newer transfer.
    std::uint64_t ticket[ZelvoCrossAds::kSlots] = {};
    std::uint64_t lastTicket = 0;
    // The transfer whose handler runs now on the frame-loop thread (0: none), and its downloader
    // when a new transfer took its slot meanwhile: it is released once the handler has returned.
    std::uint64_t handlerTicket = 0;
    std::unique_ptr<engine::Downloader> heldForHandler;
};

SlotBook& slotBook() {
    static SlotBook* instance = new SlotBook;
    return *instance;
}

bool launched = false;  // frame-loop thread only

std::string textOf(const rapidjson::Value& value) {
    // Up to the first NUL, as a C string reads.
    return std::string(value.GetString());
}

}  // namespace

std::vector<ZelvoCrossAds::AdsStruct> ZelvoCrossAds::adsVector;
// The slots and the request's parts are made once and never freed, on purpose: the retry thread
// is detached and never stopped, so it may still read the request URL and start a download in a
// slot while the process exits; objects destroyed at exit would be freed under it.
std::array<std::unique_ptr<engine::Downloader>, ZelvoCrossAds::kSlots>& ZelvoCrossAds::_downloader =
    *new std::array<std::unique_ptr<engine::Downloader>, ZelvoCrossAds::kSlots>();
bool ZelvoCrossAds::_isDownloading[ZelvoCrossAds::kSlots] = {};
std::string ZelvoCrossAds::_jsonData;
std::string& ZelvoCrossAds::_requestURL = *new std::string;
std::string& ZelvoCrossAds::_platform = *new std::string;
std::string& ZelvoCrossAds::_packageName = *new std::string;
bool ZelvoCrossAds::_isFailedDownload = false;

bool ZelvoCrossAds::isUsableInPath(const std::string& text) {
    if (text.empty() || text == "." || text == "..") return false;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-' || c == '~';
        if (!unreserved) return false;
    }
    return true;
}

std::string ZelvoCrossAds::picturePath(const std::string& name) {
    return Files::getWritableFolder() + "internal/" + "unit_" + name + "_ads.png";
}

void ZelvoCrossAds::initWithPackageName(std::string packageName) {
    if (launched) {
        engine::log("ZelvoCrossAds: already started; the second start is ignored");
        return;
    }
    launched = true;
    _packageName = packageName;
    _platform = kPlatform;
    if (!isUsableInPath(_packageName)) {
        engine::log("ZelvoCrossAds: package name %s cannot stand in a URL path; the ad list is not requested",
                    engine::excerpt(_packageName).c_str());
        return;
    }
    _requestURL = CrossAdsSettings::serverBase() + "/cross/v2/ads_request/" + _packageName + "/" + _platform;
    downloadFailScheduler(retryDownload, CrossAdsSettings::retryIntervalMs());
    downloadAds();
}

void ZelvoCrossAds::downloadFailScheduler(std::function<void()> step, unsigned int intervalMs) {
    if (!step) {
        engine::log("ZelvoCrossAds: no retry step given; no retry thread started");
        return;
    }
    if (intervalMs == 0) intervalMs = 1;
    // Detached and never stopped: everything the step touches lives until the process ends. It
    // sleeps on the engine's clock, so that a host running the frame clock keeps the interval.
    engine::ThreadClock::startThread([step = std::move(step), intervalMs] {
        for (;;) {
            step();
            engine::ThreadClock::sleepFor(intervalMs / 1000.0);
        }
    });
}

void ZelvoCrossAds::retryDownload() {
    bool again = false;
    {
        std::lock_guard<std::mutex> lock(slotBook().mutex);
        if (_isFailedDownload) {
            _isFailedDownload = false;
            again = true;
        }
    }
    if (again) downloadAds();
}

int ZelvoCrossAds::idleSlotLocked() {
    for (int slot = 0; slot < kSlots; ++slot)
        if (!_isDownloading[slot]) return slot;
    return 0;
}

int ZelvoCrossAds::getIdleDownloader() {
    std::lock_guard<std::mutex> lock(slotBook().mutex);
    return idleSlotLocked();
}

void ZelvoCrossAds::downloadAds() {
    if (_requestURL.empty()) {
        engine::log("ZelvoCrossAds: no ad-list address; the list is not requested");
        return;
    }
    startTransfer(Kind::List, _requestURL, Files::getWritableFolder() + kListFile, kListIdentifier);
}

void ZelvoCrossAds::downloadImage(std::string name, std::string url) {
    if (name.find('/') != std::string::npos) {
        engine::log("ZelvoCrossAds: unit name %s cannot stand in a file name; its picture is not downloaded",
                    engine::excerpt(name).c_str());
        return;
    }
    const std::string fileName = "unit_" + name + "_ads.png";
    startTransfer(Kind::Picture, url, Files::getWritableFolder() + "internal/" + fileName, fileName);
}

void ZelvoCrossAds::startTransfer(Kind kind, const std::string& url, const std::string& storagePath,
                                  const std::string& identifier) {
    SlotBook& book = slotBook();
    std::unique_ptr<engine::Downloader> replaced;
    {
        std::lock_guard<std::mutex> lock(book.mutex);
        const int slot = idleSlotLocked();
        const std::uint64_t ticket = ++book.lastTicket;
        replaced = std::move(_downloader[slot]);
        if (replaced && book.handlerTicket != 0 && book.ticket[slot] == book.handlerTicket && !book.heldForHandler)
            book.heldForHandler = std::move(replaced);

        auto downloader = std::make_unique<engine::Downloader>();
        downloader->setOnFileTaskSuccess(
            [kind, slot, ticket](const engine::DownloadTask&) { finishTransfer(kind, slot, ticket, true); });
        downloader->setOnTaskError(
            [kind, slot, ticket](const engine::DownloadTask&, engine::DownloadError, long, const std::string&) {
                finishTransfer(kind, slot, ticket, false);
            });
        book.ticket[slot] = ticket;
        _isDownloading[slot] = true;
        downloader->createDownloadFileTask(url, storagePath, identifier);
        _downloader[slot] = std::move(downloader);
    }
    // Released outside the lock: destroying a downloader cancels its transfer, and a handler of it
    // may be waiting for this very lock.
    replaced.reset();
}

void ZelvoCrossAds::finishTransfer(Kind kind, int slot, std::uint64_t ticket, bool succeeded) {
    SlotBook& book = slotBook();
    {
        std::lock_guard<std::mutex> lock(book.mutex);
        if (book.ticket[slot] == ticket) _isDownloading[slot] = false;
        if (kind == Kind::List && !succeeded) _isFailedDownload = true;
        book.handlerTicket = ticket;
    }
    // Not under the lock: parsing starts the picture downloads, which take it.
    if (kind == Kind::List && succeeded) {
        _jsonData = Files::readText(Files::getWritableFolder() + kListFile);
        parseAds();
    }
    std::unique_ptr<engine::Downloader> held;
    {
        std::lock_guard<std::mutex> lock(book.mutex);
        book.handlerTicket = 0;
        held = std::move(book.heldForHandler);
    }
}

void ZelvoCrossAds::parseAds() {
    if (_jsonData.size() > kMaxListBytes) {
        engine::log("ZelvoCrossAds: the ad list has %zu bytes, more than %zu; no unit is added", _jsonData.size(),
                    kMaxListBytes);
        return;
    }
    // Iterative: a hostile list nested a million levels deep cannot exhaust the stack.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(_jsonData.data(), _jsonData.size());
    if (document.HasParseError()) {
        engine::log("ZelvoCrossAds: the ad list does not parse (%s at byte %zu); no unit is added",
                    rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return;
    }
    if (!document.IsObject()) {
        engine::log("ZelvoCrossAds: the ad list is not a JSON object; no unit is added");
        return;
    }
    // Read through a const view: a mutable document's member iterators compare ambiguously in C++20.
    const rapidjson::Value& root = document;
    auto ads = root.FindMember("ads");
    if (ads == root.MemberEnd() || !ads->value.IsArray()) {
        engine::log("ZelvoCrossAds: the ad list has no \"ads\" array; no unit is added");
        return;
    }
    for (const rapidjson::Value& element : ads->value.GetArray()) {
        if (!element.IsObject()) continue;
        AdsStruct unit;
        auto id = element.FindMember("id_unit");
        if (id != element.MemberEnd() && id->value.IsInt()) unit.idUnit = id->value.GetInt();
        auto name = element.FindMember("name_unit");
        if (name != element.MemberEnd() && name->value.IsString()) unit.nameUnit = textOf(name->value);
        auto image = element.FindMember("url_image");
        if (image != element.MemberEnd() && image->value.IsString()) {
            unit.urlImage = textOf(image->value);
            downloadImage(unit.nameUnit, unit.urlImage);
        }
        adsVector.push_back(unit);
    }
}

int ZelvoCrossAds::getAdIdByName(std::string name) {
    int id = 0;
    for (const AdsStruct& unit : adsVector)
        if (unit.nameUnit == name) id = unit.idUnit;
    return id;
}

void ZelvoCrossAds::registerImpression(std::string name) {
    if (!isUsableInPath(_packageName)) {
        engine::log("ZelvoCrossAds: no usable package name; the view report of %s is not sent",
                    engine::excerpt(name).c_str());
        return;
    }
    const std::string url = CrossAdsSettings::serverBase() + "/cross/v2/ads_view/" +
                            std::to_string(getAdIdByName(name)) + "/" + _packageName + "/android";
    auto* request = new engine::HttpRequest;
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

bool ZelvoCrossAds::isLoaded(std::string name) {
    if (name.find('/') != std::string::npos) return false;
    return Files::fileSize(picturePath(name)) > 0;
}

bool ZelvoCrossAds::pictureDecodes(std::string name) {
    if (!isLoaded(name)) return false;
    const std::string path = picturePath(name);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Read afresh, as getSprite reads it: the picture may have been downloaded again.
    cache->removeTexture(path);
    return cache->load(path) != nullptr;
}

engine::Sprite* ZelvoCrossAds::getSprite(std::string name) {
    engine::Sprite* sprite = nullptr;
    if (name.find('/') == std::string::npos) {
        const std::string path = picturePath(name);
        if (Files::exists(path)) {
            // The picture may have been downloaded again since it was last shown.
            engine::TextureCache::getInstance()->removeTexture(path);
            sprite = engine::Sprite::create(path);
        }
    }
    if (!sprite) sprite = engine::Sprite::create();
    registerImpression(name);
    return sprite;
}

void ZelvoCrossAds::open(std::string name) {
    if (!isUsableInPath(_packageName)) {
        engine::log("ZelvoCrossAds: no usable package name; the click page of %s is not opened",
                    engine::excerpt(name).c_str());
        return;
    }
    engine::openURL(CrossAdsSettings::serverBase() + "/cross/v2/ads_click/" + std::to_string(getAdIdByName(name)) +
                    "/" + _packageName + "/android");
}
