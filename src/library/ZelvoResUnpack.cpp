/*
 * Restores the packed archive, unpacks it entry by entry and moves the resource root once all of
 * it is there. unzipResources cuts a marker out of the packed file, writes the rest as a zip and
 * starts a thread; unzipFile does the unpacking on the caller's own thread. Both go through
 * unpack, which first checks the names, then has writeEntry and decodeEntry decrypt, inflate and
 * verify each entry. The flag `unpacking` is held from start to end by whichever runs, and the
 * atomic counters and flags carry progress and outcome to other threads.
 */
#include "library/ZelvoRes.h"

#include "library/UnpackSettings.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/services/Files.h"

#include <unzip.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

std::atomic<int> ZelvoRes::unzTotal{0};
std::atomic<int> ZelvoRes::unzProcessed{0};
// Both flags are cleared when an unpacking starts and one of them is set when it ends, so while it
// runs both are false.
std::atomic<bool> ZelvoRes::unzDone{false};
std::atomic<bool> ZelvoRes::unzFailed{false};

namespace {

using engine::Files;

constexpr const char* kPackedArchive = "internal/data/zelvo.app";
constexpr const char* kPasswordFile = "internal/data/log_xs.bdc";
constexpr const char* kRestoredArchive = "dat.zip";
// Has to hold the closing zero as well, so the longest name accepted is 511 bytes.
constexpr std::size_t kNameBuffer = 512;
constexpr std::size_t kChunk = 8192;

// One unpacking at a time: a second one would rewrite "dat.zip" under the first.
std::atomic<bool> unpacking{false};

// An entry may only land inside the target folder.
bool isSafeName(const std::string& name) {
    // Backslashes are refused because some platforms take them as separators, while the walk below
    // splits at forward slashes alone and would see "a\..\b" as one part.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    std::size_t start = 0;
    // Walks the parts between slashes: "a/../b" is refused at its second part, while "a/..b"
    // passes. The bound includes the end of the name, so a name ending in a slash gives one last
    // empty part before the loop stops.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(start, slash - start, "..") == 0 && slash - start == 2) return false;
        start = slash + 1;
    }
    return true;
}

