/*
 * Holds an item's callback with its enabled and selected flags, runs the callback on activation,
 * and tests window points against the item's box.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create() { return makeAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(const MenuCallback& callback) {
    MenuItem* item = create();
    item->setCallback(callback);
    return item;
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may replace itself or release the item: run a copy on a held item.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = _callback;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& point) const {
    AffineTransform toWorld = toWorldTransform();
    // A zero determinant, as a scale of 0 gives, means the transform has no inverse.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
    // Testing in the item's own space keeps the answer exact for a turned item, whose bounding box
    // would be too large.
    Vec2 local = toWorld.inverted().apply(point);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
