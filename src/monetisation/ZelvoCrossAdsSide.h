// The cross-promotion badge a host layer can carry on the window's left, top or bottom edge: a
// translucent strip with a more-games button whose small icon changes every second and, once the
// pictures of the four units "icon_ads1" to "icon_ads4" are all downloaded, four app icons that pop
// in while the badge slides in. Everything it keeps lives in the nodes it adds to the host.
#pragma once

namespace engine {
class Layer;
class RefCounted;
}  // namespace engine

class ZelvoCrossAdsSide {
public:
    ZelvoCrossAdsSide() = delete;

    // Where the badge stands; any other value is laid out as Left, without the slide.
    enum Position : int { Left = 0, Top = 1, Bottom = 2 };

    // Builds the badge on the host layer at that z-order and starts its animations.
    static void add(engine::Layer* layer, Position position, int zOrder);

    // The badge ("SIDE_ADS") of a host layer; without one they change nothing and answer 0 or false.
    static void setZOrder(engine::Layer* layer, int zOrder);
    static void setVisible(engine::Layer* layer, bool visible);
    static int getZOrder(engine::Layer* layer);
    static bool isVisible(engine::Layer* layer);

    // The more-games button: to the more-apps scene through a 0.25 s fade.
    static void ButtonMoreGamesCallback(engine::Layer* layer, engine::RefCounted* sender);
    // An app icon: the click page of the unit the icon carries.
    static void ButtonAdIconCallback(engine::RefCounted* sender);
};
