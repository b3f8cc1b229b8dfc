// The parents' page as a parent uses it: after its one-second opening every link button asks the
// host for its page, or opens its address, once per press and half a second after it; close and the
// back key fade to the menu 0.4 s later, once, while the main theme plays on.
#include "shell/SceneSetting.h"

#include "shell/ShellKit.h"
#include "support/Harness.h"

#include "core/HostLinks.h"
#include "library/ZelvoAudio.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using engine::Rect;
using engine::Vec2;

namespace {

const std::vector<shellkit::Picture> kPictures = {
    {"gfx/BackgroundNotif.jpg", 1024, 768},
    {"gfx/PanelDialog.png", 820, 560},
    {"gfx/SettingDapatkanSticker.png", 400, 300},
    {"gfx/PanelButtonSetting.png", 540, 120},
    {"gfx/ButtonClose.png", 90, 90},
    {"gfx/ButtonRate.png", 100, 100},
    {"gfx/ButtonMore.png", 104, 96},
    {"gfx/ButtonMail.png", 96, 104},
    {"gfx/ButtonFacebook.png", 110, 90},
    {"gfx/SettingButtonUnduhSticker.png", 300, 90},
    {"internal/AdColor.png", 40, 40},
};

const Vec2 kClose{960, 710}, kRate{100, 710}, kMore{230, 710}, kMail{360, 710}, kSocial{490, 710}, kSticker{262, 210};

const std::string kHelper = "com/zelvoworks/wrapper/RozediviWrapper.";
const std::string kStickerPage = "https://shop.stickers.test/stickershop/product/4242/id";

// The node's box in window points, whatever its parents do to it.
Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->toWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

class SettingTest : public ::testing::Test {
public:
    void SetUp() override {
        shellkit::addPictures(folders, kPictures);
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
        support::BookFolders::initStore();
        ASSERT_TRUE(HostLinks::set("sticker-shop", "https://shop.stickers.test"));
        ASSERT_TRUE(HostLinks::set("sticker-product", "4242"));
        ASSERT_TRUE(HostLinks::set("facebook-page", "https://social.test/zelvoworks"));
    }
    void TearDown() override { HostLinks::resetToDefaults(); }

    // A new director and journal, for the next case of a table.
    void restart() {
        harness.reset();
        harness.emplace();
    }

    void build() {
        harness->runScene(SceneSetting::scene());
        layer = harness->scene()->getChildren().at(0);
    }
    engine::Menu* menu() const { return harness->findFirstOf<engine::Menu>(); }
    // The menu's buttons in the order close, rate, more, mail, social, sticker.
    engine::ButtonItem* button(std::size_t i) const {
        return dynamic_cast<engine::ButtonItem*>(menu()->getChildren().at(i));
    }
    void tap(Vec2 p) { harness->tap(p.x, p.y); }
    // The link requests so far: host calls past the screen report, and addresses opened.
    std::vector<std::string> requests() const {
        std::vector<std::string> found;
        for (const std::string& call : shellkit::hostCalls())
            if (call.find("logScreen") == std::string::npos) found.push_back(call);
        for (const std::string& url : harness->details("url")) found.push_back(url);
        return found;
    }
    std::size_t touchSounds() const {
        std::size_t count = 0;
        for (const std::string& e : harness->details("effect")) count += e.rfind("play sfx/touch.ogg", 0) == 0;
        return count;
    }

    support::BookFolders folders;
    std::optional<support::Harness> harness{std::in_place};
    engine::Node* layer = nullptr;
};

}  // namespace

