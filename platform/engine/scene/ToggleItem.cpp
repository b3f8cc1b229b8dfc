/*
 * Keeps every sub-item alive in a list but has only the selected one as a child. Changes of
 * selection go through show, which swaps the child, takes over its size and centres it. Pressed
 * and released states are passed to the selected sub-item alone, the enabled state to all of them.
 */
#include "engine/scene/ToggleItem.h"

namespace engine {

ToggleItem* ToggleItem::createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    auto* toggle = new ToggleItem();
    toggle->initWithCallback(callback);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->autorelease();
    return toggle;
}

void ToggleItem::addSubItem(MenuItem* item) {
    if (!item) return;
    item->setEnabled(isEnabled());
    _subItems.emplace_back(item);
    // The first sub-item goes on display at once, so a toggle with sub-items has a child and a
    // size.
    if (_subItems.size() == 1) show(0);
}

MenuItem* ToggleItem::getSelectedItem() const {
    return _selectedIndex < _subItems.size() ? _subItems[_selectedIndex].get() : nullptr;
}

void ToggleItem::setSelectedIndex(unsigned index) {
    if (index >= _subItems.size() || (index == _selectedIndex && _shown)) return;
    show(index);
}

void ToggleItem::show(unsigned index) {
    // The sub-item that leaves may be shown again later: it is not cleaned up.
    if (_shown) removeChild(_shown, false);
    _selectedIndex = index;
    MenuItem* item = _subItems[index].get();
    // The item may still hang under another parent, which it must leave before being added here.
    if (item->getParent()) item->removeFromParent(false);
    addChild(item);
    _shown = item;
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(Vec2(size.width / 2, size.height / 2));
}

void ToggleItem::activate() {
    if (!isEnabled()) return;
    // Wraps around: with two sub-items the index goes 0, 1, 0. With one it stays 0 and nothing is
    // swapped.
    if (!_subItems.empty()) setSelectedIndex(unsigned((_selectedIndex + 1) % _subItems.size()));
    MenuItem::activate();
}

void ToggleItem::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void ToggleItem::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void ToggleItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : _subItems) item->setEnabled(enabled);
}

}  // namespace engine
