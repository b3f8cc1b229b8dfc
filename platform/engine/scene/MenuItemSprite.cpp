/*
 * Shows one of up to three child nodes to match the item's state. Each change of an image or flag
 * ends in updateImagesVisibility, which works the choice out afresh. The slots are plain pointers
 * and the child list holds the references, so replaceImage must keep the two in step.
 */
#include "engine/scene/MenuItemSprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const MenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    updateImagesVisibility();
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // Held because leaving a former parent may drop the last reference before addChild takes its
    // own.
    RefPtr<Node> keep(image);
    Node* old = slot;
    // Set before the test at the end, which must see the new slots: with A as both normal and
    // selected image, replacing the normal one keeps A as a child.
    slot = image;
    if (image) {
        if (image->getParent() != this) {
            if (image->getParent()) image->removeFromParentAndCleanup(false);
            addChild(image);
        }
        image->setAnchorPoint(Vec2(0, 0));
    }
    // One node may serve in two slots; it leaves only when no slot holds it.
    if (old && old != _normal && old != _selectedImage && old != _disabled) removeChild(old, true);
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // Only the normal image sets the item's size, and so its touch area.
    setContentSize(_normal ? _normal->getContentSize() : Size());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The flag must change first, since the update reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normal;
    // A disabled item without a disabled image shows the normal one, even while selected.
    if (!isEnabled() && _disabled) shown = _disabled;
    else if (isEnabled() && isSelected() && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
