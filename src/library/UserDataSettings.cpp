/*
 * Keeps the fallback key in one shared string, replaced only by a key that passes the length and
 * letter tests.
 */
#include "library/UserDataSettings.h"

#include "engine/base/Log.h"

static_assert(std::char_traits<char>::length(UserDataSettings::kDefaultFallbackKey) == 122);

namespace {
std::string& current() {
    static std::string key = UserDataSettings::kDefaultFallbackKey;
    return key;
}
}  // namespace

bool UserDataSettings::setFallbackKey(const std::string& key) {
    // Stays null for an acceptable key; otherwise it is also the reason logged.
    const char* problem = nullptr;
    // The message spells out 5 and 1024, so it must change together with the constants.
    if (key.size() < kMinKeyLength || key.size() > kMaxKeyLength) {
        problem = "it must hold 5 to 1024 letters";
    } else {
        for (char c : key) {
            if (c < 'a' || c > 'z') {
                problem = "only small Latin letters may be used";
                break;
            }
        }
    }
    if (problem) {
        engine::log("ZelvoUserData: fallback key of %zu bytes refused: %s", key.size(), problem);
        return false;
    }
    current() = key;
    return true;
}

std::string UserDataSettings::fallbackKey() { return current(); }

void UserDataSettings::resetToDefaults() { current() = kDefaultFallbackKey; }
