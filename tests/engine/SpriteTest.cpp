/*
 * Checks how a sprite gets its picture and what it then draws. The picture may come from a file, a
 * texture, a frame or a named frame in the cache, and the sprite's content size follows the
 * rectangle shown. Drawing goes to a recording canvas, which keeps each call so that the source,
 * destination, transform, flips and colour can be compared without a screen. Each test sets up its
 * harness first, and pictures are written to a temporary folder. Failed loads must yield no
 * sprite, or leave an existing one as it was.
 */
#include "engine/scene/Sprite.h"

#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A sheet of four quadrants, each its own colour, so a rectangle cut from the wrong corner shows.
const Rgba kTopLeft{255, 0, 0, 255}, kTopRight{0, 255, 0, 255}, kBottomLeft{0, 0, 255, 255},
    kBottomRight{255, 255, 0, 255};

// Writes the sheet and returns its path. The halves are found by integer division: a width of 196
// splits at 98, so column 97 is still left and column 98 is right.
std::string writeQuadrantSheet(const support::TempFolder& folder, int width, int height) {
    std::string path = folder.file("sheet.png");
    support::writePng(path, width, height, [=](int x, int y) {
        bool right = x >= width / 2, bottom = y >= height / 2;
        return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
    });
    return path;
}

// Opaque white, four bytes to a pixel, so 30 by 20 takes 2400 bytes. The result is a bare pointer;
// tests that go on using the texture hold it in a RefPtr.
Texture* solidTexture(int width, int height) {
    return Texture::createWithImage(Image{width, height, std::vector<uint8_t>(std::size_t(width * height * 4), 255)});
}

}  // namespace

TEST(SpriteFromPicture, TakesThePictureSizeInPixels) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // Includes the extremes of a single pixel and a narrow strip as well as ordinary sizes, in
    // both picture formats.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {"Background.jpg", 1024, 768},
        {"Button.png", 200, 100},
        {"Dot.png", 1, 1},
        {"Tall.jpg", 3, 90},
    };
    for (const auto& c : cases) {
        std::string path = folder.file(c.name);
        // The file extension decides which encoder writes the picture, so that name and content
        // agree.
        bool jpeg = std::string(c.name).ends_with(".jpg");
        ASSERT_TRUE(jpeg ? support::writeJpeg(path, c.width, c.height) : support::writePng(path, c.width, c.height));
        RefPtr<Sprite> sprite = Sprite::create(path);
        ASSERT_TRUE(sprite) << c.name;
        Size size(float(c.width), float(c.height));
        EXPECT_EQ(sprite->getContentSize(), size) << c.name;
        EXPECT_EQ(sprite->getTextureRect(), Rect(Vec2(), size)) << c.name;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.name;
        // Centred on its position.
        sprite->setPosition(500, 400);
        // With the anchor in the middle, the 1024 by 768 picture at (500, 400) starts at (500 -
        // 512, 400 - 384) = (-12, 16).
        EXPECT_EQ(sprite->getBoundingBox(), Rect(500 - size.width / 2, 400 - size.height / 2, size.width, size.height));
    }
}

TEST(SpriteFromPicture, MissingOrCorruptPictureGivesNoSprite) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // Begins with the real PNG signature, so the file passes for a PNG and fails on what follows.
    ASSERT_TRUE(support::writeBytes(folder.file("corrupt.png"), "\x89PNG\r\n\x1a\nbroken"));
    LogCapture log;
    EXPECT_EQ(Sprite::create(folder.file("missing.png")), nullptr);
    EXPECT_EQ(Sprite::create(folder.file("corrupt.png")), nullptr);
    EXPECT_EQ(Sprite::create(folder.file("missing.png"), Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    // Two tries at the missing file and one at the corrupt one make three. The missing file is
    // reported each time it is asked for, and the null texture and null frame add no such message.
    EXPECT_EQ(log.count("Texture: cannot load"), 3u);
}

TEST(SpriteEmpty, HasNoTextureNoSizeAndDrawsNothing) {
    support::Harness harness;  // drains what the test made
    RefPtr<Sprite> sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), Rect());
    EXPECT_EQ(sprite->getContentSize(), Size());
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    support::RecordingCanvas canvas;
    // Without a texture there is nothing to hand to the canvas, so no call at all may be recorded,
    // not even an empty one.
    sprite->draw(canvas, AffineTransform::identity());
    EXPECT_TRUE(canvas.calls.empty());
    // A picture given later fills it whole.
    sprite->setTexture(solidTexture(30, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 30, 20));
}

