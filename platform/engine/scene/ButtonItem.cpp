/*
 * Keeps up to three image nodes as children of a menu item and shows one at a time. The image
 * setters go through replaceImage, which settles parentage and drops nodes no longer used. They
 * and the state overrides end in updateImagesVisibility, which picks the picture afresh from the
 * enabled and selected flags.
 */
#include "engine/scene/ButtonItem.h"

namespace engine {

ButtonItem* ButtonItem::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    auto* item = new ButtonItem();
    item->initWithNormalSprite(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

bool ButtonItem::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    updateImagesVisibility();
    return true;
}

void ButtonItem::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // Keeps the image alive between parents, since removeFromParent may release the last reference
    // to it.
    RefPtr<Node> keep(image);
    Node* old = slot;
    // Written before old is tested against the three slots, so a node shared by two of them stays
    // a child until the second is changed too.
    slot = image;
    if (image) {
        if (image->getParent() != this) {
            if (image->getParent()) image->removeFromParent(false);
            addChild(image);
        }
        image->setAnchorPoint(Vec2(0, 0));
    }
    // One node may serve in two slots; it leaves only when no slot holds it.
    if (old && old != _normal && old != _selectedImage && old != _disabled) removeChild(old, true);
}

void ButtonItem::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    setContentSize(_normal ? _normal->getContentSize() : Size());
    updateImagesVisibility();
}

void ButtonItem::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void ButtonItem::setDisabledImage(Node* image) {
    replaceImage(_disabled, image);
    updateImagesVisibility();
}

void ButtonItem::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void ButtonItem::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void ButtonItem::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void ButtonItem::updateImagesVisibility() {
    Node* shown = _normal;
    if (!isEnabled() && _disabled) shown = _disabled;
    else if (isEnabled() && isSelected() && _selectedImage) shown = _selectedImage;
    // A node that fills two slots gets the same answer on both passes.
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
