/*
 * Writes PNG and JPEG files into a temporary folder, decodes them and compares sizes and pixels,
 * then offers missing, damaged, oversized and wrongly named ones. Decoding into an Image reports
 * failure through an error text, while making a Texture from a file reports it in the log, which
 * is why several tests hold a LogCapture. The later tests go through the one shared TextureCache,
 * which hands out plain pointers, so a texture meant to outlive its removal needs a holder of its
 * own. Their counts expect a cache that starts empty.
 */
#include "engine/scene/Texture.h"

#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>

using namespace engine;
using support::PngKind;

namespace {

// Left half one colour, right half another; the top row differs, so rows read upside down show.
Rgba twoTone(int x, int y, int width) {
    // The top row is decided first, so it is green at every width. Below it, width / 2 is an
    // integer division: width 7 gives columns 0 to 2 the left colour and 3 to 6 the right one,
    // while width 1 gives 0, so its single column takes the right colour.
    if (y == 0) return {10, 250, 10, 255};
    return x < width / 2 ? Rgba(200, 40, 40, 255) : Rgba(40, 40, 200, 128);
}

}  // namespace

TEST(TextureDecode, PngOfEveryKindGivesItsSizeAndPixels) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // The expected colours follow what each kind can store. Kinds without transparency turn the
    // right half's alpha of 128 into 255. The gray kinds expect the whole-number average of the
    // channels: (10 + 250 + 10) / 3 = 90 and (200 + 40 + 40) / 3 = 93. Both halves average 93, so
    // in gray with alpha only the alpha tells them apart. In the picture of width 1 the left
    // sample already has the right colour.
    struct Case {
        PngKind kind;
        int width, height;
        Rgba topLeft, left, right;  // (0,0), (0,1), (w-1,h-1)
    } cases[] = {
        {PngKind::Rgba, 7, 5, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 128}},
        {PngKind::Rgb, 8, 3, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 255}},
        {PngKind::Gray, 9, 4, {90, 90, 90, 255}, {93, 93, 93, 255}, {93, 93, 93, 255}},
        {PngKind::GrayAlpha, 4, 9, {90, 90, 90, 255}, {93, 93, 93, 255}, {93, 93, 93, 128}},
        {PngKind::Palette, 6, 6, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 255}},
        {PngKind::PaletteWithTransparency, 6, 2, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 128}},
        {PngKind::Rgba16, 5, 5, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 128}},
        {PngKind::Interlaced, 13, 11, {10, 250, 10, 255}, {200, 40, 40, 255}, {40, 40, 200, 128}},
        {PngKind::Rgba, 1, 2, {10, 250, 10, 255}, {40, 40, 200, 128}, {40, 40, 200, 128}},
    };
    for (const auto& c : cases) {
        // The name depends on the kind alone, so the last case overwrites the file of the first.
        // Its 1 x 2 size is seen only if the path is read again instead of being answered from an
        // earlier decode.
        std::string path = folder.file("picture" + std::to_string(int(c.kind)) + ".png");
        int w = c.width;
        ASSERT_TRUE(support::writePng(
            path, c.width, c.height, [w](int x, int y) { return twoTone(x, y, w); }, c.kind));
        RefPtr<Texture> texture = Texture::createWithImageFile(path);
        ASSERT_TRUE(texture) << int(c.kind);
        EXPECT_EQ(texture->getPixelsWide(), c.width) << int(c.kind);
        EXPECT_EQ(texture->getPixelsHigh(), c.height) << int(c.kind);
        EXPECT_EQ(texture->getContentSize(), Size(float(c.width), float(c.height))) << int(c.kind);
        // Whatever the file stores, the decoded pixels take four bytes each: the 9 x 4 gray
        // picture gives 9 * 4 * 4 = 144 bytes.
        EXPECT_EQ(texture->getPixels().size(), std::size_t(c.width * c.height * 4)) << int(c.kind);
        EXPECT_EQ(texture->getPixel(0, 0), c.topLeft) << int(c.kind);
        EXPECT_EQ(texture->getPixel(0, 1), c.left) << int(c.kind);
        // The far corner catches rows that are shifted or cut short, which the samples at the left
        // edge would miss.
        EXPECT_EQ(texture->getPixel(c.width - 1, c.height - 1), c.right) << int(c.kind);
        EXPECT_EQ(texture->getPath(), path);
    }
}

