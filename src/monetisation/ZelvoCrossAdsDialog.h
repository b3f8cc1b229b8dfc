// The exit dialog that advertises one of the maker's other apps over a host layer: a dark veil, a
// panel dropping in, the app's exit ad with its shadow, and close, exit and install buttons.
// hideExitAds takes it away with the reverse motion and then tells the closed callback.
#pragma once

#include "library/ZelvoRes.h"

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class ButtonItem;
class Layer;
class RefCounted;
class Sprite;
}  // namespace engine

class ZelvoCrossAdsDialog {
public:
    ZelvoCrossAdsDialog() = delete;

    // The look: the ad's final scale, the panel's scale (-100: stretched to 723 x 547 points) and
    // offsets added to the places of the panel, the ad and the three buttons.
    static float _exitAdsImageScale;
    static float _exitAdsPanelScale;
    static engine::Vec2 _exitAdsPanelOffset;
    static engine::Vec2 _exitAdsImageOffset;
    static engine::Vec2 _exitAdsInstallBtnOffset;
    static engine::Vec2 _exitAdsExitBtnOffset;
    static engine::Vec2 _exitAdsCloseBtnOffset;
    // Told with the running scene once a dialog has closed; set by showExitAdsWithLocalCallback.
    static ButtonCallback _exitAdsClosedCallback;
    // From showExitAds until a dialog has finished closing.
    static bool isExitAdsShown;

    static void setExitAdsPanelScale(float scale);
    static void setExitAdsImageScale(float scale);
    static void setExitAdsPanelOffset(const engine::Vec2& offset);
    static void setExitAdsImageOffset(const engine::Vec2& offset);
    static void setExitAdsInstallBtnOffset(const engine::Vec2& offset);
    static void setExitAdsExitBtnOffset(const engine::Vec2& offset);
    static void setExitAdsCloseBtnOffset(const engine::Vec2& offset);

    // The exit ad of the current language has its picture.
    static bool isExitAdsLoaded();
    static bool isShowingExitAds();

    // Builds and animates the dialog on the host layer at that z-order; the close button runs the
    // callback. The second form makes the panel and the close button from pictures under "gfx/".
    static void showExitAds(engine::Layer* layer, engine::Sprite* panel, engine::ButtonItem* close,
                            const ButtonCallback& callback, int zOrder);
    static void showExitAds(engine::Layer* layer, const std::string& panelName, const std::string& closeName,
                            const ButtonCallback& callback, int zOrder);
    // Closes the dialog shown on the host layer; nothing when it has none or it is closing already.
    static void hideExitAds(engine::Layer* layer);
    // The dialog at z-order 99 whose close button closes it itself; the callback is told once it
    // has closed. The z-order argument is not used.
    static void showExitAdsWithLocalCallback(engine::Layer* layer, engine::Sprite* panel, engine::ButtonItem* close,
                                             const ButtonCallback& callback, int zOrder);
    static void showExitAdsWithLocalCallback(engine::Layer* layer, const std::string& panelName,
                                             const std::string& closeName, const ButtonCallback& callback, int zOrder);

    // The ad and the install button: the unit's click page.
    static void ButtonInstallCallback(const std::string& unit, engine::RefCounted* sender);
    // The exit button: the goodbye scene through a 0.2 s fade, every sound stopped.
    static void ButtonExitCallback(engine::Layer* layer, engine::RefCounted* sender);
    // The close button of the local-callback form.
    static void ButtonCloseCallback(engine::Layer* layer, engine::RefCounted* sender);
};
