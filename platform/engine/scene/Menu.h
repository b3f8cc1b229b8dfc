// A layer of menu items that handles their touches. It fills the window from its origin at (0, 0).
// Its touch listener is one-by-one and swallows: it claims a touch only when the menu and all its
// ancestors are visible, the menu is enabled and the touch begins on a visible, enabled item (the
// front-most one). The item shows itself selected while the finger is on it and is activated when
// the finger is released on it; a release elsewhere, or a cancelled touch, fires nothing.
#pragma once

#include "engine/scene/Layer.h"

#include <vector>

namespace engine {

class TouchListener;
class MenuItem;
class Touch;

class Menu : public Layer {
public:
    static Menu* create() { return createWithArray({}); }
    template <class... More>
    static Menu* create(MenuItem* first, More*... more) {
        return createWithArray(std::vector<MenuItem*>{first, more...});
    }
    // Null items are left out.
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;

    // A disabled menu claims no touch and fires nothing for a touch already under way.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The item a touch at this window point would go to, or null.
    MenuItem* getItemForTouch(const Vec2& point) const;

    void onEnter() override;
    void onExit() override;
    std::string describe() const override { return "Menu"; }

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    bool isShownOnScreen() const;

    bool _enabled = true;
    RefPtr<TouchListener> _listener;
    RefPtr<MenuItem> _tracked;  // the item that claimed the touch under way
    int _touchId = -1;
};

}  // namespace engine
