// One named part of a 3D model with the texture it is painted with. A 3D sprite holds its meshes;
// a texture can be given to one mesh or to all of them through the sprite.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

#include <string>

namespace engine {

class Mesh : public Ref {
public:
    static Mesh* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const { return _name; }

    void setTexture(Texture2D* texture) { _texture = texture; }
    // The picture through the texture cache; nothing changes when it cannot be loaded.
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return _texture.get(); }

private:
    std::string _name;
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