TEST_F(SettingTest, OpensWithItsButtonsInPlaceAndABadgeOnEachLink) {
    build();
    EXPECT_EQ(layer->getTag(), 1);
    EXPECT_EQ(shellkit::hostCalls(),
              std::vector<std::string>{
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneSetting\""});
    ASSERT_EQ(menu()->getChildrenCount(), 6u);
    EXPECT_EQ(menu()->getLocalZOrder(), 1);
    EXPECT_EQ(menu()->getPosition(), Vec2(0, 0));
    // The last link lands from its jump at 1.3 s.
    harness->advanceTo(1.35);

    struct Row {
        Vec2 position;
        int badgeCorner;  // 0 none, 1 top-left, 2 top-right
    } rows[] = {{kClose, 0}, {kRate, 1}, {kMore, 1}, {kMail, 1}, {kSocial, 1}, {kSticker, 2}};
    for (std::size_t i = 0; i < 6; ++i) {
        engine::ButtonItem* item = button(i);
        EXPECT_NEAR(item->getPositionX(), rows[i].position.x, 0.01) << i;
        EXPECT_NEAR(item->getPositionY(), rows[i].position.y, 0.01) << i;
        EXPECT_NEAR(item->getScale(), 1, 1e-4) << i;
        engine::Node* images[] = {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()};
        for (engine::Node* image : images) {
            ASSERT_NE(image, nullptr);
            ASSERT_EQ(image->getChildrenCount(), rows[i].badgeCorner == 0 ? 0u : 1u) << i;
        }
        if (rows[i].badgeCorner == 0) continue;
        // The badge overhangs its corner of the button as shown, by 5 points each way.
        const Rect badge = worldBox(images[0]->getChildren()[0]);
        const Rect picture = worldBox(images[0]);
        EXPECT_NEAR(badge.size.width, 26, 0.01) << i;
        EXPECT_NEAR(badge.getMaxY(), picture.getMaxY() + 5, 0.01) << i;
        if (rows[i].badgeCorner == 1) EXPECT_NEAR(badge.getMinX(), picture.getMinX() - 5, 0.01) << i;
        else EXPECT_NEAR(badge.getMaxX(), picture.getMaxX() + 5, 0.01) << i;
        // The pressed and disabled looks carry it at the same place of their picture.
        for (engine::Node* image : {images[1], images[2]})
            EXPECT_EQ(image->getChildren()[0]->getPosition(), images[0]->getChildren()[0]->getPosition()) << i;
    }
    const auto& sprites = layer->getChildren();
    const Vec2 spritePositions[] = {{512, 384}, {512, 380}, {262, 430}, {270, 710}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sprites[i]->getPositionX(), spritePositions[i].x, 0.01) << i;
        EXPECT_NEAR(sprites[i]->getPositionY(), spritePositions[i].y, 0.01) << i;
    }
    EXPECT_EQ(button(5)->getOpacity(), 255);
}

TEST_F(SettingTest, NothingActsInTheFirstSecond) {
    build();
    shellkit::UnclaimedTouches unclaimed;
    harness->advanceTo(0.5);
    tap(kRate);
    tap(kClose);
    tap(kSticker);
    harness->key(engine::KeyCode::BACK);
    tap({700, 300});  // off the buttons: not claimed while the page opens
    EXPECT_EQ(unclaimed.count(), 1);
    harness->advanceTo(1.02);
    tap({700, 300});
    EXPECT_EQ(unclaimed.count(), 1);
    harness->advanceTo(2.5);
    EXPECT_TRUE(requests().empty());
    EXPECT_TRUE(harness->details("effect").empty());
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run SceneSetting"});
}

TEST_F(SettingTest, EachLinkMakesItsRequestOncePerPressHalfASecondLater) {
    struct Case {
        const char* name;
        Vec2 point;
        std::string request;
    } cases[] = {
        // clang-format off
        {"rate",    kRate,    kHelper + "showRate ()V"},
        {"more",    kMore,    kHelper + "showMore ()V"},
        {"mail",    kMail,    kHelper + "showMail ()V"},
        {"social",  kSocial,  "open https://social.test/zelvoworks"},
        {"sticker", kSticker, "open " + kStickerPage},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        harness->runScene(SceneSetting::scene());
        harness->advanceTo(1.2);
        tap(c.point);
        const double selected = harness->now();
        EXPECT_EQ(touchSounds(), 1u);
        // A second selection while the button bounces adds nothing.
        harness->advance(0.1);
        tap(c.point);
        harness->advanceTo(selected + 0.45);
        EXPECT_TRUE(requests().empty());
        harness->advanceTo(selected + 0.55);
        EXPECT_EQ(requests(), std::vector<std::string>{c.request});
        EXPECT_EQ(touchSounds(), 1u);
        // The page stays and takes the next press.
        harness->advance(0.5);
        tap(c.point);
        harness->advance(0.6);
        EXPECT_EQ(requests(), (std::vector<std::string>{c.request, c.request}));
        EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run SceneSetting"});
    }
}

