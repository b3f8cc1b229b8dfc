/*
 * Builds a one-shot sparkle from the engine's flower preset, and overrides the preset's timing and
 * place after creation so that the values given here are the ones that hold.
 */
#include "games/MiniGameKit.h"

#include "scenekit/ScenePictures.h"

#include "engine/scene/ParticlePresets.h"

engine::ParticleSystem* MiniGameKit::sparkleBurst(const std::string& texturePath, engine::Vec2 position) {
    engine::FlowerParticles* burst = engine::FlowerParticles::create();
    // Without its picture the burst still plays, as plain squares.
    if (engine::Texture* texture = ScenePictures::byPath(texturePath)) burst->setTexture(texture);
    burst->setDuration(1.0f);
    burst->setSpeed(150.0f);
    burst->setLife(1.0f);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
