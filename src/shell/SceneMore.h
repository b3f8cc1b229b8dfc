// The maker's catalogue of other apps in a web view over a white layer, with a turning loader while
// a page loads. The back key (on press) and a page link carrying the catalogue's close marker lead
// to the menu; once a page has loaded, any other link opens in the system's browser and the scene
// builds itself anew. A failed load shows a message box.
#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Event;
class RefCounted;
class Scene;
class Sprite;
class WebView;
enum class KeyCode : int;
}  // namespace engine

class SceneMore : public engine::Layer {
public:
    // A new scene holding a new, built catalogue layer (no tag).
    static engine::Scene* scene();

    SceneMore() = default;
    ~SceneMore() override = default;
    bool init() override;
    std::string describe() const override { return "SceneMore"; }

    void onKeyPressed(engine::KeyCode key, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void buttonCloseCb(engine::RefCounted* sender);
    void buttonReloadCb(engine::RefCounted* sender);
    void finish();

    bool onWebViewShouldStartLoading(engine::WebView* view, const std::string& url);
    void onWebViewDidFinishLoading(engine::WebView* view, const std::string& url);
    void onWebViewDidFailLoading(engine::WebView* view, const std::string& url);

private:
    engine::Sprite* _loader = nullptr;
    // Null once the scene has closed and removed it.
    engine::WebView* _webView = nullptr;
    std::string _catalogueUrl;
    int _pageLoaded = 0;
};
