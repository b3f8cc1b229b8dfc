// Text from outside (a host's answer, a file name, an address) made safe for one log or timeline
// line, so that a newline in it can never start a line of its own.
#pragma once

#include <string>

namespace engine {

// The text on one line: newlines, tabs and other control bytes written as \n, \t, \xNN.
std::string oneLine(const std::string& text);

}  // namespace engine
