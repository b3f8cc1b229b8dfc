/*
 * Turns picture names into sprites, three-state buttons and labels under one set of naming rules.
 * A name goes to createSprite, which picks by mode between a picture file and a texture-pack
 * frame; the button functions ask it for three separate sprites, change their look in place and
 * hand them to a ButtonItem. Because createSprite gives an empty sprite for what it cannot load,
 * the look functions work without null tests. The static settings are read at call time, so
 * changing one affects later calls and not the sprites already built.
 */
#include "library/ZelvoRes.h"

#include "core/GlobalVar.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Log.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/FrameCache.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Files.h"

using engine::ButtonItem;
using engine::Sprite;

int ZelvoRes::mode = 0;
bool ZelvoRes::USING_DOUBLE_RESOURCES = false;
std::string ZelvoRes::respath;
std::string ZelvoRes::prefixLang;

namespace {
// Shared by pressLook, which shrinks the image, and getButtonPosition, which works out the room
// this leaves; with two different factors the image would drift off its anchor.
constexpr float kPressScale = 0.9f;

// A sprite in place of none: no texture and size 0, so callers can use it like any other.
Sprite* orEmpty(Sprite* sprite) { return sprite ? sprite : Sprite::create(); }
}  // namespace

void ZelvoRes::flagMissingPicture(const std::string& path) {
    engine::log("HILANG %s", path.c_str());
    ZelvoUserData::SaveBoolData("assetLoaded", false);
}

// The resolution folder is added last and so stands outermost: "a.png" becomes "gfx/a.png" and
// then "hd_res/gfx/a.png". A raw name skips "gfx/" but still gets the resolution folder.
std::string ZelvoRes::picturePath(const std::string& name, bool raw) {
    std::string path = raw ? name : "gfx/" + name;
    if (USING_DOUBLE_RESOURCES) path = (GlobalVar::jniGetDeviceCapabilityCode() == 1 ? "sd_res/" : "hd_res/") + path;
    return path;
}

