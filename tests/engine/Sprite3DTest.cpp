/*
 * Checks models read from a small line-based text format, in which a "model 1" header is followed
 * by named meshes, each with an optional texture. The fixture lays out pictures in and around a
 * models folder, and tests write their model text there before creating a sprite from it. Faults
 * in the text must refuse the whole model, whereas a texture that cannot be loaded costs only that
 * texture. Textures come through the shared cache, which is destroyed after each test.
 */
#include "engine/scene/Sprite3D.h"

#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Places one picture in a subfolder of the models folder, one beside the models and one outside
// it, so that relative and full paths can be told apart.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Files::makeFolder(folder.file("models/skin")));
        ASSERT_TRUE(support::writePng(folder.file("models/skin/body.png"), 8, 8));
        ASSERT_TRUE(support::writePng(folder.file("models/head.png"), 4, 4));
        ASSERT_TRUE(support::writePng(folder.file("gold.png"), 2, 2));
    }
    void TearDown() override { TextureCache::destroyInstance(); }
    // Writes a model file and returns its full path, ready for creating a sprite. It uses EXPECT
    // because gtest's fatal assertions need a function that returns void.
    std::string model(const std::string& name, const std::string& text) {
        EXPECT_TRUE(Files::writeText(text, folder.file("models/" + name)));
        return folder.file("models/" + name);
    }
    support::Harness harness;
    support::TempFolder folder;
};

}  // namespace

TEST_F(ModelTest, LoadsNamedMeshesWithTexturesBesideTheModel) {
    // Comments and blank lines may come before the header as well as between statements, and a
    // trailing comment must not be taken for part of the texture's name.
    const std::string path = model("hero.model",
                                   "# the hero\n"
                                   "model 1\n"
                                   "\n"
                                   "mesh Body skin/body.png   # painted\n"
                                   "mesh Head head.png\n"
                                   "mesh Shadow\n");
    RefPtr<Sprite3D> hero = Sprite3D::create(path);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getModelPath(), path);
    ASSERT_EQ(hero->getMeshCount(), 3u);
    EXPECT_EQ(hero->getMeshByIndex(0)->getName(), "Body");
    ASSERT_TRUE(hero->getMeshByName("Body")->getTexture());
    // The texture path is resolved against the folder of the model file, so "skin/body.png" ends
    // up under models/skin.
    EXPECT_EQ(hero->getMeshByName("Body")->getTexture()->getPath(), folder.file("models/skin/body.png"));
    EXPECT_EQ(hero->getMeshByName("Head")->getTexture()->getPath(), folder.file("models/head.png"));
    EXPECT_EQ(hero->getMeshByName("Shadow")->getTexture(), nullptr);
    EXPECT_EQ(hero->getMeshByName("Tail"), nullptr);
    // Valid indices run from 0 to 2 here; one past the end gives null, as does an unknown name.
    EXPECT_EQ(hero->getMeshByIndex(3), nullptr);
}

TEST_F(ModelTest, TexturesGoToOneMeshOrToAll) {
    RefPtr<Sprite3D> hero = Sprite3D::create(model("hero.model", "model 1\nmesh Body skin/body.png\nmesh Head\n"));
    ASSERT_TRUE(hero);
    // Kept for comparison by identity: the mesh must go on holding this same texture through the
    // change to its neighbour and the failed loads.
    Texture* body = hero->getMeshByName("Body")->getTexture();

    hero->getMeshByName("Head")->setTexture(folder.file("gold.png"));
    EXPECT_EQ(hero->getMeshByName("Head")->getTexture()->getPath(), folder.file("gold.png"));
    EXPECT_EQ(hero->getMeshByName("Body")->getTexture(), body);

    // A picture that cannot be loaded changes nothing.
    hero->setTexture(folder.file("absent.png"));
    hero->getMeshByName("Body")->setTexture(folder.file("absent.png"));
    EXPECT_EQ(hero->getMeshByName("Body")->getTexture(), body);

    hero->setTexture(folder.file("gold.png"));
    // Looks the texture up in the cache instead of loading it, so the pointer checks below show
    // that both meshes share the one cached object.
    Texture* gold = TextureCache::getInstance()->find(folder.file("gold.png"));
    EXPECT_EQ(hero->getMeshByName("Body")->getTexture(), gold);
    EXPECT_EQ(hero->getMeshByName("Head")->getTexture(), gold);
}

TEST_F(ModelTest, BadModelsAreRefusedNamingTheLine) {
    // The number in each message is the line of the first fault: a repeated mesh is reported where
    // its name comes up the second time. A text with no statements has no line to name.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"mesh Body\n", "line 1: expected \"model 1\""},
        {"model 2\nmesh Body\n", "line 1: expected \"model 1\""},
        {"model 1\nbone Root\n", "line 2: unknown statement \"bone\""},
        {"model 1\nmesh\n", "line 2: a mesh without a name"},
        {"model 1\nmesh Body a.png b.png\n", "line 2: more than a name and a texture"},
        {"model 1\nmesh Body\nmesh Body\n", "line 3: the mesh \"Body\" is named twice"},
        {"# nothing but a comment\n", "not a model"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Sprite3D::create(model("bad.model", c.text)), nullptr) << c.text;
        EXPECT_TRUE(log.contains(c.fault)) << c.text;
    }
    LogCapture log;
    EXPECT_EQ(Sprite3D::create(folder.file("models/absent.model")), nullptr);
    EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(ModelTest, AMissingTextureIsLoggedAndTheMeshStaysBare) {
    LogCapture log;
    // The model still loads. The message gives the resolved path and the mesh, enough to find the
    // faulty statement.
    RefPtr<Sprite3D> hero = Sprite3D::create(model("hero.model", "model 1\nmesh Body nothing.png\n"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getMeshByName("Body")->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("the texture " + folder.file("models/nothing.png") + " of the mesh Body"));
}

TEST_F(ModelTest, ReloadingKeepsTheOldModelWhenTheNewOneIsBad) {
    RefPtr<Sprite3D> hero = Sprite3D::create(model("hero.model", "model 1\nmesh Body\n"));
    ASSERT_TRUE(hero);
    hero->setPosition(10, 20);
    EXPECT_FALSE(hero->initWithFile(model("bad.model", "model 1\nwhat\n")));
    EXPECT_EQ(hero->getModelPath(), folder.file("models/hero.model"));
    EXPECT_EQ(hero->getMeshCount(), 1u);
    EXPECT_TRUE(hero->initWithFile(model("two.model", "model 1\nmesh A\nmesh B\n")));
    // Two, not three: a successful reload replaces the old meshes instead of adding to them.
    EXPECT_EQ(hero->getMeshCount(), 2u);
    // Position belongs to the node, not to the model, and so survives both the failed and the
    // successful reload.
    EXPECT_EQ(hero->getPosition(), Vec2(10, 20));
}
