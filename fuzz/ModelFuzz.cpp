// The 3D model file: any text as a model, its meshes read with the pictures they name.
#include "FuzzKit.h"

#include "engine/scene/Mesh.h"
#include "engine/scene/Sprite3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = fuzz::scratchFolder() + "model.txt";
    fuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    std::vector<engine::RefPtr<engine::Mesh>> meshes;
    std::string error;
    (void)engine::Sprite3D::readModel(path, meshes, error);
    meshes.clear();
    fuzz::endRun();
    return 0;
}
