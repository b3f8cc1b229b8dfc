/*
 * Sends simulated fingers to a menu and checks who receives them: the item, through its callback,
 * or the layer behind, through its own listener. Page builds the scene shared by the touch tests,
 * and its helpers send one touch event and run the frame that dispatches it. The tests then read
 * the two counters, the selected state and the visible images. A toggle item is driven the same
 * way, while the last test calls a button item directly, without a menu or touches.
 */
#include "engine/scene/Menu.h"

#include "support/Harness.h"

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/ToggleItem.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A solid, fully opaque picture: four bytes per pixel, each 255, so 100 by 50 takes 20,000 bytes.
// The tests depend on its size and identity, not on its content.
Sprite* image(int width, int height) {
    return Sprite::createWithTexture(
        Texture::createWithImage(Image{width, height, std::vector<uint8_t>(std::size_t(width * height * 4), 255)}));
}

// A page: a layer whose own listener claims every touch, and in front of it a menu with one
// 100 x 50 button centred at (200, 200).
struct Page {
    // Members are initialised in this order and destroyed in reverse, so the harness is ready
    // before the director is fetched and the nodes are made, and it outlasts keepButton.
    support::Harness harness;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Menu* menu = Menu::create();
    ButtonItem* button = nullptr;
    RefPtr<ButtonItem> keepButton;  // the tests read it after the menu lets it go
    Sprite *normal = image(100, 50), *selected = image(100, 50), *disabled = image(100, 50);
    int fired = 0;
    int layerBegan = 0;

    Page() {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(true);
        // This lambda and the button's callback capture the page's address, so a Page must stay
        // where it was built and not be copied or moved.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++layerBegan;
            return true;
        };
        // Tying the listener to the layer gives it the layer's place in the drawing order. The
        // menu, a child at order 1, lies in front and is offered a touch first, so layerBegan
        // counts what the menu let through.
        director->getInputDispatcher()->addListener(listener, layer);
        button = ButtonItem::create(normal, selected, disabled, [this](RefCounted* sender) {
            // Reads the member when the callback fires, by which time it has been assigned; during
            // create it is still null.
            EXPECT_EQ(sender, button);
            ++fired;
        });
        keepButton = button;
        button->setPosition(200, 200);
        menu->addChild(button);
        layer->addChild(menu, 1);
        scene->addChild(layer);
        harness.runScene(scene);
    }
    // A finger down, moved or up, dispatched in one frame, as the phone's touches are.
    void press(Vec2 at, int id = 0) {
        harness.press(at.x, at.y, id);
        harness.frames(1);
    }
    void move(Vec2 at, int id = 0) {
        harness.move(at.x, at.y, id);
        harness.frames(1);
    }
    void release(Vec2 at, int id = 0) {
        harness.release(at.x, at.y, id);
        harness.frames(1);
    }
    void cancel(Vec2 at, int id = 0) {
        harness.cancel(at.x, at.y, id);
        harness.frames(1);
    }
    // Runs no frame of its own, unlike the helpers above: the harness's tap covers both press and
    // release, and the tests check the result right after it.
    void tap(Vec2 at, int id = 0) { harness.tap(at.x, at.y, id); }
};

}  // namespace

TEST(MenuTouch, TheItemGetsTheTouchOnlyWhenItCanBeSeenAndUsed) {
    struct Case {
        const char* name;
        std::function<void(Page&)> setup;
        // The button covers x 150 to 250 and y 175 to 225, so (150, 175) is its very corner and
        // still counts, while (260, 200) is 10 past it. At scale 2 it covers 100 to 300 by 150 to
        // 250, which takes in (290, 240). With the menu moved by 100 it starts at x 250 and no
        // longer covers (200, 200).
        Vec2 at;
        bool itemFires;
    } cases[] = {
        // clang-format off
        {"on the item", [](Page&) {}, {200, 200}, true},
        {"on its edge", [](Page&) {}, {150, 175}, true},
        {"beside it", [](Page&) {}, {260, 200}, false},
        {"item invisible", [](Page& p) { p.button->setVisible(false); }, {200, 200}, false},
        {"item disabled", [](Page& p) { p.button->setEnabled(false); }, {200, 200}, false},
        {"menu invisible", [](Page& p) { p.menu->setVisible(false); }, {200, 200}, false},
        {"layer invisible", [](Page& p) { p.layer->setVisible(false); }, {200, 200}, false},
        {"menu disabled", [](Page& p) { p.menu->setEnabled(false); }, {200, 200}, false},
        {"item at scale 0", [](Page& p) { p.button->setScale(0); }, {200, 200}, false},
        {"item flattened to no height", [](Page& p) { p.button->setScale(1, 0); }, {200, 200}, false},
        {"item of no size", [](Page& p) { p.button->setContentSize({0, 0}); }, {200, 200}, false},
        {"item scaled up", [](Page& p) { p.button->setScale(2); }, {290, 240}, true},
        {"menu moved", [](Page& p) { p.menu->setPosition(100, 0); }, {300, 200}, true},
        {"menu moved, old place", [](Page& p) { p.menu->setPosition(100, 0); }, {200, 200}, false},
        // clang-format on
    };
    for (const auto& c : cases) {
        // A new page for each case, so that neither the setup nor the counters carry over.
        Page page;
        c.setup(page);
        page.tap(c.at);
        EXPECT_EQ(page.fired, c.itemFires ? 1 : 0) << c.name;
        // The layer beneath gets whatever the menu does not claim.
        EXPECT_EQ(page.layerBegan, c.itemFires ? 0 : 1) << c.name;
    }
}

