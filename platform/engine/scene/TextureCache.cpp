#include "engine/scene/TextureCache.h"

#include "engine/scene/Texture2D.h"
#include "engine/services/FileUtils.h"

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

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string key = FileUtils::fullPathForFilename(path);
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second.get();
    Texture2D* texture = Texture2D::createWithImageFile(key);
    if (!texture) return nullptr;
    _textures.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(FileUtils::fullPathForFilename(path));
    return found == _textures.end() ? nullptr : found->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, cached] : _textures)
        if (cached.get() == texture) return key;
    return "";
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second.get() == texture) {
            _textures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    _textures.erase(FileUtils::fullPathForFilename(path));
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace engine
