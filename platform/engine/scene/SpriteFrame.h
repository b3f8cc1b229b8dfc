// A rectangle of a texture: one picture cut from a sheet. The rectangle is in pixels measured from
// the sheet's top-left corner. Sprites show frames, frame animations list them, and the sprite-frame
// cache keeps them by name.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

class SpriteFrame : public RefCounted {
public:
    // The picture comes through the texture cache; null when it cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    // Null without a texture.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    bool init(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return _texture.get(); }
    void setTexture(Texture* texture) { _texture = texture; }
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    // The size a sprite showing the frame takes.
    Size getOriginalSize() const { return _rect.size; }

    // Same texture and same rectangle.
    bool isSameAs(const SpriteFrame* other) const;

private:
    RefPtr<Texture> _texture;
    Rect _rect;
};

}  // namespace engine
