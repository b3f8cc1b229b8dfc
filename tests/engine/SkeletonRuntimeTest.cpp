/*
 * Checks the loading, use and release of skeletons: an atlas cuts named regions from page
 * pictures, a loader looks up attachments in that atlas, a reader turns JSON into skeleton data
 * through the loader, and an animation node plays the data. The fixture writes a small, complete
 * set of files for each test. Lifetimes are checked through the recorder, whose "skeleton" records
 * list reads and disposals in order. Because the autorelease pool may still hold objects, tests of
 * disposal run one frame and clear the recorder before they let go of anything.
 */
#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonAttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Two pages parted by a blank line, with the leading blank line to be skipped. The regions differ
// on purpose: the first spells out its fields, the second is rotated and leaves the optional ones
// out, and the last gives position and size in one unindented "bounds" line.
const char* kAtlas =
    "\n"
    "hero.png\n"
    "size: 64,64\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "head\n"
    "  rotate: false\n"
    "  xy: 2, 2\n"
    "  size: 20, 10\n"
    "  orig: 20, 10\n"
    "  offset: 0, 0\n"
    "  index: -1\n"
    "arm\n"
    "  rotate: true\n"
    "  xy: 30, 2\n"
    "  size: 8, 16\n"
    "\n"
    "extra.png\n"
    "size: 16,16\n"
    "tail\n"
    "bounds: 1, 2, 3, 4\n";

// Small enough to check by hand: three bones in a chain, a slot without an attachment, an
// attachment whose path differs from its name, and a bounding box that has no region in the atlas.
// The animations cover a last key at 1.25, a single key at 0 and no keys at all.
const char* kSkeleton = R"({
  "skeleton": {"hash": "x", "spine": "3.8", "width": 100, "height": 50},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "length": 40, "x": 10, "y": -4, "rotation": 90},
    {"name": "hand", "parent": "body", "length": 12, "scaleX": 2}
  ],
  "slots": [
    {"name": "head", "bone": "body", "attachment": "head"},
    {"name": "arm", "bone": "hand"},
    {"name": "hitbox", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "head": {"head": {"x": 2, "y": 3, "width": 20, "height": 10}},
      "arm": {"arm": {"type": "mesh", "width": 8, "height": 16}, "arm-long": {"path": "tail", "width": 3, "height": 4}},
      "hitbox": {"box": {"type": "boundingbox", "vertexCount": 3}}
    }}
  ],
  "animations": {
    "walk": {"bones": {"body": {"rotate": [{"time": 0}, {"time": 0.5, "angle": 10}, {"time": 1.25}]}}},
    "idle": {"slots": {"head": {"attachment": [{"time": 0, "name": "head"}]}}},
    "blink": {}
  }
})";

// Gives each test its own folder with the two page pictures, the atlas and the skeleton, so a test
// may add or replace files freely.
class SkeletonFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Files::makeFolder(folder.file("spine")));
        ASSERT_TRUE(support::writePng(folder.file("spine/hero.png"), 64, 64));
        ASSERT_TRUE(support::writePng(folder.file("spine/extra.png"), 16, 16));
        write("spine/hero.atlas", kAtlas);
        write("spine/hero.json", kSkeleton);
        // Records are shared state, so what came before must not count in a test that compares the
        // whole list.
        Recorder::clear();
    }
    // Drops the shared cache, so pages loaded by one test are not found by the next.
    void TearDown() override { TextureCache::destroyInstance(); }
    // The assertion returns from this helper alone; a failed write marks the test as failed but
    // the caller runs on.
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Files::writeText(text, folder.file(name)));
    }
    // Reduces the records to their detail text, keeping their order, so that a test can compare a
    // whole life cycle with one list.
    std::vector<std::string> skeletonRecords() const {
        std::vector<std::string> details;
        for (const Record& record : Recorder::ofKind("skeleton")) details.push_back(record.detail);
        return details;
    }
    support::Harness harness;
    support::TempFolder folder;
};

}  // namespace

