// The parents' page behind the parental gate: buttons that ask the host for the rating page, the
// maker's more-apps page and the mail composer, and that open the maker's social page and the
// sticker shop of the maker's sticker pack in the browser. Close and the back key lead to the menu.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ButtonItem;
class Event;
class Menu;
class Node;
class RefCounted;
class Scene;
class Sprite;
class Touch;
enum class KeyCode : int;
}  // namespace engine

class SceneSetting : public engine::Layer {
public:
    // A new scene holding a new, built parents' page (tag 1).
    static engine::Scene* scene();

    SceneSetting() = default;
    ~SceneSetting() override = default;
    bool init() override;
    std::string describe() const override { return "SceneSetting"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    virtual void ButtonCloseCallback(engine::RefCounted* sender);
    virtual void ButtonRateCallback(engine::RefCounted* sender);
    virtual void ButtonMoreCallback(engine::RefCounted* sender);
    virtual void ButtonMailCallback(engine::RefCounted* sender);
    virtual void ButtonFacebookCallback(engine::RefCounted* sender);
    virtual void ButtonGetStickerCallback(engine::RefCounted* sender);

    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();
    void unfreeze();

    // The link buttons' requests, each at the end of its button's bounce.
    void rate();
    void more();
    void mail();
    void fb();
    void getsticker();

private:
    // Plays the touch sound and bounces the link button, whose request goes out when the bounce
    // ends. A selection while that button still bounces is ignored: one press, one request.
    enum Link { kRate, kMore, kMail, kSocial, kSticker, kLinkCount };
    void pressLink(Link link, engine::ButtonItem* button, void (SceneSetting::*action)());

    engine::Menu* _menu = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _stickerPicture = nullptr;
    engine::Sprite* _dialog = nullptr;
    engine::Sprite* _buttonBar = nullptr;
    engine::ButtonItem* _closeButton = nullptr;
    engine::ButtonItem* _rateButton = nullptr;
    engine::ButtonItem* _moreButton = nullptr;
    engine::ButtonItem* _mailButton = nullptr;
    engine::ButtonItem* _socialButton = nullptr;
    engine::ButtonItem* _stickerButton = nullptr;
    bool _frozen = false;
    bool _linkBouncing[kLinkCount] = {};
};
