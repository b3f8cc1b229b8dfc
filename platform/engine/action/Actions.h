// The actions that change a node over a duration: moves, jumps, scales, turns, fades, tints and the
// plain delay. The by-actions (move by, jump by, rotate by) add their change to whatever else moves
// the node in the same frames, so two of them at once add up and a jump by (0, 0) lands where it began.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>

namespace engine {

class MoveBy : public Tween {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);
    void start(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    // The offset from the start for progress t.
    virtual Vec2 offsetAt(float t) const { return _delta * t; }
    Vec2 _delta;
    Vec2 _start;
    Vec2 _previous;
};

// Ends exactly at its position, from wherever the node is when it starts.
class MoveTo : public Tween {
public:
    static MoveTo* create(double duration, const Vec2& position);
    bool init(double duration, const Vec2& position);
    void start(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 _end;
    Vec2 _start;
};

// Moves by the offset while hopping: each of the jumps is a parabola of the given height (a negative
// height hops downwards) and ends on the straight line of the move.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(double duration, const Vec2& offset, float height, int jumps);
    bool init(double duration, const Vec2& offset, float height, int jumps);
    JumpBy* clone() const override;

protected:
    Vec2 offsetAt(float t) const override;

private:
    float _height = 0;
    int _jumps = 1;
};

class ScaleTo : public Tween {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scale) { return init(duration, scale, scale); }
    bool init(double duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Scales to the node's scale at the start times the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    bool init(double duration, float factor) { return init(duration, factor, factor); }
    bool init(double duration, float factorX, float factorY);
    void start(Node* target) override;
    ScaleBy* clone() const override;

private:
    float _factorX = 1, _factorY = 1;
};

// Turns the short way round to the angle (degrees, clockwise) and ends on the angle asked for.
class RotateTo : public Tween {
public:
    static RotateTo* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float _end = 0;
    float _start = 0;
    float _turn = 0;
};

class RotateBy : public Tween {
public:
    static RotateBy* create(double duration, float degrees);
    bool init(double duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    float _angle = 0;
    float _start = 0;
    float _previous = 0;
};

class FadeTo : public Tween {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    bool init(double duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t _end = 255;
    uint8_t _start = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 255); }
    FadeIn* clone() const override;
};

// To transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 0); }
    FadeOut* clone() const override;
};

class TintTo : public Tween {
public:
    static TintTo* create(double duration, uint8_t red, uint8_t green, uint8_t blue);
    bool init(double duration, uint8_t red, uint8_t green, uint8_t blue);
    void start(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Rgb _end;
    Rgb _start;
};

// Only takes its time.
class Wait : public Tween {
public:
    static Wait* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
    void update(float) override {}
    Wait* clone() const override;
};

}  // namespace engine
