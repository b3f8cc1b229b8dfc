// Where the cross-promotion list, view reports and click pages come from, and how often a failed
// list download is tried again. The desktop command and the tests set them before launch; the
// cross-promotion front reads them. Safe from any thread.
#pragma once

#include <string>

class CrossAdsSettings {
public:
    static constexpr const char* kDefaultServerBase = "https://ads.zelvoworks.example";
    static constexpr unsigned int kDefaultRetryIntervalMs = 25000;

    // Scheme and host (and port), such as "https://ads.zelvoworks.example"; the server's paths are
    // appended to it. Trailing "/" are dropped. Anything else after the host, or what WebAddress
    // refuses (plain http where it is not allowed, no host), is refused with a log line, and the
    // base stays as it was.
    static bool setServerBase(const std::string& base);
    static std::string serverBase();

    // Milliseconds between two runs of the retry step; 0 is refused with a log line.
    static bool setRetryIntervalMs(unsigned int intervalMs);
    static unsigned int retryIntervalMs();

    static void resetToDefaults();
};
