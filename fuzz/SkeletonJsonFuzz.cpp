// A skeletal animation's JSON file: any text as skeleton data, its picture attachments looked up in
// a fixed atlas of three regions, at the scale of the double-resolution pictures.
#include "FuzzKit.h"
#include "SkeletonPage.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"

using engine::RefPtr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static RefPtr<engine::SkeletonAttachmentLoader> loader = [] {
        const std::string folder = fuzz::skeletonFolder();
        fuzz::writeFile(folder + "hero.atlas", fuzz::kSkeletonAtlas);
        RefPtr<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::createFromFile(folder + "hero.atlas");
        if (!atlas) std::abort();
        return RefPtr<engine::SkeletonAttachmentLoader>(engine::SkeletonAttachmentLoader::create(atlas.get()));
    }();
    engine::SkeletonJsonReader reader(loader.get());
    reader.setScale(2);
    (void)reader.readSkeletonData(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    fuzz::endRun();
    return 0;
}
