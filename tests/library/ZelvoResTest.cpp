/*
 * Builds sprites, buttons and labels through ZelvoRes and inspects the nodes that come back. An
 * ordinary name is looked up under gfx/, while a raw one is used as given. A missing file is
 * logged with HILANG and flagged in the store, yet still yields an empty sprite, which is why
 * buttons can be built from it. The static mode switches ordinary names from files to sprite
 * frames. The fixture's pictures differ in size, so a node's size tells which picture it holds.
 */
#include "library/ZelvoRes.h"

#include "support/BookFolders.h"
#include "support/Harness.h"
#include "support/PictureFixture.h"

#include "library/ZelvoUserData.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

using engine::ButtonItem;
using engine::Rgb;
using engine::Sprite;
using engine::Vec2;

namespace {

// Three pictures of 200x100, 64x48 and 30x20: two under gfx/ for ordinary names and one outside it
// that only a raw name reaches.
class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.addPicture("gfx/Button.png", 200, 100));
        ASSERT_TRUE(folders.addPicture("gfx/SceneRead01/Background.jpg", 64, 48));
        ASSERT_TRUE(folders.addPicture("internal/MoreApps/ButtonMore.png", 30, 20));
        support::BookFolders::initStore();
    }
    support::BookFolders folders;
};

// Gives null for a node that is no Sprite, which the button test asserts on before it uses the
// images.
Sprite* imageOf(engine::Node* image) { return dynamic_cast<Sprite*>(image); }

}  // namespace

TEST_F(PictureTest, SpritesLoadFromGfxOrTheRawPath) {
    engine::LogCapture log;
    Sprite* page = ZelvoRes::createSprite("SceneRead01/Background.jpg", false);
    Sprite* raw = ZelvoRes::createSprite("internal/MoreApps/ButtonMore.png", true);
    // Fatal on purpose, because the path is read through this pointer two lines further on.
    ASSERT_TRUE(page->getTexture());
    EXPECT_EQ(page->getContentSize(), engine::Size(64, 48));
    EXPECT_EQ(page->getTexture()->getPath(), folders.assets() + "gfx/SceneRead01/Background.jpg");
    ASSERT_TRUE(raw->getTexture());
    EXPECT_EQ(raw->getTexture()->getPath(), folders.assets() + "internal/MoreApps/ButtonMore.png");
    EXPECT_FALSE(log.contains("HILANG"));
    // True is also the default, so this shows only that no false was stored.
    EXPECT_TRUE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST_F(PictureTest, MissingPictureIsLoggedFlaggedAndGivesAnEmptySprite) {
    engine::LogCapture log;
    Sprite* missing = ZelvoRes::createSprite("SceneRead01/Pohon1.png", false);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getTexture(), nullptr);
    EXPECT_EQ(missing->getContentSize(), engine::Size());
    EXPECT_TRUE(log.contains("HILANG gfx/SceneRead01/Pohon1.png"));
    // With a default of true, a false result proves that the flag was really written.
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));

    Sprite* rawMissing = ZelvoRes::createSprite("internal/Gone.png", true);
    ASSERT_NE(rawMissing, nullptr);
    // The raw name is logged without "gfx/" in front. The flag is already false from the first
    // picture, so it is not checked again.
    EXPECT_TRUE(log.contains("HILANG internal/Gone.png"));
}

// The flag and the HILANG line stand for an absent file. This one exists and merely fails to
// decode, so the sprite is empty but neither appears.
TEST_F(PictureTest, UndecodablePictureGivesAnEmptySpriteWithoutFlag) {
    ASSERT_TRUE(folders.addFile("gfx/Broken.png", "not a picture"));
    engine::LogCapture log;
    Sprite* broken = ZelvoRes::createSprite("Broken.png", false);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getTexture(), nullptr);
    EXPECT_FALSE(log.contains("HILANG"));
    EXPECT_TRUE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST_F(PictureTest, TexturePackModeTakesSpriteFramesByName) {
    engine::Texture* sheet = engine::TextureCache::getInstance()->load("gfx/Button.png");
    ASSERT_TRUE(sheet);
    // The frame takes the name of a picture that also exists as a file. Its 40x30 rectangle
    // against the file's 64x48 shows which of the two was used.
    engine::FrameCache::getInstance()->addFrame(engine::SpriteFrame::createWithTexture(sheet, {10, 10, 40, 30}),
                                                "SceneRead01/Background.jpg");
    ZelvoRes::mode = 1;
    engine::LogCapture log;
    Sprite* framed = ZelvoRes::createSprite("SceneRead01/Background.jpg", false);
    EXPECT_EQ(framed->getTextureRect(), engine::Rect(10, 10, 40, 30));
    // An unknown frame name gives an empty sprite as a missing file does, but without the HILANG
    // line.
    Sprite* unknown = ZelvoRes::createSprite("Nowhere.png", false);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getTexture(), nullptr);
    EXPECT_FALSE(log.contains("HILANG"));
    // Raw names still load files.
    EXPECT_TRUE(ZelvoRes::createSprite("internal/MoreApps/ButtonMore.png", true)->getTexture());
    ZelvoRes::mode = 2;
    // In mode 2 an ordinary name gets no texture, although both a frame and a file of that name
    // exist.
    EXPECT_EQ(ZelvoRes::createSprite("SceneRead01/Background.jpg", false)->getTexture(), nullptr);
}

