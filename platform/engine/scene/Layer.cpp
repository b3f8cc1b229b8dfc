/*
 * Sets up window-sized layers and, for the coloured kinds, draws each with a single canvas fill.
 * The initWithColor functions run Layer::init first and then put their own values over it.
 * ColorLayer stores its colour in the node's colour and opacity, so setColor and setOpacity change
 * the fill; GradientLayer keeps two colours of its own and takes only the opacity from the node.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    // The position then means the bottom-left corner, while scaling and turning still go about the
    // centre: an 800 x 600 layer at (0, 0) turns about (400, 300).
    setPlacedByOrigin(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWindowSize());
    return true;
}

ColorLayer* ColorLayer::create(const Rgba& color) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ColorLayer* ColorLayer::create(const Rgba& color, float width, float height) {
    auto* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        // Deleted directly, as the layer has not been handed to the autorelease pool yet.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(const Rgba& color) {
    Size win = Director::getInstance()->getWindowSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Rgba& color, float width, float height) {
    Layer::init();
    // Must follow Layer::init, which has just set the window size.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

GradientLayer* GradientLayer::create(const Rgba& start, const Rgba& end, const Vec2& direction) {
    auto* layer = new GradientLayer();
    if (!layer->initWithColor(start, end, direction)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool GradientLayer::initWithColor(const Rgba& start, const Rgba& end, const Vec2& direction) {
    Layer::init();
    _start = start;
    _end = end;
    _direction = direction;
    return true;
}

}  // namespace engine

#include "engine/scene/Canvas.h"

namespace engine {

void ColorLayer::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    Rgb c = getDisplayedColor();
    canvas.fillRect(nodeToWindow, {0, 0, getContentSize().width, getContentSize().height},
                    {c.r, c.g, c.b, getDisplayedOpacity()});
}

void GradientLayer::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    uint8_t opacity = getDisplayedOpacity();
    Rgba start = _start, end = _end;
    // Works on copies, so fading the node leaves the stored alphas alone: 128 at opacity 128 draws
    // as 64.
    start.a = uint8_t(start.a * opacity / 255);
    end.a = uint8_t(end.a * opacity / 255);
    canvas.fillGradient(nodeToWindow, {0, 0, getContentSize().width, getContentSize().height}, start, end, _direction);
}

}  // namespace engine
