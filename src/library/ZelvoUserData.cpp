#include "library/ZelvoUserData.h"

#include "library/UserDataSettings.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/base/Random.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ZipFile.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <vector>

std::string ZelvoUserData::_raw;
std::string ZelvoUserData::_alphabets = "exrvoQHGgquZbTwAJkNhMCVlmtBRjsXpyiLafKOSEDYdcWUPFIzn";

namespace {

// Random separators and the bool's filler letters come from the head of the alphabet.
constexpr int kRandomLetters = 41;
// The key archive's shares: the first bytes of its second entry, then of its first.
constexpr std::size_t kSecondEntryBytes = 3;
constexpr std::size_t kFirstEntryBytes = 100;
// The key entries use a hundred bytes or so; an entry larger than this is no key's.
constexpr std::size_t kKeyEntryMaxBytes = 64 * 1024;

char randomLetter() { return ZelvoUserData::_alphabets[std::size_t(engine::Random::nextInt(0, kRandomLetters - 1))]; }

std::string intText(int value) { return std::to_string(value); }

std::string floatText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", double(value));
    return text;
}

std::string boolText(bool value) {
    const char* word = value ? "true" : "false";
    std::string text = word;
    for (int i = 0; i < 3; ++i) text += randomLetter();
    return text + word;
}

// The number at the start of the text; 0 when there is none or it does not fit.
int intFrom(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

float floatFrom(const std::string& text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0.0f;
}

bool boolFrom(const std::string& text) { return text.compare(0, 4, "true") == 0; }

std::string shown(const std::string& key) { return engine::oneLine(key); }

}  // namespace

void ZelvoUserData::init() { _setSuperKey(); }

void ZelvoUserData::_setKey() { _raw = UserDataSettings::fallbackKey(); }

void ZelvoUserData::_setSuperKey() {
    if (!engine::Files::exists(kKeyFileFirst) || !engine::Files::exists(kKeyFileSecond)) {
        _setKey();
        return;
    }
    std::vector<unsigned char> archive, second;
    if (!engine::Files::readFile(kKeyFileFirst, archive) || !engine::Files::readFile(kKeyFileSecond, second)) {
        engine::log("ZelvoUserData: key files unreadable, fallback key used");
        _setKey();
        return;
    }
    archive.insert(archive.end(), second.begin(), second.end());

    const std::string copy = engine::Files::getWritableFolder() + kKeyArchive;
    if (!engine::Files::writeBytes(archive, copy))
        engine::log("ZelvoUserData: %s could not be written; the key is read from memory", kKeyArchive);

    // The key is read from the joined bytes themselves, so a full disk cannot change it.
    engine::ZipFile zip(kKeyEntryMaxBytes);
    std::vector<unsigned char> first, next;
    if (!zip.openFromMemory(std::move(archive)) || zip.entryNames().size() < 2 || !zip.getFileData(0, first) ||
        !zip.getFileData(1, next) || first.size() < kFirstEntryBytes || next.size() < kSecondEntryBytes) {
        engine::log("ZelvoUserData: key archive unusable, fallback key used");
        _setKey();
        return;
    }
    _raw.assign(next.begin(), next.begin() + kSecondEntryBytes);
    _raw.append(first.begin(), first.begin() + kFirstEntryBytes);
}

bool ZelvoUserData::_checkSuperKey() {
    if (_raw.size() > 4) return true;
    _setSuperKey();
    engine::log("WARNING : Key Belum di set di awal");
    throw std::invalid_argument("Belum di init");
}

bool ZelvoUserData::fitsKey(const std::string& text, const std::string& key) {
    if (text.size() <= _raw.size()) return true;
    engine::log("ZelvoUserData: \"%s\": %zu bytes do not fit the %zu-byte key", shown(key).c_str(), text.size(),
                _raw.size());
    return false;
}

std::string ZelvoUserData::_EncryptString(const std::string& text, bool fixedSeparator) {
    // Never scrambles past the key: a text that does not fit gives nothing (callers check first).
    if (text.size() > _raw.size()) return "";
    std::string out;
    out.reserve(text.size() * 5);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto value =
            static_cast<signed char>(static_cast<unsigned char>(text[i]) ^ static_cast<unsigned char>(_raw[i]));
        out += std::to_string(int(value));
        out += fixedSeparator ? kFixedSeparator : randomLetter();
    }
    return out;
}

