/*
 * Checks how ZelvoRes preloads skeletons into a static pool, builds animation nodes from it and
 * gives the data up again. A fixture writes small atlas and skeleton files before each test and
 * empties the pool afterwards. What goes on behind the calls is read from engine::Recorder, whose
 * "skeleton" records list file reads and disposals in order, and from captured log lines. Tests
 * that compare records clear them first, so that only the step under test shows.
 */
#include "support/BookFolders.h"
#include "support/Harness.h"

#include "library/ZelvoRes.h"

#include "engine/base/Recorder.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

using engine::RefPtr;
using engine::SkeletonAnimation;
using engine::SkeletonData;

namespace {

const char* kAtlas = "hero.png\nsize: 32,32\nbody\n  xy: 0, 0\n  size: 16, 16\n";
// The declared size of 40 by 80 feeds the content size check: at scale 0.5 a node must measure 20
// by 40. The attachment name body matches the atlas region.
const char* kSkeleton = R"({"skeleton": {"width": 40, "height": 80},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "length": 10, "x": 4}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"width": 16, "height": 16}}}},
  "animations": {"walk": {"bones": {"body": {"rotate": [{"time": 0.5}]}}}}})";

class SkeletonPool : public ::testing::Test {
protected:
    // The name shared gets an atlas but no skeleton file, so it can only serve as the atlas of
    // another skeleton.
    void SetUp() override {
        ASSERT_TRUE(folders.addPicture("spine/hero.png", 32, 32));
        for (const char* name : {"hero", "other", "shared"})
            ASSERT_TRUE(folders.addFile("spine/" + std::string(name) + ".atlas", kAtlas));
        for (const char* name : {"hero", "other"})
            ASSERT_TRUE(folders.addFile("spine/" + std::string(name) + ".json", kSkeleton));
    }
    void TearDown() override {
        ZelvoRes::unloadAllSkeletonData();
        engine::TextureCache::destroyInstance();
    }
    std::string file(const std::string& name) const { return "spine/" + name; }
    std::vector<std::string> skeletonRecords() const {
        std::vector<std::string> details;
        for (const engine::Record& record : engine::Recorder::ofKind("skeleton")) details.push_back(record.detail);
        return details;
    }
    // The frame has to run before the clear: objects freed by the autorelease pool may write
    // disposal records, which would otherwise turn up in the next check.
    void forgetRecords() {
        harness.frames(1);  // lets the autorelease pool go first
        engine::Recorder::clear();
    }
    void removeFiles() {
        for (const char* name : {"hero.json", "hero.atlas", "other.json", "other.atlas"})
            engine::Files::removeFile(folders.assets() + "spine/" + name);
    }
    // Builds the three records expected when one preloaded skeleton is let go, in the required
    // order. For example, disposal("other", "shared") names spine/other.json for the data and
    // spine/shared.atlas for both the loader and the atlas.
    std::vector<std::string> disposal(const std::string& skeleton, const std::string& atlas) const {
        return {"dispose data spine/" + skeleton + ".json", "dispose attachment-loader spine/" + atlas + ".atlas",
                "dispose atlas spine/" + atlas + ".atlas"};
    }

    // Members are destroyed in reverse order, so the harness goes while the folders object still
    // exists.
    support::BookFolders folders;
    support::Harness harness;
};

}  // namespace

// The folder rule wants the prefix with its slash, so spinehero still gets spine/ in front. The
// extension rule takes off .json first and .atlas second: d.atlas.json shrinks to d, while
// c.json.atlas keeps its .json. A name that is nothing but an extension stays whole.
TEST(SkeletonNames, FollowTheFolderAndExtensionRules) {
    struct Case {
        const char* name;
        const char* folder;     // after the folder rule
        const char* extension;  // after the extension rule alone
    } cases[] = {
        {"hero", "spine/hero", "hero"},
        {"spine/hero", "spine/hero", "spine/hero"},
        {"spinehero", "spine/spinehero", "spinehero"},
        {"spine", "spine/spine", "spine"},
        {"hero.json", "spine/hero.json", "hero"},
        {"hero.atlas", "spine/hero.atlas", "hero"},
        {".json", "spine/.json", ".json"},
        {".atlas", "spine/.atlas", ".atlas"},
        {"a.json", "spine/a.json", "a"},
        {"d.atlas.json", "spine/d.atlas.json", "d"},
        {"c.json.atlas", "spine/c.json.atlas", "c.json"},
        {"", "spine/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZelvoRes::_setSpineDirIfNotExist(c.name), c.folder) << c.name;
        EXPECT_EQ(ZelvoRes::_removeSpExtensionIfExist(c.name), c.extension) << c.name;
    }
}

TEST_F(SkeletonPool, AnyFormOfTheNameFindsTheSameRecord) {
    SkeletonData* data = ZelvoRes::preloadSkeletonData("hero", 0.5f);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(ZelvoRes::preloadPool.size(), 1u);
    EXPECT_EQ(ZelvoRes::preloadPool[0].name, "spine/hero");
    EXPECT_FLOAT_EQ(data->getScale(), 0.5f);
    for (const char* name : {"hero", "spine/hero", "hero.json", "spine/hero.json", "hero.atlas", "spine/hero.atlas"})
        EXPECT_EQ(ZelvoRes::getPreloadedSkeletonDataByName(name), data) << name;
    EXPECT_EQ(ZelvoRes::getPreloadedSkeletonDataByName("other"), nullptr);
}

TEST_F(SkeletonPool, PooledCreationReadsNoFileAndKeepsThePreloadScale) {
    // Passing samadenganjson as the atlas name selects the atlas named like the skeleton, here
    // spine/hero.atlas.
    SkeletonData* data = ZelvoRes::preloadSkeletonData("hero.json", "samadenganjson", 0.5f);
    ASSERT_NE(data, nullptr);
    removeFiles();
    forgetRecords();
    engine::LogCapture log;
    for (const char* name : {"hero", "spine/hero.json", "hero.atlas"}) {
        // The requested scale of 3 has no effect on pooled data: the node shares the object
        // preloaded at 0.5. With the files removed, the data could not have come from the disk.
        RefPtr<SkeletonAnimation> node = ZelvoRes::createSkeletonByDataName(name, 3.0f, "samadenganjson");
        ASSERT_TRUE(node) << name;
        EXPECT_EQ(node->getSkeletonData(), data) << name;
        EXPECT_FLOAT_EQ(node->getSkeletonData()->getScale(), 0.5f) << name;
        EXPECT_EQ(node->getContentSize(), engine::Size(20, 40)) << name;
    }
    RefPtr<SkeletonAnimation> existing = SkeletonAnimation::create();
    ZelvoRes::initSkeletonByDataName(existing.get(), "hero", 2.0f, "samadenganjson");
    EXPECT_EQ(existing->getSkeletonData(), data);
    EXPECT_TRUE(skeletonRecords().empty());
    EXPECT_FALSE(log.contains("created without preload"));
}

TEST_F(SkeletonPool, CreationWithoutThePoolReadsTheFilesAndSaysSo) {
    struct Case {
        const char* name;
        const char* atlas;
        const char* atlasFile;
    } cases[] = {
        {"hero", "samadenganjson", "spine/hero.atlas"},
        {"spine/hero.json", "samadenganjson", "spine/hero.atlas"},
        {"hero", "shared.atlas", "spine/shared.atlas"},
    };
    for (const auto& c : cases) {
        // The node of the previous row is released at the end of the loop body and may leave
        // records, so clearing here keeps records[0] and records[1] for this row.
        forgetRecords();
        engine::LogCapture log;
        RefPtr<SkeletonAnimation> node = ZelvoRes::createSkeletonByDataName(c.name, 2.0f, c.atlas);
        ASSERT_TRUE(node && node->getSkeletonData()) << c.name;
        EXPECT_FLOAT_EQ(node->getSkeletonData()->getScale(), 2.0f) << c.name;
        EXPECT_TRUE(log.contains("Info : ZelvoRes::createSkeletonByDataName : spine/hero created without preload"))
            << c.name;
        const auto records = skeletonRecords();
        ASSERT_GE(records.size(), 2u) << c.name;
        EXPECT_EQ(records[0], std::string("read atlas ") + c.atlasFile) << c.name;
        EXPECT_EQ(records[1], "read data spine/hero.json") << c.name;
    }
    EXPECT_TRUE(ZelvoRes::preloadPool.empty());

    // The node made in place keeps quiet.
    engine::LogCapture log;
    RefPtr<SkeletonAnimation> existing = SkeletonAnimation::create();
    ZelvoRes::initSkeletonByDataName(existing.get(), "other", 1.0f, "samadenganjson");
    ASSERT_TRUE(existing->getSkeletonData());
    EXPECT_EQ(existing->getSkeletonData()->getPath(), "spine/other.json");
    EXPECT_FALSE(log.contains("created without preload"));
}

// Three ways to fail: no files at all, a skeleton whose atlas is absent, and a JSON text that
// breaks off. Each returns null and must leave the pool empty.
TEST_F(SkeletonPool, UnreadableSkeletonsGiveEmptyNodesAndKeepNoRecord) {
    engine::LogCapture log;
    EXPECT_EQ(ZelvoRes::preloadSkeletonData("ghost", 1.0f), nullptr);
    EXPECT_EQ(ZelvoRes::preloadSkeletonData("hero", "ghost", 1.0f), nullptr);
    ASSERT_TRUE(folders.addFile("spine/broken.json", "{\"bones\": ["));
    ASSERT_TRUE(folders.addFile("spine/broken.atlas", kAtlas));
    EXPECT_EQ(ZelvoRes::preloadSkeletonData("broken", 1.0f), nullptr);
    EXPECT_TRUE(ZelvoRes::preloadPool.empty());
    EXPECT_TRUE(log.contains("ZelvoRes::preloadSkeletonData : spine/ghost not loaded"));
    EXPECT_TRUE(log.contains("ZelvoRes::preloadSkeletonData : spine/broken not loaded"));

    RefPtr<SkeletonAnimation> node = ZelvoRes::createSkeletonByDataName("ghost", 1.0f, "samadenganjson");
    // Creation differs from preloading on failure: the caller gets a node without data, so a null
    // check on the node alone does not detect it.
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getSkeletonData(), nullptr);
    EXPECT_TRUE(log.contains("Info : ZelvoRes::createSkeletonByDataName : spine/ghost created without preload"));
}

TEST_F(SkeletonPool, UnloadingReleasesDataLoaderAndAtlasInThatOrder) {
    SkeletonData* first = ZelvoRes::preloadSkeletonData("hero", 1.0f);
    // Preloading a name twice adds a second record with its own data instead of reusing the first.
    // A lookup returns the older one.
    SkeletonData* second = ZelvoRes::preloadSkeletonData("hero", 2.0f);
    SkeletonData* other = ZelvoRes::preloadSkeletonData("other", "shared", 1.0f);
    ASSERT_TRUE(first && second && other);
    ASSERT_EQ(ZelvoRes::preloadPool.size(), 3u);
    EXPECT_EQ(ZelvoRes::getPreloadedSkeletonDataByName("hero"), first);
    forgetRecords();

    // Only the folder rule applies here, so the extension hides the record.
    ZelvoRes::unloadSkeletonDataByName("hero.json");
    ZelvoRes::unloadSkeletonData(nullptr);
    EXPECT_EQ(ZelvoRes::preloadPool.size(), 3u);
    EXPECT_TRUE(skeletonRecords().empty());

    // Removes one matching record, the oldest, so the duplicate at scale 2 becomes the one that
    // lookups find.
    ZelvoRes::unloadSkeletonDataByName("hero");
    EXPECT_EQ(skeletonRecords(), disposal("hero", "hero"));
    EXPECT_EQ(ZelvoRes::getPreloadedSkeletonDataByName("hero"), second);

    engine::Recorder::clear();
    ZelvoRes::unloadSkeletonData(other);
    EXPECT_EQ(skeletonRecords(), disposal("other", "shared"));
    // The data was disposed just above, so the address may be compared with pool entries but not
    // read through.
    ZelvoRes::unloadSkeletonData(other);  // gone already

    engine::Recorder::clear();
    // The pool now holds the second hero and a new other with its own atlas, and unloading
    // everything must dispose of them in that order.
    ZelvoRes::preloadSkeletonData("other", 1.0f);
    forgetRecords();
    ZelvoRes::unloadAllSkeletonData();
    std::vector<std::string> expected = disposal("hero", "hero");
    for (const std::string& record : disposal("other", "other")) expected.push_back(record);
    EXPECT_EQ(skeletonRecords(), expected);
    EXPECT_TRUE(ZelvoRes::preloadPool.empty());
    EXPECT_EQ(ZelvoRes::getPreloadedSkeletonDataByName("hero"), nullptr);
}

TEST_F(SkeletonPool, ANodeOnPooledDataOutlivesTheUnloadSafely) {
    ZelvoRes::preloadSkeletonData("hero", 1.0f);
    RefPtr<SkeletonAnimation> node = ZelvoRes::createSkeletonByDataName("hero", 1.0f, "samadenganjson");
    forgetRecords();
    ZelvoRes::unloadAllSkeletonData();
    // The node still holds the data: nothing is freed under it.
    EXPECT_TRUE(skeletonRecords().empty());
    ASSERT_TRUE(node->getSkeletonData());
    EXPECT_TRUE(node->setAnimation(0, "walk", true));
    // This drops the last reference, so the disposal runs at once, without a frame, and in the
    // same order as a direct unload.
    node.reset();
    EXPECT_EQ(skeletonRecords(), disposal("hero", "hero"));
}
