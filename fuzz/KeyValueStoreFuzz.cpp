// The key-value store's file: any bytes as the store file, read at first use, its values asked for
// by every type, and one change written back.
#include "FuzzKit.h"

#include "engine/services/KeyValueStore.h"

using engine::KeyValueStore;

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
