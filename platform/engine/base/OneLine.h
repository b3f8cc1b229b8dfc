// Text from outside (a host's answer, a file name, an address, a script's words) made safe for one
// log, timeline or error line: a newline in it can never start a line of its own, and no control
// byte reaches a terminal to change its title or colours.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The text on one line: newlines, tabs and other control bytes (C0, DEL, the C1 controls) and bytes
// that are no UTF-8 written as \n, \t, \xNN; other UTF-8 characters stay.
std::string oneLine(const std::string& text);

// How much of outside text a message shows, in bytes as written on the line.
inline constexpr std::size_t kExcerptLength = 200;

// Outside text as a message shows it: on one line, between the quotes, and when longer than
// kExcerptLength cut at a whole character with its full size named: "abc…" (100000 bytes).
std::string excerpt(const std::string& text, const char* quote = "\"");

}  // namespace engine