TEST(MenuTouch, ShowsTheSelectedImageWhileTheFingerIsOnTheItem) {
    Page page;
    EXPECT_TRUE(page.normal->isVisible());
    EXPECT_FALSE(page.selected->isVisible());
    EXPECT_FALSE(page.disabled->isVisible());

    page.press({200, 200});
    EXPECT_TRUE(page.button->isSelected());
    EXPECT_TRUE(page.selected->isVisible());
    EXPECT_FALSE(page.normal->isVisible());

    // Off the item it looks normal again; back on it, selected.
    page.move({400, 200});
    EXPECT_FALSE(page.selected->isVisible());
    EXPECT_TRUE(page.normal->isVisible());
    // The menu still owns the finger after it has left the item, so coming back selects the item
    // again without a new press.
    page.move({210, 190});
    EXPECT_TRUE(page.selected->isVisible());
    // Pressing and moving never fire; the callback waits for the release.
    EXPECT_EQ(page.fired, 0);

    page.release({210, 190});
    EXPECT_EQ(page.fired, 1);
    EXPECT_TRUE(page.normal->isVisible());
    EXPECT_FALSE(page.selected->isVisible());

    page.button->setEnabled(false);
    EXPECT_TRUE(page.disabled->isVisible());
    EXPECT_FALSE(page.normal->isVisible());
}

TEST(MenuTouch, AReleaseOffTheItemOrACancelledTouchFiresNothing) {
    struct Case {
        const char* name;
        // Runs while the finger is down on the item, so each case ends a touch that the menu has
        // already claimed.
        std::function<void(Page&)> finish;
    } cases[] = {
        {"released off the item",
         [](Page& p) {
             p.release({600, 600});
         }},
        {"moved off and released off",
         [](Page& p) {
             p.move({600, 600});
             p.release({600, 600});
         }},
        {"cancelled",
         [](Page& p) {
             p.cancel({200, 200});
         }},
        {"menu disabled meanwhile",
         [](Page& p) {
             p.menu->setEnabled(false);
             p.release({200, 200});
         }},
        {"item disabled meanwhile",
         [](Page& p) {
             p.button->setEnabled(false);
             p.release({200, 200});
         }},
        {"item removed meanwhile",
         [](Page& p) {
             // The menu drops its reference here; keepButton keeps the item alive for the checks
             // that follow.
             p.button->removeFromParent();
             p.release({200, 200});
         }},
    };
    for (const auto& c : cases) {
        Page page;
        page.press({200, 200});
        c.finish(page);
        EXPECT_EQ(page.fired, 0) << c.name;
        // The menu claimed the press, and a touch that ends without firing is not handed on to the
        // layer afterwards.
        EXPECT_EQ(page.layerBegan, 0) << c.name;
        EXPECT_FALSE(page.button->isSelected()) << c.name;
        // The menu is free for the next touch.
        page.menu->setEnabled(true);
        // The removed item has no parent and cannot be tapped through the menu, so that case ends
        // here.
        if (page.button->getParent()) {
            page.button->setEnabled(true);
            // A new finger, number 1. Were the menu still following finger 0, this one would go
            // past it to the layer and nothing would fire.
            page.tap({200, 200}, 1);
            EXPECT_EQ(page.fired, 1) << c.name;
        }
    }
}

TEST(MenuTouch, FrontItemWinsAndASecondFingerGoesPast) {
    Page page;
    int backFired = 0;
    auto* back = ButtonItem::create(image(100, 50), nullptr, [&](RefCounted*) { ++backFired; });
    // The back item covers x 170 to 270 and the front one 150 to 250. A tap at 240 hits both and
    // goes to the front item, while 265 lies on the back one alone.
    back->setPosition(220, 200);
    page.menu->addChild(back, -1);
    page.tap({240, 200});
    EXPECT_EQ(page.fired, 1);
    EXPECT_EQ(backFired, 0);
    page.tap({265, 200});
    EXPECT_EQ(backFired, 1);

    page.press({200, 200}, 1);
    // On an item, yet the menu follows one finger at a time and leaves this one to the layer. Its
    // release fires nothing; the release of finger 1 does.
    page.press({240, 200}, 2);
    EXPECT_EQ(page.layerBegan, 1);
    page.release({240, 200}, 2);
    page.release({200, 200}, 1);
    EXPECT_EQ(page.fired, 2);
    EXPECT_EQ(backFired, 1);
}