// The current entry's name; false when it cannot be read or does not fit the name buffer whole.
bool entryName(unzFile archive, std::string& name, unz_file_info64& info, std::string& error) {
    char buffer[kNameBuffer];
    if (unzGetCurrentFileInfo64(archive, &info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) {
        error = "an entry's information cannot be read";
        return false;
    }
    // size_filename is the length stored in the archive, even when the buffer received just part
    // of the name.
    if (info.size_filename >= sizeof buffer) {
        // A cut name would be another file.
        error = "an entry name of " + std::to_string(info.size_filename) + " bytes is too long";
        return false;
    }
    // Copied by length and not up to the first zero, so that a zero byte inside the name stays
    // visible to the next test. The file functions would stop at that byte and open another name
    // than the one checked.
    name.assign(buffer, info.size_filename);
    if (name.find('\0') != std::string::npos) {
        error = "an entry name holds a zero byte";
        return false;
    }
    return true;
}

// The zip format's traditional encryption, as its documentation gives it: three keys stirred by
// the password and then by every plain byte. minizip as the systems ship it opens encrypted entries
// only raw, so the entries are decrypted here.
class ZipDecryption {
public:
    // The keys carry on from byte to byte, so each entry needs an object of its own, and its bytes
    // must be decrypted in order with none skipped or repeated.
    explicit ZipDecryption(const std::string& password) : _table(get_crc_table()) {
        for (unsigned char c : password) update(c);
    }
    unsigned char decrypt(unsigned char c) {
        // Cutting to 16 bits keeps the product below within 32 bits: at most 65535 * 65534 =
        // 4294770690.
        const std::uint32_t t = (_keys[2] | 2u) & 0xffffu;
        const unsigned char plain = c ^ static_cast<unsigned char>((t * (t ^ 1u)) >> 8);
        update(plain);
        return plain;
    }

private:
    // A bare table step. zlib's crc32 also inverts the value on the way in and out, so it cannot
    // be used in its place.
    std::uint32_t crc(std::uint32_t value, unsigned char c) const {
        return std::uint32_t(_table[(value ^ c) & 0xffu]) ^ (value >> 8);
    }
    // The order matters: the second key takes in the new first key, and the third takes in the new
    // second. The arithmetic is unsigned and is meant to wrap at 32 bits.
    void update(unsigned char c) {
        _keys[0] = crc(_keys[0], c);
        _keys[1] = (_keys[1] + (_keys[0] & 0xffu)) * 134775813u + 1u;
        _keys[2] = crc(_keys[2], static_cast<unsigned char>(_keys[1] >> 24));
    }
    const z_crc_t* _table;
    std::uint32_t _keys[3] = {305419896u, 591751049u, 878082192u};
};

constexpr std::size_t kEncryptionHeader = 12;
constexpr const char* kBadData = ": a wrong password or damaged data";

// Decodes the current entry (opened raw) chunk by chunk into out, checking its password, its
// length and its check value. False with the reason in error.
bool decodeEntry(unzFile archive, const unz_file_info64& info, const std::string& password, FILE* out,
                 std::string& error) {
    // Bit 0 of the entry's flags marks encryption, and bit 3, tested below, the trailing
    // descriptor.
    const bool encrypted = (info.flag & 1u) != 0;
    if (encrypted && password.empty()) {
        error = "the entry is encrypted and no password was given";
        return false;
    }
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
        error = "the entry is packed with the unknown method " + std::to_string(info.compression_method);
        return false;
    }
    const bool deflated = info.compression_method == Z_DEFLATED;
    ZipDecryption decryption(password);
    std::size_t headerLeft = encrypted ? kEncryptionHeader : 0;
    // The header's last byte repeats the check value's top byte (or the time's, with a trailing
    // descriptor): a wrong password shows there.
    const unsigned char check =
        (info.flag & 8u) ? static_cast<unsigned char>(info.dosDate >> 8) : static_cast<unsigned char>(info.crc >> 24);

    z_stream stream{};
    // Negative window bits tell zlib to expect bare deflate data without its own header and
    // trailer, which is how zip stores it.
    if (deflated && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        error = "the inflater cannot start";
        return false;
    }
    // Stored data has no end mark of its own, so it counts as ended from the start; the length
    // comparison after the loop catches a short one.
    bool ended = !deflated;
    uLong crc = crc32(0L, Z_NULL, 0);
    unsigned long long written = 0;
    std::vector<unsigned char> chunk(kChunk), plain(kChunk * 4);
    auto emit = [&](const unsigned char* bytes, std::size_t size) {
        if (size == 0) return true;
        // Stopped at once: an entry that inflates past its declared size could fill the volume.
        if (size > info.uncompressed_size - written) {
            error = "the entry holds more than its declared " + std::to_string(info.uncompressed_size) + " bytes" +
                    kBadData;
            return false;
        }
        if (std::fwrite(bytes, 1, size, out) != size) {
            error = "cannot write the entry";
            return false;
        }
        crc = crc32(crc, bytes, uInt(size));
        written += size;
        return true;
    };
    bool ok = true;
    while (ok) {
        const int read = unzReadCurrentFile(archive, chunk.data(), unsigned(chunk.size()));
        if (read < 0) {
            error = "the entry cannot be read (error " + std::to_string(read) + ")";
            ok = false;
            break;
        }
        if (read == 0) break;
        unsigned char* data = chunk.data();
        std::size_t size = std::size_t(read);
        if (encrypted)
            for (std::size_t i = 0; i < size; ++i) data[i] = decryption.decrypt(data[i]);
        // The header is decrypted like the rest, since its bytes advance the keys, and then
        // dropped. Counting it down lets it span two reads. Only its twelfth byte is compared, so
        // about one wrong password in 256 gets past here and has to be caught by the later checks.
        while (headerLeft > 0 && size > 0) {
            if (--headerLeft == 0 && data[0] != check) {
                error = std::string("the entry's password check fails") + kBadData;
                ok = false;
            }
            ++data;
            --size;
        }
        if (!ok) break;
        if (!deflated) {
            ok = emit(data, size);
            continue;
        }
        stream.next_in = data;
        stream.avail_in = uInt(size);
        // Until the input is used up and the output has room to spare, or the stream has ended.
        while (ok && !ended) {
            stream.next_out = plain.data();
            stream.avail_out = uInt(plain.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR means that inflate could make no progress with what it has, not that the
            // data is bad; the next chunk may let it go on.
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                error = std::string("the entry's data does not inflate") + kBadData;
                ok = false;
                break;
            }
            // Written before the end is looked at, because the call that reports Z_STREAM_END can
            // also deliver the last bytes.
            ok = emit(plain.data(), plain.size() - stream.avail_out);
            if (result == Z_STREAM_END) ended = true;
            else if (result == Z_BUF_ERROR || (stream.avail_in == 0 && stream.avail_out != 0)) break;
        }
    }
    // The loop leaves by break and not by return, so the inflater is released here on failure too.
    if (deflated) inflateEnd(&stream);
    if (!ok) return false;
    // Either fewer than 12 header bytes arrived or the deflate stream stopped without its end
    // mark.
    if (headerLeft > 0 || !ended) {
        error = std::string("the entry ends too early") + kBadData;
        return false;
    }
    if (written != info.uncompressed_size) {
        error = "the entry holds " + std::to_string(written) + " bytes instead of " +
                std::to_string(info.uncompressed_size) + kBadData;
        return false;
    }
    // Taken over the plain bytes, so it covers decryption and inflating together.
    if (crc != info.crc) {
        error = std::string("the entry's check value does not match") + kBadData;
        return false;
    }
    return true;
}

