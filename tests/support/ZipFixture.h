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
// The same with every entry but folders ("/" at the end) encrypted with the password (traditional
// zip encryption); an empty password writes them plain.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password);

}  // namespace support
