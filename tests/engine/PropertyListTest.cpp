/*
 * Tests three layers that build on each other: PropertyList::parse turns text into a tree of
 * values, TexturePack::read turns such a list into frames and a sheet name, and
 * FrameCache::addPack makes sprite frames from both. Lists are written in the test itself and, for
 * the upper two layers, saved to a temporary folder first. A refusal is checked by its result, by
 * a piece of the message it leaves, and by the output staying empty.
 */
#include "engine/services/PropertyList.h"

#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TexturePack.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// A pack of two frames in format 2: "a.png" plain, "b.png" rotated and trimmed.
const char* kPackFormat2 = R"(<dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{30,20}</string>
    </dict>
    <key>b.png</key>
    <dict>
      <key>frame</key><string>{{40, 0}, {16, 8}}</string>
      <key>offset</key><string>{1.5,-2}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,12}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>pack.png</string>
  </dict>
</dict>)";

}  // namespace

// One dictionary holds a member of each kind; find gives the value for a key.
TEST(PropertyList, ReadsEveryKindOfValue) {
    PropertyList::Value root;
    std::string error;
    ASSERT_TRUE(PropertyList::parse(plist(R"(<dict>
      <!-- a comment between members -->
      <key>name</key><string>Tom &amp; Jerry &lt;3 &#x263A;</string>
      <key>count</key><integer>-42</integer>
      <key>ratio</key><real>0.25</real>
      <key>huge</key><real>-1e300</real>
      <key>on</key><true/>
      <key>off</key><false/>
      <key>empty</key><string/>
      <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
    </dict>)"),
                                    root, error))
        << error;
    ASSERT_TRUE(root.isDictionary());
    // Named entities become their characters, and the numeric one, U+263A, becomes its three UTF-8
    // bytes E2 98 BA.
    EXPECT_EQ(root.find("name")->text, "Tom & Jerry <3 \xE2\x98\xBA");
    EXPECT_EQ(root.find("count")->integer, -42);
    EXPECT_DOUBLE_EQ(root.find("ratio")->real, 0.25);
    // A real beyond the integers keeps its value; its integer side is the nearest one.
    EXPECT_DOUBLE_EQ(root.find("huge")->real, -1e300);
    // The integer side is clamped to the range. A plain cast from -1e300 to an integer would be
    // undefined behaviour in C++.
    EXPECT_EQ(root.find("huge")->integer, LLONG_MIN);
    EXPECT_TRUE(root.find("on")->isBoolean());
    // Booleans can be read as integers too: 1 for true, 0 for false.
    EXPECT_EQ(root.find("on")->integer, 1);
    EXPECT_EQ(root.find("off")->integer, 0);
    // A self-closed string is a present value with empty text, not a missing one.
    EXPECT_EQ(root.find("empty")->text, "");
    const PropertyList::Value* list = root.find("list");
    ASSERT_TRUE(list && list->isArray());
    // Must stop the test on failure, because the lines below index up to items[2].
    ASSERT_EQ(list->items.size(), 3u);
    EXPECT_EQ(list->items[1].text, "two");
    EXPECT_TRUE(list->items[2].isDictionary());
    EXPECT_EQ(root.find("missing"), nullptr);
    // Asking an array for a key gives null as well, so a caller may look up a key without testing
    // the kind first.
    EXPECT_EQ(list->find("name"), nullptr);
}

TEST(PropertyList, RefusesBrokenListsNamingTheLine) {
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", "line 4: the key \"a\" has no value"},
        {"<plist>\n<dict>\n<string>x</string>\n</dict>\n</plist>", "line 3: expected <key>"},
        {"<plist><dict><key>a</key><integer>12x</integer></dict></plist>", "holds no number: 12x"},
        {"<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>", "holds no number"},
        {"<plist><dict><key>a</key><real>nan</real></dict></plist>", "holds no number: nan"},
        {"<plist><dict><key>a</key><real>-inf</real></dict></plist>", "holds no number: -inf"},
        {"<plist><dict><key>a</key><real>1e400</real></dict></plist>", "holds no number: 1e400"},
        {"<plist><dict><key>a</key><string>x &bogus; y</string></dict></plist>", "unknown entity &bogus;"},
        {"<plist><dict><key>a</key><string>never closed", "<string> is not closed"},
        {"<plist><dict><key>a</key><widget/></dict></plist>", "unknown element <widget>"},
        {"<plist><array><string>a</string></plist>", "unexpected </plist> in an array"},
        {"<plist><dict/></plist><dict/>", "text after the end"},
        {"<plist><dict/>", "the list ends too early"},
        {"", "the list ends too early"},
        {"just text", "expected a tag"},
    };
    for (const auto& c : cases) {
        PropertyList::Value root;
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.text, root, error)) << c.text;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " gave: " << error;
        // Also holds where a whole dictionary was read before the fault, as in the row with text
        // after the end: a failed parse hands out no partial tree.
        EXPECT_FALSE(root.isDictionary()) << c.text;
    }
}

