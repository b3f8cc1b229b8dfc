#include "games/MiniGameKit.h"

#include "library/ZelvoRes.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

#include <vector>

engine::Sequence* MiniGameKit::pressBounce(std::initializer_list<engine::TimedAction*> then) {
    std::vector<engine::TimedAction*> steps = {
        engine::ScaleTo::create(0.15, 1.3f), engine::ScaleTo::create(0.1, 0.5f),  engine::ScaleTo::create(0.1, 1.0f),
        engine::ScaleTo::create(0.075, 0.7f), engine::ScaleTo::create(0.075, 1.0f),
    };
    steps.insert(steps.end(), then.begin(), then.end());
    return engine::Sequence::create(steps);
}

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
    if (!engine::Files::exists(texturePath)) ZelvoRes::flagMissingPicture(texturePath);
    else if (engine::Texture* texture = engine::TextureCache::getInstance()->load(texturePath)) burst->setTexture(texture);
    burst->setDuration(1.0f);
    burst->setSpeed(150.0f);
    burst->setLife(1.0f);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