// Unpacks the current entry into path: into a file beside it first, which replaces path only once
// every byte is written and checked, so a bad entry never replaces a file.
bool writeEntry(unzFile archive, const std::string& path, const unz_file_info64& info, const std::string& password,
                std::string& error) {
    int method = 0, level = 0;
    // The last argument asks for the raw bytes. minizip then neither inflates them nor compares
    // the check value, which is why decodeEntry does both.
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
        error = "the entry cannot be opened";
        return false;
    }
    const std::string temporary = path + ".unpacking";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        unzCloseCurrentFile(archive);
        error = "cannot create " + temporary;
        return false;
    }
    bool ok = decodeEntry(archive, info, password, out, error);
    // fclose writes out what is still buffered, so a full disk may show up only here. It runs in
    // any case; `ok` is tested second so that an earlier error keeps its message.
    if (std::fclose(out) != 0 && ok) {
        error = "cannot write " + temporary;
        ok = false;
    }
    if (unzCloseCurrentFile(archive) != UNZ_OK && ok) {
        error = "the entry cannot be closed";
        ok = false;
    }
    // The output file is closed by now, and the temporary name lies in the same folder, so this is
    // a plain rename.
    if (ok && !Files::renameFile(temporary, path)) {
        error = "cannot move the entry into " + path;
        ok = false;
    }
    if (!ok) Files::removeFile(temporary);
    return ok;
}

