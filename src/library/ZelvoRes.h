// The maker's resource factories that every scene builds with: sprites by picture name (relative to
// "gfx/"), three-state buttons whose pressed image is grey and scaled to 0.9, TrueType labels, and
// the resource root that sound paths start from. A missing picture is logged and flagged, and its
// place is taken by an empty sprite, so no scene has to check what it gets.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/FontFace.h"

#include <functional>
#include <string>

namespace engine {
class LabelTTF;
class MenuItemSprite;
class Ref;
class Sprite;
struct TTFConfig;
}  // namespace engine

// What a button runs when it is selected: a function of the sender.
using ButtonCallback = std::function<void(engine::Ref* sender)>;

class ZelvoRes {
public:
    // 0: picture files; 1: frames of loaded texture packs; anything else: raw names only.
    static int mode;
    // Puts "sd_res/" or "hd_res/" in front of every picture path.
    static bool USING_DOUBLE_RESOURCES;
    // The cached resource root.
    static std::string respath;
    static std::string prefixLang;

    static engine::Sprite* createSprite(const std::string& name, bool raw);

    static engine::MenuItemSprite* createButton(const std::string& name, const std::string& disabledName,
                                                const ButtonCallback& callback, int pressAnchor, int raw,
                                                bool pressOnNormal);
    static engine::MenuItemSprite* createButton(const std::string& name, const ButtonCallback& callback,
                                                int pressAnchor, int raw);
    static engine::MenuItemSprite* createButton(const std::string& name, int pressAnchor, int raw);
    static engine::MenuItemSprite* createButton(const std::string& normalName, const std::string& selectedName,
                                                const std::string& disabledName, const ButtonCallback& callback,
                                                int pressAnchor, int raw);
    static void initButton(engine::MenuItemSprite* item, const std::string& name, const ButtonCallback& callback,
                           int pressAnchor, int raw);
    static void initButton(engine::MenuItemSprite* item, const std::string& name, const std::string& disabledName,
                           const ButtonCallback& callback, int pressAnchor, int raw, bool pressOnNormal);
    static void initSprite(engine::Sprite* sprite, const std::string& name, bool raw);
    // Where the pressed image sits so that the anchor's point stays in place.
    static engine::Vec2 getButtonPosition(engine::Sprite* sprite, int pressAnchor);

    static engine::LabelTTF* createLabelTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                            engine::TextVAlignment vAlignment);
    static engine::LabelTTF* createLabelTTF(const engine::TTFConfig& config, const std::string& text,
                                            engine::TextHAlignment hAlignment, int maxLineWidth);
    static engine::LabelTTF* createLabelSystemFont(const std::string& text, const std::string& fontName,
                                                   float fontSize, const engine::Size& dimensions,
                                                   engine::TextHAlignment hAlignment,
                                                   engine::TextVAlignment vAlignment);

    static std::string getResourcesPath();

    // "HILANG <path>" in the log and "assetLoaded" = false in the store: what a missing picture
    // leaves behind, also for pictures that scenes load by full path.
    static void flagMissingPicture(const std::string& path);

private:
    // The path of a picture name after the naming rules; empty when the mode gives no file.
    static std::string picturePath(const std::string& name, bool raw);
    static void pressLook(engine::Sprite* image, int pressAnchor);
};
