/*
 * Makes frames that pair a texture with a rectangle of it. Both factories end in init, which
 * refuses a null texture, so a picture the cache cannot load gives no frame.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->load(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    return true;
}

bool SpriteFrame::isSameAs(const SpriteFrame* other) const {
    return other && other->_texture == _texture && other->_rect == _rect;
}

}  // namespace engine
