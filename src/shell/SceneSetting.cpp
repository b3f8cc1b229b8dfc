/*
 * Builds a page of buttons and turns an accepted press into a delayed act: a request to the host
 * or the way back to the menu. init places the pictures, makes the buttons from a table, hangs
 * badges on five of them and ends in playOpening. _frozen gates input: playOpening sets it,
 * afterOpening clears it after 1 s, and playClosing sets it again for the way out. Link presses
 * run through pressLink, which keeps one busy flag per button.
 */
#include "shell/SceneSetting.h"

#include "core/GlobalVar.h"
#include "core/HostLinks.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/PressBounce.h"
#include "scenekit/SceneOf.h"
#include "shell/SceneMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::ButtonItem;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kBadge = "internal/AdColor.png";
constexpr float kBadgeScale = 0.65f;
// How far a badge reaches beyond its button's edges.
constexpr float kBadgeOverhang = 5;

}  // namespace

engine::Scene* SceneSetting::scene() { return sceneOf<SceneSetting>(); }

bool SceneSetting::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneSetting");
    _frozen = false;

    auto place = [this](Sprite* sprite, Vec2 position) {
        sprite->setPosition(position);
        addChild(sprite, 0);
        return sprite;
    };
    _background = place(ZelvoRes::createSprite("BackgroundNotif.jpg", false), {512, 384});
    _dialog = place(ZelvoRes::createSprite("PanelDialog.png", false), {512, 380});
    _stickerPicture = place(ZelvoRes::createSprite("SettingDapatkanSticker.png", false), {262, 430});
    _buttonBar = place(ZelvoRes::createSprite("PanelButtonSetting.png", false), {-242, 710});

    // Pointers to members let one loop build the buttons, wire their handlers and store them; a
    // new button needs only a row and a member.
    struct ButtonRow {
        ButtonItem* SceneSetting::*member;
        const char* picture;
        Vec2 position;
        void (SceneSetting::*callback)(engine::RefCounted*);
    };
    const ButtonRow rows[] = {
        // clang-format off
        // member                       picture                          position    callback
        {&SceneSetting::_closeButton,   "ButtonClose.png",               {960, 710}, &SceneSetting::ButtonCloseCallback},
        {&SceneSetting::_rateButton,    "ButtonRate.png",                {100, 810}, &SceneSetting::ButtonRateCallback},
        {&SceneSetting::_moreButton,    "ButtonMore.png",                {230, 810}, &SceneSetting::ButtonMoreCallback},
        {&SceneSetting::_mailButton,    "ButtonMail.png",                {360, 810}, &SceneSetting::ButtonMailCallback},
        {&SceneSetting::_socialButton,  "ButtonFacebook.png",            {490, 810}, &SceneSetting::ButtonFacebookCallback},
        {&SceneSetting::_stickerButton, "SettingButtonUnduhSticker.png", {262, 210}, &SceneSetting::ButtonGetStickerCallback},
        // clang-format on
    };
    _menu = engine::Menu::create();
    for (const ButtonRow& row : rows) {
        // The lambda takes its own copy of the pointer, because row refers to an array that is
        // gone once init returns, long before a press.
        auto callback = row.callback;
        ButtonItem* button = ZelvoRes::createButton(
            row.picture, [this, callback](engine::RefCounted* sender) { (this->*callback)(sender); }, 0, false);
        button->setPosition(row.position);
        _menu->addChild(button);
        this->*row.member = button;
    }

    // The sticker button's badge over its top-right corner, the four top links' over their top-left.
    for (ButtonItem* button : {_stickerButton, _rateButton, _moreButton, _mailButton, _socialButton}) {
        Sprite* badge = ZelvoRes::createSprite(kBadge, true);
        // Scaled before it is measured below, so that badgeSize is the size shown and not that of
        // the picture.
        badge->setScale(kBadgeScale);
        const engine::Size buttonSize = button->getBoundingBox().size;
        const engine::Size badgeSize = badge->getBoundingBox().size;
        // Both offsets run from the button's centre to the badge's. With a button 100 wide and a
        // badge 40 wide, dx is (100 - 40) / 2 + 5 = 35 for the sticker button: the badge reaches
        // 35 + 20 = 55 from the centre, 5 past the edge at 50. The other buttons get the mirrored
        // -35.
        const float dy = (buttonSize.height - badgeSize.height) / 2 + kBadgeOverhang;
        const float dx = button == _stickerButton ? (buttonSize.width - badgeSize.width) / 2 + kBadgeOverhang
                                                  : (badgeSize.width - buttonSize.width) / 2 - kBadgeOverhang;
        GlobalVar::addChildNodeToButton(badge, button, false, dx, dy);
        if (button == _stickerButton) {
            // So that the badge fades in with its button.
            _stickerButton->setOpacityCascades(true);
            _stickerButton->setColorCascades(true);
        }
    }
    // At the origin, so that the buttons' positions count as the layer's own; order 1 draws them
    // above the sprites at 0.
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    listenToTouchesAndKeys(this);

    // Comes after the badges are placed, because it scales the sticker button to 0 and the badge
    // offsets need its full size.
    playOpening();
    return true;
}

