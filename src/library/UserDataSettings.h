// The scrambled store's fallback key: used when the package's key files are missing or do not form
// a usable key archive. A build or a test may set another; entries written under one key cannot be
// read back under another.
#pragma once

#include <string>

class UserDataSettings {
public:
    // 122 small Latin letters.
    static constexpr const char* kDefaultFallbackKey =
        "tykizelwylkahwvjtdbnlxjvtcfdagkahjjnmgotvxvlnhwbxsilimhgrenvbvmakwqmldvnwokzbdstfvbzvvjwyxkwgqakrahhllyqx"
        "nwbryecxiyziatxoi";
    static constexpr std::size_t kMinKeyLength = 5;
    static constexpr std::size_t kMaxKeyLength = 1024;

    // Small Latin letters only, kMinKeyLength to kMaxKeyLength of them; anything else is refused with
    // a log line and the key stays as it was.
    static bool setFallbackKey(const std::string& key);
    static std::string fallbackKey();

    static void resetToDefaults();
};