TEST(TextureDecode, JpegGivesItsSizeAndColour) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // The gray case expects the plain average of its colour, (90 + 120 + 150) / 3 = 120, in all
    // three channels. The 1 x 1 case is smaller than the 8 x 8 block that JPEG codes in.
    struct Case {
        int width, height;
        bool gray;
        Rgb color, expected;
    } cases[] = {
        {37, 21, false, {40, 160, 220}, {40, 160, 220}},
        {16, 16, true, {90, 120, 150}, {120, 120, 120}},
        {1, 1, false, {250, 5, 5}, {250, 5, 5}},
    };
    for (const auto& c : cases) {
        std::string path = folder.file("photo.jpg");
        ASSERT_TRUE(support::writeJpeg(path, c.width, c.height, c.color, c.gray));
        RefPtr<Texture> texture = Texture::createWithImageFile(path);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        // With a width and height of 1 both corners are the same pixel, and the check simply runs
        // twice.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{c.width - 1, c.height - 1}}) {
            Rgba p = texture->getPixel(x, y);
            // JPEG is lossy, so each channel may be off by up to 4. Alpha is compared exactly
            // because JPEG stores none and the decoder fills in 255.
            EXPECT_NEAR(p.r, c.expected.r, 4) << c.width;
            EXPECT_NEAR(p.g, c.expected.g, 4) << c.width;
            EXPECT_NEAR(p.b, c.expected.b, 4) << c.width;
            EXPECT_EQ(p.a, 255);
        }
    }
}

TEST(TextureDecode, KindComesFromTheContentNotTheName) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // The two pictures differ in size, so the sizes checked at the end also show that each name
    // led to its own content.
    ASSERT_TRUE(support::writePng(folder.file("really-a-png.jpg"), 3, 4));
    ASSERT_TRUE(support::writeJpeg(folder.file("really-a-jpeg.png"), 5, 6));
    RefPtr<Texture> png = Texture::createWithImageFile(folder.file("really-a-png.jpg"));
    RefPtr<Texture> jpeg = Texture::createWithImageFile(folder.file("really-a-jpeg.png"));
    ASSERT_TRUE(png && jpeg);
    EXPECT_EQ(png->getContentSize(), Size(3, 4));
    EXPECT_EQ(jpeg->getContentSize(), Size(5, 6));
}

