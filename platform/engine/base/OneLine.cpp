/*
 * Copies text byte by byte, replacing control bytes with visible escapes.
 */
#include "engine/base/OneLine.h"

#include <cstdio>

namespace engine {

std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and pass through unchanged.
    for (unsigned char c : text) {
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if (c == '\t') line += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            // Room for four characters and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            line += escaped;
        } else line += char(c);
    }
    return line;
}

}  // namespace engine
