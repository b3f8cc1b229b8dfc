#include "engine/base/OneLine.h"

#include <cstdio>

namespace engine {

namespace {

// The length of the UTF-8 character at `at` that a line may show as it is, or 0 when its first
// byte is to be escaped: a control, or no well-formed UTF-8.
std::size_t printableLength(const std::string& text, std::size_t at) {
    const unsigned char c = text[at];
    if (c >= 0x20 && c < 0x7f) return 1;
    std::size_t length = 0;
    if (c >= 0xc2 && c <= 0xdf) length = 2;
    else if (c >= 0xe0 && c <= 0xef) length = 3;
    else if (c >= 0xf0 && c <= 0xf4) length = 4;
    else return 0;
    unsigned long code = c & (0x7f >> length);
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xc0) != 0x80) return 0;
        code = code << 6 | (next & 0x3f);
    }
    // Overlong forms, surrogates, beyond the last code point, and the C1 controls.
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff || code < 0xa0) return 0;
    return length;
}

// Appends the character at `at` as a line shows it; returns the bytes it took.
std::size_t appendShown(const std::string& text, std::size_t at, std::string& line) {
    if (const std::size_t length = printableLength(text, at)) {
        line.append(text, at, length);
        return length;
    }
    const unsigned char c = text[at];
    if (c == '\n') line += "\\n";
    else if (c == '\r') line += "\\r";
    else if (c == '\t') line += "\\t";
    else {
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
        line += escaped;
    }
    return 1;
}

}  // namespace

std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) at += appendShown(text, at, line);
    return line;
}

std::string excerpt(const std::string& text, const char* quote) {
    std::string shown = quote;
    const std::size_t start = shown.size();
    std::size_t at = 0;
    while (at < text.size()) {
        std::string next;
        const std::size_t taken = appendShown(text, at, next);
        if (shown.size() - start + next.size() > kExcerptLength) break;
        shown += next;
        at += taken;
    }
    if (at == text.size()) return shown + quote;
    return shown + "\xe2\x80\xa6" + quote + " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
