/*
 * Resolves a path to its full form before touching the map, so load, find and removal by path
 * agree on one key for a relative path and its full path. Lookups by pointer walk the whole map
 * instead. Returned pointers are borrowed, since the map's RefPtr holds the cache's reference.
 */
#include "engine/scene/TextureCache.h"

#include "engine/scene/Texture.h"
#include "engine/services/Files.h"

#include <memory>

namespace engine {

namespace {
std::unique_ptr<TextureCache>& instance() {
    static std::unique_ptr<TextureCache> cache;
    return cache;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    auto& cache = instance();
    if (!cache) cache.reset(new TextureCache());
    return cache.get();
}

void TextureCache::destroyInstance() { instance().reset(); }

Texture* TextureCache::load(const std::string& path) {
    std::string key = Files::fullPath(path);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second.get();
    Texture* texture = Texture::createWithImageFile(key);
    if (!texture) return nullptr;
    // A failed decode has already returned, so the map never holds a null texture and a hit in
    // load is usable as it is.
    _textures.emplace(key, texture);
    return texture;
}

Texture* TextureCache::find(const std::string& path) const {
    auto found = _textures.find(Files::fullPath(path));
    return found == _textures.end() ? nullptr : found->second.get();
}

std::string TextureCache::pathOf(const Texture* texture) const {
    for (const auto& [key, cached] : _textures)
        if (cached.get() == texture) return key;
    return "";
}

void TextureCache::removeTexture(Texture* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second.get() == texture) {
            // Erasing invalidates the iterator, so the loop must end here.
            _textures.erase(it);
            return;
        }
}

void TextureCache::removeTexture(const std::string& path) { _textures.erase(Files::fullPath(path)); }

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