// The whole unpacking of an archive into its own folder. The caller holds `unpacking`.
bool unpack(const std::string& archivePath, bool deleteAfterwards, const std::string& password, std::string& error) {
    const std::size_t slash = archivePath.find_last_of("/\\");
    if (slash == std::string::npos) {
        error = "the archive path " + archivePath + " names no folder";
        return false;
    }
    // Keeps the slash, so "x/dat.zip" gives "x/" and entry names can be joined on directly.
    const std::string target = archivePath.substr(0, slash + 1);
    unzFile archive = unzOpen64(Files::fullPath(archivePath).c_str());
    if (!archive) {
        error = "cannot open " + archivePath;
        return false;
    }
    // Closes the archive on the way out. An empty text means that entryName has already put the
    // reason into error, which must not be overwritten.
    auto fail = [&](const std::string& what) {
        if (!what.empty()) error = what;
        unzClose(archive);
        return false;
    };
    unz_global_info64 global;
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK) return fail("the archive's directory cannot be read");
    // The counters are plain ints, so the entry count has to fit one before it is converted.
    if (global.number_entry > ZPOS64_T(INT_MAX)) return fail("the archive has too many entries");
    const int total = int(global.number_entry);
    ZelvoRes::unzProcessed = 0;
    ZelvoRes::unzTotal = total;

    // Every name is checked before anything is written, so a hostile archive writes nothing.
    std::string name;
    unz_file_info64 info;
    for (int i = 0; i < total; ++i) {
        if ((i == 0 ? unzGoToFirstFile(archive) : unzGoToNextFile(archive)) != UNZ_OK)
            return fail("the archive's entries cannot be walked");
        if (!entryName(archive, name, info, error)) return fail("");
        if (!isSafeName(name)) return fail("the entry \"" + name + "\" would be written outside " + target);
    }

    for (int i = 1; i <= total; ++i) {
        // Set before the work starts, so "(3/10)" means the third entry is in progress; after a
        // failure the counter stays at the entry that failed.
        ZelvoRes::unzProcessed = i;
        if ((i == 1 ? unzGoToFirstFile(archive) : unzGoToNextFile(archive)) != UNZ_OK)
            return fail("the archive's entries cannot be walked");
        if (!entryName(archive, name, info, error)) return fail("");
        const std::string path = target + name;
        // Cuts at the last slash, which suits both kinds of entry: the folder entry "a/b/" and the
        // file "a/b/c" both give the folder "a/b" under the target.
        const std::string folder = ZelvoRes::basename(path);
        if (name.back() == '/') {
            if (!Files::makeFolder(folder)) return fail("cannot create the folder " + folder);
            continue;
        }
        // An archive need not list its folders, or may list them after their files, so a missing
        // one is made here.
        if (!Files::folderExists(folder) && !Files::makeFolder(folder))
            return fail("cannot create the folder " + folder);
        if (!writeEntry(archive, path, info, password, error)) return fail("\"" + name + "\": " + error);
    }
    // Closed before the removal, since some systems refuse to delete an open file. If the removal
    // fails, that is just logged, as the entries are all in place.
    unzClose(archive);
    if (deleteAfterwards && !Files::removeFile(archivePath))
        engine::log("ZelvoRes::unzipFile : %s is unpacked but cannot be removed", archivePath.c_str());
    return true;
}

// Ends a start that never reached its thread, so `unpacking` has to be given back here. That comes
// last: the next run clears unzFailed after taking `unpacking`, and with the opposite order this
// failure could be written into that run.
void failBeforeTheThread(const char* what, const std::string& detail) {
    engine::log("ZelvoRes::unzipResources : %s%s", what, detail.c_str());
    ZelvoRes::unzFailed = true;
    unpacking = false;
}

}  // namespace

std::string ZelvoRes::basename(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(0, slash);
}

bool ZelvoRes::unzipFile(const std::string& archivePath, bool deleteAfterwards, const std::string& password) {
    // Tests and takes the flag in one step, so of two threads starting together just one goes on.
    // The result flags are cleared after this, which leaves those of a running unpacking alone
    // when a call is refused.
    if (unpacking.exchange(true)) {
        engine::log("ZelvoRes::unzipFile : an unpacking is running; %s is not unpacked", archivePath.c_str());
        return false;
    }
    unzDone = false;
    unzFailed = false;
    std::string error;
    // Runs on the calling thread and returns when the work is over. The resource root is not
    // touched.
    const bool ok = unpack(archivePath, deleteAfterwards, password, error);
    if (ok) {
        unzDone = true;
    } else {
        engine::log("ZelvoRes::unzipFile : %s", error.c_str());
        unzFailed = true;
    }
    unpacking = false;
    return ok;
}

