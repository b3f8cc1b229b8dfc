/*
 * Turns full picture paths into textures and sprites. The sprite methods take their texture from
 * byPath, so the existence check and the flagging stay in one place, and its null becomes an empty
 * sprite here.
 */
#include "scenekit/ScenePictures.h"

#include "library/ZelvoRes.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

engine::Texture* ScenePictures::byPath(const std::string& path) {
    if (!engine::Files::exists(path)) {
        ZelvoRes::flagMissingPicture(path);
        return nullptr;
    }
    return engine::TextureCache::getInstance()->load(path);
}

engine::Sprite* ScenePictures::sprite(const std::string& path) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(byPath(path));
    // Callers place and scale the result without a null check, so a failed load must still give
    // them a node.
    return sprite ? sprite : engine::Sprite::create();
}

engine::Sprite* ScenePictures::frame(const std::string& sheet, const engine::Rect& rect) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(byPath(sheet), rect);
    return sprite ? sprite : engine::Sprite::create();
}

void ScenePictures::show(engine::Sprite* sprite, const std::string& path) {
    if (!sprite->initWithTexture(byPath(path))) sprite->init();
}