TEST_F(SettingTest, TheStickerShopHasAnAddressOfItsOwnWithoutTheSetting) {
    HostLinks::resetToDefaults();
    build();
    harness->advanceTo(1.2);
    tap(kSticker);
    harness->advance(0.6);
    ASSERT_EQ(harness->details("url").size(), 1u);
    const std::string url = harness->details("url")[0];
    EXPECT_EQ(url.rfind("open https://", 0), 0u) << url;
    EXPECT_NE(url.find("/stickershop/product/"), std::string::npos) << url;
    EXPECT_EQ(url.substr(url.size() - 3), "/id") << url;
}

TEST_F(SettingTest, CloseAndTheBackKeyFadeToTheMenuOnce) {
    struct Case {
        const char* name;
        std::function<void(SettingTest&)> first, second;
    } cases[] = {
        {"close, then close", [](SettingTest& t) { t.tap(kClose); }, [](SettingTest& t) { t.tap(kClose); }},
        {"back key, then back key", [](SettingTest& t) { t.harness->key(engine::KeyCode::BACK); },
         [](SettingTest& t) { t.harness->key(engine::KeyCode::BACK); }},
        {"close, then a link", [](SettingTest& t) { t.tap(kClose); }, [](SettingTest& t) { t.tap(kRate); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZelvoAudio::stopBackgroundMusic();
        restart();
        ZelvoAudio::playBackgroundMusic("sfx/theme", true);
        harness->runScene(SceneSetting::scene());
        harness->advanceTo(1.2);
        c.first(*this);
        const double closed = harness->now();
        harness->advance(0.2);
        c.second(*this);
        harness->advanceTo(closed + 0.35);
        EXPECT_EQ(harness->details("scene").size(), 1u);
        harness->advanceTo(closed + 0.45);
        harness->advance(1.0);
        const auto scenes = harness->records("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(scenes[1].detail, "replace SceneMenu via fade 0.500");
        EXPECT_NEAR(scenes[1].time, closed + 0.4, 0.05);
        EXPECT_EQ(touchSounds(), 1u);
        // The page stopped its effects as it left (the menu coming in plays its own afterwards).
        const auto effects = harness->details("effect");
        EXPECT_NE(std::find(effects.begin(), effects.end(), "stop all"), effects.end());
        // The menu, once it has come in, hides the banner and asks for an interstitial; the page
        // itself asked for nothing.
        std::vector<std::string> asked;
        for (const std::string& request : requests())
            if (request.find("hideBanner") == std::string::npos && request.find("Interstitial") == std::string::npos)
                asked.push_back(request);
        EXPECT_TRUE(asked.empty()) << asked.front();
        // The theme plays on into the menu.
        EXPECT_EQ(harness->details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
        EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    }
}

TEST_F(SettingTest, OnlyTheReleasedBackKeyCloses) {
    build();
    harness->advanceTo(1.2);
    harness->pressKey(engine::KeyCode::BACK);
    harness->frames(1);
    harness->key(engine::KeyCode::MENU);
    harness->advance(1.0);
    EXPECT_EQ(harness->details("scene").size(), 1u);
    harness->releaseKey(engine::KeyCode::BACK);
    harness->advance(1.0);
    EXPECT_EQ(harness->details("scene"),
              (std::vector<std::string>{"run SceneSetting", "replace SceneMenu via fade 0.500"}));
}