// At scale 0.9 the 200x100 picture becomes 180x90, which frees 20 across and 10 up. The anchor
// decides how much of that the image is shifted: anchor 0 takes half of each, (10, 5), anchor 2
// takes all, (20, 10), and anchor 6 takes nothing. The values 9 and -1 end up like 8, at (0, 10).
TEST_F(PictureTest, PressAnchorPlacesTheGreyShrunkImage) {
    struct Case {
        int anchor;
        Vec2 pressed;
    } cases[] = {
        {0, {10, 5}}, {1, {10, 10}}, {2, {20, 10}}, {3, {20, 5}}, {4, {20, 0}},  {5, {10, 0}},
        {6, {0, 0}},  {7, {0, 5}},   {8, {0, 10}},  {9, {0, 10}}, {-1, {0, 10}},
    };
    for (const Case& c : cases) {
        ButtonItem* button = ZelvoRes::createButton(
            "Button.png", [](engine::RefCounted*) {}, c.anchor, 0);
        Sprite* normal = imageOf(button->getNormalImage());
        Sprite* pressed = imageOf(button->getSelectedImage());
        Sprite* disabled = imageOf(button->getDisabledImage());
        ASSERT_TRUE(normal && pressed && disabled);
        EXPECT_EQ(button->getContentSize(), engine::Size(200, 100)) << c.anchor;
        EXPECT_EQ(pressed->getPosition(), c.pressed) << c.anchor;
        EXPECT_EQ(pressed->getScale(), 0.9f) << c.anchor;
        EXPECT_EQ(pressed->getColor(), Rgb::GRAY) << c.anchor;
        // The normal image stays as it was, so shrinking and greying must not touch a node shared
        // with the pressed image.
        EXPECT_EQ(normal->getPosition(), Vec2(0, 0)) << c.anchor;
        EXPECT_EQ(normal->getScale(), 1.0f) << c.anchor;
        EXPECT_EQ(normal->getColor(), Rgb::WHITE) << c.anchor;
        // The disabled image is only greyed; it keeps its full size.
        EXPECT_EQ(disabled->getScale(), 1.0f) << c.anchor;
        EXPECT_EQ(disabled->getColor(), Rgb::GRAY) << c.anchor;
        EXPECT_EQ(pressed->getBoundingBox().size, engine::Size(180, 90)) << c.anchor;
    }
}

// A tenth of a size of zero is zero, so no anchor shifts the pressed image here.
TEST_F(PictureTest, ButtonOfMissingPicturesIsAnItemOfSizeZero) {
    engine::LogCapture log;
    for (int anchor : {0, 6, 8}) {
        ButtonItem* button = ZelvoRes::createButton("Gone.png", anchor, 0);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getContentSize(), engine::Size()) << anchor;
        EXPECT_EQ(button->getSelectedImage()->getPosition(), Vec2(0, 0)) << anchor;
    }
    // Each button loads the picture once for each of its three images, and three anchors are
    // tried: 3 x 3 = 9 lines.
    EXPECT_EQ(log.count("HILANG gfx/Gone.png"), 9u);
}

// The final true moves the shrinking from the selected image to the normal one. The shift of (10,
// 5) is again half of the 20 and 10 freed by the 200x100 picture. The disabled image comes from
// the second picture and keeps its colour.
TEST_F(PictureTest, PressOnNormalShrinksTheNormalImageInstead) {
    ButtonItem* button = ZelvoRes::createButton(
        "Button.png", "SceneRead01/Background.jpg", [](engine::RefCounted*) {}, 0, 0, true);
    EXPECT_EQ(button->getNormalImage()->getScale(), 0.9f);
    EXPECT_EQ(button->getNormalImage()->getPosition(), Vec2(10, 5));
    EXPECT_EQ(button->getSelectedImage()->getScale(), 1.0f);
    EXPECT_EQ(button->getDisabledImage()->getColor(), Rgb::WHITE);
    EXPECT_EQ(button->getDisabledImage()->getContentSize(), engine::Size(64, 48));
}

TEST_F(PictureTest, ThreePictureButtonKeepsItsPicturesAsTheyAre) {
    // With a picture given for each state, the second one is the pressed look itself, so neither
    // the 0.9 scale nor the grey is applied.
    ButtonItem* button = ZelvoRes::createButton("Button.png", "SceneRead01/Background.jpg",
                                                "internal/MoreApps/ButtonMore.png", nullptr, 0, 0);
    EXPECT_EQ(button->getSelectedImage()->getContentSize(), engine::Size(64, 48));
    EXPECT_EQ(button->getSelectedImage()->getScale(), 1.0f);
    EXPECT_EQ(button->getSelectedImage()->getColor(), Rgb::WHITE);
    EXPECT_EQ(button->getDisabledImage()->getContentSize(), engine::Size());  // not raw: gfx/internal/...
}

