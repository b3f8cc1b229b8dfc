#include "support/ZipFixture.h"

#include <zip.h>

#include <cstdint>

namespace support {

namespace {

// The zip format's traditional encryption, written out here because the minizip that systems ship
// does not always encrypt correctly. Archives it makes open with Info-ZIP's unzip and Python.
class ZipEncryption {
public:
    explicit ZipEncryption(const std::string& password) : _table(get_crc_table()) {
        for (unsigned char c : password) update(c);
    }
    unsigned char encrypt(unsigned char plain) {
        const std::uint32_t t = (_keys[2] | 2u) & 0xffffu;
        const unsigned char cipher = plain ^ static_cast<unsigned char>((t * (t ^ 1u)) >> 8);
        update(plain);
        return cipher;
    }

private:
    std::uint32_t crc(std::uint32_t value, unsigned char c) const {
        return std::uint32_t(_table[(value ^ c) & 0xffu]) ^ (value >> 8);
    }
    void update(unsigned char c) {
        _keys[0] = crc(_keys[0], c);
        _keys[1] = (_keys[1] + (_keys[0] & 0xffu)) * 134775813u + 1u;
        _keys[2] = crc(_keys[2], static_cast<unsigned char>(_keys[1] >> 24));
    }
    const z_crc_t* _table;
    std::uint32_t _keys[3] = {305419896u, 591751049u, 878082192u};
};

bool deflateRaw(const std::string& data, std::string& out) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&stream, uLong(data.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const bool ok = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return ok;
}

// One entry, its data packed and encrypted here and handed to minizip as it is. It stays a writer of
// its own beside writeZip's plain one: minizip writes this entry raw (its own packing and encryption
// are off), so the two share no step but opening and closing the entry, and each reads plainer alone.
bool writeEncrypted(zipFile archive, const ZipEntry& entry, const std::string& password) {
    const uLong crc =
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(entry.data.data()), uInt(entry.data.size()));
    std::string packed;
    if (entry.deflate) {
        if (!deflateRaw(entry.data, packed)) return false;
    } else {
        packed = entry.data;
    }
    // Ten filler bytes, then the check value's top two bytes, which tell a wrong password.
    std::string plain;
    for (int i = 0; i < 10; ++i) plain += char(0x5a ^ (i * 37));
    plain += char((crc >> 16) & 0xff);
    plain += char((crc >> 24) & 0xff);
    plain += packed;
    ZipEncryption encryption(password);
    for (char& c : plain) c = char(encryption.encrypt(static_cast<unsigned char>(c)));

    zip_fileinfo info{};
    const int method = entry.deflate ? Z_DEFLATED : 0;
    bool ok = zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                      Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                      0, 0, 1 /* encrypted */, 0) == ZIP_OK;
    if (!ok) return false;
    ok = zipWriteInFileInZip(archive, plain.data(), unsigned(plain.size())) == ZIP_OK;
    return (zipCloseFileInZipRaw64(archive, entry.data.size(), crc) == ZIP_OK) && ok;
}

}  // namespace

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) { return writeZip(path, entries, ""); }

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        if (!password.empty() && !entry.name.ends_with("/")) {
            ok = writeEncrypted(archive, entry, password);
            if (!ok) break;
            continue;
        }
        zip_fileinfo info{};
        ok = zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   entry.deflate ? Z_DEFLATED : 0, entry.deflate ? Z_DEFAULT_COMPRESSION : 0,
                                   0) == ZIP_OK;
        if (!ok) break;
        if (!entry.data.empty())
            ok = zipWriteInFileInZip(archive, entry.data.data(), unsigned(entry.data.size())) == ZIP_OK;
        ok = (zipCloseFileInZip(archive) == ZIP_OK) && ok;
        if (!ok) break;
    }
    return (zipClose(archive, nullptr) == ZIP_OK) && ok;
}

}  // namespace support
