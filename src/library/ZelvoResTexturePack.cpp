/*
 * Loads and unloads texture packs and cuts frames and particle textures out of them. Packs matter
 * in mode 1 alone: loadTexturePack fills the shared frame cache, from which sprites, frames and
 * particle textures are then taken by name, so a pack must be loaded before its pictures are asked
 * for.
 */
#include "library/ZelvoRes.h"

#include "core/GlobalVar.h"

#include "engine/scene/FrameCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

using engine::FrameCache;
using engine::SpriteFrame;

// The device code is asked on each call; 1 selects the "sd_res/" set and any other value
// "hd_res/".
std::string ZelvoRes::withResolutionFolder(const std::string& path) {
    if (!USING_DOUBLE_RESOURCES) return path;
    return (GlobalVar::jniGetDeviceCapabilityCode() == 1 ? "sd_res/" : "hd_res/") + path;
}

void ZelvoRes::loadTexturePack(const std::string& name) {
    if (mode != 1) return;
    const std::string path = withResolutionFolder("tpack/" + name);
    if (!engine::Files::exists(path + ".plist")) flagMissingPicture(path);
    FrameCache* cache = FrameCache::getInstance();
    // A pack that is loaded already is not read again.
    if (!cache->isPackLoaded(path + ".plist")) cache->addPack(path + ".plist", path + ".png");
}

void ZelvoRes::unloadTexturePack(const std::string& name) {
    if (mode != 1) return;
    const std::string path = withResolutionFolder("tpack/" + name);
    FrameCache* cache = FrameCache::getInstance();
    if (cache->isPackLoaded(path + ".plist")) cache->removePack(path + ".plist");
}

SpriteFrame* ZelvoRes::getSpriteFrameWithAdditionalRect(const std::string& name, const engine::Rect& rect) {
    if (mode == 0) return SpriteFrame::create(name, rect);
    // Other modes have no frames to cut, so unlike the sprite functions this one can return null
    // and callers must check.
    if (mode != 1) return nullptr;
    SpriteFrame* cached = FrameCache::getInstance()->getFrame(name);
    if (!cached) return nullptr;
    // The given rectangle counts from the frame's own corner, the new one from the texture's: a
    // frame at (100, 50) with a rectangle at (8, 4) of 16 x 16 gives (108, 54), still 16 x 16.
    return SpriteFrame::createWithTexture(cached->getTexture(),
                                          engine::Rect(cached->getRect().origin + rect.origin, rect.size));
}

void ZelvoRes::setParticleTexture(engine::ParticleSystem* particles, const std::string& name, bool raw) {
    if (!particles) return;
    if (raw || mode == 0) {
        // A picture that cannot be loaded leaves the particles as they were.
        if (engine::Texture* texture =
                engine::TextureCache::getInstance()->load(withResolutionFolder(raw ? name : "gfx/" + name)))
            particles->setTexture(texture);
        return;
    }
    if (mode != 1) return;
    engine::Sprite* sprite = createSprite(name, false);
    // A packed picture is one part of a larger texture, so its rectangle must go along. An unknown
    // name gives a sprite without texture, and the particles stay unchanged.
    if (sprite->getTexture()) particles->setTextureWithRect(sprite->getTexture(), sprite->getTextureRect());
}