// Checks that depth is limited by a count, with a tidy error for input that goes far beyond it.
TEST(PropertyList, RefusesNestingDeeperThanItsLimit) {
    // Opens and closes the same number of arrays, so the text is well formed at any depth and
    // depth is the one thing that can be refused.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return plist(text);
    };
    PropertyList::Value root;
    std::string error;
    // The limit itself is still allowed, and the outer plist element does not count towards it.
    EXPECT_TRUE(PropertyList::parse(nested(PropertyList::kMaxDepth), root, error)) << error;
    EXPECT_FALSE(PropertyList::parse(nested(100000), root, error));
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
}

// The same frame is written in four formats and must come out the same, apart from its rotation.
TEST(TexturePackList, ReadsRectanglesOffsetsRotationAndSourceSizesInEachFormat) {
    support::TempFolder folder;
    // Format 0 spells out separate numbers, 1 and 2 pack them into strings in braces, and 3 uses
    // other key names for the same things. Where there is a rotation key it is true, so a reader
    // that ignored it would fail.
    struct Case {
        const char* format;
        const char* frame;
    } cases[] = {
        {"0",
         "<key>x</key><integer>40</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>16</integer><key>height</key><integer>8</integer>"
         "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><integer>20</integer><key>originalHeight</key><integer>12</integer>"},
        {"1",
         "<key>frame</key><string>{{40,0},{16,8}}</string><key>offset</key><string>{1.5,-2}</string>"
         "<key>sourceSize</key><string>{20,12}</string>"},
        {"2",
         "<key>frame</key><string>{{40,0},{16,8}}</string><key>offset</key><string>{1.5,-2}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{20,12}</string>"},
        {"3",
         "<key>textureRect</key><string>{{40,0},{16,8}}</string><key>spriteOffset</key><string>{1.5,-2}</string>"
         "<key>textureRotated</key><true/><key>spriteSourceSize</key><string>{20,12}</string>"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(std::string("pack") + c.format + ".plist");
        // The format number goes into the metadata, which stands after the frames in the text. The
        // reader therefore cannot count on having met it before the frames.
        ASSERT_TRUE(
            Files::writeText(plist(std::string("<dict><key>frames</key><dict><key>b.png</key><dict>") + c.frame +
                                   "</dict></dict><key>metadata</key><dict><key>format</key><integer>" + c.format +
                                   "</integer><key>realTextureFileName</key><string>sheet.png</string></dict></dict>"),
                             path));
        std::vector<TexturePackFrame> frames;
        std::string sheet, error;
        ASSERT_TRUE(TexturePack::read(path, frames, sheet, error)) << c.format << ": " << error;
        ASSERT_EQ(frames.size(), 1u) << c.format;
        EXPECT_EQ(frames[0].name, "b.png");
        // The size stays 16 by 8 as written in the list, also for the rotated frames; width and
        // height are not swapped here.
        EXPECT_EQ(frames[0].rect, Rect(40, 0, 16, 8)) << c.format;
        EXPECT_EQ(frames[0].offset, Vec2(1.5f, -2)) << c.format;
        // The source size is larger than the rectangle, 20 by 12 against 16 by 8, as for a picture
        // whose empty border was trimmed.
        EXPECT_EQ(frames[0].sourceSize, Size(20, 12)) << c.format;
        // Format 0 and 1 have no rotation.
        EXPECT_EQ(frames[0].rotated, c.format[0] >= '2') << c.format;
        EXPECT_EQ(sheet, "sheet.png");
    }
}

// These lists are valid as property lists, so the refusal comes from reading the frames and not
// from the parser.
TEST(TexturePackList, RefusesMalformedFrames) {
    support::TempFolder folder;
    // The faults, in order: no frames, a size with one number, a negative width, a string in place
    // of a frame, two numbers too large, and a format that is not known. Both 1e300 and 1e39 fit a
    // double and so pass the parser, but a float ends near 3.4e38.
    struct Case {
        const char* body;
        const char* fault;
    } cases[] = {
        {"<dict><key>metadata</key><dict/></dict>", "no dictionary \"frames\""},
        {"<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict></dict></"
         "dict>",
         "the frame \"a\" is malformed"},
        {"<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1,2},{-3,4}}</string></dict></"
         "dict></dict>",
         "the frame \"a\" is malformed"},
        {"<dict><key>frames</key><dict><key>a</key><string>x</string></dict></dict>", "the frame \"a\" is malformed"},
        // Beyond what geometry in floats can hold.
        {"<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1e300,2},{3,4}}</string></dict></"
         "dict></dict>",
         "the frame \"a\" is malformed"},
        {"<dict><key>frames</key><dict><key>a</key><dict><key>x</key><real>1e39</real><key>y</key><integer>0</integer>"
         "<key>width</key><integer>1</integer><key>height</key><integer>1</integer></dict></dict></dict>",
         "the frame \"a\" is malformed"},
        {"<dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>7</integer></dict></dict>",
         "unknown format 7"},
    };
    for (const auto& c : cases) {
        // The same file is written over in each pass, so no case reads what an earlier one left.
        const std::string path = folder.file("bad.plist");
        ASSERT_TRUE(Files::writeText(plist(c.body), path));
        std::vector<TexturePackFrame> frames;
        std::string sheet, error;
        EXPECT_FALSE(TexturePack::read(path, frames, sheet, error)) << c.body;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.body << " gave: " << error;
        // The caller's vector must stay empty, so that it cannot be used by mistake after a
        // refusal.
        EXPECT_TRUE(frames.empty());
    }
    std::vector<TexturePackFrame> frames;
    std::string sheet, error;
    // A file that is not there is reported through the same error string, as a message and not as
    // an empty pack.
    EXPECT_FALSE(TexturePack::read(folder.file("absent.plist"), frames, sheet, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// Gives each test a fresh folder with a 64 by 32 sheet and its list. Members are built in the
// order written, so the harness is up before the cache is fetched, and TearDown ends the cache
// while harness and folder still exist. The cache is one shared instance, and frames left in it
// would spoil the counts of the next test.
class PackInCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture and list must exist before a test starts; if writing one fails, the test
        // body is not run.
        ASSERT_TRUE(support::writePng(folder.file("pack.png"), 64, 32));
        ASSERT_TRUE(Files::writeText(plist(kPackFormat2), folder.file("pack.plist")));
    }
    void TearDown() override { FrameCache::destroyInstance(); }
    support::Harness harness;
    support::TempFolder folder;
    FrameCache* cache = FrameCache::getInstance();
};

TEST_F(PackInCache, LoadsFramesCutFromTheSheetAndRemovesThem) {
    ASSERT_TRUE(cache->addPack(folder.file("pack.plist"), folder.file("pack.png")));
    EXPECT_TRUE(cache->isPackLoaded(folder.file("pack.plist")));
    SpriteFrame* a = cache->getFrame("a.png");
    SpriteFrame* b = cache->getFrame("b.png");
    // The frames are used through these pointers right below, so a missing one has to end the test
    // here.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(b->getRect(), Rect(40, 0, 16, 8));
    // Both frames point to one texture object: the sheet is shared, not loaded again for each
    // frame.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture()->getPath(), folder.file("pack.png"));
    RefPtr<Sprite> sprite = Sprite::createWithFrameName("a.png");
    ASSERT_TRUE(sprite);
    // The sprite takes its size from the frame, 30 by 20, and not from the whole 64 by 32 sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));

    cache->removePack(folder.file("pack.plist"));
    EXPECT_FALSE(cache->isPackLoaded(folder.file("pack.plist")));
    // The list brought in two frames, and removing it must take both out of the cache.
    EXPECT_EQ(cache->count(), 0u);
    // Unloading a list that is not loaded changes nothing.
    cache->removePack(folder.file("pack.plist"));
    EXPECT_EQ(cache->count(), 0u);
}

// A pack may take out just the frames it brought in, even if a name it used now stands for
// something else.
TEST_F(PackInCache, RemovingAListLeavesANameThatAnotherFrameTookOver) {
    ASSERT_TRUE(cache->addPack(folder.file("pack.plist"), folder.file("pack.png")));
    RefPtr<SpriteFrame> other = SpriteFrame::create(folder.file("pack.png"), Rect(0, 0, 8, 8));
    // The name is taken by the pack's own frame at this point; adding under it puts the new frame
    // in its place.
    cache->addFrame(other.get(), "a.png");
    cache->removePack(folder.file("pack.plist"));
    EXPECT_EQ(cache->getFrame("a.png"), other.get());
    // The one frame left is the replacement under "a.png"; "b.png" still belonged to the pack and
    // went with it.
    EXPECT_EQ(cache->count(), 1u);
}

// addPack takes everything or nothing. One half of the input is good in each of the two attempts,
// so the good half must not slip into the cache.
TEST_F(PackInCache, ABrokenListOrAMissingSheetAddsNothing) {
    LogCapture log;
    // The list is sound here and names two frames, but without the sheet neither may be added.
    EXPECT_FALSE(cache->addPack(folder.file("pack.plist"), folder.file("absent.png")));
    EXPECT_TRUE(log.contains("the sheet"));
    ASSERT_TRUE(Files::writeText(plist("<dict><key>frames</key><dict><key>a</key></dict></dict>"),
                                 folder.file("broken.plist")));
    // The other way round: the sheet exists and the list is broken. The parser's own message must
    // reach the log, so that the fault in the file can be found.
    EXPECT_FALSE(cache->addPack(folder.file("broken.plist"), folder.file("pack.png")));
    EXPECT_TRUE(log.contains("the key \"a\" has no value"));
    EXPECT_EQ(cache->count(), 0u);
    // Neither failed list may be marked as loaded, even though the first one could be read.
    EXPECT_FALSE(cache->isPackLoaded(folder.file("pack.plist")));
    EXPECT_FALSE(cache->isPackLoaded(folder.file("broken.plist")));
}
