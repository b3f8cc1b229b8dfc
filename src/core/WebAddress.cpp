/*
 * Examines an address and returns the first reason to refuse it, or null. The whole text is
 * checked for forbidden characters, then the scheme is cut off, the host and port are separated
 * from what surrounds them and checked, and last come the limits of the requested form. The
 * reasons are string literals, so a caller may keep the pointer and must not free it. No name is
 * looked up on the network.
 */
#include "core/WebAddress.h"

#include "engine/services/NetworkSettings.h"

#include <strings.h>

#include <arpa/inet.h>

#include <algorithm>

namespace {

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text as well, so a caller that needs at least one digit tests for that itself.
bool isDigits(const std::string& text) { return std::all_of(text.begin(), text.end(), isDigit); }

bool isLetterOrDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const char* portProblem(const std::string& port) {
    if (port.empty() || !isDigits(port)) return "its port is not a number";
    // Leading zeros aside, more than five digits is past the last port.
    const std::size_t first = std::min(port.find_first_not_of('0'), port.size());
    // For "00080" first is 3 and two digits remain, giving port 80; for "000" first equals the
    // size, so it is refused as zero. Both tests must come before std::stoul, which throws on an
    // empty text or a number too large for its type.
    if (port.size() - first > 5 || first == port.size() || std::stoul(port.substr(first)) > 65535)
        return "its port is not from 1 to 65535";
    return nullptr;
}

// Four numbers from 0 to 255 without leading zeros, which some readers take for octal.
bool isDottedIpv4(const std::string& host) {
    // The caller passes only digits and dots, which std::stoul relies on here. "1.2.3" ends with
    // three parts and fails; "1.2.3.4." fails on the empty part after its last dot.
    std::size_t parts = 0, from = 0;
    while (true) {
        const std::size_t dot = std::min(host.find('.', from), host.size());
        const std::string part = host.substr(from, dot - from);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') || std::stoul(part) > 255)
            return false;
        ++parts;
        if (dot == host.size()) break;
        from = dot + 1;
    }
    return parts == 4;
}

// Labels of letters, digits and hyphens, neither first nor last, of 1 to 63 characters, 253 in all.
const char* nameProblem(const std::string& host) {
    if (host.size() > 253) return "its host name is longer than 253 characters";
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = std::min(host.find('.', from), host.size());
        const std::size_t length = dot - from;
        // This also refuses a dot at the end of the name, and it guarantees that the first and
        // last characters read in the hyphen test below belong to this label.
        if (length == 0) return "its host name has an empty label";
        if (length > 63) return "a label of its host name is longer than 63 characters";
        for (std::size_t i = from; i < dot; ++i)
            if (!isLetterOrDigit(host[i]) && host[i] != '-')
                return "its host name holds a character other than letters, digits, hyphens and dots";
        if (host[from] == '-' || host[dot - 1] == '-') return "a label of its host name begins or ends with a hyphen";
        if (dot == host.size()) return nullptr;
        from = dot + 1;
    }
}

// The host and port of an address: a name, a dotted IPv4 address or a bracketed IPv6 address,
// then at most a port.
const char* hostProblem(const std::string& hostAndPort) {
    std::string host = hostAndPort;
    // Brackets are handled before the search for a port, because an IPv6 address has colons of its
    // own.
    if (!host.empty() && host[0] == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) return "its IPv6 address has no closing bracket";
        // In "[::1]:8080" close is 4, the colon is at 5 and the port starts at 6. A colon with
        // nothing after it is refused as a missing number.
        if (close + 1 < host.size()) {
            if (host[close + 1] != ':') return "its IPv6 address is followed by more than a port";
            if (const char* problem = portProblem(host.substr(close + 2))) return problem;
        }
        in6_addr address;
        if (inet_pton(AF_INET6, host.substr(1, close - 1).c_str(), &address) != 1)
            return "its IPv6 address is not valid";
        return nullptr;
    }
    // The last colon starts the port. With "a:b:80" the remaining "a:b" still holds a colon, which
    // nameProblem refuses.
    const std::size_t colon = host.rfind(':');
    if (colon != std::string::npos) {
        if (const char* problem = portProblem(host.substr(colon + 1))) return problem;
        host.erase(colon);
    }
    if (host.empty()) return "it names no host";
    if (host.find('%') != std::string::npos) return "its host is percent-encoded";
    // Digits and dots alone would also pass as a name, so "1.2.3" has to be caught here and held
    // to the IPv4 rules.
    if (host.find_first_not_of("0123456789.") == std::string::npos)
        return isDottedIpv4(host) ? nullptr : "its IPv4 address is not four numbers from 0 to 255";
    return nameProblem(host);
}

}  // namespace

const char* WebAddress::problem(const std::string& value, Form form) {
    // This runs before anything is cut away, so it covers the path and query too. It also refuses
    // a zero byte, which would end the text early where c_str() is used.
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
    // Only the part before the path is searched, so an @ in a path is not taken for the end of a
    // user name. The last one counts: "a@b@host:80" leaves "host:80".
    const std::size_t at = host.rfind('@');
    if (at != std::string::npos) {
        if (form == Form::Origin) return "only a scheme and a host (with a port) may be given";
        host.erase(0, at + 1);
    }
    if (const char* problem = hostProblem(host)) return problem;

    if (form == Form::Origin && hostEnd != value.size()) return "only a scheme and a host (with a port) may be given";
    if (form == Form::Base && value.find_first_of("?#", hostEnd) != std::string::npos)
        return "a base takes no query or fragment";
    return nullptr;
}
