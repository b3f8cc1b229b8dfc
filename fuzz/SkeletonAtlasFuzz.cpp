// A skeletal animation's atlas file: any text as the atlas, its pages found beside it (the seeds'
// page picture is there).
#include "FuzzKit.h"
#include "SkeletonPage.h"

#include "engine/skeleton/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string folder = fuzz::skeletonFolder();
    fuzz::writeFile(folder + "fuzz.atlas", std::string(reinterpret_cast<const char*>(data), size));
    engine::RefPtr<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::createFromFile(folder + "fuzz.atlas");
    if (atlas)
        for (const char* name : {"head", "arm", "tail"}) (void)atlas->findRegion(name);
    atlas = nullptr;
    fuzz::endRun();
    return 0;
}
