#include "library/ZelvoRes.h"

#include "engine/base/Log.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Sprite3D.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

using engine::Sprite3D;

Sprite3D* ZelvoRes::createSprite3D(const std::string& path, bool raw) {
    const std::string full = raw ? path : withResolutionFolder(path);
    if (!engine::Files::exists(full)) {
        engine::log("HILANG %s", full.c_str());
        // This one flag goes to the engine's store plainly; the scrambled store takes it over on load.
        engine::KeyValueStore::getInstance()->setBool("assetLoaded", false);
    }
    // A model that cannot be read gives a sprite without meshes, so no caller has to check.
    Sprite3D* sprite = Sprite3D::create(full);
    return sprite ? sprite : Sprite3D::create();
}

void ZelvoRes::initSprite3D(Sprite3D* sprite, const std::string& path, bool) {
    if (sprite) sprite->initWithFile(withResolutionFolder(path));
}

void ZelvoRes::setSprite3DTexture(Sprite3D* sprite, const std::string& path) {
    if (sprite) sprite->setTexture(withResolutionFolder(path));
}

void ZelvoRes::setMeshTexture(engine::Mesh* mesh, const std::string& path) {
    if (mesh) mesh->setTexture(withResolutionFolder(path));
}
