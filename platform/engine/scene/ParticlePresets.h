// The particle presets the scenes start from. Explosion: a short burst of 700 reddish particles
// flying out in every direction. Flower: a never-ending, additive swirl of 250 soft particles that
// curl inwards. Both start at the window's centre and without a texture; scenes set what they change.
#pragma once

#include "engine/scene/ParticleSystem.h"

namespace engine {

class ExplosionParticles : public ParticleSystem {
public:
    static ExplosionParticles* create() { return createWithTotalParticles(700); }
    static ExplosionParticles* createWithTotalParticles(int total);
    bool initWithTotalParticles(int total) override;
    std::string describe() const override { return "ExplosionParticles"; }
};

class FlowerParticles : public ParticleSystem {
public:
    static FlowerParticles* create() { return createWithTotalParticles(250); }
    static FlowerParticles* createWithTotalParticles(int total);
    bool initWithTotalParticles(int total) override;
    std::string describe() const override { return "FlowerParticles"; }
};

}  // namespace engine
