/*
 * Checks how ZelvoRes finds pictures for sprites, buttons, meshes and particles. ZelvoRes::mode
 * decides where a name without the raw flag is looked up: as a file in mode 0, as a frame of a
 * loaded pack in mode 1, and nowhere in mode 2. The fixture writes one pack of two frames, which a
 * test has to load in mode 1 before it can rely on them. Failed loads are followed through
 * captured log lines and the stored assetLoaded flag.
 */
#include "support/BookFolders.h"
#include "support/Harness.h"

#include "library/ZelvoRes.h"
#include "library/ZelvoUserData.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Sprite3D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

using engine::FrameCache;
using engine::Rect;
using engine::Sprite;

namespace {

std::string packList(const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
}
std::string frame(const std::string& name, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>rotated</key><false/></dict>";
}

class LibraryPictures : public ::testing::Test {
protected:
    void SetUp() override {
        support::BookFolders::initStore();
        ASSERT_TRUE(folders.addPicture("tpack/menu.png", 64, 32));
        ASSERT_TRUE(folders.addFile("tpack/menu.plist", packList(frame("Play.png", "{{2,4},{30,20}}") +
                                                                 frame("assets_EN/Title.png", "{{32,0},{32,16}}"))));
    }
    void TearDown() override {
        // Frames refer to textures, so the frames are dropped before the texture cache.
        FrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
    }
    FrameCache* cache() const { return FrameCache::getInstance(); }
    // Cuts off the assets folder by its length, so the texture path has to start with that folder.
    std::string pathOf(engine::Texture* texture) const {
        return texture ? texture->getPath().substr(folders.assets().size()) : "(none)";
    }

    support::BookFolders folders;
    support::Harness harness;
};

}  // namespace

TEST_F(LibraryPictures, TexturePacksLoadOnceInFrameModeOnly) {
    ZelvoRes::loadTexturePack("menu");
    EXPECT_EQ(cache()->count(), 0u);  // mode 0 has no packs

    ZelvoRes::mode = 1;
    ZelvoRes::loadTexturePack("menu");
    ASSERT_EQ(cache()->count(), 2u);
    EXPECT_EQ(cache()->getFrame("Play.png")->getRect(), Rect(2, 4, 30, 20));
    Sprite* play = ZelvoRes::createSprite("Play.png", false);
    EXPECT_EQ(play->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(pathOf(play->getTexture()), "tpack/menu.png");

    // The list is not read again: a changed file makes no difference until it is unloaded.
    ASSERT_TRUE(folders.addFile("tpack/menu.plist", packList(frame("Play.png", "{{0,0},{8,8}}"))));
    ZelvoRes::loadTexturePack("menu");
    EXPECT_EQ(cache()->count(), 2u);
    EXPECT_EQ(cache()->getFrame("Play.png")->getRect(), Rect(2, 4, 30, 20));

    ZelvoRes::mode = 0;
    // Unloading looks at the mode too, so a pack loaded in mode 1 stays in the cache when the mode
    // changes before the unload.
    ZelvoRes::unloadTexturePack("menu");
    EXPECT_EQ(cache()->count(), 2u);  // mode 0 unloads nothing either
    ZelvoRes::mode = 1;
    ZelvoRes::unloadTexturePack("menu");
    EXPECT_EQ(cache()->count(), 0u);
    ZelvoRes::unloadTexturePack("menu");
    ZelvoRes::unloadTexturePack("never-loaded");
    EXPECT_EQ(cache()->count(), 0u);

    // After an unload the list is read again, and the rectangle from the rewritten file shows up.
    ZelvoRes::loadTexturePack("menu");
    EXPECT_EQ(cache()->getFrame("Play.png")->getRect(), Rect(0, 0, 8, 8));
}

TEST_F(LibraryPictures, AMissingPackIsLoggedAndFlagged) {
    ZelvoRes::mode = 1;
    engine::LogCapture log;
    ZelvoRes::loadTexturePack("absent");
    EXPECT_TRUE(log.contains("HILANG tpack/absent"));
    EXPECT_FALSE(log.contains("HILANG tpack/absent.plist"));
    // The default passed is true, so a false result can only come from a stored flag.
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));
    EXPECT_EQ(cache()->count(), 0u);
}

