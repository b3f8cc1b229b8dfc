/*
 * Reads entries of a zip archive, from disk or from memory, through minizip. Both ways of opening
 * finish in readDirectory, which walks the central directory once and keeps the names and
 * positions of the entries that pass the filter; getFileData then jumps straight to a stored
 * position and inflates the entry whole. Minizip has one current entry per archive handle, so
 * reads on one object must not overlap.
 */
#include "engine/services/ZipFile.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/services/Files.h"

#include <unzip.h>

#include <algorithm>

namespace engine {

namespace {
unzFile handle(void* archive) { return static_cast<unzFile>(archive); }
}  // namespace

ZipFile::ZipFile(std::size_t maxEntryBytes) : _maxEntryBytes(maxEntryBytes) {}
ZipFile::~ZipFile() { close(); }

// Whatever was open is closed first, so a failed open leaves the reader empty and not on the
// previous archive.
bool ZipFile::open(const std::string& path, const std::string& filter) {
    close();
    if (path.empty()) return false;
    const std::string full = Files::fullPath(path);
    if (!Files::exists(full)) return false;
    unzFile archive = unzOpen64(full.c_str());
    if (!archive) return false;
    // Hands over the archive: readDirectory either keeps it or closes it.
    return readDirectory(archive, filter);
}

// An archive in memory, read through minizip's file functions; the stream is this object.
struct ZipMemoryArchive {
    std::vector<unsigned char> bytes;
    // Stays between 0 and the number of bytes, which memoryRead and memorySeek both see to.
    unsigned long long position = 0;
};

namespace {
ZipMemoryArchive* memoryOf(voidpf stream) { return static_cast<ZipMemoryArchive*>(stream); }

// What is returned becomes the stream argument of the other functions. Any mode but plain reading
// is refused.
voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    memoryOf(opaque)->position = 0;
    return opaque;
}

// Gives fewer bytes near the end, and 0 at the end. With 100 bytes and the position at 90, a
// request for 16 copies 10 and leaves the position at 100.
uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buffer, uLong size) {
    ZipMemoryArchive* memory = memoryOf(stream);
    const unsigned long long total = memory->bytes.size();
    const unsigned long long at = std::min(memory->position, total);
    const unsigned long long count = std::min<unsigned long long>(size, total - at);
    if (count) std::copy_n(memory->bytes.data() + at, std::size_t(count), static_cast<unsigned char*>(buffer));
    memory->position = at + count;
    return uLong(count);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream) { return memoryOf(stream)->position; }

// The offset is unsigned, so a seek goes forward from its base, and from the end only 0 is
// accepted. The limit is tested by subtraction because base + offset could wrap. With 100 bytes
// and the position at 40, an offset of 60 lands on 100, while 61 fails and leaves the position
// alone.
long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    ZipMemoryArchive* memory = memoryOf(stream);
    const unsigned long long total = memory->bytes.size();
    unsigned long long base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = memory->position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = total; break;
        default: return -1;
    }
    // No seeking past the end: a forged offset must not point outside the bytes.
    if (base > total || offset > total - base) return -1;
    memory->position = base + offset;
    return 0;
}

// Frees nothing: the bytes belong to the ZipFile, which drops them after the archive is closed.
int ZCALLBACK memoryClose(voidpf, voidpf) { return 0; }
int ZCALLBACK memoryError(voidpf, voidpf) { return 0; }
}  // namespace

bool ZipFile::openFromMemory(std::vector<unsigned char> bytes, const std::string& filter) {
    close();
    auto memory = std::make_unique<ZipMemoryArchive>();
    memory->bytes = std::move(bytes);
    zlib_filefunc64_def functions{};
    functions.zopen64_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell64_file = memoryTell;
    functions.zseek64_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    // A raw pointer that minizip keeps. Moving the unique_ptr into _memory below does not change
    // the address.
    functions.opaque = memory.get();
    // memoryOpen ignores the name. Minizip copies the function table, so the local one may go out
    // of scope.
    unzFile archive = unzOpen2_64("memory", &functions);
    if (!archive) return false;
    _memory = std::move(memory);
    if (readDirectory(archive, filter)) return true;
    // readDirectory has closed the archive by now, so nothing reads these bytes any more.
    _memory.reset();
    return false;
}

