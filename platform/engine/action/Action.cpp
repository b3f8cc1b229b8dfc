#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
}

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(double duration) {
    _duration = std::max(0.0, duration);
    _elapsed = 0;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(double dt) {
    if (_done) return;
    _elapsed += dt;
    bool reached = _elapsed + kTimeEpsilon >= _duration;
    float t = _duration <= 0 ? 1.0f : float(std::min(1.0, _elapsed / _duration));
    if (reached) t = 1.0f;
    // The action may be stopped from inside its own update (a call step that stops everything).
    retain();
    update(t);
    if (reached) _done = true;
    release();
}

bool ActionInterval::isDone() const { return _done; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
    _executed = false;
}

void ActionInstant::step(double) {
    retain();
    update(1.0f);
    _done = true;
    release();
}

void ActionInstant::update(float t) {
    if (t >= 0 && !_executed) {
        _executed = true;
        execute();
    }
}

}  // namespace engine
