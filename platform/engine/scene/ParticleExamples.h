// The particle presets the scenes start from. Explosion: a short burst of 700 reddish particles
// flying out in every direction. Flower: a never-ending, additive swirl of 250 soft particles that
// curl inwards. Both start at the window's centre and without a texture; scenes set what they change.
#pragma once

#include "engine/scene/ParticleSystem.h"

namespace engine {

class ParticleExplosion : public ParticleSystem {
public:
    static ParticleExplosion* create() { return createWithTotalParticles(700); }
    static ParticleExplosion* createWithTotalParticles(int total);
    bool initWithTotalParticles(int total) override;
    std::string describe() const override { return "ParticleExplosion"; }
};

class ParticleFlower : public ParticleSystem {
public:
    static ParticleFlower* create() { return createWithTotalParticles(250); }
    static ParticleFlower* createWithTotalParticles(int total);
    bool initWithTotalParticles(int total) override;
    std::string describe() const override { return "ParticleFlower"; }
};

}  // namespace engine
