/*
 * Keeps the cross-promotion server base and retry interval in one process-wide record guarded by a
 * single mutex. Setters check their input before taking the lock, so a refused value leaves the
 * stored one untouched. Getters lock separately, so a caller reading both values may get one from
 * before a reset and one from after it.
 */
#include "monetisation/CrossAdsSettings.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"

#include <mutex>

namespace {

struct Values {
    std::mutex mutex;
    std::string serverBase = CrossAdsSettings::kDefaultServerBase;
    unsigned int retryIntervalMs = CrossAdsSettings::kDefaultRetryIntervalMs;
};

// Never destroyed: the retry thread may read the settings while the process exits.
Values& values() {
    // Built on the first call; C++ makes that initialisation happen once even when several threads
    // arrive together.
    static Values* instance = new Values;
    return *instance;
}

bool isHostCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':' || c == '[' || c == ']' || c == '_';
}

}  // namespace

bool CrossAdsSettings::setServerBase(const std::string& base) {
    std::string trimmed = base;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    std::size_t hostStart = 0;
    if (trimmed.rfind("https://", 0) == 0) hostStart = 8;
    else if (trimmed.rfind("http://", 0) == 0) hostStart = 7;
    const char* problem = nullptr;
    if (hostStart == 0) {
        problem = "it does not begin with https:// or http://";
    } else if (trimmed.size() == hostStart) {
        problem = "it names no host";
    } else {
        // Trailing slashes are already gone, so a "/" met here starts a path and is refused, as
        // are "?", "#" and "@".
        for (std::size_t i = hostStart; i < trimmed.size(); ++i) {
            if (!isHostCharacter(static_cast<unsigned char>(trimmed[i]))) {
                problem = "only a scheme and a host (with a port) may be given";
                break;
            }
        }
    }
    if (problem) {
        engine::log("Cross-promotion server \"%s\" refused: %s", engine::oneLine(base).c_str(), problem);
        return false;
    }
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    v.serverBase = trimmed;
    return true;
}

std::string CrossAdsSettings::serverBase() {
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    // The returned copy is made before the lock is released, so a concurrent setter cannot change
    // the string midway.
    return v.serverBase;
}

bool CrossAdsSettings::setRetryIntervalMs(unsigned int intervalMs) {
    if (intervalMs == 0) {
        engine::log("Cross-promotion retry interval 0 ms refused: the retry step would never rest");
        return false;
    }
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    v.retryIntervalMs = intervalMs;
    return true;
}

unsigned int CrossAdsSettings::retryIntervalMs() {
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    return v.retryIntervalMs;
}

void CrossAdsSettings::resetToDefaults() {
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    v.serverBase = kDefaultServerBase;
    v.retryIntervalMs = kDefaultRetryIntervalMs;
}