// Takes ownership of the opened archive. The members are set only once the walk has succeeded.
bool ZipFile::readDirectory(void* opened, const std::string& filter) {
    unzFile archive = handle(opened);
    // The whole central directory is read now, so a damaged one fails here and not half-way
    // through a caller's work.
    std::vector<std::string> names;
    // Runs parallel to names: the same index means the same entry in both.
    std::vector<Entry> entries;
    int status = unzGoToFirstFile(archive);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        // The first query gives the length of the name, the second fills it in.
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(archive, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        unz64_file_pos position;
        if (unzGetFilePos64(archive, &position) != UNZ_OK) break;
        // The filter is a prefix: "data/" keeps "data/a.txt" and skips "img/b.png".
        if (name.compare(0, filter.size(), filter) == 0) {
            names.push_back(std::move(name));
            entries.push_back({position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size});
        }
        status = unzGoToNextFile(archive);
    }
    // A break in the loop leaves status at UNZ_OK, so one test catches both a failed step and a
    // failed read.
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
    // Closed before _memory goes, since closing still calls into the memory stream.
    if (_archive) unzClose(handle(_archive));
    _archive = nullptr;
    _memory.reset();
    _names.clear();
    _entries.clear();
}

// Compares the exact name, including case, against the entries the filter kept.
bool ZipFile::fileExists(const std::string& name) const {
    return std::find(_names.begin(), _names.end(), name) != _names.end();
}

bool ZipFile::getFileData(const std::string& name, std::vector<unsigned char>& bytes) {
    bytes.clear();
    // If a name occurs twice, the first one in the directory is read.
    auto found = std::find(_names.begin(), _names.end(), name);
    if (found == _names.end()) return false;
    return getFileData(std::size_t(found - _names.begin()), bytes);
}

// The index counts the entries kept by the filter, in directory order. On failure bytes is left
// empty, never partly filled.
bool ZipFile::getFileData(std::size_t index, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!_archive || index >= _entries.size()) return false;
    const Entry& entry = _entries[index];
    // Refused before a byte is inflated; an entry that inflates to more than it declares is
    // refused while it is read.
    if (entry.size > _maxEntryBytes) {
        log("zip: entry \"%s\" holds %llu bytes, more than the %zu bytes this reader takes into memory",
            oneLine(_names[index]).c_str(), entry.size, _maxEntryBytes);
        return false;
    }
    unzFile archive = handle(_archive);
    unz64_file_pos position{entry.directoryOffset, entry.index};
    if (unzGoToFilePos64(archive, &position) != UNZ_OK) return false;
    if (unzOpenCurrentFile(archive) != UNZ_OK) return false;

    // The declared size has passed the limit above, so this reservation is bounded by it.
    bytes.reserve(std::size_t(entry.size));
    unsigned char chunk[8192];
    bool ok = true;
    for (;;) {
        // Negative is an error, 0 the end of the entry, otherwise up to 8192 bytes. For a declared
        // size of 10000, 8192 and then 1808 bytes fit; a second chunk of 1809 would be refused.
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
    // Catches an entry that ends short of its declared size.
    if (ok && bytes.size() != entry.size) ok = false;
    if (!ok) bytes.clear();
    return ok;
}

// Gives an empty vector both for an empty entry and for a failure; the overloads returning bool
// tell them apart.
std::vector<unsigned char> ZipFile::getFileData(const std::string& name) {
    std::vector<unsigned char> bytes;
    getFileData(name, bytes);
    return bytes;
}

}  // namespace engine
