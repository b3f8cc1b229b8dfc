// Writes small zip archives (minizip) for tests of the zip reader and of what reads archives.
#pragma once

#include <string>
#include <vector>

namespace support {

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = true;  // false: stored
};

// The entries in the given order. False when the archive cannot be written.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace support
