// A thing a menu can select: it takes the touch that the menu gives it, shows it is selected while
// the finger is on it, and runs its callback with itself as the sender when the touch is released on
// it. A disabled item does nothing. The anchor is the item's centre.
#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace engine {

using MenuCallback = std::function<void(RefCounted* sender)>;

class MenuItem : public Node {
public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const MenuCallback& callback);

    // Runs the callback, when enabled. The callback may remove the item or its menu.
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void setCallback(const MenuCallback& callback) { _callback = callback; }

    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a point of the window falls on the item; never for an item squashed to no area.
    bool containsWorldPoint(const Vec2& point) const;

    std::string describe() const override { return "MenuItem"; }

    MenuItem();

private:
    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine
