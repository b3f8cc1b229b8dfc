/*
 * Routes touches to menu items through a listener registered in onEnter. touchBegan picks the item
 * and stores it in _tracked with the touch's id; the later handlers act only while _tracked is set
 * and, apart from a cancel, only for that id. One touch is followed at a time. Leaving the scene
 * counts as a cancel.
 */
#include "engine/scene/Menu.h"

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    Layer::init();
    setPosition(Vec2(0, 0));
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Registered on entering, so a menu that was cleaned up and added again still answers.
    if (!_listener || !_listener->isRegistered()) {
        _listener = TouchListener::create();
        _listener->setSwallowTouches(true);
        // The handlers hold a plain pointer to the menu. The listener is registered under the
        // menu, and Node's destructor has the dispatcher remove the listeners of the node.
        _listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
        _listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
        _listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
        _listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
        Director::getInstance()->getInputDispatcher()->addListener(_listener.get(), this);
    }
}

void Menu::onExit() {
    // Lets go of the item first, so it does not stay selected when the menu leaves under a finger.
    touchCancelled();
    Layer::onExit();
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& point) const {
    const auto& children = getChildren();
    // Children are sorted by rising z-order, so going backwards meets the front-most first.
    // Children that are not menu items are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(point)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (_tracked || !_enabled || !isShownOnScreen()) return false;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (!item) return false;
    _tracked = item;
    _touchId = touch->getId();
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!_tracked || touch->getId() != _touchId) return;
    // Only the item that took the touch follows it: selected while the finger is on it.
    bool inside = _tracked->getParent() == this && _tracked->containsWorldPoint(touch->getLocation());
    // The state is checked first, so the item is told only when the finger crosses its edge, not
    // on each move.
    if (inside && !_tracked->isSelected()) _tracked->selected();
    if (!inside && _tracked->isSelected()) _tracked->unselected();
}

void Menu::touchEnded(Touch* touch) {
    if (!_tracked || touch->getId() != _touchId) return;
    // Taken out of _tracked before any item code runs, so the menu is ready for a new touch even
    // while the callback is working.
    RefPtr<MenuItem> item = std::move(_tracked);
    _touchId = -1;
    // The callback may drop the last other reference to the menu.
    RefPtr<Menu> keep(this);
    item->unselected();
    // Checked afresh, as the item may have been removed, hidden or disabled since the touch began.
    bool fires = _enabled && item->getParent() == this && item->isVisible() && item->isEnabled() &&
                 item->containsWorldPoint(touch->getLocation());
    if (fires) item->activate();
}

void Menu::touchCancelled() {
    if (!_tracked) return;
    RefPtr<MenuItem> item = std::move(_tracked);
    _touchId = -1;
    item->unselected();
}

}  // namespace engine
