#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    _firstTarget = _target = target;
    ++_starts;
}

void Action::stop() { _target = nullptr; }

bool Tween::initWithDuration(double duration) {
    _duration = std::max(0.0, duration);
    _elapsed = 0;
    _done = false;
    return true;
}

void Tween::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
    _done = false;
}

void Tween::step(double dt) {
    if (_done) return;
    _elapsed += dt;
    bool reached = _elapsed + kTimeEpsilon >= _duration;
    double t = reached || _duration <= 0 ? 1.0 : std::min(1.0, _elapsed / _duration);
    // The action may be stopped from inside its own update (a call step that stops everything),
    // or stopped and run again; a fresh run is not done.
    retain();
    unsigned starts = _starts;
    setProgress(t);
    if (reached && starts == _starts) _done = true;
    release();
}

bool Tween::isDone() const { return _done; }

void InstantAction::start(Node* target) {
    Action::start(target);
    _done = false;
    _executed = false;
}

void InstantAction::step(double) {
    retain();
    unsigned starts = _starts;
    setProgress(1.0);
    if (starts == _starts) _done = true;
    release();
}

void InstantAction::update(float t) {
    if (t >= 0 && !_executed) {
        _executed = true;
        execute();
    }
}

}  // namespace engine
