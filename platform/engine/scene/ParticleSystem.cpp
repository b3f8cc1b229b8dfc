/*
 * Simulates and draws the particles of one emitter. Entering the stage schedules update for every
 * frame and leaving it unschedules it, so the particles stand still in between. Each update first
 * emits what is due, then checks the duration, then ages and moves the particles, and last removes
 * a finished emitter from its parent. addParticle draws the random start values and turns the end
 * values into per-second changes, so update only has to add them up. draw reads the resulting list
 * and changes nothing.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const char* const kUpdateKey = "engine.ParticleSystem.update";
constexpr float kPi = 3.14159265358979f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
// Gives a value within variance either side of base: 70 with variance 40 lies between 30 and 110.
float varied(float base, float variance) { return base + variance * Random::nextMinus1To1(); }
// Clamps before converting, so an overshooting colour cannot wrap round in the byte; 0.5 becomes
// 128.
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255)); }
}  // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(total)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(int total) {
    setTotalParticles(total);
    resetSystem();
    return true;
}

// A negative total counts as 0. Lowering the total drops the particles at the end of the list at
// once, which keeps the free room in update from going negative. The 100000 limits only the memory
// reserved ahead, not the particle count.
void ParticleSystem::setTotalParticles(int total) {
    _totalParticles = std::max(0, total);
    if (int(_particles.size()) > _totalParticles) _particles.resize(std::size_t(_totalParticles));
    _particles.reserve(std::size_t(std::min(_totalParticles, 100000)));
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::setTexture(Texture* texture) {
    _texture = texture;
    // Without a texture the rectangle is empty, and draw falls back to plain squares.
    _textureRect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect();
}

void ParticleSystem::setTextureWithRect(Texture* texture, const Rect& rect) {
    _texture = texture;
    _textureRect = texture ? rect : Rect();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The callback captures this, so onExit has to unschedule it under the same key.
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void ParticleSystem::onExit() {
    unschedule(kUpdateKey);
    Node::onExit();
}

void ParticleSystem::addParticle() {
    Particle p;
    // Every varied call takes a random number even when its variance is 0, so adding, dropping or
    // reordering these draws changes the burst a seed gives.
    p.timeToLive = std::max(0.0f, varied(_life, _lifeVar));
    p.position = Vec2(_posVar.x * Random::nextMinus1To1(), _posVar.y * Random::nextMinus1To1());

    RgbaF start(clamp01(varied(_startColor.r, _startColorVar.r)), clamp01(varied(_startColor.g, _startColorVar.g)),
                clamp01(varied(_startColor.b, _startColorVar.b)), clamp01(varied(_startColor.a, _startColorVar.a)));
    RgbaF end(clamp01(varied(_endColor.r, _endColorVar.r)), clamp01(varied(_endColor.g, _endColorVar.g)),
              clamp01(varied(_endColor.b, _endColorVar.b)), clamp01(varied(_endColor.a, _endColorVar.a)));
    float startSize = std::max(0.0f, varied(_startSize, _startSizeVar));
    float endSize = std::max(0.0f, varied(_endSize, _endSizeVar));
    float startSpin = varied(_startSpin, _startSpinVar);
    float endSpin = varied(_endSpin, _endSpinVar);
    float angle = varied(_angle, _angleVar) * kPi / 180;
    float speed = varied(_speed, _speedVar);
    p.radialAccel = varied(_radialAccel, _radialAccelVar);
    p.tangentialAccel = varied(_tangentialAccel, _tangentialAccelVar);

    // A particle born dead changes nothing over its (empty) life.
    float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.color = start;
    p.deltaColor = RgbaF((end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                         (end.a - start.a) * perSecond);
    p.size = startSize;
    // Tests the setting, not the drawn endSize, which is meaningless for the marker value.
    // Otherwise size 10 growing to 30 over 4 s gives 5 per second.
    p.deltaSize = _endSize == START_SIZE_EQUAL_TO_END_SIZE ? 0 : (endSize - startSize) * perSecond;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * perSecond;
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (_active && _emissionRate > 0) {
        // Seconds between two births, despite the name. At 62.5 per second it is 0.016, so a step
        // of 0.04 makes 2.5 due: 2 are born and 0.008 s carries over.
        double rate = 1.0 / _emissionRate;
        // A full emitter saves up no time, so a freed place does not set off a burst of overdue
        // births.
        if (int(_particles.size()) < _totalParticles) _emitCounter += dt;
        double due = _emitCounter / rate;
        int room = _totalParticles - int(_particles.size());
        // Comparing with room first keeps a huge due value out of the int conversion. The small
        // addition lets 2.9999999 count as 3, and the max below absorbs the slight overdraw that
        // can cause.
        int count = due >= double(room) ? room : int(due + 1e-6);
        for (int i = 0; i < count; ++i) addParticle();
        _emitCounter = std::max(0.0, _emitCounter - rate * count);
    }
    if (_active) {
        _elapsed += dt;
        // The step that reaches the end of the duration still emits; the next ones do not.
        if (_duration != DURATION_INFINITY && _elapsed + kTimeEpsilon >= _duration) stopSystem();
    }

    // Compacts in place: survivors move to the front in their old order, and kept never passes i,
    // so no unread particle is overwritten. Particles born in this step are aged by the full dt
    // too.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 radial;
        float length = p.position.length();
        // A particle exactly on the emitter has no outward direction, so radial stays zero and
        // only gravity accelerates it.
        if (length > 0) radial = p.position / length;
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
        // Velocity changes before position, so the new velocity already counts in this step.
        p.direction += accel * dt;
        p.position += p.direction * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    // Finished means done emitting and empty; an emitter that is between particles is not finished.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // The parent may hold the last reference; keep holds the emitter alive until removal has
        // returned.
        RefPtr<Node> keep(this);
        removeFromParent(true);
    }
}

void ParticleSystem::draw(Canvas& canvas, const AffineTransform& nodeToWindow) {
    Rgb tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    bool textured = _texture && _textureRect.size.width > 0 && _textureRect.size.height > 0;
    for (const Particle& p : _particles) {
        if (p.size <= 0) continue;
        AffineTransform at = nodeToWindow * AffineTransform::translation(p.position.x, p.position.y);
        if (p.rotation != 0) at = at * AffineTransform::rotationDegrees(p.rotation);
        // Centred on the origin, so the rotation turns the square about its own middle.
        Rect quad(-p.size / 2, -p.size / 2, p.size, p.size);
        // The tint scales each channel: 0.5 under a tint of 128 comes out as 64. Opacity scales
        // only alpha.
        Rgba color(toByte(p.color.r * tint.r / 255), toByte(p.color.g * tint.g / 255), toByte(p.color.b * tint.b / 255),
                   toByte(p.color.a * opacity));
        if (textured) canvas.drawTexture(at, *_texture, _textureRect, quad, color, false, false, _additive);
        else canvas.fillRect(at, quad, color);
    }
}

}  // namespace engine
