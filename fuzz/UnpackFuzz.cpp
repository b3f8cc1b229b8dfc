// The resource unpacking: the first part as a password-protected archive, unpacked into a folder of
// its own with the second part as its password; whatever it wrote is removed after each run.
#include "FuzzKit.h"

#include "library/ZelvoRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::scratchFolder();
    fuzz::emptyScratch();
    const std::vector<std::string> part = fuzz::parts(data, size, 2);
    const std::string target = folder + "unpack/";
    engine::Files::makeFolder(target);
    fuzz::writeFile(target + "dat.zip", part[0]);
    (void)ZelvoRes::unzipFile(target + "dat.zip", true, part[1]);
    fuzz::endRun();
    return 0;
}
