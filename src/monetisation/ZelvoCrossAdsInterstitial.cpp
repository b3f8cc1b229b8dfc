/*
 * Shows the exit ad of the current language as a scene of its own, pushed over the running one,
 * and passes control back through a single stored callback. showInterstitial stores that callback
 * and either pushes the scene or calls it directly, so the caller continues in both cases. The
 * back key, the close button and the install button all end in ButtonCloseCallback, where the
 * hand-over lets just the first of them pop the scene.
 */
#include "monetisation/ZelvoCrossAdsInterstitial.h"

#include "core/GlobalVar.h"
#include "monetisation/ZelvoCrossAds.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

#include <new>

ButtonCallback ZelvoCrossAdsInterstitial::_closeAdsCallback;

namespace {

bool english() { return GlobalVar::language == LANG_EN; }
const char* adUnit() { return english() ? "exit_ads_en" : "exit_ads_id"; }
const char* installPicture() {
    return english() ? "internal/ExitDialog/EN_ButtonInstall.png" : "internal/ExitDialog/ID_ButtonInstall.png";
}
const char* const kClosePicture = "internal/ButtonClose.png";

}  // namespace

engine::Scene* ZelvoCrossAdsInterstitial::scene() {
    // The new scene starts with one reference: release gives it up when init fails, and
    // autorelease defers that otherwise, so a caller who keeps the scene must retain it or pass it
    // to the director.
    auto* scene = new (std::nothrow) ZelvoCrossAdsInterstitial();
    if (!scene) return nullptr;
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ZelvoCrossAdsInterstitial::init() {
    if (!engine::Scene::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWindowSize();
    const float W = window.width, H = window.height;
    // Taken once, so the install button opens the ad on display even if the language changes
    // meanwhile.
    _unit = adUnit();

    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::BACK) ButtonCloseCallback(this);
    };
    director->getInputDispatcher()->addListener(keys, this);

    _installButton = ZelvoRes::createButton(
        installPicture(), [this](engine::RefCounted* sender) { ButtonInstallCallback(sender); }, 0, 1);
    _installButton->setScale(1.225f);
    _installButton->setPosition(W / 2, 55);
    // A cycle of 1 s that squashes and stretches around 1.225: first 13% wider and 13% flatter
    // (1.38425 by 1.06575), then normal width and 4% taller (1.274).
    _installButton->runAction(engine::Forever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.5, 1.38425f, 1.06575f), engine::ScaleTo::create(0.5, 1.225f, 1.274f))));

    _closeButton = ZelvoRes::createButton(
        kClosePicture, [this](engine::RefCounted* sender) { ButtonCloseCallback(sender); }, 0, 1);
    _closeButton->setPosition(W - 60, H - 40);
    _closeButton->runAction(engine::Forever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0, 1.0f), engine::ScaleTo::create(1.0, 0.8f))));

    engine::Sprite* ad = ZelvoCrossAds::getSprite(_unit);
    _adShown = ad->getTexture() != nullptr;
    ad->setPosition(W / 2, H / 2);
    const engine::Size size = ad->getContentSize();
    engine::View* view = director->getView();
    const bool exactFit = view && view->getFitPolicy() == engine::FitPolicy::ExactFit;
    // One factor for both axes keeps the proportions, so the other side may overflow or leave a
    // margin. For a 1280 x 720 window and a 640 x 400 ad, fitting the width gives 2.0 and 1280 x
    // 800; fitting the height gives 1.8 and 1152 x 720.
    if (size.width > 0 && size.height > 0)
        ad->setScale((GlobalVar::jniIsTablet() || exactFit) ? W / size.width : H / size.height);
    addChild(ad);

    engine::Menu* menu = engine::Menu::create(_installButton, _closeButton);
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void ZelvoCrossAdsInterstitial::showInterstitial(const ButtonCallback& callback) {
    _closeAdsCallback = callback;
    engine::Director* director = engine::Director::getInstance();
    // Only a loaded ad whose picture decodes is shown; any other is treated as never downloaded.
    engine::Scene* interstitial = ZelvoCrossAds::pictureDecodes(adUnit()) ? scene() : nullptr;
    if (interstitial) {
        director->pushScene(engine::SlideInTransition::create(0.25, interstitial));
        return;
    }
    // Also reached when scene() returns null, so a failed build does not leave the caller waiting.
    if (callback) callback(director->getRunningScene());
}

bool ZelvoCrossAdsInterstitial::isLoaded() { return ZelvoCrossAds::isLoaded(adUnit()); }

ButtonCallback ZelvoCrossAdsInterstitial::getEmptyCallback() {
    return [](engine::RefCounted*) {};
}

void ZelvoCrossAdsInterstitial::ButtonCloseCallback(engine::RefCounted*) {
    if (!_handOver.take()) return;
    engine::Director* director = engine::Director::getInstance();
    // Popped before the callback runs, so that a scene pushed by the callback is not the one taken
    // away.
    director->popScene();
    // A copy: the callback may show the next interstitial, which replaces the stored one.
    const ButtonCallback closed = _closeAdsCallback;
    if (closed) closed(director->getRunningScene());
}

void ZelvoCrossAdsInterstitial::ButtonInstallCallback(engine::RefCounted* sender) {
    // Only looks at the hand-over. Taking it here would make ButtonCloseCallback return early and
    // leave the scene up; without the look, a press after the close could still open the page.
    if (_handOver.begun()) return;
    if (_adShown) ZelvoCrossAds::open(_unit);
    ButtonCloseCallback(sender);
}