// Moves the bar and the top buttons relative to the places init gave them, so it has to run once
// per build: a second run would drop the buttons by another 100.
void SceneSetting::playOpening() {
    _frozen = true;
    _closeButton->setScale(0);
    _closeButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Eased::create(engine::ScaleTo::create(0.5, 1.0f), engine::Easing::backOut()),
    }));
    _buttonBar->runAction(engine::Eased::create(engine::MoveBy::create(1.0, {512, 0}), engine::Easing::sineOut()));
    // Start times 0.15 s apart. The first button falls from y 810 to 710, level with the close
    // button, between 0.3 and 0.6 s, and ends its hop at 0.85 s.
    const double drops[] = {0.3, 0.45, 0.6, 0.75};
    ButtonItem* topRow[] = {_rateButton, _moreButton, _mailButton, _socialButton};
    for (int i = 0; i < 4; ++i) {
        topRow[i]->runAction(engine::Sequence::create({
            engine::Wait::create(drops[i]),
            engine::MoveBy::create(0.3, {0, -100}),
            engine::JumpBy::create(0.25, {0, 0}, 10, 1),
        }));
    }
    _stickerButton->setOpacity(0);
    _stickerButton->setScale(0);
    // The turn lasts the whole second, but the button has no size until 0.5 s. By then the 0.8 s
    // fade is more than half done, so the button grows into view already fairly opaque.
    _stickerButton->runAction(engine::Together::create({
        engine::RotateBy::create(1.0, 360),
        engine::Sequence::create(engine::Wait::create(0.5), engine::ScaleTo::create(0.5, 1.0f)),
        engine::FadeIn::create(0.8),
    }));
    runAction(
        engine::Sequence::create(engine::Wait::create(1.0), engine::Call::create(this, &SceneSetting::afterOpening)));
}

void SceneSetting::afterOpening() { _frozen = false; }

void SceneSetting::unfreeze() { _frozen = false; }

// Blocks further presses at once, then leaves 0.4 s for the close button's bounce to show.
void SceneSetting::playClosing() {
    _frozen = true;
    runAction(
        engine::Sequence::create(engine::Wait::create(0.4), engine::Call::create(this, &SceneSetting::afterClosing)));
}

void SceneSetting::afterClosing() {
    stopAllActions();
    // Silences this page before the menu is built on the next line, so the stop cannot cut off a
    // sound that the menu starts.
    ZelvoAudio::stopAllEffects();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5, SceneMenu::scene()));
}

bool SceneSetting::onTouchBegan(engine::Touch*, engine::Event*) { return !_frozen; }

void SceneSetting::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneSetting::onTouchEnded(engine::Touch*, engine::Event*) {}

void SceneSetting::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Takes the same path as a tap, so the back key too is ignored while the page is frozen.
    if (key == engine::KeyCode::BACK) ButtonCloseCallback(_closeButton);
}

void SceneSetting::ButtonCloseCallback(engine::RefCounted*) {
    if (_frozen) return;
    playOneShot("sfx/touch");
    playClosing();
    _closeButton->runAction(pressBounce());
}

// The busy flags are per link: while the rate button bounces, a second tap on it is dropped, but a
// tap on the mail button is taken and both requests go out. _frozen is tested at the press only.
void SceneSetting::pressLink(Link link, ButtonItem* button, void (SceneSetting::*action)()) {
    if (_frozen || _linkBouncing[link]) return;
    _linkBouncing[link] = true;
    playOneShot("sfx/touch");
    button->runAction(engine::Sequence::create(pressBounce(), engine::Call::create([this, link, action] {
                                                   _linkBouncing[link] = false;
                                                   (this->*action)();
                                               })));
}

// The sender is ignored. Each handler names its own flag, button and request, and the three must
// belong together, or a press would bounce one button and send another's request.
void SceneSetting::ButtonRateCallback(engine::RefCounted*) { pressLink(kRate, _rateButton, &SceneSetting::rate); }
void SceneSetting::ButtonMoreCallback(engine::RefCounted*) { pressLink(kMore, _moreButton, &SceneSetting::more); }
void SceneSetting::ButtonMailCallback(engine::RefCounted*) { pressLink(kMail, _mailButton, &SceneSetting::mail); }
void SceneSetting::ButtonFacebookCallback(engine::RefCounted*) { pressLink(kSocial, _socialButton, &SceneSetting::fb); }
void SceneSetting::ButtonGetStickerCallback(engine::RefCounted*) {
    pressLink(kSticker, _stickerButton, &SceneSetting::getsticker);
}

void SceneSetting::rate() { GlobalVar::jniShowRate(); }
void SceneSetting::more() { GlobalVar::jniShowMore(); }
void SceneSetting::mail() { GlobalVar::jniShowMail(); }
void SceneSetting::fb() { GlobalVar::jniShowFB(); }
void SceneSetting::getsticker() { GlobalVar::jniShowUrl(HostLinks::stickerPackPage()); }