TEST_F(LibraryPictures, AFrameWithAnAdditionalRectangleInEachMode) {
    ASSERT_TRUE(folders.addPicture("sheets/board.png", 40, 40));
    // This copy exists so that a lookup of board.png with gfx/ in front would succeed; the null
    // result below then proves that no folder is added.
    ASSERT_TRUE(folders.addPicture("gfx/board.png", 40, 40));
    engine::RefPtr<engine::SpriteFrame> byFile =
        ZelvoRes::getSpriteFrameWithAdditionalRect("sheets/board.png", Rect(3, 1, 10, 5));
    ASSERT_TRUE(byFile);
    EXPECT_EQ(byFile->getRect(), Rect(3, 1, 10, 5));
    EXPECT_EQ(pathOf(byFile->getTexture()), "sheets/board.png");
    // Mode 0 puts nothing in front of the name.
    EXPECT_EQ(ZelvoRes::getSpriteFrameWithAdditionalRect("board.png", Rect(0, 0, 1, 1)), nullptr);

    ZelvoRes::mode = 1;
    ZelvoRes::loadTexturePack("menu");
    engine::SpriteFrame* cached = cache()->getFrame("Play.png");
    engine::RefPtr<engine::SpriteFrame> moved =
        ZelvoRes::getSpriteFrameWithAdditionalRect("Play.png", Rect(3, 1, 10, 5));
    ASSERT_TRUE(moved);
    // The additional rectangle is counted from the corner of the frame: 2 + 3 = 5 and 4 + 1 = 5.
    // Its own size of 10 by 5 replaces the 30 by 20.
    EXPECT_EQ(moved->getRect(), Rect(5, 5, 10, 5));
    EXPECT_EQ(moved->getTexture(), cached->getTexture());
    // The shared frame in the cache must stay as it was, so the offset goes into a new frame.
    EXPECT_EQ(cached->getRect(), Rect(2, 4, 30, 20));
    EXPECT_EQ(ZelvoRes::getSpriteFrameWithAdditionalRect("Nothing.png", Rect(0, 0, 1, 1)), nullptr);

    ZelvoRes::mode = 2;
    EXPECT_EQ(ZelvoRes::getSpriteFrameWithAdditionalRect("Play.png", Rect(0, 0, 1, 1)), nullptr);
}

