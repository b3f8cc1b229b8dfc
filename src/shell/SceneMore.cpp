/*
 * Shows a remote catalogue page in a web view and steers its loads through three callbacks that
 * share _pageLoaded. While that flag is 0, a requested load stays in the view, which is hidden
 * while the loader turns. A finished load sets it to 1, and the next link is then handed to the
 * system and the scene rebuilt. A close, by back key or close link, removes the view first and
 * then fades to the menu. The page address has to be known before init, which starts the load.
 */
#include "shell/SceneMore.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAds.h"
#include "monetisation/ZelvoAnalytics.h"
#include "shell/CatalogueSettings.h"
#include "shell/SceneMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/WebView.h"
#include "engine/services/Platform.h"

namespace {
constexpr const char* kFailedTitle = "Could not connect to server.\nCheck your internet connection";
constexpr const char* kFailedText = "Connection Failed";
}  // namespace

engine::Scene* SceneMore::scene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new SceneMore();
    // The build step picks the page of languages 0 and 1 itself.
    layer->_catalogueUrl = CatalogueSettings::otherLanguagePage();
    // The address is set before this call because init already loads it. A layer whose init fails
    // has not been autoreleased yet, so it is deleted by hand, and the caller still gets a scene,
    // only an empty one.
    if (!layer->init()) {
        delete layer;
        return scene;
    }
    layer->autorelease();
    scene->addChild(layer);
    return scene;
}

bool SceneMore::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneMore");
    ZelvoAds::hideBanner();

    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyCode k, engine::Event* e) { onKeyPressed(k, e); };
    keys->onKeyReleased = [this](engine::KeyCode k, engine::Event* e) { onKeyReleased(k, e); };
    engine::Director::getInstance()->getInputDispatcher()->addListener(keys, this);

    // 0 means that no page has finished yet, so the first request is let into the view instead of
    // going to the browser.
    _pageLoaded = 0;
    addChild(engine::ColorLayer::create(engine::Rgba(255, 255, 255, 255)), 0);

    // Any other language keeps the address that scene() put in.
    if (GlobalVar::language == LANG_IN || GlobalVar::language == LANG_EN)
        _catalogueUrl = CatalogueSettings::pageFor(GlobalVar::language);

    _loader = ZelvoRes::createSprite("internal/Loader.png", true);
    _loader->setColor(engine::Rgb(255, 102, 0));
    _loader->setPosition(GlobalVar::relativeSize.x + 512, 384);
    _loader->setScale(0.75f);
    // A twelfth of a turn every 0.075 s, shown or not.
    _loader->runAction(engine::Forever::create(engine::Sequence::create(
        engine::Wait::create(0.075),
        engine::Call::create([](engine::Node* node) { node->setRotation(node->getRotation() + 30); }))));
    addChild(_loader, 10);

    // The view fills the shown area but stays hidden until a page finishes; the white layer and
    // the loader are seen meanwhile.
    const engine::Size shown = engine::Director::getInstance()->getShownSize();
    _webView = engine::WebView::create();
    _webView->setPosition(shown.width / 2, shown.height / 2);
    _webView->setContentSize(shown);
    _webView->setScalesPageToFit(true);
    _webView->setVisible(false);
    _webView->loadURL(_catalogueUrl);
    _webView->setOnShouldStartLoading(
        [this](engine::WebView* view, const std::string& url) { return onWebViewShouldStartLoading(view, url); });
    _webView->setOnDidFinishLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFinishLoading(view, url); });
    _webView->setOnDidFailLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFailLoading(view, url); });
    addChild(_webView, 0);
    return true;
}

void SceneMore::onKeyPressed(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::BACK) buttonCloseCb(this);
}

void SceneMore::onKeyReleased(engine::KeyCode, engine::Event*) {}

void SceneMore::buttonCloseCb(engine::RefCounted*) {
    // A second close (the back key again, or a close link) finds the view gone and starts nothing.
    if (!_webView) return;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    engine::WebView* view = _webView;
    // Cleared before the view is removed, so the null checks here and in buttonReloadCb turn away
    // whatever comes after the first close.
    _webView = nullptr;
    view->removeFromParent();
    finish();
}

void SceneMore::finish() {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, SceneMenu::scene()));
}

void SceneMore::buttonReloadCb(engine::RefCounted*) {
    if (!_webView) return;
    // Must be cleared before loading, or the reload's own request would be taken for a tapped link
    // and opened in the browser.
    _pageLoaded = 0;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    _webView->loadURL(_catalogueUrl);
}

bool SceneMore::onWebViewShouldStartLoading(engine::WebView*, const std::string& url) {
    // Tested before the loaded flag, so a close link on a finished page leads to the menu and not
    // to the browser. Returning false keeps the view from loading the marker address.
    if (url.find(CatalogueSettings::closeMarker()) != std::string::npos) {
        buttonCloseCb(this);
        return false;
    }
    if (_pageLoaded == 1) {
        GlobalVar::jniShowUrl(url);
        // Back to 0, so a further request before the new scene takes over follows the ordinary
        // load path and opens no second browser page.
        _pageLoaded = 0;
        engine::Director::getInstance()->replaceScene(SceneMore::scene());
        return true;
    }
    _webView->setVisible(false);
    _loader->setVisible(true);
    return true;
}

void SceneMore::onWebViewDidFinishLoading(engine::WebView*, const std::string&) {
    _loader->setVisible(false);
    _webView->setVisible(true);
    _pageLoaded = 1;
}

// Leaves _pageLoaded as it was: after a failed first load it is still 0, so a later request loads
// in the view.
void SceneMore::onWebViewDidFailLoading(engine::WebView*, const std::string&) {
    _loader->setVisible(true);
    _webView->setVisible(false);
    engine::messageBox(kFailedText, kFailedTitle);
}