TEST(TextureDecode, MissingOrDamagedFilesGiveNoTextureAndSayWhy) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // A varied pattern keeps the compressed data long enough for the cuts and the scrambling below
    // to hit picture data.
    ASSERT_TRUE(support::writePng(folder.file("good.png"), 64, 64, [](int x, int y) {
        return Rgba(uint8_t(x * 7 + y), uint8_t(y * 13), uint8_t(x ^ y), 255);
    }));
    ASSERT_TRUE(support::writeJpeg(folder.file("good.jpg"), 64, 64));
    std::string png = support::readBytes(folder.file("good.png"));
    std::string jpeg = support::readBytes(folder.file("good.jpg"));
    std::string scrambled = png;
    // Flips bits in every third byte from offset 60 up to 20 bytes before the end. The signature
    // and header fill the first 33 bytes and stay whole, as does the closing chunk of 12, so the
    // damage lies between them. The subtraction is unsigned, so the PNG has to be longer than 20
    // bytes.
    for (std::size_t i = 60; i < scrambled.size() - 20; i += 3) scrambled[i] = char(scrambled[i] ^ 0x5a);

    // The write flag, not the bytes, decides whether the file exists.
    struct Case {
        const char* name;
        std::string bytes;  // not written when the file is to be missing
        bool write;
        const char* reason;
    } cases[] = {
        {"missing.png", "", false, "no such file"},
        {"empty.png", "", true, "empty"},
        {"text.png", "this is not a picture at all", true, "neither a PNG nor a JPEG"},
        {"signature-only.png", png.substr(0, 8), true, ""},
        {"half.png", png.substr(0, png.size() / 2), true, ""},
        {"scrambled.png", scrambled, true, ""},
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2), true, ""},
        {"cut.jpg", jpeg.substr(0, jpeg.size() - 10), true, "ends too early"},
        {"header-only.jpg", jpeg.substr(0, 20), true, ""},
    };
    for (const auto& c : cases) {
        std::string path = folder.file(c.name);
        if (c.write) {
            ASSERT_TRUE(support::writeBytes(path, c.bytes));
        }
        // A new capture for each case keeps the count of 1 below to this file's own message.
        LogCapture log;
        RefPtr<Texture> texture = Texture::createWithImageFile(path);
        EXPECT_FALSE(texture) << c.name;
        // This has to be an ASSERT: the next check calls front() on the captured lines, which
        // needs at least one.
        ASSERT_EQ(log.count("Texture: cannot load " + path), 1u) << c.name;
        EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.lines().front();
        // The same file goes through the decoder directly, where a failure must leave the Image
        // without pixels or width and put the reason in error.
        Image image;
        std::string error;
        EXPECT_FALSE(Texture::decodeFile(path, image, error)) << c.name;
        EXPECT_TRUE(image.rgba.empty() && image.width == 0) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(TextureDecode, PicturesTooLargeToHoldAreRefused) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // kMaxSide itself is allowed and one more is not. The pictures are only 1 or 8 pixels high, so
    // it is the side that gets them refused and not the number of pixels.
    ASSERT_TRUE(support::writePng(folder.file("wide.png"), Texture::kMaxSide + 1, 1));
    ASSERT_TRUE(support::writeJpeg(folder.file("wide.jpg"), Texture::kMaxSide + 8, 8));
    ASSERT_TRUE(support::writePng(folder.file("widest-allowed.png"), Texture::kMaxSide, 1));
    LogCapture log;
    EXPECT_FALSE(Texture::createWithImageFile(folder.file("wide.png")));
    EXPECT_FALSE(Texture::createWithImageFile(folder.file("wide.jpg")));
    // Checked before the widest allowed picture is loaded, so the two messages belong to the two
    // refusals.
    EXPECT_EQ(log.count("Texture: cannot load"), 2u);
    RefPtr<Texture> widest = Texture::createWithImageFile(folder.file("widest-allowed.png"));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->getPixelsWide(), Texture::kMaxSide);
}

namespace {

// Most significant byte first, the order PNG uses: 4096 is 0x1000 and gives the bytes 00 00 10 00.
// The braces build the string from four characters, so zero bytes are kept.
std::string bigEndian(uint32_t value) { return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)}; }

// The start of a PNG that claims the size: signature, header, and an empty data chunk (45 bytes).
std::string pngClaiming(uint32_t width, uint32_t height) {
    // A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
    // checksum covers the type as well; mixing these up would get the file refused as damaged and
    // not for its size.
    auto chunk = [](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        return bigEndian(uint32_t(data.size())) + body + bigEndian(uint32_t(crc));
    };
    // The explicit length 5 keeps the zero bytes, at which a plain C string would end. The header
    // data is then 4 + 4 + 5 = 13 bytes, and the file 8 + 25 + 12 = 45.
    const std::string header = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", "");
}

// A real small JPEG whose frame header claims the size.
std::string jpegClaiming(const support::TempFolder& folder, uint16_t width, uint16_t height) {
    const std::string path = folder.file("small.jpg");
    if (!support::writeJpeg(path, 16, 16, {90, 90, 90}, true)) return {};
    std::string bytes = support::readBytes(path);
    // FF C0 marks the frame header of a baseline JPEG. Two bytes of length and one of precision
    // follow it, so the height starts 5 bytes after the marker and the width 7, each high byte
    // first.
    const std::size_t frame = bytes.find("\xff\xc0");
    // Like a failed write, a missing marker gives an empty string, which the caller's ASSERT turns
    // into a test failure.
    if (frame == std::string::npos) return {};
    bytes[frame + 5] = char(height >> 8), bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8), bytes[frame + 8] = char(width);
    return bytes;
}

// The process's resident memory now and at its peak since the peak was last reset, in bytes.
std::size_t memoryOf(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::size_t(std::strtoull(line.c_str() + std::strlen(field), nullptr, 10)) * 1024;
    return 0;
}
// Writing 5 to clear_refs makes Linux set the peak back to the current resident size. The flush
// comes before the stream is tested because the write is buffered and a refusal shows only once it
// is carried out.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear) && memoryOf("VmHWM:") != 0;
}

}  // namespace

