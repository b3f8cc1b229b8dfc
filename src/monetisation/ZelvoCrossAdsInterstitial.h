// A full-screen advertisement of one of the maker's other apps: the app's exit ad fitted to the
// window, a pulsing install button and a breathing close button. showInterstitial pushes it over
// the running scene when the ad's picture is there and otherwise tells the callback at once.
#pragma once

#include "library/ZelvoRes.h"
#include "scenekit/HandOver.h"

#include "engine/scene/Scene.h"

#include <string>

namespace engine {
class ButtonItem;
class RefCounted;
}  // namespace engine

class ZelvoCrossAdsInterstitial : public engine::Scene {
public:
    // A new, built scene (autoreleased), or null when it cannot be built.
    static engine::Scene* scene();
    // Keeps the callback for the close; pushes the scene with a 0.25 s slide from the top when the
    // ad is loaded, and otherwise calls the callback with the running scene at once.
    static void showInterstitial(const ButtonCallback& callback);
    // The exit ad of the current language has its picture.
    static bool isLoaded();
    // For callers with nothing to do after the ad.
    static ButtonCallback getEmptyCallback();

    ~ZelvoCrossAdsInterstitial() override = default;
    bool init() override;
    std::string describe() const override { return "ZelvoCrossAdsInterstitial"; }

    // Pops the scene, then tells the stored callback; the close button and the back key.
    void ButtonCloseCallback(engine::RefCounted* sender);
    // The ad's click page, then the close.
    void ButtonInstallCallback(engine::RefCounted* sender);

    // The callback of the last showInterstitial, told with the running scene after the close.
    static ButtonCallback _closeAdsCallback;

private:
    // Children of the scene's menu.
    engine::ButtonItem* _installButton = nullptr;
    engine::ButtonItem* _closeButton = nullptr;
    std::string _unit;
    // The ad's picture is shown; without it the install button opens nothing.
    bool _adShown = false;
    // Taken by the first close: a second press in the same frame must not pop another scene.
    HandOver _handOver;
};
