// The zip reader over an archive held in memory: the directory read when opened, then every entry
// read whole, by place and by name.
#include "FuzzKit.h"

#include "engine/services/ZipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::ZipFile zip;
    if (!zip.openFromMemory(std::vector<unsigned char>(data, data + size))) return 0;
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < zip.entryNames().size(); ++i) {
        (void)zip.getFileData(i, bytes);
        (void)zip.getFileData(zip.entryNames()[i], bytes);
    }
    return 0;
}
