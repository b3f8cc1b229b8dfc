/*
 * Keeps one process-wide set of network settings behind a mutex and hands out copies of it. New
 * settings pass through checked before they are stored, so numbers out of range are replaced by
 * defaults first. allowsUrl works on whichever copy it is called on and takes no lock.
 */
#include "engine/services/NetworkSettings.h"

#include "engine/base/Log.h"

#include <strings.h>

#include <mutex>

namespace engine {

namespace {
// settings is read and replaced only under the mutex, and holds the defaults until setCurrent is
// called.
struct Shared {
    std::mutex mutex;
    NetworkSettings settings;
};
Shared& shared() {
    // Never destroyed: the network thread may read it while the process exits.
    static Shared* instance = new Shared;
    return *instance;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}
}  // namespace

NetworkSettings NetworkSettings::current() {
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Copied under the lock, so a later setCurrent does not alter what the caller holds.
    return s.settings;
}

void NetworkSettings::setCurrent(const NetworkSettings& settings) {
    // Checked before the lock is taken, so logging does not hold up other threads.
    NetworkSettings valid = settings.checked();
    Shared& s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.settings = std::move(valid);
}

void NetworkSettings::resetToDefaults() { setCurrent(NetworkSettings()); }

NetworkSettings NetworkSettings::checked() const {
    const NetworkSettings defaults;
    NetworkSettings valid = *this;
    // Both limits are allowed values. Others fall back to the default and not to the nearest
    // limit: maxRedirects 51 does not become 50.
    auto fix = [](long& value, long fallback, long low, long high, const char* name) {
        if (value >= low && value <= high) return;
        log("network setting %s=%ld is out of range (%ld to %ld), using %ld", name, value, low, high, fallback);
        value = fallback;
    };
    fix(valid.maxRedirects, defaults.maxRedirects, 0, 50, "maxRedirects");
    fix(valid.connectTimeoutSeconds, defaults.connectTimeoutSeconds, 1, 3600, "connectTimeoutSeconds");
    fix(valid.stallSeconds, defaults.stallSeconds, 1, 3600, "stallSeconds");
    fix(valid.totalTimeoutSeconds, defaults.totalTimeoutSeconds, 1, 24 * 3600, "totalTimeoutSeconds");
    if (valid.maxBodyBytes == 0) {
        log("network setting maxBodyBytes=0 is out of range, using %llu",
            static_cast<unsigned long long>(defaults.maxBodyBytes));
        valid.maxBodyBytes = defaults.maxBodyBytes;
    }
    return valid;
}

bool NetworkSettings::allowsUrl(const std::string& url) const {
    // The prefix has 8 characters, so an address with nothing after it is refused.
    if (startsWithNoCase(url, "https://")) return url.size() > 8;
    if (startsWithNoCase(url, "http://")) return allowPlainHttp && url.size() > 7;
    return false;
}

}  // namespace engine
