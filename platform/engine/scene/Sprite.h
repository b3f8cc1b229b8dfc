// A node that shows a rectangle of a texture, by default the whole picture. Its content size is the
// rectangle's size in pixels (content scale 1) and its anchor its centre. Scenes make their pictures
// from files, textures, or frames cut from sheets; an empty sprite has no texture and size 0.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

class SpriteFrame;

class Sprite : public Node {
public:
    // An empty sprite: no texture, zero rectangle.
    static Sprite* create();
    // The picture through the texture cache; null when it is missing or cannot be decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // Null without a texture.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when there is none.
    static Sprite* createWithFrameName(const std::string& name);

    bool init() override;
    // Re-initialising an existing sprite changes only its picture (texture, rectangle, content size,
    // flips): position, scale, tag, parent, children and colour stay. False, and the sprite left as
    // it was, when the picture cannot be had.
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // A new texture keeps the rectangle, unless the rectangle is empty: then it takes the whole picture.
    void setTexture(Texture* texture);
    // The picture through the texture cache, whole; nothing changes when it cannot be loaded.
    void setTexture(const std::string& filename);
    Texture* getTexture() const { return _texture.get(); }

    // Pixels from the texture's top-left corner; also sets the content size. A rectangle reaching past
    // the picture is kept as given, and the part outside it draws nothing.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    // Shows the frame: its texture and rectangle.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // A new frame of what the sprite shows now; null without a texture.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "Sprite"; }

    Sprite();

private:
    void show(Texture* texture, const Rect& rect);

    RefPtr<Texture> _texture;
    Rect _rect;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
