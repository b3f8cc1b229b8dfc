// The process-wide cache of decoded pictures, keyed by full path, so every sprite of one picture
// shares one texture (the three images of a button decode their picture once). A picture that is
// missing or cannot be decoded is not cached: asking again tries the file again. Main thread only.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/scene/Texture.h"

#include <map>
#include <string>

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Forgets every texture (the end of the application, and tests).
    static void destroyInstance();

    // The cached texture of the file, decoding it the first time. A relative path resolves through
    // Files. Null when the file is missing or cannot be decoded (logged by the decoder).
    Texture* load(const std::string& path);
    // The cached texture, or null; never decodes.
    Texture* find(const std::string& path) const;
    // The full path a texture is cached under, or "" when it is not in the cache.
    std::string pathOf(const Texture* texture) const;

    // Removal drops the cache's reference; sprites that hold the texture keep it alive.
    void removeTexture(Texture* texture);
    void removeTexture(const std::string& path);
    void removeAllTextures();

    std::size_t count() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>> _textures;
};

}  // namespace engine
