/*
 * Builds sprites from files, textures and frames, and draws the chosen rectangle of the texture.
 * The factories that take a picture run an init method on a new sprite; those methods end in
 * initWithTexture with a rectangle, which calls show to change texture and rectangle together.
 * setTextureRect stores the rectangle and copies its size to the content size, which draw uses as
 * the destination.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Canvas.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
// Takes the init step as a callable so each factory can pick its own overload. A sprite whose init
// fails is deleted before autorelease, so the pool never holds it.
template <class Init>
Sprite* makeSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect whole(const Texture* texture) { return Rect(Vec2(), texture->getContentSize()); }
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithFrameName(const std::string& name) {
    return createWithSpriteFrame(FrameCache::getInstance()->getFrame(name));
}

bool Sprite::init() {
    show(nullptr, Rect());
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->load(filename);
    // The null test comes first, so a failed load leaves the present picture in place.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->load(filename);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) { return texture && initWithTexture(texture, whole(texture)); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    show(texture, rect);
    // Only this path resets the flips; setSpriteFrame and both setTexture overloads keep them.
    _flippedX = _flippedY = false;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return frame && initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::show(Texture* texture, const Rect& rect) {
    _texture = texture;
    setTextureRect(rect);
}

void Sprite::setTexture(Texture* texture) {
    _texture = texture;
    // An empty rectangle would make draw return early, so the whole picture is taken: a 64 x 32
    // texture gives the rectangle 0, 0, 64, 32. A rectangle already cut from a sheet stays as it
    // is.
    if (texture && (_rect.size.width <= 0 || _rect.size.height <= 0)) setTextureRect(whole(texture));
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture* texture = TextureCache::getInstance()->load(filename)) show(texture, whole(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) show(frame->getTexture(), frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name) { setSpriteFrame(FrameCache::getInstance()->getFrame(name)); }

SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(_texture.get(), _rect); }

// Compares what is shown, not the frame object, so two frames with the same texture and rectangle
// both count as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

void Sprite::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    const Size& size = getContentSize();
    canvas.drawTexture(nodeToWindow, *_texture, _rect, Rect(0, 0, size.width, size.height),
                       Rgba(getDisplayedColor(), getDisplayedOpacity()), _flippedX, _flippedY, false);
}

}  // namespace engine
