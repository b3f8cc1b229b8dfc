/*
 * Builds ready-configured emitters. Each factory goes through make, which allocates, initialises
 * and autoreleases the object. Each init runs the base init first, which stores the total and
 * empties the emitter, and then fills in the settings through setters. The emission rate is
 * computed from values already stored, so the duration or life it divides by has to be set before
 * it.
 */
#include "engine/scene/ParticlePresets.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
template <class T>
T* make(int total) {
    // The caller gets an autoreleased object and must retain it, or add it to a parent, to keep
    // it.
    auto* system = new T();
    if (!system->initWithTotalParticles(total)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

Vec2 windowCentre() {
    Size win = Director::getInstance()->getWindowSize();
    return Vec2(win.width / 2, win.height / 2);
}
}  // namespace

ExplosionParticles* ExplosionParticles::createWithTotalParticles(int total) { return make<ExplosionParticles>(total); }

bool ExplosionParticles::initWithTotalParticles(int total) {
    ParticleSystem::initWithTotalParticles(total);
    // Divides the total in the rate below: 700 particles over 0.1 s make 7000 per second.
    setDuration(0.1f);
    setGravity(Vec2(0, 0));
    setSpeed(70);
    setSpeedVar(40);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(windowCentre());
    setPosVar(Vec2(0, 0));
    setLife(5);
    setLifeVar(2);
    setStartSize(15);
    setStartSizeVar(10);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // The whole burst is due within the duration; the rate stays when the total or duration change.
    setEmissionRate(float(getTotalParticles()) / getDuration());
    // With the variance, red is drawn from 0.2 to 1.2 and clamped to 1 at birth.
    setStartColor(RgbaF(0.7f, 0.1f, 0.2f, 1.0f));
    setStartColorVar(RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    setEndColor(RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    setEndColorVar(RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    setBlendAdditive(false);
    return true;
}

FlowerParticles* FlowerParticles::createWithTotalParticles(int total) { return make<FlowerParticles>(total); }

bool FlowerParticles::initWithTotalParticles(int total) {
    ParticleSystem::initWithTotalParticles(total);
    setDuration(DURATION_INFINITY);
    setGravity(Vec2(0, 0));
    setSpeed(80);
    setSpeedVar(10);
    // Negative acceleration pulls particles back towards the emitter, while the tangential 15
    // bends their path sideways.
    setRadialAccel(-60);
    setRadialAccelVar(0);
    setTangentialAccel(15);
    setTangentialAccelVar(0);
    setAngle(90);
    setAngleVar(360);
    setPosition(windowCentre());
    setPosVar(Vec2(0, 0));
    // Divides the total in the rate below: 250 particles over 4 s make 62.5 per second.
    setLife(4);
    setLifeVar(1);
    setStartSize(30);
    setStartSizeVar(10);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // One particle born for each that dies, on average, at the preset's life.
    setEmissionRate(float(getTotalParticles()) / getLife());
    setStartColor(RgbaF(0.5f, 0.5f, 0.5f, 1.0f));
    setStartColorVar(RgbaF(0.5f, 0.5f, 0.5f, 0.5f));
    setEndColor(RgbaF(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
