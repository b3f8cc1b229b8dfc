/*
 * Keeps all entries as text in a sorted map and mirrors the map to one checksummed binary file.
 * The first getInstance loads the file; getters then parse from memory, while setters format the
 * value and go through set, which rewrites the whole file if the value changed. A file that cannot
 * be read is tried again before each write and merged beneath the changes in memory, while a
 * damaged one is renamed out of the way. The flags _unread, _canWrite and _unwritten carry these
 * states between calls.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"

#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// Owned here: getInstance creates it and destroyInstance deletes it. There is no lock, so both
// belong on the main thread.
KeyValueStore* instance = nullptr;

// File layout, little-endian: "SBKV", version, entry count, then per entry the key's length and
// bytes and the value's length and bytes, then a CRC-32 of everything before it.
constexpr char kMagic[4] = {'S', 'B', 'K', 'V'};
// decode accepts this number only; a file with another version is set aside like a damaged one.
constexpr uint32_t kVersion = 1;

// Lowest byte first whatever the processor's order: 258 is stored as 2, 1, 0, 0.
void putU32(std::vector<unsigned char>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The caller must make sure that four bytes can be read. Going byte by byte needs no alignment,
// and the casts before the shifts keep a high top byte out of signed arithmetic.
uint32_t getU32(const unsigned char* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t checksum(const unsigned char* data, std::size_t size) {
    return static_cast<uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// The checksum goes in last because it covers everything before it. An empty map gives 16 bytes:
// magic, version, count and checksum, four each.
std::vector<unsigned char> encode(const std::map<std::string, std::string>& values) {
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    putU32(out, kVersion);
    putU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        putU32(out, static_cast<uint32_t>(key.size()));
        out.insert(out.end(), key.begin(), key.end());
        putU32(out, static_cast<uint32_t>(value.size()));
        out.insert(out.end(), value.begin(), value.end());
    }
    putU32(out, checksum(out.data(), out.size()));
    return out;
}

// Empty when the bytes are a whole, unchanged store; otherwise what is wrong with them.
std::string decode(const std::vector<unsigned char>& bytes, std::map<std::string, std::string>& values) {
    values.clear();
    // 16 bytes is an empty store. Anything that long has its magic, version, count and checksum in
    // place, so the fixed offsets below stay inside the data.
    if (bytes.size() < 16) return "too short";
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) return "not a store file";
    const std::size_t body = bytes.size() - 4;
    // Compared before the version, the count and the lengths are used, so a changed byte is
    // reported as damage and not followed as a length.
    if (checksum(bytes.data(), body) != getU32(bytes.data() + body)) return "checksum mismatch";
    if (getU32(bytes.data() + 4) != kVersion) return "unknown version";
    uint32_t count = getU32(bytes.data() + 8);
    std::size_t at = 12;
    // Reads one length and its bytes and moves on. at never passes body, so body - at cannot wrap,
    // whereas adding a huge length to at could overflow where size_t has 32 bits.
    auto take = [&](std::string& text) {
        if (body - at < 4) return false;
        uint32_t length = getU32(bytes.data() + at);
        at += 4;
        if (body - at < length) return false;
        text.assign(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return true;
    };
    for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        if (!take(key) || !take(value)) return "entry runs past the end";
        values[std::move(key)] = std::move(value);
    }
    // The entries must fill the body exactly. One entry "a" = "1" takes 12 + 5 + 5 bytes, so body
    // must be 22 and the file 26.
    if (at != body) return "bytes after the last entry";
    return "";
}

// True only when the whole text is one number in T's range. "12x" stops at the "x" and " 5" fails
// at the blank. value may have been changed even when the result is false, so callers must test
// the result first.
template <class T>
bool parseWhole(const std::string& text, T& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// to_chars ignores the locale, so the text has the form that parseWhole expects on any device.
template <class T>
std::string format(T value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}
}  // namespace

// The path is fixed when the store is made. A writable folder set later takes effect only after
// destroyInstance.
KeyValueStore* KeyValueStore::getInstance() {
    if (!instance) {
        instance = new KeyValueStore(Files::getWritableFolder() + kFileName);
        instance->load();
    }
    return instance;
}

// Pointers obtained from getInstance earlier are no longer valid after this.
void KeyValueStore::destroyInstance() {
    // A change whose write failed gets one more try.
    if (instance && instance->_unwritten) instance->write();
    delete instance;
    instance = nullptr;
}

KeyValueStore::KeyValueStore(std::string path) : _path(std::move(path)) {}

void KeyValueStore::load() {
    // Temporary files of writers that were killed midway are of no use to anyone.
    Files::removeLeftovers(_path);
    // Assumed unread until readFile finds no file, a folder, or bytes it could read in full; if
    // the read fails, the flag stays and write tries again.
    _unread = true;
    readFile();
}

void KeyValueStore::readFile() {
    if (Files::folderExists(_path)) {
        _unread = false;
        setAside("a folder, not a file");
        return;
    }
    // With no file there is nothing to merge or protect, so _values stays as it is and the next
    // write creates the file.
    if (!Files::exists(_path)) {
        _unread = false;
        return;
    }
    std::vector<unsigned char> bytes;
    if (!Files::readFile(_path, bytes)) {
        // Not a sign of damage (no file handle free, say): the file stays for a later read.
        const int error = errno;
        log("KeyValueStore: the store file %s cannot be read now (%s); it is left as it is and read again "
            "before a change is saved",
            _path.c_str(), std::strerror(error));
        return;
    }
    // The bytes are all in memory, so a problem from here on lies in the content and not in access
    // to the file.
    _unread = false;
    std::map<std::string, std::string> stored;
    std::string problem = decode(bytes, stored);
    if (!problem.empty()) {
        // _values is not touched, so changes made while the file was unreadable are still there
        // for the fresh store.
        setAside(problem);
        return;
    }
    // Changes made while the file could not be read win over what it holds.
    for (auto& [key, value] : _values) stored[key] = std::move(value);
    _values = std::move(stored);
}

void KeyValueStore::setAside(const std::string& problem) {
    // Keep the damaged file under a name of its own, never over an earlier one, and start afresh.
    for (int n = 1; n < 10000; ++n) {
        std::string aside = _path + ".corrupt-" + std::to_string(n);
        // A folder may hold the name too, since a folder found at the store's path is set aside in
        // the same way.
        if (Files::exists(aside) || Files::folderExists(aside)) continue;
        if (Files::renameFile(_path, aside)) {
            log("KeyValueStore: the store file %s is unreadable (%s); kept as %s, a fresh store starts", _path.c_str(),
                problem.c_str(), aside.c_str());
            return;
        }
        // The name was free, so a failed rename has another cause and a higher number is not
        // tried.
        break;
    }
    // Never set back to true in this object, so each later write returns false until a new
    // instance is made.
    _canWrite = false;
    log("KeyValueStore: the store file %s is unreadable (%s) and could not be set aside; "
        "changes stay in memory",
        _path.c_str(), problem.c_str());
}

bool KeyValueStore::hasKey(const std::string& key) const { return _values.count(key) > 0; }

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    // Only the exact words written by setBool count; a stored "1" gives the default.
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    return defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto found = _values.find(key);
    int value = 0;
    // A stored "2.5" parses as 2 but stops at the point, so the default is returned and not a cut
    // number.
    return found != _values.end() && parseWhole(found->second, value) ? value : defaultValue;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    auto found = _values.find(key);
    float value = 0;
    return found != _values.end() && parseWhole(found->second, value) ? value : defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second;
}

void KeyValueStore::setBool(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void KeyValueStore::setInt(const std::string& key, int value) { set(key, format(value)); }
// The shortest text that reads back as the same float.
void KeyValueStore::setFloat(const std::string& key, float value) { set(key, format(value)); }
void KeyValueStore::setString(const std::string& key, const std::string& value) { set(key, value); }

void KeyValueStore::set(const std::string& key, std::string value) {
    auto found = _values.find(key);
    // Setting the value already held costs no file write.
    if (found != _values.end() && found->second == value) return;
    _values[key] = std::move(value);
    write();
}

bool KeyValueStore::flush() { return write(); }

bool KeyValueStore::write() {
    // Must come before the test of _canWrite, because this read may find damage, fail to set the
    // file aside and clear that flag.
    if (_unread) readFile();
    if (!_canWrite) return false;
    if (_unread) {
        // Remembered so that destroyInstance tries once more to save the change.
        _unwritten = true;
        log("KeyValueStore: the store file %s is still unreadable; the change stays in memory and the file as it is",
            _path.c_str());
        return false;
    }
    std::string folder = Files::getWritableFolder();
    std::size_t slash = _path.find_last_of('/');
    // The folder is taken from _path, because the writable folder may have been set anew since the
    // store was made. The slash is kept: "/d/x.store" gives "/d/".
    if (slash != std::string::npos) folder = _path.substr(0, slash + 1);
    // A fresh install has no writable folder yet.
    if (!Files::folderExists(folder)) Files::makeFolder(folder);
    // On failure the map keeps the change, and the next write stores it with the rest, since the
    // whole map is always encoded.
    _unwritten = !Files::writeBytes(encode(_values), _path);
    if (!_unwritten) return true;
    log("KeyValueStore: could not write the store file %s", _path.c_str());
    return false;
}

}  // namespace engine
