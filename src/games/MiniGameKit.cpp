#include "games/MiniGameKit.h"

#include "library/ZelvoRes.h"

#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

engine::Sprite* MiniGameKit::pictureByPath(const std::string& path) {
    if (!engine::Files::exists(path)) {
        ZelvoRes::flagMissingPicture(path);
        return engine::Sprite::create();
    }
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite ? sprite : engine::Sprite::create();
}

engine::ParticleSystem* MiniGameKit::sparkleBurst(const std::string& texturePath, engine::Vec2 position) {
    engine::FlowerParticles* burst = engine::FlowerParticles::create();
    // Without its picture the burst still plays, as plain squares.
    if (!engine::Files::exists(texturePath)) ZelvoRes::flagMissingPicture(texturePath);
    else if (engine::Texture* texture = engine::TextureCache::getInstance()->load(texturePath))
        burst->setTexture(texture);
    burst->setDuration(1.0f);
    burst->setSpeed(150.0f);
    burst->setLife(1.0f);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
