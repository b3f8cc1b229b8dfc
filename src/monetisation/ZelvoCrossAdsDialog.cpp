/*
 * Builds the exit dialog as a named child of the host layer and later finds it again by that name,
 * so no pointer to it is kept between calls. The static scales and offsets are read while the
 * dialog is built, so they must be set before showExitAds. Both hideExitAds and the exit button
 * first rename the dialog, which makes later lookups miss it and so stops a second closing.
 * hideExitAds then moves the children out, and a delayed action on the host clears the shared flag
 * and tells the shared closed callback.
 */
#include "monetisation/ZelvoCrossAdsDialog.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoCrossAds.h"
#include "scenekit/OneShot.h"
#include "shell/SceneBye.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <vector>

using engine::Vec2;

float ZelvoCrossAdsDialog::_exitAdsImageScale = 1.0f;
float ZelvoCrossAdsDialog::_exitAdsPanelScale = -100.0f;
Vec2 ZelvoCrossAdsDialog::_exitAdsPanelOffset;
Vec2 ZelvoCrossAdsDialog::_exitAdsImageOffset;
Vec2 ZelvoCrossAdsDialog::_exitAdsInstallBtnOffset;
Vec2 ZelvoCrossAdsDialog::_exitAdsExitBtnOffset;
Vec2 ZelvoCrossAdsDialog::_exitAdsCloseBtnOffset;
// One slot for all dialogs. It keeps its value after a closing, and hideExitAds tells it whichever
// form of showExitAds built the dialog.
ButtonCallback ZelvoCrossAdsDialog::_exitAdsClosedCallback;
bool ZelvoCrossAdsDialog::isExitAdsShown = false;

namespace {

const char* const kDialogName = "ZELVO_EXIT_ADS";
// Must differ from kDialogName, or hideExitAds would find a dialog again while it is still moving
// out.
const char* const kUsedName = "LAYER_USED";
const char* const kMenuName = "MENU";
const char* const kCloseName = "CLOSE";
constexpr int kVeilTag = 5;
constexpr float kPanelDrop = 768;
// The same literal as the initial _exitAdsPanelScale, since showExitAds compares the two floats
// exactly; setting -100 again brings the stretching back.
constexpr float kUnsetPanelScale = -100.0f;
constexpr double kCloseSeconds = 0.35;

bool english() { return GlobalVar::language == LANG_EN; }
const char* adUnit() { return english() ? "exit_ads_en" : "exit_ads_id"; }
const char* exitPicture() {
    return english() ? "internal/ExitDialog/EN_ButtonExit.png" : "internal/ExitDialog/ID_ButtonExit.png";
}
const char* installPicture() {
    return english() ? "internal/ExitDialog/EN_ButtonInstall.png" : "internal/ExitDialog/ID_ButtonInstall.png";
}

// The dialog whose close button's callback runs now. Closing it from inside that callback must not
// run the callback a second time. Compared, never followed.
const engine::Node* closingFromItsButton = nullptr;

engine::TimedAction* popIn(float scale) {
    return engine::Sequence::create(
        engine::Wait::create(0.25),
        engine::Eased::create(engine::ScaleTo::create(0.25, scale), engine::Easing::backOut()));
}

// A dialog that closes or leaves takes no more presses.
void retire(engine::Node* dialog) {
    dialog->setName(kUsedName);
    if (auto* menu = dynamic_cast<engine::Menu*>(dialog->getChildByName(kMenuName))) menu->setEnabled(false);
}

}  // namespace

void ZelvoCrossAdsDialog::setExitAdsPanelScale(float scale) { _exitAdsPanelScale = scale; }
void ZelvoCrossAdsDialog::setExitAdsImageScale(float scale) { _exitAdsImageScale = scale; }
void ZelvoCrossAdsDialog::setExitAdsPanelOffset(const Vec2& offset) { _exitAdsPanelOffset = offset; }
void ZelvoCrossAdsDialog::setExitAdsImageOffset(const Vec2& offset) { _exitAdsImageOffset = offset; }
void ZelvoCrossAdsDialog::setExitAdsInstallBtnOffset(const Vec2& offset) { _exitAdsInstallBtnOffset = offset; }
void ZelvoCrossAdsDialog::setExitAdsExitBtnOffset(const Vec2& offset) { _exitAdsExitBtnOffset = offset; }
void ZelvoCrossAdsDialog::setExitAdsCloseBtnOffset(const Vec2& offset) { _exitAdsCloseBtnOffset = offset; }

bool ZelvoCrossAdsDialog::isExitAdsLoaded() { return ZelvoCrossAds::isLoaded(adUnit()); }
bool ZelvoCrossAdsDialog::isShowingExitAds() { return isExitAdsShown; }

