// Reads a zip archive entry by entry (minizip): the entry names in the archive's own order and the
// whole data of one entry. A damaged archive is refused when opened, or its entry when read. What
// one entry may take into memory is bounded, so a small archive cannot ask for gigabytes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ZipMemoryArchive;

class ZipFile {
public:
    // What one entry may take into memory unless the caller names its own bound.
    static constexpr std::size_t kDefaultMaxEntryBytes = std::size_t(4) << 20;

    explicit ZipFile(std::size_t maxEntryBytes = kDefaultMaxEntryBytes);
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // A relative path resolves against the resource root. Only entries whose names begin with
    // the filter are seen (an empty filter sees all). False when the archive cannot be read.
    bool open(const std::string& path, const std::string& filter = "");
    // The same over an archive held in memory; the reader keeps its own copy of the bytes.
    bool openFromMemory(std::vector<unsigned char> bytes, const std::string& filter = "");
    void close();
    bool isOpen() const { return _archive != nullptr; }

    const std::vector<std::string>& entryNames() const { return _names; }
    bool fileExists(const std::string& name) const;

    // The entry's bytes; false (and no bytes) when it is missing, damaged, larger than the bound
    // (with a log line giving both sizes) or the archive is closed.
    bool getFileData(const std::string& name, std::vector<unsigned char>& bytes);
    std::vector<unsigned char> getFileData(const std::string& name);
    // The bytes of the entry at this place in entryNames(), so entries of equal names stay apart.
    bool getFileData(std::size_t index, std::vector<unsigned char>& bytes);

private:
    // Where minizip finds an entry again, and the size its header declares.
    struct Entry {
        unsigned long long directoryOffset = 0;
        unsigned long long index = 0;
        unsigned long long size = 0;
    };
    bool readDirectory(void* archive, const std::string& filter);

    std::size_t _maxEntryBytes = kDefaultMaxEntryBytes;
    void* _archive = nullptr;
    // The bytes of an archive opened from memory, for as long as it is open.
    std::unique_ptr<ZipMemoryArchive> _memory;
    std::vector<std::string> _names;
    std::vector<Entry> _entries;
};

}  // namespace engine
