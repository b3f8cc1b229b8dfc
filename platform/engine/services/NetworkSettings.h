// The limits every network transfer of the engine keeps (downloader, HTTP client, web view): which
// schemes may be used, whose certificates are trusted, and how far redirects, bodies and waits may go.
// The host or a test sets them once; each transfer takes a copy when it starts.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct NetworkSettings {
    // Plain http is for servers on 127.0.0.1 in tests and the desktop player; https otherwise.
    bool allowPlainHttp = false;
    // A PEM file of trusted certificates; empty trusts the system's store.
    std::string caFile;
    long maxRedirects = 5;
    std::uint64_t maxBodyBytes = 16u * 1024u * 1024u;
    long connectTimeoutSeconds = 10;
    // A transfer that receives not one byte for this long, once connected, is given up.
    long stallSeconds = 20;
    long totalTimeoutSeconds = 300;

    // The settings in force. Values out of range are replaced by the defaults, with a log line.
    static NetworkSettings current();
    static void setCurrent(const NetworkSettings& settings);
    static void resetToDefaults();

    // The settings with every value out of range replaced by its default; each one is named in the log.
    NetworkSettings checked() const;
    // True for an address whose scheme these settings allow: https, and http when allowed.
    bool allowsUrl(const std::string& url) const;
};

}  // namespace engine