TEST_F(SkeletonFiles, AtlasCutsRegionsFromItsPages) {
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    // Page pictures are named relative to the atlas file, not to the resource root.
    EXPECT_EQ(atlas->getPages()[0].picture, folder.file("spine/hero.png"));
    EXPECT_EQ(atlas->getPages()[0].texture->getPixelsWide(), 64);
    // The page is an index into the atlas's pages. The rectangle is expected as written in the
    // file: the rotated region stays 8 by 16, with its sides not swapped. For "tail" the bounds 1,
    // 2, 3, 4 become origin (1, 2) and size 3 by 4.
    struct Case {
        const char* name;
        std::size_t page;
        Rect rect;
        bool rotated;
    } cases[] = {
        {"head", 0, {2, 2, 20, 10}, false},
        {"arm", 0, {30, 2, 8, 16}, true},
        {"tail", 1, {1, 2, 3, 4}, false},
    };
    for (const auto& c : cases) {
        const SkeletonAtlas::Region* region = atlas->findRegion(c.name);
        ASSERT_TRUE(region) << c.name;
        EXPECT_EQ(region->page, c.page) << c.name;
        EXPECT_EQ(region->rect, c.rect) << c.name;
        EXPECT_EQ(region->rotated, c.rotated) << c.name;
    }
    EXPECT_EQ(atlas->findRegion("leg"), nullptr);
    // Comparing the full list also shows that looking up regions, even an unknown one, records
    // nothing.
    EXPECT_EQ(skeletonRecords(), std::vector<std::string>{"read atlas " + folder.file("spine/hero.atlas")});
}

