// A menu item made of three images: normal, selected (shown while the finger is down) and disabled.
// Each image is a child placed by its bottom-left corner at its own position inside the item, and the
// item takes the normal image's size. A missing selected or disabled image leaves the normal one shown.
#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

class ButtonItem : public MenuItem {
public:
    static ButtonItem* create(Node* normal, Node* selected, Node* disabled = nullptr,
                              const MenuCallback& callback = nullptr);
    static ButtonItem* create(Node* normal, Node* selected, const MenuCallback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    // Also re-initialises an existing item: new images and callback, while its place, parent, tag
    // and the rest stay.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override { return "ButtonItem"; }

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    // Children of the item.
    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

}  // namespace engine
