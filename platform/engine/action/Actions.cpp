/*
 * Changes a node's position, scale, rotation, opacity or colour gradually over a duration. An
 * action takes its parameters when created, reads the node's present state in start(), and from
 * then on each update(t) works out a value from that state and the progress t, which Tween::step()
 * passes down through setProgress(). The "To" actions head for a fixed end value, while the "By"
 * actions apply a change relative to what start() found. So start() has to run before the first
 * update(), and starting an action again measures from the node as it is then. Clones are built
 * from the parameters alone, never from a run in progress.
 */
#include "engine/action/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Exact at both ends, so an action lands on its end value whatever the float rounding on the way.
float mix(float from, float to, float t) { return std::lerp(from, to, t); }

uint8_t mixByte(uint8_t from, uint8_t to, float t) {
    // Easings may overshoot: keep the value a byte.
    float value = std::clamp(mix(float(from), float(to), t), 0.0f, 255.0f);
    // Rounds to nearest, where a bare cast would cut off the fraction: 0 to 255 at t = 0.5 is
    // 127.5 and gives 128, not 127.
    return uint8_t(std::lround(value));
}
}  // namespace

// --- moves ------------------------------------------------------------------------------------

MoveBy* MoveBy::create(double duration, const Vec2& delta) { return makeAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(double duration, const Vec2& delta) {
    _delta = delta;
    // A negative duration is raised to zero there, and a zero duration goes straight to t = 1 in
    // the first step.
    return initWithDuration(duration);
}

// The target must not be null; ActionManager::addAction() turns null away before calling this.
// Both positions begin equal, so the first update() sees no outside movement.
void MoveBy::start(Node* target) {
    Tween::start(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Whatever moved the node since the last step (another action, the scene) moves the path too.
    _start += _target->getPosition() - _previous;
    // With a start of x = 10 and a delta of 100, t = 0.5 puts the node at 60. If something else
    // then pushes it to 65, the next update raises _start to 15 and the move ends at 115. Two such
    // moves on one node therefore add up.
    Vec2 position = _start + offsetAt(t);
    _target->setPosition(position);
    _previous = position;
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

MoveTo* MoveTo::create(double duration, const Vec2& position) { return makeAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(double duration, const Vec2& position) {
    _end = position;
    return initWithDuration(duration);
}

void MoveTo::start(Node* target) {
    Tween::start(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    // Written from the two fixed ends each time, so a shift made by anything else during the run
    // is overwritten, unlike in MoveBy.
    if (_target) _target->setPosition(Vec2(mix(_start.x, _end.x, t), mix(_start.y, _end.y, t)));
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

JumpBy* JumpBy::create(double duration, const Vec2& offset, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, offset, height, jumps);
}

bool JumpBy::init(double duration, const Vec2& offset, float height, int jumps) {
    _height = height;
    // With zero jumps the hop stays 0, which leaves a straight move without any lift.
    _jumps = std::max(0, jumps);
    return MoveBy::init(duration, offset);
}

Vec2 JumpBy::offsetAt(float t) const {
    // Each hop is a parabola that is zero where the hop begins and ends.
    float hop = std::fmod(t * float(_jumps), 1.0f);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the top of each hop exactly _height.
    // With 2 jumps of height 40, t = 0.25 gives hop 0.5 and lift 40; at t = 0.5 and t = 1 the hop
    // is 0 and the node is back on the straight path.
    float lift = _height * 4 * hop * (1 - hop);
    return {_delta.x * t, _delta.y * t + lift};
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

// --- scales -----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(double duration, float scale) { return makeAutoreleased<ScaleTo>(duration, scale); }

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    _endX = scaleX;
    _endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::start(Node* target) {
    Tween::start(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(mix(_startX, _endX, t));
    _target->setScaleY(mix(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(double duration, float factor) { return makeAutoreleased<ScaleBy>(duration, factor); }

ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return makeAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(double duration, float factorX, float factorY) {
    _factorX = factorX;
    _factorY = factorY;
    return initWithDuration(duration);
}

// Turns the factors into absolute ends for ScaleTo's interpolation, so the base start must come
// first to fill in _startX and _startY. A scale of 1.5 with factor 2 ends at 3, and running the
// action again takes it on to 6.
void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

// Passes the factors on, since _endX and _endY depend on the node this action was last started on.
ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

// --- turns ------------------------------------------------------------------------------------

RotateTo* RotateTo::create(double duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(double duration, float degrees) {
    _end = degrees;
    return initWithDuration(duration);
}

void RotateTo::start(Node* target) {
    Tween::start(target);
    _start = target->getRotation();
    // The remainder lies between -180 and 180, which picks the shorter way round. From 350 to 10
    // the difference of -340 becomes +20, so the node turns forward through 360 instead of almost
    // a full circle back. Whole turns in the difference drop out.
    _turn = std::remainder(_end - _start, 360.0f);
}

void RotateTo::update(float t) {
    if (!_target) return;
    // The last step shows the angle asked for, which is the same on screen as the short way's end.
    _target->setRotation(t == 1.0f ? _end : _start + _turn * t);
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateBy* RotateBy::create(double duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(double duration, float degrees) {
    _angle = degrees;
    return initWithDuration(duration);
}

void RotateBy::start(Node* target) {
    Tween::start(target);
    _start = _previous = target->getRotation();
}

// Follows outside changes of the rotation as MoveBy does for the position. The angle is not
// reduced, so 720 makes two full turns.
void RotateBy::update(float t) {
    if (!_target) return;
    _start += _target->getRotation() - _previous;
    float rotation = _start + _angle * t;
    _target->setRotation(rotation);
    _previous = rotation;
}

RotateBy* RotateBy::clone() const { return create(_duration, _angle); }

// --- opacity and colour -----------------------------------------------------------------------

FadeTo* FadeTo::create(double duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(double duration, uint8_t opacity) {
    _end = opacity;
    return initWithDuration(duration);
}

void FadeTo::start(Node* target) {
    Tween::start(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(mixByte(_start, _end, t));
}

FadeTo* FadeTo::clone() const { return create(_duration, _end); }

FadeIn* FadeIn::create(double duration) { return makeAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(_duration); }

FadeOut* FadeOut::create(double duration) { return makeAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(_duration); }

TintTo* TintTo::create(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    return makeAutoreleased<TintTo>(duration, red, green, blue);
}

bool TintTo::init(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    _end = {red, green, blue};
    return initWithDuration(duration);
}

void TintTo::start(Node* target) {
    Tween::start(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Each channel is mixed and clamped by itself: white to pure red is (255, 128, 128) halfway.
    _target->setColor({mixByte(_start.r, _end.r, t), mixByte(_start.g, _end.g, t), mixByte(_start.b, _end.b, t)});
}

TintTo* TintTo::clone() const { return create(_duration, _end.r, _end.g, _end.b); }

Wait* Wait::create(double duration) { return makeAutoreleased<Wait>(duration); }
// The copy waits the whole duration, not what is left of a wait already running.
Wait* Wait::clone() const { return create(_duration); }

}  // namespace engine