Sprite* ZelvoRes::createSprite(const std::string& name, bool raw) {
    // Raw names pass this branch by and are read as files whatever the mode is.
    if (mode != 0 && !raw) {
        if (mode == 1) {
            engine::SpriteFrame* frame = engine::FrameCache::getInstance()->getFrame(name);
            return orEmpty(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
        }
        return Sprite::create();
    }
    const std::string path = picturePath(name, raw);
    if (!engine::Files::exists(path)) {
        flagMissingPicture(path);
        return Sprite::create();
    }
    // A picture that is there but does not decode is logged by the engine and left unflagged.
    return orEmpty(Sprite::create(path));
}

// Gives the offset for the shrunk image. For a 200 x 100 sprite the scale leaves 20 x 10, so
// anchor 1 gives (10, 10): the image is now 180 x 90, and its point (90, 90) lands on (100, 100),
// where the full-size image had the matching point. Anchor 0 gives (10, 5) and keeps the centre.
// Values outside 0 to 7 share the default corner.
engine::Vec2 ZelvoRes::getButtonPosition(Sprite* sprite, int pressAnchor) {
    const engine::Size size = sprite ? sprite->getContentSize() : engine::Size();
    // The room the 0.9 scale leaves, and half of it, as the single-precision products give them.
    const float fullX = size.width - size.width * kPressScale, fullY = size.height - size.height * kPressScale;
    const float halfX = fullX * 0.5f, halfY = fullY * 0.5f;
    switch (pressAnchor) {
        case 0: return {halfX, halfY};
        case 1: return {halfX, fullY};
        case 2: return {fullX, fullY};
        case 3: return {fullX, halfY};
        case 4: return {fullX, 0};
        case 5: return {halfX, 0};
        case 6: return {0, 0};
        case 7: return {0, halfY};
        default: return {0, fullY};
    }
}

void ZelvoRes::pressLook(Sprite* image, int pressAnchor) {
    image->setColor(engine::Rgb::GRAY);
    image->setScale(kPressScale);
    // The size is measured after the scale is set, so the calculation relies on getContentSize
    // giving the unscaled size.
    image->setPosition(getButtonPosition(image, pressAnchor));
}

void ZelvoRes::threeStateLook(Sprite* normal, Sprite* selected, Sprite* disabled, int pressAnchor, bool pressOnNormal) {
    // Here the pressed look goes on the normal image alone; selected and disabled keep their own
    // size and colours.
    if (pressOnNormal) {
        pressLook(normal, pressAnchor);
    } else {
        pressLook(selected, pressAnchor);
        disabled->setColor(engine::Rgb::GRAY);
    }
}

ButtonItem* ZelvoRes::createButton(const std::string& name, const std::string& disabledName,
                                   const ButtonCallback& callback, int pressAnchor, int raw, bool pressOnNormal) {
    // Three sprites are made even for equal names, because the look is set in place: a shared one
    // would show the grey, shrunk state on the normal image too.
    Sprite* normal = createSprite(name, raw != 0);
    Sprite* selected = createSprite(name, raw != 0);
    Sprite* disabled = createSprite(disabledName, raw != 0);
    threeStateLook(normal, selected, disabled, pressAnchor, pressOnNormal);
    return ButtonItem::create(normal, selected, disabled, callback);
}

ButtonItem* ZelvoRes::createButton(const std::string& name, const ButtonCallback& callback, int pressAnchor, int raw) {
    // The callback in third place selects the overload with a disabled name; the one with three
    // picture names takes a string there.
    return createButton(name, name, callback, pressAnchor, raw, false);
}

ButtonItem* ZelvoRes::createButton(const std::string& name, int pressAnchor, int raw) {
    return createButton(
        name, [](engine::RefCounted*) {}, pressAnchor, raw);
}

// The anchor is accepted but unused: the caller supplies a picture for each state, so none is
// greyed or shrunk.
ButtonItem* ZelvoRes::createButton(const std::string& normalName, const std::string& selectedName,
                                   const std::string& disabledName, const ButtonCallback& callback, int, int raw) {
    return ButtonItem::create(createSprite(normalName, raw != 0), createSprite(selectedName, raw != 0),
                              createSprite(disabledName, raw != 0), callback);
}

void ZelvoRes::initButton(ButtonItem* item, const std::string& name, const ButtonCallback& callback, int pressAnchor,
                          int raw) {
    if (!item) return;
    Sprite* normal = createSprite(name, raw != 0);
    Sprite* selected = createSprite(name, raw != 0);
    Sprite* disabled = createSprite(name, raw != 0);
    // Only the selected image is changed; the disabled one shows the same picture in its own
    // colours.
    pressLook(selected, pressAnchor);
    item->initWithNormalSprite(normal, selected, disabled, callback);
}

void ZelvoRes::initButton(ButtonItem* item, const std::string& name, const std::string& disabledName,
                          const ButtonCallback& callback, int pressAnchor, int raw, bool pressOnNormal) {
    if (!item) return;
    Sprite* normal = createSprite(name, raw != 0);
    Sprite* selected = createSprite(name, raw != 0);
    Sprite* disabled = createSprite(disabledName, raw != 0);
    threeStateLook(normal, selected, disabled, pressAnchor, pressOnNormal);
    item->initWithNormalSprite(normal, selected, disabled, callback);
}

void ZelvoRes::initSprite(Sprite* sprite, const std::string& name, bool raw) {
    if (!sprite) return;
    if (mode != 0 && !raw) {
        if (mode == 1) {
            // The sprite belongs to the caller, so an unknown frame leaves it as it was instead of
            // emptying it.
            if (engine::SpriteFrame* frame = engine::FrameCache::getInstance()->getFrame(name))
                sprite->initWithSpriteFrame(frame);
        }
        return;
    }
    sprite->initWithFile(picturePath(name, raw));
}

engine::LabelTTF* ZelvoRes::createLabelTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                           const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                           engine::TextVAlignment vAlignment) {
    return engine::LabelTTF::create(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

engine::LabelTTF* ZelvoRes::createLabelTTF(const engine::FontSpec& config, const std::string& text,
                                           engine::TextHAlignment hAlignment, int maxLineWidth) {
    engine::FontSpec rooted = config;
    // Plain joining, so the root has to end in a slash. The cached root is used as it stands and
    // is not loaded here; getResourcesPath or unzipResources must have filled it first. The copy
    // leaves the caller's spec unchanged.
    rooted.fontFilePath = respath + config.fontFilePath;
    return engine::LabelTTF::createWithSpec(rooted, text, hAlignment, maxLineWidth);
}

engine::LabelTTF* ZelvoRes::createLabelSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                                  const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                                  engine::TextVAlignment vAlignment) {
    return engine::LabelTTF::createWithSystemFont(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

std::string ZelvoRes::getResourcesPath() {
    // A root of four characters or fewer counts as not set and is looked up again on the next
    // call; from five characters on the cached value is kept. unzipResources applies the same
    // limit.
    if (respath.size() <= 4) respath = ZelvoUserData::LoadStringData("resourcespath", "");
    return respath;
}