TEST_F(PictureTest, PressedButtonShowsItsGreyImageAndFiresOnRelease) {
    support::Harness harness;
    // The callback holds this list by reference, so it is declared ahead of the button and the
    // scene that use it.
    std::vector<engine::RefCounted*> senders;
    ButtonItem* withCallback = ZelvoRes::createButton(
        "Button.png", [&](engine::RefCounted* sender) { senders.push_back(sender); }, 0, 0);
    ButtonItem* withoutCallback = ZelvoRes::createButton("Button.png", 0, 0);
    withCallback->setPosition(300, 300);
    withoutCallback->setPosition(700, 300);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Menu::create(withCallback, withoutCallback));
    engine::Menu* menu = dynamic_cast<engine::Menu*>(scene->getChildren()[0]);
    // With the menu at the origin, the buttons' positions are also the points to touch.
    menu->setPosition(0, 0);
    harness.runScene(scene);
    harness.frames(1);

    harness.press(300, 300);
    harness.frames(1);
    // Only one image shows at a time: the press hides the normal image and the release brings it
    // back.
    EXPECT_TRUE(withCallback->getSelectedImage()->isVisible());
    EXPECT_FALSE(withCallback->getNormalImage()->isVisible());
    harness.release(300, 300);
    harness.frames(1);
    EXPECT_TRUE(withCallback->getNormalImage()->isVisible());
    // The callback receives the button itself as sender, and one press with its release calls it
    // once.
    EXPECT_EQ(senders, std::vector<engine::RefCounted*>{withCallback});

    harness.tap(700, 300);
    // Tapping the button made without a callback does nothing, so the list still holds the one
    // sender.
    EXPECT_EQ(senders.size(), 1u);
}

// Filling an existing button or sprite again replaces pictures and callback but leaves position,
// tag and scale alone, so nodes already laid out can be reused.
TEST_F(PictureTest, InitButtonAndInitSpriteKeepTheirNodes) {
    ButtonItem* button = ZelvoRes::createButton("SceneRead01/Background.jpg", 0, 0);
    button->setPosition(40, 50);
    button->setTag(7);
    bool called = false;
    ZelvoRes::initButton(
        button, "Button.png", [&](engine::RefCounted*) { called = true; }, 6, 0);
    EXPECT_EQ(button->getPosition(), Vec2(40, 50));
    EXPECT_EQ(button->getTag(), 7);
    EXPECT_EQ(button->getContentSize(), engine::Size(200, 100));
    // Anchor 6 asks for no shift, so (0, 0) is the expected place for the new pressed image.
    EXPECT_EQ(button->getSelectedImage()->getPosition(), Vec2(0, 0));
    // Unlike createButton with one picture, initButton leaves the disabled image ungreyed.
    EXPECT_EQ(button->getDisabledImage()->getColor(), Rgb::WHITE);
    button->activate();
    EXPECT_TRUE(called);

    Sprite* sprite = ZelvoRes::createSprite("Button.png", false);
    sprite->setPosition(5, 6);
    sprite->setScale(2);
    ZelvoRes::initSprite(sprite, "internal/MoreApps/ButtonMore.png", true);
    // Content size is measured before scaling, so it reads 30x20 although the sprite keeps its
    // scale of 2.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(30, 20));
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_EQ(sprite->getScale(), 2.0f);
}

TEST_F(PictureTest, LabelsKeepExactlyTheirValues) {
    // The two alignments differ, and so do width and height, so arguments passed on in the wrong
    // order would show.
    engine::LabelTTF* label = ZelvoRes::createLabelTTF("Kaum Tsamud", "fonts/Arial.ttf", 28, {400, 60},
                                                       engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getString(), "Kaum Tsamud");
    EXPECT_EQ(label->getFontName(), "fonts/Arial.ttf");
    EXPECT_EQ(label->getFontSize(), 28);
    EXPECT_EQ(label->getDimensions(), engine::Size(400, 60));
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
}

TEST_F(PictureTest, ResourceRootIsCachedOnlyWhenLongerThanFourCharacters) {
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "");
    // The second call must give the same answer: an empty root is not kept, so the store is asked
    // again.
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "");
    ZelvoUserData::SaveStringData("resourcespath", "/a/");
    // Three characters, so it is returned but not cached.
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "/a/");
    // Too short to keep: the next call reads the store again.
    ZelvoUserData::SaveStringData("resourcespath", "/data/Resources/");
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "/data/Resources/");
    ZelvoUserData::SaveStringData("resourcespath", "/elsewhere/");
    // The 16-character root was kept by the call before, so a later change in the store is no
    // longer seen.
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "/data/Resources/");
}
