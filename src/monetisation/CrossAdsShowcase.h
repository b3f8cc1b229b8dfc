// A plain host layer that shows one cross-promotion view by itself, for the scenes a host can open
// by name (the desktop player's --scene), since the book itself never shows them. It waits until
// the ad list's downloads have ended, then shows its view.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class CrossAdsShowcase : public engine::ColorLayer {
public:
    enum class View { SideLeft, SideTop, SideBottom, ExitDialog, Interstitial };

    // New scenes holding a new, built showcase of that view (tag 1).
    static engine::Scene* sideLeft();
    static engine::Scene* sideTop();
    static engine::Scene* sideBottom();
    static engine::Scene* exitDialog();
    static engine::Scene* interstitial();

    using engine::ColorLayer::init;
    bool init(View view);
    std::string describe() const override { return "CrossAdsShowcase"; }

private:
    static engine::Scene* scene(View view);
    void waitForPictures(float dt);
    void showView();

    View _view = View::SideLeft;
    bool _shown = false;
};