void ZelvoCrossAdsDialog::showExitAds(engine::Layer* layer, engine::Sprite* panel, engine::ButtonItem* close,
                                      const ButtonCallback& callback, int zOrder) {
    // Checked before isExitAdsShown is set, so a refused call does not raise a flag that no
    // closing would clear.
    if (!layer || !panel || !close) {
        engine::log("ZelvoCrossAdsDialog: no host layer, panel or close button; no dialog shown");
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWindowSize();
    const float W = window.width, H = window.height;
    const std::string unit = adUnit();
    isExitAdsShown = true;

    engine::Layer* dialog = engine::Layer::create();
    dialog->setName(kDialogName);
    // Cancels the host's sideways scroll: in a host at x = -800 the dialog sits at 800 and so
    // starts at the window's left edge. Only x is balanced; y follows the host.
    dialog->setPositionX(-layer->getPositionX());
    layer->addChild(dialog, zOrder);

    engine::ColorLayer* veil = engine::ColorLayer::create({0, 0, 0, 255}, W, H);
    veil->setTag(kVeilTag);
    veil->setOpacity(0);
    veil->runAction(engine::FadeTo::create(kCloseSeconds, 125));
    dialog->addChild(veil);

    const engine::Size panelSize = panel->getContentSize();
    // A set scale goes to both axes. Otherwise each axis is stretched by itself, so proportions
    // may change: a 1446 x 547 picture gets 0.5 across and 1 down. A picture without size keeps
    // its scale, which avoids a division by zero.
    if (_exitAdsPanelScale != kUnsetPanelScale) {
        panel->setScale(_exitAdsPanelScale);
    } else if (panelSize.width > 0 && panelSize.height > 0) {
        panel->setScaleX(723 / panelSize.width);
        panel->setScaleY(547 / panelSize.height);
    }
    // Starts 768 above the resting place, and MoveBy takes off the same 768, so the panel ends at
    // the window's centre plus its offset.
    const Vec2 panelStart = Vec2(W / 2, H / 2 + kPanelDrop) + _exitAdsPanelOffset;
    panel->setPosition(panelStart);
    panel->runAction(engine::Sequence::create(
        engine::Wait::create(0.15),
        engine::Eased::create(engine::MoveBy::create(0.25, Vec2(0, -kPanelDrop)), engine::Easing::sineOut())));
    dialog->addChild(panel);

    engine::Menu* menu = engine::Menu::create();
    menu->setName(kMenuName);
    // At the origin, so that button positions are in the same coordinates as the panel's.
    menu->setPosition(0, 0);
    dialog->addChild(menu, 1);

    // An ad without its picture shows nothing, so pressing where it would be opens nothing either.
    engine::Sprite* adNormal = ZelvoCrossAds::getSprite(unit);
    const bool adShown = adNormal->getTexture() != nullptr;
    // Holds copies of the unit and of adShown because the buttons outlive this call. The ad and
    // the install button share it, so they behave alike.
    ButtonCallback install = [unit, adShown](engine::RefCounted* sender) {
        if (adShown) ButtonInstallCallback(unit, sender);
        else playOneShot("sfx/touch");
    };
    engine::ButtonItem* ad = engine::ButtonItem::create(adNormal, ZelvoCrossAds::getSprite(unit), install);
    // Measured from the panel's start: 768 - 718 leaves the ad 50 above the panel's resting
    // centre, panel offset included. The ad does not drop; it grows in place.
    ad->setPosition(panelStart + Vec2(0, -718));
    ad->setScale(0);
    ad->runAction(popIn(_exitAdsImageScale));
    menu->addChild(ad);

    engine::Sprite* shadow = ZelvoCrossAds::getSprite(unit);
    shadow->setColor(engine::Rgb::BLACK);
    shadow->setScaleX(1.025f);
    shadow->setScaleY(1.05f);
    shadow->setOpacity(155);
    GlobalVar::addChildFromParent(shadow, ad, -1);
    ad->setPosition(ad->getPosition() + _exitAdsImageOffset);

    close->setName(kCloseName);
    const engine::Node* dialogId = dialog;
    close->setCallback([callback, dialogId](engine::RefCounted* sender) {
        // Marks the dialog while its button's callback runs, then puts the earlier value back, so
        // that a callback nested inside another dialog's does not erase the outer mark.
        const engine::Node* outer = closingFromItsButton;
        closingFromItsButton = dialogId;
        if (callback) callback(sender);
        closingFromItsButton = outer;
    });
    // The top right corner of the resting panel, so the panel's scale must be set before this.
    // Stretched to 723 x 547, it lies 361.5 right of and 273.5 above the window's centre.
    // _exitAdsPanelOffset is not included; only the close button's own offset moves it.
    close->setPosition(W / 2 + panelSize.width * panel->getScaleX() / 2,
                       H / 2 + panelSize.height * panel->getScaleY() / 2);
    close->setScale(0);
    close->runAction(popIn(1));
    menu->addChild(close);
    close->setPosition(close->getPosition() + _exitAdsCloseBtnOffset);

    engine::ButtonItem* exitButton = ZelvoRes::createButton(
        exitPicture(), [layer](engine::RefCounted* sender) { ButtonExitCallback(layer, sender); }, 0, 1);
    exitButton->setPosition(W / 2 - 120, 192);
    engine::ButtonItem* installButton = ZelvoRes::createButton(installPicture(), install, 0, 1);
    installButton->setPosition(W / 2 + 120, 192);
    for (engine::ButtonItem* button : {exitButton, installButton}) {
        button->setScale(0);
        button->runAction(popIn(1));
    }
    installButton->setPosition(installButton->getPosition() + _exitAdsInstallBtnOffset);
    exitButton->setPosition(exitButton->getPosition() + _exitAdsExitBtnOffset);
    menu->addChild(exitButton);
    menu->addChild(installButton);
}

void ZelvoCrossAdsDialog::showExitAds(engine::Layer* layer, const std::string& panelName, const std::string& closeName,
                                      const ButtonCallback& callback, int zOrder) {
    showExitAds(layer, ZelvoRes::createSprite(panelName, false), ZelvoRes::createButton(closeName, 0, 0), callback,
                zOrder);
}

void ZelvoCrossAdsDialog::hideExitAds(engine::Layer* layer) {
    if (!layer) return;
    engine::RefPtr<engine::Node> dialog = layer->getChildByName(kDialogName);
    if (!dialog) return;
    // The close button's callback may take the host apart; what follows still needs both.
    engine::RefPtr<engine::Layer> host = layer;
    engine::Node* menu = dialog->getChildByName(kMenuName);
    auto* close = menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByName(kCloseName)) : nullptr;
    // Has to come before activate: in the local-callback form the button's callback calls
    // hideExitAds again, which now finds no dialog and returns instead of recursing.
    retire(dialog.get());
    if (close && closingFromItsButton != dialog.get()) close->activate();

    // A copy with its own references, so the loop does not depend on the dialog's child list
    // staying unchanged.
    const std::vector<engine::RefPtr<engine::Node>> children(dialog->getChildren().begin(),
                                                             dialog->getChildren().end());
    for (const auto& child : children) {
        // The veil fades in place, while the panel and the menu with the ad and the buttons rise
        // by the distance the panel dropped.
        if (child->getTag() == kVeilTag) child->runAction(engine::FadeOut::create(kCloseSeconds));
        else child->runAction(engine::MoveBy::create(kCloseSeconds, Vec2(0, kPanelDrop)));
    }
    dialog->runAction(engine::Sequence::create(engine::Wait::create(kCloseSeconds), engine::RemoveSelf::create()));
    // Run by the host, because the dialog removes itself after the same 0.35 s.
    host->runAction(engine::Sequence::create(engine::Wait::create(kCloseSeconds), engine::Call::create([] {
                                                 // Cleared before the callback: if that shows a new
                                                 // dialog, the flag is set again and must stay set.
                                                 isExitAdsShown = false;
                                                 // A copy: the callback may show a new dialog, which replaces the
                                                 // stored one.
                                                 const ButtonCallback closed = _exitAdsClosedCallback;
                                                 if (closed) closed(engine::Director::getInstance()->getRunningScene());
                                             })));
}

