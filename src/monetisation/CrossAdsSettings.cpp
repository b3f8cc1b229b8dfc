/*
 * Holds two process-wide settings in one mutex-guarded record. Setters check their input before
 * locking, so a refused value leaves the record untouched, and getters return copies.
 */
#include "monetisation/CrossAdsSettings.h"

#include "core/WebAddress.h"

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
    // Initialised once, even when several threads make the first call together.
    static Values* instance = new Values;
    return *instance;
}

}  // namespace

bool CrossAdsSettings::setServerBase(const std::string& base) {
    std::string trimmed = base;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    const char* problem = WebAddress::problem(trimmed, WebAddress::Form::Origin);
    if (problem) {
        engine::log("Cross-promotion server %s refused: %s", engine::excerpt(base).c_str(), problem);
        return false;
    }
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    // View reports and click pages pick this up on their next use; the list URL was composed at
    // launch and keeps the old base.
    v.serverBase = trimmed;
    return true;
}

std::string CrossAdsSettings::serverBase() {
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    // The copy is made before the lock is released.
    return v.serverBase;
}

bool CrossAdsSettings::setRetryIntervalMs(unsigned int intervalMs) {
    if (intervalMs == 0) {
        engine::log("Cross-promotion retry interval 0 ms refused: the retry step would never rest");
        return false;
    }
    Values& v = values();
    std::lock_guard<std::mutex> lock(v.mutex);
    // A running retry thread keeps the interval it was started with.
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