// Reads any text the way every earlier version did: digits and minus signs make up a number, any
// other character ends it (an empty number is 0), the number taken as a byte is XORed with the next
// key byte, and digits after the last separator are ignored. Two bounds keep it safe: it stops at
// the key's length, and a number of any length is reduced to its byte as it is read, so no run
// can overflow.
void ZelvoUserData::decode(const std::string& scrambled, std::string& plain) {
    plain.clear();
    unsigned byte = 0;      // the number read so far, modulo 256
    bool negative = false;  // the number began with a minus sign
    bool started = false;   // the run holds a character
    bool ended = false;     // a character after the number's digits ends its digits (as "1-2" reads 1)
    for (const char ch : scrambled) {
        if (plain.size() >= _raw.size()) break;
        const bool digit = ch >= '0' && ch <= '9';
        if (digit || ch == '-') {
            if (ch == '-') {
                if (started) ended = true;
                else negative = true;
            } else if (!ended) {
                byte = (byte * 10 + unsigned(ch - '0')) & 0xFFu;
            }
            started = true;
            continue;
        }
        const unsigned value = negative ? (256u - byte) & 0xFFu : byte;
        plain += static_cast<char>(static_cast<unsigned char>(value) ^ static_cast<unsigned char>(_raw[plain.size()]));
        byte = 0;
        negative = started = ended = false;
    }
}

std::string ZelvoUserData::_DecryptString(const std::string& scrambled) {
    std::string plain;
    decode(scrambled, plain);
    return plain;
}

std::string ZelvoUserData::_EncryptInt(int value) { return _EncryptString(intText(value), false); }
std::string ZelvoUserData::_EncryptFloat(float value) { return _EncryptString(floatText(value), false); }
std::string ZelvoUserData::_EncryptBool(bool value) { return _EncryptString(boolText(value), false); }
int ZelvoUserData::_DecryptInt(const std::string& scrambled) { return intFrom(_DecryptString(scrambled)); }
float ZelvoUserData::_DecryptFloat(const std::string& scrambled) { return floatFrom(_DecryptString(scrambled)); }
bool ZelvoUserData::_DecryptBool(const std::string& scrambled) { return boolFrom(_DecryptString(scrambled)); }

void ZelvoUserData::store(const std::string& key, const std::string& valueText) {
    _checkSuperKey();
    if (!fitsKey(key, key) || !fitsKey(valueText, key)) return;
    engine::KeyValueStore::getInstance()->setString(_EncryptString(key, true), _EncryptString(valueText, false));
}

void ZelvoUserData::SaveStringData(const std::string& key, const std::string& value) { store(key, value); }
void ZelvoUserData::SaveIntData(const std::string& key, int value) { store(key, intText(value)); }
void ZelvoUserData::SaveBoolData(const std::string& key, bool value) { store(key, boolText(value)); }
void ZelvoUserData::SaveFloatData(const std::string& key, float value) { store(key, floatText(value)); }

bool ZelvoUserData::readStored(const std::string& key, const std::string& defaultText, std::string& plain,
                               bool& found) {
    _checkSuperKey();
    found = false;
    if (!fitsKey(key, key)) return false;
    const std::string read = engine::KeyValueStore::getInstance()->getString(_EncryptString(key, true), defaultText);
    if (read == defaultText) return true;
    decode(read, plain);
    found = true;
    return true;
}

namespace {
// The common Load: the scrambled entry, else a plain entry of the same name that is then kept
// scrambled as well.
template <class T, class Text, class Parse, class Plain, class Save>
T load(const std::string& key, T defaultValue, Text text, Parse parse, Plain plainEntry, Save save,
       bool (*readStored)(const std::string&, const std::string&, std::string&, bool&)) {
    std::string plain;
    bool found = false;
    if (!readStored(key, text(defaultValue), plain, found)) return defaultValue;
    if (found) return parse(plain);
    T value = plainEntry(key, defaultValue);
    if (value == defaultValue) return defaultValue;
    save(key, value);
    return value;
}
}  // namespace

std::string ZelvoUserData::LoadStringData(const std::string& key, const std::string& defaultValue) {
    return load<std::string>(
        key, defaultValue, [](const std::string& v) { return v; }, [](const std::string& p) { return p; },
        [](const std::string& k, const std::string& d) {
            return engine::KeyValueStore::getInstance()->getString(k, d);
        },
        SaveStringData, readStored);
}

int ZelvoUserData::LoadIntData(const std::string& key, int defaultValue) {
    return load<int>(
        key, defaultValue, intText, intFrom,
        [](const std::string& k, int d) { return engine::KeyValueStore::getInstance()->getInt(k, d); }, SaveIntData,
        readStored);
}

bool ZelvoUserData::LoadBoolData(const std::string& key, bool defaultValue) {
    return load<bool>(
        key, defaultValue, [](bool v) { return std::string(v ? "true" : "false"); }, boolFrom,
        [](const std::string& k, bool d) { return engine::KeyValueStore::getInstance()->getBool(k, d); }, SaveBoolData,
        readStored);
}

float ZelvoUserData::LoadFloatData(const std::string& key, float defaultValue) {
    return load<float>(
        key, defaultValue, floatText, floatFrom,
        [](const std::string& k, float d) { return engine::KeyValueStore::getInstance()->getFloat(k, d); },
        SaveFloatData, readStored);
}
