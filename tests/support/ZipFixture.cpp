#include "support/ZipFixture.h"

#include <zip.h>

namespace support {

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    bool ok = true;
    for (const ZipEntry& entry : entries) {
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
