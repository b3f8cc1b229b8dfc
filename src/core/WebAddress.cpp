/*
 * Judges the text of a web address against one of three forms without contacting anything, and
 * answers with a readable reason or null. The tests run from the characters through the scheme to
 * the host and what follows it, and the first one that fails decides the reason.
 */
#include "core/WebAddress.h"

#include "engine/services/NetworkSettings.h"

#include <strings.h>

#include <algorithm>

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

// Empty text passes, so a colon with nothing after it counts as a port.
bool isDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

const char* WebAddress::problem(const std::string& value, Form form) {
    for (unsigned char c : value)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\')
            return "it holds a space, a quote, an angle bracket, a backslash or a character that is not printable";

    std::size_t hostStart = 0;
    if (startsWithNoCase(value, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(value, "http://")) {
        if (!engine::NetworkSettings::current().allowPlainHttp) return "plain http is not allowed here; use https://";
        hostStart = 7;
    } else {
        return "it does not begin with https:// or http://";
    }

    // The host and port: up to the path, the query or the fragment, after any user name.
    const std::size_t hostEnd = std::min(value.find_first_of("/?#", hostStart), value.size());
    std::string host = value.substr(hostStart, hostEnd - hostStart);
    const std::size_t at = host.rfind('@');
    if (at != std::string::npos) {
        if (form == Form::Origin) return "only a scheme and a host (with a port) may be given";
        host.erase(0, at + 1);
    }
    const std::size_t bracket = host.rfind(']');
    const std::size_t colon = host.rfind(':');
    // A colon inside brackets belongs to an IPv6 host: "[::1]" has no port, "[::1]:80" has one.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        if (!isDigits(host.substr(colon + 1))) return "its port is not a number";
        host.erase(colon);
    }
    if (host.empty()) return "it names no host";

    // Even a lone trailing slash fails here.
    if (form == Form::Origin && hostEnd != value.size()) return "only a scheme and a host (with a port) may be given";
    if (form == Form::Base && value.find_first_of("?#", hostEnd) != std::string::npos)
        return "a base takes no query or fragment";
    return nullptr;
}