void ZelvoCrossAdsDialog::showExitAdsWithLocalCallback(engine::Layer* layer, engine::Sprite* panel,
                                                       engine::ButtonItem* close, const ButtonCallback& callback, int) {
    _exitAdsClosedCallback = callback;
    // The button only starts the closing; the caller's callback waits in _exitAdsClosedCallback
    // until the motion is over.
    showExitAds(
        layer, panel, close, [layer](engine::RefCounted* sender) { ButtonCloseCallback(layer, sender); }, 99);
}

void ZelvoCrossAdsDialog::showExitAdsWithLocalCallback(engine::Layer* layer, const std::string& panelName,
                                                       const std::string& closeName, const ButtonCallback& callback,
                                                       int zOrder) {
    showExitAdsWithLocalCallback(layer, ZelvoRes::createSprite(panelName, false),
                                 ZelvoRes::createButton(closeName, 0, 0), callback, zOrder);
}

void ZelvoCrossAdsDialog::ButtonInstallCallback(const std::string& unit, engine::RefCounted*) {
    playOneShot("sfx/touch");
    ZelvoCrossAds::open(unit);
}

void ZelvoCrossAdsDialog::ButtonExitCallback(engine::Layer* layer, engine::RefCounted*) {
    if (!layer) return;
    // With the menu disabled, another press during the fade cannot start the scene change again.
    if (engine::Node* dialog = layer->getChildByName(kDialogName)) retire(dialog);
    GlobalVar::layerCleanup(layer);
    // Both stops come before the touch sound, so that they cannot cut it off.
    ZelvoAudio::stopAllEffects();
    ZelvoAudio::stopBackgroundMusic();
    playOneShot("sfx/touch");
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.2, SceneBye::scene()));
}

void ZelvoCrossAdsDialog::ButtonCloseCallback(engine::Layer* layer, engine::RefCounted*) {
    playOneShot("sfx/touch");
    hideExitAds(layer);
}
