/*
 * Builds sprites and buttons from the pictures of the current language. Each name is first placed
 * in the language folder, then resolved by mode like an ordinary picture, and the button functions
 * give the results the same look through threeStateLook. prefixLang is read on each call, so it
 * must be set before a scene is built; existing sprites do not follow a later change.
 */
#include "library/ZelvoRes.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Files.h"

using engine::ButtonItem;
using engine::Sprite;

Sprite* ZelvoRes::createSpriteMultilingual(const std::string& name, bool raw) {
    // With prefixLang "en", "a.png" becomes "assets_en/a.png". That is the frame name in mode 1;
    // as a file it becomes "gfx/assets_en/a.png", or stays without "gfx/" when raw, and the
    // resolution folder goes in front of either.
    const std::string local = "assets_" + prefixLang + "/" + name;
    // Raw is tested together with mode 0, so a raw name is read from a file even while texture
    // packs are in use.
    if (raw || mode == 0) {
        const std::string path = withResolutionFolder(raw ? local : "gfx/" + local);
        if (!engine::Files::exists(path)) {
            flagMissingPicture(path);
            return Sprite::create();
        }
        Sprite* sprite = Sprite::create(path);
        return sprite ? sprite : Sprite::create();
    }
    if (mode == 1) {
        engine::SpriteFrame* frame = engine::FrameCache::getInstance()->getFrame(local);
        Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
        return sprite ? sprite : Sprite::create();
    }
    return Sprite::create();
}

ButtonItem* ZelvoRes::createButtonMultilingual(const std::string& name, const std::string& disabledName,
                                               const ButtonCallback& callback, int pressAnchor, int raw,
                                               bool pressOnNormal) {
    // Separate sprites, since threeStateLook changes them in place.
    Sprite* normal = createSpriteMultilingual(name, raw != 0);
    Sprite* selected = createSpriteMultilingual(name, raw != 0);
    Sprite* disabled = createSpriteMultilingual(disabledName, raw != 0);
    threeStateLook(normal, selected, disabled, pressAnchor, pressOnNormal);
    return ButtonItem::create(normal, selected, disabled, callback);
}

ButtonItem* ZelvoRes::createButtonMultilingual(const std::string& name, const ButtonCallback& callback, int pressAnchor,
                                               int raw) {
    return createButtonMultilingual(name, name, callback, pressAnchor, raw, false);
}

ButtonItem* ZelvoRes::createButtonMultilingual(const std::string& name, int pressAnchor, int raw) {
    return createButtonMultilingual(
        name, [](engine::RefCounted*) {}, pressAnchor, raw);
}

// The anchor has no effect here, because the three pictures are used with no change of look.
ButtonItem* ZelvoRes::createButtonMultilingual(const std::string& normalName, const std::string& selectedName,
                                               const std::string& disabledName, const ButtonCallback& callback, int,
                                               int raw) {
    return ButtonItem::create(createSpriteMultilingual(normalName, raw != 0),
                              createSpriteMultilingual(selectedName, raw != 0),
                              createSpriteMultilingual(disabledName, raw != 0), callback);
}
