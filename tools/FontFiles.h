// The machine's TrueType fonts: found by file name under the usual font folders, and copied into the
// demo assets under the names the scenes use.
#pragma once

#include <string>

// The full path of the machine's font file with this name (case aside), or of the path itself when
// it is absolute and exists; "" when there is none.
std::string findMachineFont(const std::string& fileName);
// Any TrueType font of the machine, preferring DejaVuSans.ttf; "" when it has none.
std::string anyMachineFont();