// Ad pictures come from the network: a few bytes must not make the decoder ask for many megabytes.
TEST(TextureDecode, AFileTooShortForTheSizeItClaimsIsRefusedBeforeAnyPixelIsAllocated) {
    support::TempFolder folder;
    // Tried once before the cases are built, so a system without these files in /proc skips the
    // test instead of failing it.
    if (!resetPeak()) GTEST_SKIP() << "the peak memory of the process cannot be measured here";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a 45-byte PNG of 4096 x 4096", pngClaiming(4096, 4096)},
        {"a 45-byte PNG of 8192 x 8192", pngClaiming(8192, 8192)},
        {"a PNG of 4096 x 4096 with 2 KB of data", pngClaiming(4096, 4096) + std::string(2048, '\0')},
        {"a small JPEG of 4096 x 4096", jpegClaiming(folder, 4096, 4096)},
        {"a small JPEG of 8192 x 8192", jpegClaiming(folder, 8192, 8192)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.name;
        // Reset right before each decode, because building the cases and decoding the earlier ones
        // also raise the peak.
        ASSERT_TRUE(resetPeak());
        const std::size_t before = memoryOf("VmRSS:");
        Image image;
        std::string error;
        EXPECT_FALSE(
            Texture::decodeData(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), image, error))
            << c.name;
        const std::size_t peak = memoryOf("VmHWM:");
        // The limit is 8 MiB, while the pixels of a 4096 x 4096 picture would take 4096 * 4096 * 4
        // bytes, or 64 MiB. Taking the smaller of the two values before subtracting keeps the
        // unsigned result at 0, not a huge number, when the peak reads below the starting size.
        EXPECT_LT(peak - std::min(peak, before), std::size_t(8) << 20) << c.name << ": " << error;
    }
}

// Pictures that pack as tight as their format allows are not taken for short ones.
TEST(TextureDecode, FlatPicturesThatPackTightStillDecode) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    ASSERT_TRUE(support::writePng(folder.file("flat.png"), 2048, 2048, {20, 30, 40, 255}));
    // One gray byte per pixel makes 16 MiB of rows in the file but 64 MiB once decoded to RGBA. A
    // shortest-length check based on the decoded size would therefore ask four times too much of
    // this file.
    ASSERT_TRUE(support::writePng(folder.file("flat-gray.png"), 4096, 4096, {90, 90, 90, 255}, PngKind::Gray));
    ASSERT_TRUE(support::writeJpeg(folder.file("flat.jpg"), 2048, 2048, {90, 90, 90}, true, 5));
    for (const char* name : {"flat.png", "flat-gray.png", "flat.jpg"}) {
        Image image;
        std::string error;
        EXPECT_TRUE(Texture::decodeFile(folder.file(name), image, error)) << name << ": " << error;
    }
}

TEST(TextureFromPixels, RefusesPixelsThatDoNotMatchTheSize) {
    support::Harness harness;  // drains what the test made
    // 2 x 3 pixels of four bytes need exactly 24 bytes. The filler 7 differs from the 0 returned
    // outside the picture, so the two cannot be confused.
    Image good{2, 3, std::vector<uint8_t>(2 * 3 * 4, 7)};
    RefPtr<Texture> texture = Texture::createWithImage(good);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixel(1, 2), Rgba(7, 7, 7, 7));
    // Columns run from 0 to 1, so x = 2 is the first one outside. Reading there or at a negative x
    // gives transparent black instead of touching memory beyond the pixels.
    EXPECT_EQ(texture->getPixel(2, 0), Rgba(0, 0, 0, 0));
    EXPECT_EQ(texture->getPixel(-1, 0), Rgba(0, 0, 0, 0));
    EXPECT_TRUE(texture->getPath().empty());
    // One byte short of the 24 needed, which must be refused; otherwise reading the last pixel
    // would run past the end.
    EXPECT_FALSE(Texture::createWithImage(Image{2, 3, std::vector<uint8_t>(23)}));
    EXPECT_FALSE(Texture::createWithImage(Image{-1, 3, {}}));
}