TEST_F(SkeletonFiles, BadAtlasesAreRefusedNamingTheLine) {
    // Lines are counted from 1 in the text as written. A missing page picture is reported on the
    // line that names it, and a text with no page at all has no line to blame, so its message
    // carries none.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"size: 4,4\n", "line 1: expected the name of a page picture"},
        {"absent.png\nhead\n", "line 1: the page picture"},
        {"hero.png\nhead\n  xy: 1\n", "line 3: a malformed xy"},
        {"hero.png\nhead\n  size: 4, -1\n", "line 3: a malformed size"},
        {"hero.png\nhead\n  xy: 1e300, 0\n", "line 3: a malformed xy"},  // past what a float holds
        {"hero.png\nhead\n  bounds: 1, 2, 3\n", "line 3: malformed bounds"},
        {"hero.png\nhead\n  rotate: sideways\n", "line 3: a malformed rotate"},
        {"\n\n", "no page"},
    };
    for (const auto& c : cases) {
        write("spine/bad.atlas", c.text);
        // A fresh capture for each case keeps an earlier message from satisfying a later check.
        LogCapture log;
        Recorder::clear();
        EXPECT_EQ(SkeletonAtlas::createFromFile(folder.file("spine/bad.atlas")), nullptr) << c.text;
        EXPECT_TRUE(log.contains(c.fault)) << c.text;
        // An atlas that was never made is never disposed of.
        for (const std::string& detail : skeletonRecords()) EXPECT_NE(detail.find("read"), std::string::npos) << detail;
    }
    LogCapture log;
    EXPECT_EQ(SkeletonAtlas::createFromFile(folder.file("spine/absent.atlas")), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(SkeletonFiles, ReaderScalesBonesAndAttachmentsAndFindsTheirRegions) {
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
    RefPtr<SkeletonAttachmentLoader> loader = SkeletonAttachmentLoader::create(atlas.get());
    RefPtr<SkeletonData> data;
    {
        SkeletonJsonReader reader(loader.get());
        // Has to come before the read, since the scale is applied to lengths and positions as the
        // data is built.
        reader.setScale(0.5f);
        data = reader.readSkeletonDataFile(folder.file("spine/hero.json"));
        ASSERT_TRUE(data) << reader.getError();
    }
    EXPECT_EQ(data->getPath(), folder.file("spine/hero.json"));
    EXPECT_FLOAT_EQ(data->getScale(), 0.5f);
    // The file says 100 by 50, halved by the scale. In the same way the body's length goes from 40
    // to 20 and its position from (10, -4) to (5, -2).
    EXPECT_EQ(data->size, Size(50, 25));
    ASSERT_EQ(data->bones.size(), 3u);
    // Bones are found as indices into the vector, and parents are stored as such indices too; 0 is
    // the root.
    const SkeletonData::Bone& body = data->bones[data->findBone("body")];
    EXPECT_EQ(body.parent, 0);
    EXPECT_FLOAT_EQ(body.length, 20);
    EXPECT_FLOAT_EQ(body.x, 5);
    EXPECT_FLOAT_EQ(body.y, -2);
    EXPECT_FLOAT_EQ(body.rotation, 90);  // angles do not scale
    // A bone's own scale is a factor, not a length, so it stays 2.
    EXPECT_FLOAT_EQ(data->bones[2].scaleX, 2);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[0].attachment, "head");
    // The slot names the bone "hand", third in the list, so the reader stores 2.
    EXPECT_EQ(data->slots[1].bone, 2);
    EXPECT_EQ(data->skins, std::vector<std::string>{"default"});
    // The skin's attachments are flattened into one list: one for the head, two for the arm slot
    // and one for the hitbox.
    ASSERT_EQ(data->attachments.size(), 4u);
    // An attachment without a path uses its own name, and one with a path keeps that path. The
    // bounding box shows no picture, so its path is empty and no region is sought for it.
    for (const SkeletonData::Attachment& attachment : data->attachments) {
        if (attachment.name == "head") {
            EXPECT_EQ(attachment.path, "head");
            EXPECT_FLOAT_EQ(attachment.x, 1);
            EXPECT_FLOAT_EQ(attachment.width, 10);
        } else if (attachment.name == "arm-long") {
            EXPECT_EQ(attachment.path, "tail");
        } else if (attachment.name == "box") {
            EXPECT_EQ(attachment.path, "");
        }
    }
    ASSERT_NE(data->findAnimation("walk"), nullptr);
    // The duration is the time of the latest key, so 1.25 here; a lone key at 0 and an animation
    // without keys both give 0.
    EXPECT_FLOAT_EQ(data->findAnimation("walk")->duration, 1.25f);
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 0);
    EXPECT_FLOAT_EQ(data->findAnimation("blink")->duration, 0);
    EXPECT_EQ(data->findAnimation("run"), nullptr);
    // No disposal of the atlas, loader or data is listed, because this test still holds a
    // reference to each.
    EXPECT_EQ(skeletonRecords(),
              (std::vector<std::string>{"read atlas " + folder.file("spine/hero.atlas"),
                                        "read data " + folder.file("spine/hero.json"), "dispose json-reader"}));
}

TEST_F(SkeletonFiles, ReaderRefusesMalformedSkeletons) {
    // Each text is faulty in one respect. Skins appear here as an object keyed by skin name, while
    // the fixture's file uses an array of named skins; the reader has to get as far as the slots
    // and attachments in this form too.
    struct Case {
        const char* json;
        const char* fault;
    } cases[] = {
        {"{\"bones\": [", "not JSON"},
        {"[1, 2]", "the top level is not an object"},
        {"{}", "no bones"},
        {"{\"bones\": [{\"name\": \"root\"}, {\"name\": \"a\", \"parent\": \"nobody\"}]}", "unknown parent \"nobody\""},
        {"{\"bones\": [{\"name\": \"root\"}, {\"name\": \"root\", \"parent\": \"root\"}]}", "named twice"},
        {"{\"bones\": [{\"name\": \"root\"}, {\"name\": \"b\"}]}", "the bone \"b\" has no parent"},
        {"{\"bones\": [{\"name\": \"root\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"arm\"}]}",
         "unknown bone \"arm\""},
        {"{\"bones\": [{\"name\": \"root\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"root\"}],"
         " \"skins\": {\"default\": {\"s\": {\"leg\": {}}}}}",
         "the region \"leg\" is not in the atlas"},
        {"{\"bones\": [{\"name\": \"root\"}], \"skins\": {\"default\": {\"nope\": {}}}}", "unknown slot \"nope\""},
        {"{\"bones\": [{\"name\": \"root\"}], \"animations\": [1]}", "\"animations\" is not an object"},
    };
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
    // One reader serves all the cases, so each failure must replace the error text of the one
    // before.
    SkeletonJsonReader reader(SkeletonAttachmentLoader::create(atlas.get()));
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(reader.readSkeletonData(c.json, "bad.json"), nullptr) << c.json;
        EXPECT_NE(reader.getError().find(c.fault), std::string::npos) << c.json << " gave: " << reader.getError();
        EXPECT_TRUE(log.contains(c.fault)) << c.json;
    }
    std::string deep = "{\"bones\": [{\"name\": \"root\"}], \"animations\": {\"a\": ";
    // The brackets balance, so depth is the sole fault. The reader has to stop at a limit of its
    // own; following 100000 levels by recursion could exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep += "[";
    for (int i = 0; i < 100000; ++i) deep += "]";
    deep += "}}";
    EXPECT_EQ(reader.readSkeletonData(deep, "deep.json"), nullptr);
    EXPECT_NE(reader.getError().find("nests too deeply"), std::string::npos) << reader.getError();
}