TEST(SpriteFrames, CutASheetFromItsTopLeftCorner) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // The size is twice 98 by 73, so the four rectangles below cover the quadrants exactly.
    std::string path = writeQuadrantSheet(folder, 196, 146);
    struct Case {
        Rect rect;
        Rgba corner;  // the sheet's pixel at the rectangle's origin
    } cases[] = {
        {{0, 0, 98, 73}, kTopLeft},
        {{98, 0, 98, 73}, kTopRight},
        {{0, 73, 98, 73}, kBottomLeft},
        {{98, 73, 98, 73}, kBottomRight},
    };
    for (const auto& c : cases) {
        RefPtr<SpriteFrame> frame = SpriteFrame::create(path, c.rect);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->getOriginalSize(), c.rect.size);
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame.get());
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), Size(98, 73));
        EXPECT_TRUE(sprite->isFrameDisplayed(frame.get()));

        support::RecordingCanvas canvas;
        sprite->draw(canvas, AffineTransform::identity());
        ASSERT_EQ(canvas.calls.size(), 1u);
        const auto& call = canvas.calls[0];
        EXPECT_EQ(call.source, c.rect);
        // The destination starts at the sprite's own origin, wherever in the sheet the source
        // lies.
        EXPECT_EQ(call.dest, Rect(0, 0, 98, 73));
        EXPECT_EQ(call.texture->getPixel(int(call.source.origin.x), int(call.source.origin.y)), c.corner);
        // The maximum is exclusive, hence the minus one: for the top right rectangle the last
        // pixel is (195, 72). Checking both opposite corners shows that the cut does not run into
        // a neighbouring quadrant.
        EXPECT_EQ(call.texture->getPixel(int(call.source.getMaxX()) - 1, int(call.source.getMaxY()) - 1), c.corner);
    }
    // Every frame shares the cached sheet.
    EXPECT_EQ(TextureCache::getInstance()->count(), 1u);
    EXPECT_EQ(SpriteFrame::create(folder.file("no-sheet.png"), Rect(0, 0, 1, 1)), nullptr);
}

TEST(SpriteFrames, CacheKeepsFramesByName) {
    support::Harness harness;  // drains what the test made
    RefPtr<Texture> sheet = solidTexture(100, 50);
    FrameCache* cache = FrameCache::getInstance();
    cache->addFrame(SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, 50, 50)), "eye/open");
    cache->addFrame(SpriteFrame::createWithTexture(sheet.get(), Rect(50, 0, 50, 50)), "eye/shut");
    // A null frame is ignored, so it neither takes up the name nor adds to the count.
    cache->addFrame(nullptr, "nothing");
    EXPECT_EQ(cache->count(), 2u);

    RefPtr<Sprite> eye = Sprite::createWithFrameName("eye/shut");
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->getTextureRect(), Rect(50, 0, 50, 50));
    eye->setSpriteFrame("eye/open");
    EXPECT_EQ(eye->getTextureRect(), Rect(0, 0, 50, 50));

    // A name added again replaces the frame.
    cache->addFrame(SpriteFrame::createWithTexture(sheet.get(), Rect(10, 10, 5, 5)), "eye/open");
    EXPECT_EQ(cache->getFrame("eye/open")->getRect(), Rect(10, 10, 5, 5));

    LogCapture log;
    EXPECT_EQ(Sprite::createWithFrameName("eye/wink"), nullptr);
    EXPECT_TRUE(log.contains("no frame named eye/wink"));
    // An unknown name changes nothing. The rectangle checked next is also still the one from
    // before "eye/open" was replaced, so a new frame in the cache does not reach a sprite that
    // already shows the old one.
    eye->setSpriteFrame("eye/wink");
    EXPECT_EQ(eye->getTextureRect(), Rect(0, 0, 50, 50));

    cache->removeFrame("eye/shut");
    EXPECT_EQ(cache->count(), 1u);
    cache->removeAllFrames();
    EXPECT_EQ(cache->count(), 0u);
    // The sprite keeps what it shows.
    EXPECT_EQ(eye->getTexture(), sheet.get());
}

