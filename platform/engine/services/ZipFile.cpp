#include "engine/services/ZipFile.h"

#include "engine/services/FileUtils.h"

#include <algorithm>

#include <unzip.h>

namespace engine {

namespace {
unzFile handle(void* archive) { return static_cast<unzFile>(archive); }

// Reserved up front at most; a forged header must not make us allocate gigabytes before reading.
constexpr unsigned long long kMaxReserve = 64ull << 20;
}  // namespace

ZipFile::~ZipFile() { close(); }

bool ZipFile::open(const std::string& path, const std::string& filter) {
    close();
    if (path.empty()) return false;
    const std::string full = FileUtils::fullPathForFilename(path);
    if (!FileUtils::isFileExist(full)) return false;
    unzFile archive = unzOpen64(full.c_str());
    if (!archive) return false;

    // The whole central directory is read now, so a damaged one fails here and not half-way
    // through a caller's work.
    std::vector<std::string> names;
    std::vector<Entry> entries;
    int status = unzGoToFirstFile(archive);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            break;
        unz64_file_pos position;
        if (unzGetFilePos64(archive, &position) != UNZ_OK) break;
        if (name.compare(0, filter.size(), filter) == 0) {
            names.push_back(std::move(name));
            entries.push_back({position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size});
        }
        status = unzGoToNextFile(archive);
    }
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        unzClose(archive);
        return false;
    }
    _archive = archive;
    _names = std::move(names);
    _entries = std::move(entries);
    return true;
}

void ZipFile::close() {
    if (_archive) unzClose(handle(_archive));
    _archive = nullptr;
    _names.clear();
    _entries.clear();
}

bool ZipFile::fileExists(const std::string& name) const {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

bool ZipFile::getFileData(const std::string& name, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!_archive) return false;
    auto found = std::find(_names.begin(), _names.end(), name);
    if (found == _names.end()) return false;
    const Entry& entry = _entries[std::size_t(found - _names.begin())];
    unzFile archive = handle(_archive);
    unz64_file_pos position{entry.directoryOffset, entry.index};
    if (unzGoToFilePos64(archive, &position) != UNZ_OK) return false;
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;

    bytes.reserve(std::size_t(std::min(entry.size, kMaxReserve)));
    unsigned char chunk[8192];
    bool ok = true;
    for (;;) {
        int got = unzReadCurrentFile(archive, chunk, sizeof chunk);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // More data than the header declares is a damaged (or hostile) entry.
        if (bytes.size() + std::size_t(got) > entry.size) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // Closing checks the CRC of what was read.
    if (unzCloseCurrentFile(archive) != UNZ_OK) ok = false;
    if (ok && bytes.size() != entry.size) ok = false;
    if (!ok) bytes.clear();
    return ok;
}

std::vector<unsigned char> ZipFile::getFileData(const std::string& name) {
    std::vector<unsigned char> bytes;
    getFileData(name, bytes);
    return bytes;
}

}  // namespace engine
