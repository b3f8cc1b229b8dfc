// A menu item that steps through sub-items, showing one at a time (on/off switches). Activating it
// advances the selected index first and then runs its own callback, so the callback reads the new
// index; the sub-items' own callbacks are not run.
#pragma once

#include "engine/scene/MenuItem.h"

#include <vector>

namespace engine {

class ToggleItem : public MenuItem {
public:
    // Null sub-items are left out.
    static ToggleItem* createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items);
    template <class... More>
    static ToggleItem* createWithCallback(const MenuCallback& callback, MenuItem* first, More*... more) {
        return createWithCallback(callback, std::vector<MenuItem*>{first, more...});
    }
    static ToggleItem* create(MenuItem* item) { return createWithCallback(nullptr, std::vector<MenuItem*>{item}); }

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return _subItems; }

    // An index past the last sub-item is ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return _selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    std::string describe() const override { return "ToggleItem"; }

private:
    void show(unsigned index);

    std::vector<RefPtr<MenuItem>> _subItems;
    unsigned _selectedIndex = 0;
    MenuItem* _shown = nullptr;  // the child on display
};

}  // namespace engine