TEST(MenuTouch, ACallbackMayTearDownTheMenu) {
    Page page;
    page.button->setCallback([&](RefCounted*) {
        page.layer->removeFromParent();
        // Replaces the callback while it is still running, and the next line still uses what it
        // captured. The item must therefore keep the running function alive until it returns, as
        // well as survive the removal of its layer.
        page.button->setCallback(nullptr);
        ++page.fired;
    });
    page.tap({200, 200});
    EXPECT_EQ(page.fired, 1);
    EXPECT_EQ(page.scene->getChildrenCount(), 0u);
    page.tap({200, 200});
    EXPECT_EQ(page.fired, 1);
}

TEST(ToggleItem, AdvancesItsIndexBeforeItsCallbackRuns) {
    Page page;
    std::vector<unsigned> seen;
    int subItemFired = 0;
    // The sub-items differ in size, 60 by 60 against 80 by 40, so the toggle's content size shows
    // which one is selected. Their own callbacks must stay silent, because a tap belongs to the
    // toggle.
    auto* on = ButtonItem::create(image(60, 60), image(60, 60), [&](RefCounted*) { ++subItemFired; });
    auto* off = ButtonItem::create(image(80, 40), image(80, 40), [&](RefCounted*) { ++subItemFired; });
    // Declared before it is assigned because the callback captures it by reference and reads it
    // when it fires.
    ToggleItem* toggle = nullptr;
    toggle = ToggleItem::createWithCallback(
        [&](RefCounted* sender) {
            EXPECT_EQ(sender, toggle);
            seen.push_back(toggle->getSelectedIndex());
        },
        on, off);
    toggle->setPosition(600, 300);
    page.menu->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 60));
    EXPECT_EQ(on->getParent(), toggle);

    page.tap({600, 300});
    page.tap({600, 300});
    page.tap({600, 300});
    // The index starts at 0 and each tap advances it before the callback reads it: 1, then back to
    // 0 after the last of the two sub-items, then 1 again.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_EQ(subItemFired, 0);
    // It shows the selected sub-item and takes its size.
    EXPECT_EQ(toggle->getSelectedItem(), off);
    EXPECT_EQ(off->getParent(), toggle);
    // The sub-item not shown is no child of the toggle, so the toggle has to hold on to it in some
    // other way: index 0 brings it back below.
    EXPECT_EQ(on->getParent(), nullptr);
    EXPECT_EQ(toggle->getContentSize(), Size(80, 40));

    // Set from code: no callback; an index past the end changes nothing.
    toggle->setSelectedIndex(0);
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(seen.size(), 3u);

    // The finger down shows the sub-item's selected image.
    page.press({600, 300});
    EXPECT_TRUE(on->isSelected());
    // Far off the toggle, so the sub-item loses its highlight and the index does not advance.
    page.release({900, 300});
    EXPECT_FALSE(on->isSelected());
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    // Disabled, it passes the touch to the layer and its sub-items look disabled.
    toggle->setEnabled(false);
    EXPECT_FALSE(on->isEnabled());
    page.tap({600, 300});
    EXPECT_EQ(seen.size(), 3u);
    // The first touch to reach the layer in this test; the menu claimed the earlier ones.
    EXPECT_EQ(page.layerBegan, 1);
}

TEST(ButtonItem, PlacesImagesByTheirCornerAndTakesTheNormalSize) {
    support::Harness harness;  // drains what the test made
    Sprite* normal = image(200, 100);
    Sprite* pressed = image(200, 100);
    pressed->setScale(0.9f);
    pressed->setPosition(10, 5);
    ButtonItem* item = ButtonItem::create(normal, pressed, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(200, 100));
    EXPECT_EQ(item->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(normal->getAnchorPoint(), Vec2(0, 0));
    // Placed by its lower corner and scaled by 0.9: 200 by 100 becomes 180 by 90, starting at (10,
    // 5). With a centred anchor the box would start at (-80, -40).
    EXPECT_EQ(pressed->getBoundingBox(), Rect(10, 5, 180, 90));
    // Without a disabled image, a disabled item shows its normal image.
    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());

    // Re-initialised, it takes the new images and callback and keeps its place and tag.
    RefPtr<Node> parent = Node::create();
    parent->addChild(item, 0, 9);
    item->setPosition(300, 40);
    int fired = 0;
    Sprite* other = image(50, 30);
    // The item was disabled above; initialising it again also enables it, as checked below.
    item->initWithNormalSprite(other, nullptr, nullptr, [&](RefCounted*) { ++fired; });
    EXPECT_EQ(item->getNormalImage(), other);
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(50, 30));
    EXPECT_EQ(item->getPosition(), Vec2(300, 40));
    EXPECT_EQ(item->getTag(), 9);
    EXPECT_TRUE(item->isEnabled());
    item->activate();
    EXPECT_EQ(fired, 1);

    // Missing images leave an item of size 0 that nothing can hit.
    ButtonItem* empty = ButtonItem::create(nullptr, nullptr, nullptr);
    EXPECT_EQ(empty->getContentSize(), Size());
    // There is no callback to run, so this has to return without doing anything.
    empty->activate();
}
