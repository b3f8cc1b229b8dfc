// One named part of a 3D model with the texture it is painted with. A 3D sprite holds its meshes;
// a texture can be given to one mesh or to all of them through the sprite.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

class Mesh : public RefCounted {
public:
    static Mesh* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return _name; }

    void setTexture(Texture* texture) { _texture = texture; }
    // The picture through the texture cache; nothing changes when it cannot be loaded.
    void setTexture(const std::string& path);
    Texture* getTexture() const { return _texture.get(); }

private:
    std::string _name;
    RefPtr<Texture> _texture;
};

}  // namespace engine