TEST_F(LibraryPictures, MultilingualPicturesComeFromTheLanguageFolder) {
    ASSERT_TRUE(folders.addPicture("gfx/assets_EN/Title.png", 20, 10));
    ASSERT_TRUE(folders.addPicture("gfx/assets_/Title.png", 21, 10));
    ASSERT_TRUE(folders.addPicture("assets_EN/Title.png", 22, 10));
    ASSERT_TRUE(folders.addPicture("hd_res/gfx/assets_EN/Title.png", 23, 10));
    ASSERT_TRUE(folders.addPicture("hd_res/assets_EN/Title.png", 24, 10));
    // File paths are put together from parts: hd_res/ with double resources, gfx/ unless raw is
    // set, then assets_ plus the prefix. Raw names are read as files in all three modes. Without
    // raw, mode 1 looks for a frame called assets_EN/Title.png, so the texture is the sheet. A
    // failed file lookup is logged, while an absent frame and mode 2 stay quiet.
    struct Case {
        int mode;
        const char* prefix;
        bool raw;
        bool doubleResources;
        const char* picture;  // the file, or a frame's sheet, shown
        const char* missing;  // what "HILANG" names, or ""
    } cases[] = {
        {0, "EN", false, false, "gfx/assets_EN/Title.png", ""},
        {0, "EN", true, false, "assets_EN/Title.png", ""},
        {0, "", false, false, "gfx/assets_/Title.png", ""},
        {0, "EN", false, true, "hd_res/gfx/assets_EN/Title.png", ""},
        {0, "EN", true, true, "hd_res/assets_EN/Title.png", ""},
        {1, "EN", true, false, "assets_EN/Title.png", ""},
        {1, "EN", false, false, "tpack/menu.png", ""},
        {1, "FR", false, false, "(none)", ""},
        {2, "EN", false, false, "(none)", ""},
        {2, "EN", true, false, "assets_EN/Title.png", ""},
        {0, "FR", false, false, "(none)", "HILANG gfx/assets_FR/Title.png"},
        {0, "FR", true, true, "(none)", "HILANG hd_res/assets_FR/Title.png"},
    };
    for (const auto& c : cases) {
        // Loading has an effect only in frame mode, hence the switch to 1 before the row's own
        // mode. The frames are then cached for each row, so the rows with mode 0 and 2 show that
        // the cache is not consulted there.
        ZelvoRes::mode = 1;
        ZelvoRes::loadTexturePack("menu");
        ZelvoRes::mode = c.mode;
        ZelvoRes::prefixLang = c.prefix;
        ZelvoRes::USING_DOUBLE_RESOURCES = c.doubleResources;
        engine::LogCapture log;
        Sprite* sprite = ZelvoRes::createSpriteMultilingual("Title.png", c.raw);
        ASSERT_NE(sprite, nullptr) << c.picture;
        const std::string label = std::string(c.prefix) + (c.raw ? " raw " : " ") + std::to_string(c.mode);
        EXPECT_EQ(pathOf(sprite->getTexture()), c.picture) << label;
        if (*c.missing) EXPECT_TRUE(log.contains(c.missing)) << label;
        else EXPECT_FALSE(log.contains("HILANG")) << label;
        ZelvoRes::USING_DOUBLE_RESOURCES = false;
    }
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST_F(LibraryPictures, MultilingualButtonsHaveThePressLook) {
    ASSERT_TRUE(folders.addPicture("gfx/assets_EN/Play.png", 200, 100));
    ASSERT_TRUE(folders.addPicture("gfx/assets_EN/PlayOff.png", 200, 100));
    ZelvoRes::prefixLang = "EN";
    int pressed = 0;
    engine::ButtonItem* button = ZelvoRes::createButtonMultilingual(
        "Play.png", [&](engine::RefCounted*) { ++pressed; }, 0, 0);
    auto image = [](engine::Node* node) { return dynamic_cast<Sprite*>(node); };
    Sprite* normal = image(button->getNormalImage());
    Sprite* selected = image(button->getSelectedImage());
    Sprite* disabled = image(button->getDisabledImage());
    ASSERT_TRUE(normal && selected && disabled);
    EXPECT_EQ(pathOf(normal->getTexture()), "gfx/assets_EN/Play.png");
    // Scaling a 200 by 100 picture to 0.9 frees 20 by 10; half of that on each side, (10, 5),
    // keeps the pressed image centred.
    EXPECT_EQ(selected->getPosition(), engine::Vec2(10, 5));
    EXPECT_EQ(selected->getScale(), 0.9f);
    EXPECT_EQ(selected->getColor(), engine::Rgb::GRAY);
    EXPECT_EQ(disabled->getColor(), engine::Rgb::GRAY);
    EXPECT_EQ(normal->getColor(), engine::Rgb::WHITE);
    button->activate();
    EXPECT_EQ(pressed, 1);

    // With two pictures the second is the disabled one and keeps its colour. The closing true puts
    // the smaller scale on the normal image, which is not shifted.
    engine::ButtonItem* onNormal = ZelvoRes::createButtonMultilingual(
        "Play.png", "PlayOff.png", [](engine::RefCounted*) {}, 6, 0, true);
    EXPECT_EQ(image(onNormal->getNormalImage())->getScale(), 0.9f);
    EXPECT_EQ(image(onNormal->getNormalImage())->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(pathOf(image(onNormal->getDisabledImage())->getTexture()), "gfx/assets_EN/PlayOff.png");
    EXPECT_EQ(image(onNormal->getDisabledImage())->getColor(), engine::Rgb::WHITE);

    // With three pictures the second is the selected one, shown as it is, without shrinking or
    // gray.
    engine::ButtonItem* three = ZelvoRes::createButtonMultilingual(
        "Play.png", "PlayOff.png", "Play.png", [](engine::RefCounted*) {}, 0, 0);
    EXPECT_EQ(pathOf(image(three->getSelectedImage())->getTexture()), "gfx/assets_EN/PlayOff.png");
    EXPECT_EQ(image(three->getSelectedImage())->getScale(), 1.0f);
    EXPECT_EQ(image(three->getSelectedImage())->getColor(), engine::Rgb::WHITE);

    engine::ButtonItem* silent = ZelvoRes::createButtonMultilingual("Play.png", 0, 0);
    // A button made without a callback can still be activated; the counter of the first button
    // must not move.
    silent->activate();
    EXPECT_EQ(pressed, 1);
}

TEST_F(LibraryPictures, SpritesIn3DAndTheirTextures) {
    ASSERT_TRUE(folders.addPicture("models/body.png", 8, 8));
    ASSERT_TRUE(folders.addPicture("models/gold.png", 4, 4));
    ASSERT_TRUE(folders.addPicture("hd_res/models/gold.png", 2, 2));
    ASSERT_TRUE(folders.addFile("models/hero.model", "model 1\nmesh Body body.png\nmesh Head\n"));
    // The variant in hd_res has one mesh instead of two, so the mesh count tells which file was
    // loaded.
    ASSERT_TRUE(folders.addFile("hd_res/models/hero.model", "model 1\nmesh Body\n"));

    engine::Sprite3D* hero = ZelvoRes::createSprite3D("models/hero.model", false);
    ASSERT_EQ(hero->getMeshCount(), 2u);
    EXPECT_EQ(pathOf(hero->getMeshByName("Body")->getTexture()), "models/body.png");
    ZelvoRes::setMeshTexture(hero->getMeshByName("Head"), "models/gold.png");
    EXPECT_EQ(pathOf(hero->getMeshByName("Head")->getTexture()), "models/gold.png");

    ZelvoRes::USING_DOUBLE_RESOURCES = true;  // no host: capability code 0, so "hd_res/"
    ZelvoRes::setSprite3DTexture(hero, "models/gold.png");
    EXPECT_EQ(pathOf(hero->getMeshByName("Body")->getTexture()), "hd_res/models/gold.png");
    // Initialising again replaces the meshes, so the count drops from 2 to 1 rather than rising to
    // 3.
    ZelvoRes::initSprite3D(hero, "models/hero.model", false);
    EXPECT_EQ(hero->getMeshCount(), 1u);
    EXPECT_EQ(ZelvoRes::createSprite3D("models/hero.model", true)->getMeshCount(), 2u);
    ZelvoRes::USING_DOUBLE_RESOURCES = false;

    EXPECT_TRUE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST_F(LibraryPictures, AMissing3DModelFlagsThePlainStoreEntry) {
    engine::LogCapture log;
    engine::Sprite3D* missing = ZelvoRes::createSprite3D("models/none.model", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getMeshCount(), 0u);
    EXPECT_TRUE(log.contains("HILANG models/none.model"));
    // The plain store has to be looked at before LoadBoolData, because that call takes the entry
    // over.
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->hasKey("assetLoaded"));
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool("assetLoaded", true));
    // The scrambled store takes the plain entry over.
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST_F(LibraryPictures, ParticleTexturesInEachMode) {
    ASSERT_TRUE(folders.addPicture("gfx/Star.png", 6, 6));
    ASSERT_TRUE(folders.addPicture("internal/Star.png", 5, 5));
    // A picture read from a file is used whole, so its rectangle starts at 0, 0. A frame from a
    // pack gives the sheet plus the frame's own rectangle, as with Play.png at 2, 4, 30, 20. Raw
    // names are read as files in mode 1 as well.
    struct Case {
        int mode;
        bool raw;
        const char* name;
        const char* picture;
        Rect rect;
    } cases[] = {
        {0, false, "Star.png", "gfx/Star.png", {0, 0, 6, 6}},
        {0, true, "internal/Star.png", "internal/Star.png", {0, 0, 5, 5}},
        {1, true, "internal/Star.png", "internal/Star.png", {0, 0, 5, 5}},
        {1, false, "Play.png", "tpack/menu.png", {2, 4, 30, 20}},
        {2, false, "Star.png", "(none)", {}},
        {0, false, "Missing.png", "(none)", {}},
        {1, false, "Missing.png", "(none)", {}},
    };
    for (const auto& c : cases) {
        ZelvoRes::mode = 1;
        ZelvoRes::loadTexturePack("menu");
        ZelvoRes::mode = c.mode;
        // Made anew for each row, so a texture set by an earlier row cannot pass for a result.
        engine::RefPtr<engine::ParticleSystem> particles = engine::ParticleSystem::createWithTotalParticles(10);
        ZelvoRes::setParticleTexture(particles.get(), c.name, c.raw);
        EXPECT_EQ(pathOf(particles->getTexture()), c.picture) << c.name << " mode " << c.mode;
        if (particles->getTexture()) {
            EXPECT_EQ(particles->getTextureRect(), c.rect) << c.name << " mode " << c.mode;
        }
    }
}
