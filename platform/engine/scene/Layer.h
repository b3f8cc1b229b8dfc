// Layers: the window-sized node that scenes put their content in, a layer filled with one colour,
// and one filled with a gradient between two colours along a direction.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    std::string describe() const override { return "Layer"; }
};

class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Rgba& color);
    static ColorLayer* create(const Rgba& color, float width, float height);
    bool init() override { return initWithColor(Rgba(0, 0, 0, 0)); }
    bool initWithColor(const Rgba& color);
    bool initWithColor(const Rgba& color, float width, float height);
    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "ColorLayer"; }
};

class GradientLayer : public Layer {
public:
    // The direction points from the start colour to the end colour; (0, -1) runs top to bottom.
    static GradientLayer* create(const Rgba& start, const Rgba& end, const Vec2& direction = {0, -1});
    bool init() override { return initWithColor({0, 0, 0, 255}, {0, 0, 0, 255}, {0, -1}); }
    bool initWithColor(const Rgba& start, const Rgba& end, const Vec2& direction);

    void setStartColor(const Rgb& color) {
        _start.r = color.r;
        _start.g = color.g;
        _start.b = color.b;
    }
    void setEndColor(const Rgb& color) {
        _end.r = color.r;
        _end.g = color.g;
        _end.b = color.b;
    }
    void setStartOpacity(uint8_t opacity) { _start.a = opacity; }
    void setEndOpacity(uint8_t opacity) { _end.a = opacity; }
    void setVector(const Vec2& direction) { _direction = direction; }
    Rgba getStartColor() const { return _start; }
    Rgba getEndColor() const { return _end; }
    const Vec2& getVector() const { return _direction; }
    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "GradientLayer"; }

private:
    Rgba _start, _end;
    Vec2 _direction{0, -1};
};

}  // namespace engine
