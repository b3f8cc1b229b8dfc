// A particle emitter in gravity mode: over its duration it emits particles at its emission rate, up
// to its total at a time; each flies from the emitter with a speed and angle, is pulled by gravity
// and by radial and tangential acceleration, and changes size, colour and spin over its life. The
// particles live in the emitter's own space, and every random value comes from the engine's shared
// random engine, so a seed gives the same burst. An emitter set to remove itself leaves its parent
// once it has stopped emitting and its last particle has died. Drawn as textured quads (plain
// squares of their colour without a texture). The presets are in ParticlePresets.h.
#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <vector>

namespace engine {

class ParticleSystem : public Node {
public:
    // A duration that never ends.
    static constexpr float DURATION_INFINITY = -1;
    // An end size equal to the start size.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    struct Particle {
        Vec2 position;   // in the emitter's space
        Vec2 direction;  // velocity, points per second
        float radialAccel = 0;
        float tangentialAccel = 0;
        RgbaF color;
        RgbaF deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  // degrees, positive clockwise
        float deltaRotation = 0;
        float timeToLive = 0;
    };

    static ParticleSystem* createWithTotalParticles(int total);
    bool init() override { return initWithTotalParticles(0); }
    virtual bool initWithTotalParticles(int total);

    // Emission.
    void setTotalParticles(int total);
    int getTotalParticles() const { return _totalParticles; }
    int getParticleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    bool isActive() const { return _active; }
    // Starts emitting again from the start of the duration, without particles.
    void resetSystem();
    // Stops emitting; living particles go on until they die.
    void stopSystem();
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // Motion.
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float variance) { _speedVar = variance; }
    float getSpeedVar() const { return _speedVar; }
    // Degrees, counter-clockwise from the x axis (90 is up).
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float variance) { _radialAccelVar = variance; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float variance) { _tangentialAccelVar = variance; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    // Particles start this far around the emitter, at most.
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }

    // Life, in seconds; a drawn life below 0 counts as 0.
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }

    // Looks.
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float variance) { _startSizeVar = variance; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float variance) { _endSizeVar = variance; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartColor(const RgbaF& color) { _startColor = color; }
    const RgbaF& getStartColor() const { return _startColor; }
    void setStartColorVar(const RgbaF& variance) { _startColorVar = variance; }
    const RgbaF& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const RgbaF& color) { _endColor = color; }
    const RgbaF& getEndColor() const { return _endColor; }
    void setEndColorVar(const RgbaF& variance) { _endColorVar = variance; }
    const RgbaF& getEndColorVar() const { return _endColorVar; }
    // Degrees, positive clockwise.
    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    float getEndSpinVar() const { return _endSpinVar; }

    // The texture, whole, or a rectangle of it (pixels from its top-left corner).
    void setTexture(Texture* texture);
    void setTextureWithRect(Texture* texture, const Rect& rect);
    Texture* getTexture() const { return _texture.get(); }
    const Rect& getTextureRect() const { return _textureRect; }
    void setBlendAdditive(bool additive) { _additive = additive; }
    bool isBlendAdditive() const { return _additive; }

    // One step of the emitter; the emitter runs it every frame while it is on stage.
    void update(float dt);

    void onEnter() override;
    void onExit() override;
    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "ParticleSystem"; }

    ParticleSystem();

private:
    void addParticle();

    std::vector<Particle> _particles;
    int _totalParticles = 0;
    float _duration = DURATION_INFINITY;
    float _emissionRate = 0;
    double _emitCounter = 0;
    double _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;

    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _angle = 0, _angleVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    Vec2 _posVar;
    float _life = 0, _lifeVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    RgbaF _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;

    RefPtr<Texture> _texture;
    Rect _textureRect;
    bool _additive = false;
};

}  // namespace engine
