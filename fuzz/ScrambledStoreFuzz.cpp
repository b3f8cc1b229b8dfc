// The scrambled store: two key files from the package (input parts one and two) make the key, and
// the third part is read back as a scrambled text, number, real and flag, and stored and loaded.
#include "FuzzKit.h"

#include "library/ZelvoUserData.h"

#include "engine/services/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::scratchFolder();
    fuzz::emptyScratch();
    const std::vector<std::string> part = fuzz::parts(data, size, 3);
    engine::Files::makeFolder(folder + "internal/data");
    fuzz::writeFile(folder + ZelvoUserData::kKeyFileFirst, part[0]);
    fuzz::writeFile(folder + ZelvoUserData::kKeyFileSecond, part[1]);
    ZelvoUserData::_raw.clear();
    ZelvoUserData::init();
    (void)ZelvoUserData::_DecryptString(part[2]);
    (void)ZelvoUserData::_DecryptInt(part[2]);
    (void)ZelvoUserData::_DecryptFloat(part[2]);
    (void)ZelvoUserData::_DecryptBool(part[2]);
    ZelvoUserData::SaveStringData("fuzz", part[2]);
    (void)ZelvoUserData::LoadStringData("fuzz", "");
    (void)ZelvoUserData::LoadIntData(part[2], 0);
    engine::KeyValueStore::destroyInstance();
    fuzz::endRun();
    return 0;
}
