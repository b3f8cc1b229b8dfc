/*
 * Makes named meshes and fetches their textures by path from the shared cache, replacing the
 * current one only on success.
 */
#include "engine/scene/Mesh.h"

#include "engine/scene/TextureCache.h"

namespace engine {

Mesh* Mesh::create(const std::string& name) { return makeAutoreleased<Mesh>(name); }

bool Mesh::init(const std::string& name) {
    _name = name;
    return true;
}

void Mesh::setTexture(const std::string& path) {
    if (Texture* texture = TextureCache::getInstance()->load(path)) _texture = texture;
}

}  // namespace engine
