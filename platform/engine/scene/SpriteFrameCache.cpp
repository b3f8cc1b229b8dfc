/*
 * Keeps sprite frames by name and remembers which frames each list file brought in. Loading a list
 * fills both _frames and _loadedLists, and removing by file uses that record to find what to drop.
 * The single cache is built on the first getInstance call.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TexturePack.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<SpriteFrameCache>& instance() {
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& cache = instance();
    if (!cache) cache.reset(new SpriteFrameCache());
    return cache.get();
}

// The next getInstance call builds a new, empty cache, so pointers to the old one must not be
// kept.
void SpriteFrameCache::destroyInstance() { instance().reset(); }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    if (found == _frames.end()) {
        log("SpriteFrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    // The records go too, so that isSpriteFramesWithFileLoaded does not report a list whose frames
    // are gone.
    _loadedLists.clear();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::vector<TexturePackFrame> frames;
    std::string sheet, error;
    if (!TexturePack::read(plist, frames, sheet, error)) {
        log("SpriteFrameCache: %s", error.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: the sheet %s of %s cannot be loaded", textureFile.c_str(), plist.c_str());
        return false;
    }
    // The list has been read and its sheet loaded by now, so either failure leaves the cache
    // unchanged. The full path is the key, and the lookup and removal by file must resolve the
    // name the same way.
    auto& added = _loadedLists[FileUtils::fullPathForFilename(plist)];
    added.clear();
    for (const TexturePackFrame& packed : frames) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, packed.rect);
        _frames[packed.name] = frame;
        added.emplace_back(packed.name, frame);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedLists.count(FileUtils::fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto list = _loadedLists.find(FileUtils::fullPathForFilename(plist));
    if (list == _loadedLists.end()) return;
    for (const auto& [name, frame] : list->second) {
        auto found = _frames.find(name);
        // Drops the name only while it still holds this list's frame. If lists A and B both have
        // "run" and B was loaded later, removing A leaves B's "run" in place.
        if (found != _frames.end() && found->second == frame) _frames.erase(found);
    }
    _loadedLists.erase(list);
}

}  // namespace engine
