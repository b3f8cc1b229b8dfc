#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color)) { delete layer; return nullptr; }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) { delete layer; return nullptr; }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    auto* layer = new LayerGradient();
    if (!layer->initWithColor(start, end, direction)) { delete layer; return nullptr; }
    layer->autorelease();
    return layer;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& direction) {
    Layer::init();
    _start = start;
    _end = end;
    _direction = direction;
    return true;
}

}  // namespace engine

#include "engine/scene/Canvas.h"

namespace engine {

void LayerColor::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    Color3B c = getDisplayedColor();
    canvas.fillRect(nodeToWindow, {0, 0, getContentSize().width, getContentSize().height},
                    {c.r, c.g, c.b, getDisplayedOpacity()});
}

void LayerGradient::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    uint8_t opacity = getDisplayedOpacity();
    Color4B start = _start, end = _end;
    start.a = uint8_t(start.a * opacity / 255);
    end.a = uint8_t(end.a * opacity / 255);
    canvas.fillGradient(nodeToWindow, {0, 0, getContentSize().width, getContentSize().height}, start, end,
                        _direction);
}

}  // namespace engine
