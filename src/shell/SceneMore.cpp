/*
 * Shows one web page and steers it by a single flag, pageLoaded. scene() supplies an address,
 * init() builds the screen and starts the load, and from then on the web view's callbacks drive
 * it: a request hides the view behind the loader, a finish swaps them back and sets the flag, a
 * failure brings the loader forward again. While the flag is 1, the next request counts as a
 * followed link and is handed outside. Closing goes through buttonCloseCb, which clears webView so
 * that the fade to the menu starts once.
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
    layer->catalogueUrl = CatalogueSettings::otherLanguagePage();
    // Until autorelease() the layer belongs to this function alone, so a failed init deletes it
    // here and the caller still gets a scene, only an empty one.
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

    pageLoaded = 0;
    addChild(engine::ColorLayer::create(engine::Rgba(255, 255, 255, 255)), 0);

    // Has to come before loadURL below: for these two languages it replaces the address scene()
    // set, for others that address stays.
    if (GlobalVar::language == LANG_IN || GlobalVar::language == LANG_EN)
        catalogueUrl = CatalogueSettings::pageFor(GlobalVar::language);

    loader = ZelvoRes::createSprite("internal/Loader.png", true);
    loader->setColor(engine::Rgb(255, 102, 0));
    loader->setPosition(GlobalVar::relativeSize.x + 512, 384);
    loader->setScale(0.75f);
    // A twelfth of a turn every 0.075 s, shown or not.
    loader->runAction(engine::Forever::create(engine::Sequence::create(
        engine::Wait::create(0.075),
        engine::Call::create([](engine::Node* node) { node->setRotation(node->getRotation() + 30); }))));
    addChild(loader, 10);

    const engine::Size shown = engine::Director::getInstance()->getShownSize();
    webView = engine::WebView::create();
    webView->setPosition(shown.width / 2, shown.height / 2);
    webView->setContentSize(shown);
    webView->setScalesPageToFit(true);
    webView->setVisible(false);
    webView->loadURL(catalogueUrl);
    webView->setOnShouldStartLoading(
        [this](engine::WebView* view, const std::string& url) { return onWebViewShouldStartLoading(view, url); });
    webView->setOnDidFinishLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFinishLoading(view, url); });
    webView->setOnDidFailLoading(
        [this](engine::WebView* view, const std::string& url) { onWebViewDidFailLoading(view, url); });
    addChild(webView, 0);
    return true;
}

void SceneMore::onKeyPressed(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::BACK) buttonCloseCb(this);
}

void SceneMore::onKeyReleased(engine::KeyCode, engine::Event*) {}

void SceneMore::buttonCloseCb(engine::RefCounted*) {
    // A second close (the back key again, or a close link) finds the view gone and starts nothing.
    if (!webView) return;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    engine::WebView* view = webView;
    // The cleared member is the mark of a closed screen that both button callbacks test, so the
    // local pointer carries the view to its removal.
    webView = nullptr;
    view->removeFromParent();
    finish();
}

// Has no guard of its own: each call starts another fade, so closing should come through
// buttonCloseCb.
void SceneMore::finish() {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, SceneMenu::scene()));
}

void SceneMore::buttonReloadCb(engine::RefCounted*) {
    if (!webView) return;
    // With the flag still at 1, a request made by this reload would be taken for a followed link
    // and sent to the browser.
    pageLoaded = 0;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    webView->loadURL(catalogueUrl);
}

bool SceneMore::onWebViewShouldStartLoading(engine::WebView*, const std::string& url) {
    // Tested ahead of the flag, so a close link works during the first load as well as after it.
    if (url.find(CatalogueSettings::closeMarker()) != std::string::npos) {
        buttonCloseCb(this);
        return false;
    }
    // The first request finds 0 and loads in the view, its finish sets 1, and the link tapped next
    // lands here. Clearing the flag keeps a further request from this view from opening the
    // browser a second time.
    if (pageLoaded == 1) {
        GlobalVar::jniShowUrl(url);
        pageLoaded = 0;
        engine::Director::getInstance()->replaceScene(SceneMore::scene());
        return true;
    }
    webView->setVisible(false);
    loader->setVisible(true);
    return true;
}

void SceneMore::onWebViewDidFinishLoading(engine::WebView*, const std::string&) {
    loader->setVisible(false);
    webView->setVisible(true);
    pageLoaded = 1;
}

// pageLoaded is left alone: after a first load that fails it is still 0, so a retry loads inside
// the view.
void SceneMore::onWebViewDidFailLoading(engine::WebView*, const std::string&) {
    loader->setVisible(true);
    webView->setVisible(false);
    engine::messageBox(kFailedText, kFailedTitle);
}