TEST(SpriteReinitialise, ChangesOnlyThePicture) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    ASSERT_TRUE(support::writePng(folder.file("small.png"), 10, 20));
    ASSERT_TRUE(support::writeJpeg(folder.file("large.jpg"), 300, 100));
    // Held by a RefPtr for the whole test. The sprite and its child are bare pointers that stay
    // valid through the tree they are added to.
    RefPtr<Node> parent = Node::create();
    Sprite* sprite = Sprite::create(folder.file("small.png"));
    ASSERT_TRUE(sprite);
    // The 3 is the local z-order and the 42 the tag; both are checked again after the new picture
    // is loaded.
    parent->addChild(sprite, 3, 42);
    Node* child = Node::create();
    sprite->addChild(child);
    sprite->setPosition(120, 80);
    sprite->setScale(0.5f, 2);
    sprite->setRotation(30);
    sprite->setColor({166, 166, 166});
    sprite->setFlippedX(true);

    // Runs initialisation again on a sprite already in use. Its place in the tree, transform and
    // colour have to survive; the picture, rectangle and content size change.
    ASSERT_TRUE(sprite->initWithFile(folder.file("large.jpg")));
    EXPECT_EQ(sprite->getContentSize(), Size(300, 100));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 300, 100));
    EXPECT_EQ(sprite->getPosition(), Vec2(120, 80));
    EXPECT_EQ(sprite->getScaleX(), 0.5f);
    EXPECT_EQ(sprite->getScaleY(), 2.0f);
    EXPECT_EQ(sprite->getRotation(), 30.0f);
    EXPECT_EQ(sprite->getTag(), 42);
    EXPECT_EQ(sprite->getLocalZOrder(), 3);
    EXPECT_EQ(sprite->getParent(), parent.get());
    EXPECT_EQ(sprite->getChildren().front(), child);
    EXPECT_EQ(sprite->getColor(), Rgb(166, 166, 166));
    // Flipping is the exception among the settings: it goes back to off with the new picture.
    EXPECT_FALSE(sprite->isFlippedX());

    // A picture that cannot be had leaves the sprite as it was.
    LogCapture log;
    // The texture's identity is compared, so loading an equal picture anew would not pass for
    // leaving the sprite alone.
    Texture* before = sprite->getTexture();
    EXPECT_FALSE(sprite->initWithFile(folder.file("missing.png")));
    EXPECT_EQ(sprite->getTexture(), before);
    EXPECT_EQ(sprite->getContentSize(), Size(300, 100));
    sprite->setTexture(folder.file("missing.png"));
    EXPECT_EQ(sprite->getTexture(), before);
}

TEST(SpritePicture, TextureRectangleFramesAndFlipsAreWhatItDraws) {
    support::Harness harness;  // drains what the test made
    RefPtr<Texture> first = solidTexture(64, 32);
    RefPtr<Texture> second = solidTexture(16, 16);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(first.get(), Rect(8, 4, 20, 10));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));

    // A new texture keeps the rectangle.
    sprite->setTexture(second.get());
    EXPECT_EQ(sprite->getTexture(), second.get());
    EXPECT_EQ(sprite->getTextureRect(), Rect(8, 4, 20, 10));

    sprite->setTextureRect(Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));

    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(first.get(), Rect(32, 0, 32, 32));
    // A frame brings its texture along with its rectangle, so the sprite goes back to the first
    // texture in one step.
    sprite->setDisplayFrame(frame.get());
    EXPECT_EQ(sprite->getTexture(), first.get());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    RefPtr<SpriteFrame> shown = sprite->getSpriteFrame();
    // Compared by content with isSameAs, so the sprite may hand out a frame object other than the
    // one it was given.
    EXPECT_TRUE(shown->isSameAs(frame.get()));

    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    support::RecordingCanvas canvas;
    AffineTransform at = AffineTransform::translation(5, 6);
    sprite->draw(canvas, at);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const auto& call = canvas.calls[0];
    EXPECT_EQ(call.texture, first.get());
    // Flipping does not alter the source or destination; it travels as two separate flags, and the
    // canvas has to do the mirroring.
    EXPECT_EQ(call.source, Rect(32, 0, 32, 32));
    EXPECT_EQ(call.dest, Rect(0, 0, 32, 32));
    EXPECT_EQ(call.toWindow, at);
    EXPECT_TRUE(call.flipX);
    EXPECT_TRUE(call.flipY);
    EXPECT_FALSE(call.additive);
    // The opacity becomes the alpha, and red stays at 255 rather than being multiplied down by it.
    EXPECT_EQ(call.color, Rgba(255, 0, 0, 128));
}
