#include "engine/scene/SpriteFrame.h"

#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    return true;
}

bool SpriteFrame::isSameAs(const SpriteFrame* other) const {
    return other && other->_texture == _texture && other->_rect == _rect;
}

}  // namespace engine
