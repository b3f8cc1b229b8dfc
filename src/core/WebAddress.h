// The one check of every setting that holds a web address (the maker's pages, the catalogue's
// base, the cross-promotion server): such addresses are handed to the browser or the network, so
// each setting refuses the same wrong values for the same reasons. Safe from any thread.
#pragma once

#include <string>

class WebAddress {
public:
    enum class Form {
        Page,    // any address: a path, a query and a fragment may follow the host
        Base,    // a base that paths are appended to: a path may follow, no query or fragment
        Origin,  // a scheme and a host (with a port), nothing else
    };

    // Why the value is no web address of the form, or null when it is one. The scheme is https,
    // or http where plain http is allowed (the network settings), in any case; a host follows: a
    // name of labels of letters, digits and hyphens (at most 63 each, 253 in all), a dotted IPv4
    // address or a bracketed IPv6 address, never percent-encoded, then at most a port of 1 to
    // 65535. Every character is printable, without quotes, angle brackets, backslashes or spaces.
    static const char* problem(const std::string& value, Form form);
};
