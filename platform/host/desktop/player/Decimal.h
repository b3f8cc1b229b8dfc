// Numbers of the command line and the script: decimal only, as a person writes them ("12",
// "-0.5", "2.5e3"). Hexadecimal ("0x10"), "inf", "nan" and surrounding spaces are refused rather
// than read the way the C library would read them.
#pragma once

#include <string>

namespace player {

// False when the text is not a finite decimal number.
bool parseDecimal(const std::string& text, double& value);

}  // namespace player