void ZelvoRes::unzipResources() {
    if (unpacking.exchange(true)) {
        engine::log("ZelvoRes::unzipResources : an unpacking is running; this start is refused");
        return;
    }
    unzDone = false;
    unzFailed = false;
    unzProcessed = 0;
    unzTotal = 0;

    // Read from the store even when a root is cached. A stored root longer than four characters is
    // kept as the destination; otherwise "Resources/" in the writable folder is used.
    respath = ZelvoUserData::LoadStringData("resourcespath", "");
    // The root moves to the unpacked tree only once every entry is there.
    const std::string root = respath.size() > 4 ? respath : Files::getWritableFolder() + "Resources/";

    if (!Files::exists(kPasswordFile)) return failBeforeTheThread("missing ", kPasswordFile);
    const std::string secondPiece = Files::readText(kPasswordFile);
    std::vector<unsigned char> packed;
    if (!Files::readFile(kPackedArchive, packed)) return failBeforeTheThread("cannot read ", kPackedArchive);

    // The marker starts at one of the first positions; the search never reads past the file.
    const std::size_t length = UnpackSettings::kMarkerLength;
    // The number of places where a whole marker still fits: a 10-byte marker in 100 bytes has 91.
    // A file shorter than the marker gives 0, tested first because the unsigned subtraction would
    // wrap.
    const std::size_t positions =
        packed.size() < length ? 0 : std::min(UnpackSettings::kMarkerPositions, packed.size() - length + 1);
    // Starts at the value that means "not found", which also holds when there is no position to
    // try.
    std::size_t at = positions;
    for (std::size_t p = 0; p < positions; ++p) {
        if (std::memcmp(packed.data() + p, UnpackSettings::kMarker, length) == 0) {
            at = p;
            break;
        }
    }
    if (at == positions) return failBeforeTheThread("no marker in ", kPackedArchive);
    // Removes the marker alone and closes the gap, so the bytes before and after it join into the
    // zip.
    packed.erase(packed.begin() + std::ptrdiff_t(at), packed.begin() + std::ptrdiff_t(at + length));

    const std::string archive = Files::getWritableFolder() + kRestoredArchive;
    if (!Files::writeBytes(packed, archive)) return failBeforeTheThread("cannot write ", archive);

    // The order of the two pieces is part of the password, and the file's text is used as read,
    // including a line break if it has one.
    const std::string password = UnpackSettings::passwordPiece() + secondPiece;
    // Everything is captured by value, because the detached thread outlives this function's
    // locals.
    std::thread([archive, password, root] {
        std::string error;
        // The restored zip is removed after a success; after a failure it stays, and the next
        // start writes it anew.
        if (!unpack(archive, true, password, error)) {
            engine::log("ZelvoRes::unzipResources : unpacking failed: %s", error.c_str());
            unzFailed = true;
            unpacking = false;
            return;
        }
        // The store and the root belong to the main thread; done is told once they are set.
        engine::MainThread::post([root] {
            // unzDone follows the root and the store, so whoever sees it true finds the new root
            // in place. `unpacking` is given back last and only here, so a new start is refused
            // until the main thread has run this task.
            respath = root;
            ZelvoUserData::SaveStringData("resourcespath", root);
            unzDone = true;
            unpacking = false;
        });
    }).detach();
}

std::string ZelvoRes::getUnzipProgress() {
    if (unzDone) return "(done)";
    // Room enough: two ints of at most 11 characters, three signs and the closing zero make 26.
    char text[32];
    std::snprintf(text, sizeof text, "(%d/%d)", unzProcessed.load(), unzTotal.load());
    return text;
}

bool ZelvoRes::getUnzIsDone() { return unzDone; }

bool ZelvoRes::getUnzIsFailed() { return unzFailed; }