TEST_F(SkeletonFiles, NumbersAFloatCannotHoldCountAsAbsent) {
    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
    SkeletonJsonReader reader(SkeletonAttachmentLoader::create(atlas.get()));
    // The largest float is about 3.4e38, so even 1e39 does not fit. Such values fall back to the
    // default of their field: 0 for the width and x, 1 for the bone's scale. The key at 1e300 is
    // passed over, which leaves 2 as the duration, and the valid height beside the bad width is
    // kept.
    RefPtr<SkeletonData> data = reader.readSkeletonData(
        "{\"skeleton\": {\"width\": 1e300, \"height\": 50},"
        " \"bones\": [{\"name\": \"root\", \"x\": -1e300, \"scaleX\": 1e39}],"
        " \"animations\": {\"far\": {\"bones\": {\"root\": {\"rotate\": [{\"time\": 1e300}, {\"time\": 2}]}}}}}",
        "far.json");
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(data->size, Size(0, 50));
    EXPECT_FLOAT_EQ(data->bones[0].x, 0);
    EXPECT_FLOAT_EQ(data->bones[0].scaleX, 1);
    EXPECT_FLOAT_EQ(data->findAnimation("far")->duration, 2);
}

// Bones and slots are found by name, not by a scan of all of them for each: a skeleton of many
// bones reads in a moment (scans took minutes for this one, far past the test's time limit).
TEST_F(SkeletonFiles, ALargeSkeletonReadsWithEveryParentAndSlotFound) {
    constexpr int kBones = 200000;
    std::string json = "{\"bones\": [{\"name\": \"b0\"}";
    // Makes one long chain in which each bone names the one before it, so a parent has always been
    // read by the time it is needed.
    for (int i = 1; i < kBones; ++i)
        json += ", {\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string(i - 1) + "\"}";
    // Every slot on the last bone, and the skin naming every slot.
    json += "], \"slots\": [";
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? ", " : "") + "{\"name\": \"s" + std::to_string(i) + "\", \"bone\": \"b" +
                std::to_string(kBones - 1) + "\"}";
    json += "], \"skins\": {\"default\": {";
    // Bounding boxes need no atlas region, so the test can have one attachment per slot without a
    // matching atlas.
    for (int i = 0; i < kBones; ++i)
        json += std::string(i ? ", " : "") + "\"s" + std::to_string(i) + "\": {\"box\": {\"type\": \"boundingbox\"}}";
    json += "}}}";

    RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
    SkeletonJsonReader reader(SkeletonAttachmentLoader::create(atlas.get()));
    RefPtr<SkeletonData> data = reader.readSkeletonData(json, "large.json");
    ASSERT_TRUE(data) << reader.getError();
    ASSERT_EQ(data->bones.size(), std::size_t(kBones));
    ASSERT_EQ(data->slots.size(), std::size_t(kBones));
    EXPECT_EQ(data->attachments.size(), std::size_t(kBones));
    // Looks at every 997th entry, about two hundred in each list, which keeps the checks short
    // while still reaching across the whole range.
    for (int i = 1; i < kBones; i += 997) EXPECT_EQ(data->bones[std::size_t(i)].parent, i - 1) << i;
    for (int i = 0; i < kBones; i += 997) EXPECT_EQ(data->slots[std::size_t(i)].bone, kBones - 1) << i;
}