TEST(TextureCache, OnePicturePathGivesOneSharedTexture) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    // The relative names below resolve against this root, so it is set before the first load.
    Files::setResourceRoot(folder.path());
    Files::makeFolder(folder.file("gfx"));
    ASSERT_TRUE(support::writePng(folder.file("gfx/Button.png"), 20, 10));
    TextureCache* cache = TextureCache::getInstance();

    Texture* relative = cache->load("gfx/Button.png");
    ASSERT_TRUE(relative);
    // The full path and the relative one name the same file and must lead to one entry. If the
    // cache kept names as given, this would decode a second copy and the count would be 2.
    EXPECT_EQ(cache->load(folder.file("gfx/Button.png")), relative);
    EXPECT_EQ(cache->load("gfx/Button.png"), relative);
    EXPECT_EQ(cache->find("gfx/Button.png"), relative);
    EXPECT_EQ(cache->pathOf(relative), folder.file("gfx/Button.png"));
    EXPECT_EQ(cache->count(), 1u);

    // Three images of one button decode their picture once.
    RefPtr<Sprite> normal = Sprite::create("gfx/Button.png");
    RefPtr<Sprite> pressed = Sprite::create("gfx/Button.png");
    EXPECT_EQ(normal->getTexture(), relative);
    EXPECT_EQ(pressed->getTexture(), relative);
    EXPECT_EQ(cache->count(), 1u);
}

TEST(TextureCache, RemovesOneOrAllAndHoldersKeepTheirTextures) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    for (const char* name : {"a.png", "b.png", "c.png"}) ASSERT_TRUE(support::writePng(folder.file(name), 4, 4));
    TextureCache* cache = TextureCache::getInstance();
    Texture* a = cache->load(folder.file("a.png"));
    Texture* b = cache->load(folder.file("b.png"));
    ASSERT_TRUE(cache->load(folder.file("c.png")));
    // The sprite's reference keeps this texture alive once the cache drops it. The plain pointer a
    // stays usable below only because of that.
    RefPtr<Sprite> holder = Sprite::createWithTexture(a);
    ASSERT_EQ(cache->count(), 3u);

    cache->removeTexture(folder.file("a.png"));
    EXPECT_EQ(cache->find(folder.file("a.png")), nullptr);
    EXPECT_EQ(cache->count(), 2u);
    EXPECT_EQ(holder->getTexture()->getPixelsWide(), 4);
    // Asked again, the picture is decoded anew.
    Texture* again = cache->load(folder.file("a.png"));
    ASSERT_TRUE(again);
    // Since the sprite still holds the old texture, its memory cannot be reused for the new one,
    // so different addresses do prove a new decode.
    EXPECT_NE(again, a);

    // Removal also works by texture. The count goes from 3, with a.png loaded again, to 2.
    cache->removeTexture(b);
    EXPECT_EQ(cache->find(folder.file("b.png")), nullptr);
    // Null and a path that was never added are ignored, and the count stays at 2.
    cache->removeTexture(nullptr);
    cache->removeTexture(folder.file("never-added.png"));
    EXPECT_EQ(cache->count(), 2u);

    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(cache->find(folder.file("c.png")), nullptr);
    // Clearing the whole cache does not end the sprite's hold on the old texture either.
    EXPECT_EQ(holder->getTexture()->getPixelsHigh(), 4);
}

TEST(TextureCache, AFailedPictureIsNotRememberedAsFailed) {
    support::Harness harness;  // drains what the test made
    support::TempFolder folder;
    TextureCache* cache = TextureCache::getInstance();
    LogCapture log;
    // The same path goes through three states: absent, garbage, then a real picture. A cache that
    // stored the failure would go on answering null for the third.
    EXPECT_EQ(cache->load(folder.file("late.png")), nullptr);
    EXPECT_EQ(cache->count(), 0u);
    ASSERT_TRUE(support::writeBytes(folder.file("late.png"), "garbage"));
    EXPECT_EQ(cache->load(folder.file("late.png")), nullptr);
    // Two messages for two attempts show that the second load read the file again.
    EXPECT_EQ(log.count("Texture: cannot load"), 2u);
    ASSERT_TRUE(support::writePng(folder.file("late.png"), 6, 2));
    Texture* texture = cache->load(folder.file("late.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), Size(6, 2));
}
