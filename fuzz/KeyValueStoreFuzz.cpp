// The key-value store's file: any bytes as the store file, read at first use, its values asked for
// by every type, and one change written back. The mutator mostly writes the file's trailing checksum
// over what it made, so that the entries behind the check are fuzzed, not only the check.
#include "FuzzKit.h"

#include "engine/services/KeyValueStore.h"

#include <zlib.h>

using engine::KeyValueStore;

extern "C" std::size_t LLVMFuzzerMutate(uint8_t* data, std::size_t size, std::size_t maxSize);

// One mutation in eight keeps whatever checksum it made, so the check itself stays fuzzed too.
extern "C" std::size_t LLVMFuzzerCustomMutator(uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (size < 4 || seed % 8 == 0) return size;
    // The store's own checksum: zlib's CRC-32 of everything before it, least significant byte first.
    const uint32_t sum = uint32_t(::crc32(::crc32(0L, Z_NULL, 0), data, uInt(size - 4)));
    for (int i = 0; i < 4; ++i) data[size - 4 + i] = uint8_t(sum >> (8 * i));
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::scratchFolder();
    fuzz::emptyScratch();
    fuzz::writeFile(folder + KeyValueStore::kFileName, std::string(reinterpret_cast<const char*>(data), size));
    KeyValueStore* store = KeyValueStore::getInstance();
    for (const char* key : {"assetLoaded", "language", "volume", "name", ""}) {
        (void)store->getBool(key);
        (void)store->getInt(key);
        (void)store->getFloat(key);
        (void)store->getString(key);
    }
    store->setInt("fuzz", 1);
    KeyValueStore::destroyInstance();
    fuzz::endRun();
    return 0;
}
