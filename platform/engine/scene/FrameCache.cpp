/*
 * Keeps sprite frames in one table by name, filled singly or from a texture pack. addPack reads
 * the list, loads its sheet and records each frame twice: in the name table and under the list's
 * full path. removePack uses that second record to take back what the list put in. The cache is
 * built on the first getInstance call, and built anew if asked for after destroyInstance.
 */
#include "engine/scene/FrameCache.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TexturePack.h"
#include "engine/services/Files.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<FrameCache>& instance() {
    static std::unique_ptr<FrameCache> cache;
    return cache;
}
}  // namespace

FrameCache* FrameCache::getInstance() {
    auto& cache = instance();
    if (!cache) cache.reset(new FrameCache());
    return cache.get();
}

void FrameCache::destroyInstance() { instance().reset(); }

void FrameCache::addFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    _frames[name] = frame;
}

SpriteFrame* FrameCache::getFrame(const std::string& name) const {
    auto found = _frames.find(name);
    if (found == _frames.end()) {
        log("FrameCache: no frame named %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void FrameCache::removeFrame(const std::string& name) { _frames.erase(name); }

void FrameCache::removeAllFrames() {
    _frames.clear();
    _loadedLists.clear();
}

bool FrameCache::addPack(const std::string& plist, const std::string& textureFile) {
    std::vector<TexturePackFrame> frames;
    std::string sheet, error;
    // The list and the sheet are both read before either table is touched, so a failure leaves the
    // cache as it was.
    if (!TexturePack::read(plist, frames, sheet, error)) {
        log("FrameCache: %s", error.c_str());
        return false;
    }
    Texture* texture = TextureCache::getInstance()->load(textureFile);
    if (!texture) {
        log("FrameCache: the sheet %s of %s cannot be loaded", textureFile.c_str(), plist.c_str());
        return false;
    }
    auto& added = _loadedLists[Files::fullPath(plist)];
    // Emptied so that a list loaded again does not have its old frames on record beside the new
    // ones.
    added.clear();
    for (const TexturePackFrame& packed : frames) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, packed.rect);
        _frames[packed.name] = frame;
        added.emplace_back(packed.name, frame);
    }
    return true;
}

bool FrameCache::isPackLoaded(const std::string& plist) const {
    return _loadedLists.count(Files::fullPath(plist)) != 0;
}

void FrameCache::removePack(const std::string& plist) {
    auto list = _loadedLists.find(Files::fullPath(plist));
    if (list == _loadedLists.end()) return;
    for (const auto& [name, frame] : list->second) {
        auto found = _frames.find(name);
        // Frames are compared, not just names: if packs A and B both add "hero", in that order,
        // removing A leaves B's frame.
        if (found != _frames.end() && found->second == frame) _frames.erase(found);
    }
    _loadedLists.erase(list);
}

}  // namespace engine
