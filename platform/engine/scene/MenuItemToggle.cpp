/*
 * Steps through a list of sub-items, keeping just the current one as a child. activate moves the
 * index on and then runs the callback; show does the swap, and _subItems keeps those that are off
 * the tree.
 */
#include "engine/scene/MenuItemToggle.h"

namespace engine {

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback,
                                                   const std::vector<MenuItem*>& items) {
    auto* toggle = new MenuItemToggle();
    toggle->initWithCallback(callback);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->autorelease();
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->setEnabled(isEnabled());
    _subItems.emplace_back(item);
    // The first sub-item is shown at once, which also gives the toggle its size.
    if (_subItems.size() == 1) show(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= _subItems.size() || (index == _selectedIndex && _shown)) return;
    show(index);
}

void MenuItemToggle::show(unsigned index) {
    // The sub-item that leaves may be shown again later: it is not cleaned up.
    if (_shown) removeChild(_shown, false);
    _selectedIndex = index;
    MenuItem* item = _subItems[index].get();
    // addChild refuses a node that already has a parent.
    if (item->getParent()) item->removeFromParentAndCleanup(false);
    addChild(item);
    _shown = item;
    const Size& size = item->getContentSize();
    setContentSize(size);
    // The middle suits an item's centre anchor: a 100 x 40 item goes to (50, 20).
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Moves on before the callback, which thus sees the new choice. With three sub-items, index 2
    // wraps to 0.
    if (!_subItems.empty()) setSelectedIndex(unsigned((_selectedIndex + 1) % _subItems.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu::touchEnded calls this before activate, so the highlight leaves the old sub-item before
    // the index changes.
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Hidden sub-items are told too, so each has the right state when its turn comes.
    for (auto& item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
