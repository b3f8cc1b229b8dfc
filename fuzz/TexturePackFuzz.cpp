// A texture pack's frame list: any bytes as the pack's property-list file, its frames read in every
// list format.
#include "FuzzKit.h"

#include "engine/scene/TexturePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::scratchFolder() + "pack.plist";
    fuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    std::vector<engine::TexturePackFrame> frames;
    std::string sheet, error;
    (void)engine::TexturePack::read(path, frames, sheet, error);
    return 0;
}