TEST_F(SkeletonFiles, ANodeReadForItselfDisposesDataLoaderAndAtlasInThatOrder) {
    {
        // The node reads both files itself, so no handle in the test keeps the data, loader or
        // atlas alive. The last argument is the scale: 100 by 50 in the file becomes a content
        // size of 200 by 100.
        RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithJsonFile(folder.file("spine/hero.json"),
                                                                               folder.file("spine/hero.atlas"), 2.0f);
        ASSERT_TRUE(node);
        EXPECT_FLOAT_EQ(node->getSkeletonData()->getScale(), 2.0f);
        EXPECT_EQ(node->getContentSize(), Size(200, 100));
        EXPECT_TRUE(node->setAnimation(0, "walk", true));
        // An unknown animation is refused and leaves its track empty, as the name of track 1 shows
        // below.
        EXPECT_FALSE(node->setAnimation(1, "run", false));
        EXPECT_EQ(node->getAnimationName(0), "walk");
        EXPECT_EQ(node->getAnimationName(1), "");
        harness.frames(1);  // the autorelease pool lets go of what the node was made with
        // Clearing after the frame and before the block ends leaves just what the node's own
        // release causes.
        Recorder::clear();
    }
    // The order matters: the data goes before the loader that made its attachments, and the loader
    // before the atlas that it looks regions up in.
    EXPECT_EQ(skeletonRecords(),
              (std::vector<std::string>{"dispose data " + folder.file("spine/hero.json"),
                                        "dispose attachment-loader " + folder.file("spine/hero.atlas"),
                                        "dispose atlas " + folder.file("spine/hero.atlas")}));
}

TEST_F(SkeletonFiles, ANodeOnSharedDataKeepsItUntilTheNodeIsGone) {
    // Declared outside the block, so the data outlives the reader and the test's own handle on the
    // atlas. From then on the data has to keep alive what it needs.
    RefPtr<SkeletonData> data;
    {
        RefPtr<SkeletonAtlas> atlas = SkeletonAtlas::createFromFile(folder.file("spine/hero.atlas"));
        SkeletonJsonReader reader(SkeletonAttachmentLoader::create(atlas.get()));
        data = reader.readSkeletonDataFile(folder.file("spine/hero.json"));
    }
    RefPtr<SkeletonAnimation> node = SkeletonAnimation::createWithData(data.get());
    ASSERT_TRUE(node);
    // The node uses the very object it was given, not a copy.
    EXPECT_EQ(node->getSkeletonData(), data.get());
    // Lets the pool release its references first; otherwise they could keep the objects alive past
    // the two resets below.
    harness.frames(1);
    Recorder::clear();
    // The node still holds a reference, so giving up the test's own must dispose of nothing.
    data.reset();
    EXPECT_TRUE(skeletonRecords().empty());
    node.reset();
    EXPECT_EQ(skeletonRecords().front(), "dispose data " + folder.file("spine/hero.json"));
    // Data, loader and atlas go together once the node, their last holder, is gone.
    EXPECT_EQ(skeletonRecords().size(), 3u);
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}

TEST_F(SkeletonFiles, ANodeFromMissingFilesIsNotMade) {
    LogCapture log;
    // One file is missing at a time, first the atlas and then the skeleton. A single capture
    // serves both calls, because each expected message carries its own path.
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(folder.file("spine/hero.json"), folder.file("spine/none.atlas"), 1),
              nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithJsonFile(folder.file("spine/none.json"), folder.file("spine/hero.atlas"), 1),
              nullptr);
    EXPECT_TRUE(log.contains("cannot read " + folder.file("spine/none.atlas")));
    EXPECT_TRUE(log.contains("cannot read " + folder.file("spine/none.json")));
}
