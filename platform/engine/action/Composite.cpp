#include "engine/action/Composite.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<RefPtr<FiniteTimeAction>> present(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* action : actions)
        if (action) kept.emplace_back(action);
    return kept;
}

std::vector<FiniteTimeAction*> clones(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    // Every finite action clones into its own kind.
    for (const auto& action : actions) copies.push_back(static_cast<FiniteTimeAction*>(action->clone()));
    return copies;
}
}  // namespace

// --- sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = present(actions);
    _ends.clear();
    double end = 0;
    for (const auto& action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    ++_run;
    if (_currentStarted) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::setProgress(double t) {
    if (!_target || _actions.empty()) return;
    const unsigned run = _run;
    const double tau = t * _duration;
    const std::size_t last = _actions.size() - 1;
    for (;;) {
        FiniteTimeAction* child = _actions[_current].get();
        if (!_currentStarted) {
            _currentStarted = true;
            child->startWithTarget(_target);
        }
        const double end = _ends[_current];
        const bool reached = tau + kTimeEpsilon >= end;
        if (reached && _current < last) {
            child->setProgress(1.0);
            // A call step may have stopped this sequence, or started it again.
            if (run != _run) return;
            _currentStarted = false;
            child->stop();
            ++_current;
            continue;
        }
        // Only the child in progress moves; an easing that swings back below its start extends
        // its motion backwards rather than re-running finished children.
        const double start = _current ? _ends[_current - 1] : 0.0;
        const double duration = end - start;
        double local = duration > kTimeEpsilon ? (tau - start) / duration : 1.0;
        if (reached) local = std::max(local, 1.0);
        child->setProgress(local);
        return;
    }
}

Sequence* Sequence::clone() const { return create(clones(_actions)); }

// --- spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    _actions = present(actions);
    _finished.assign(_actions.size(), 0);
    double longest = 0;
    for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = 0;
        _actions[i]->startWithTarget(target);
    }
}

void Spawn::stop() {
    ++_run;
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) {
            _finished[i] = 1;
            _actions[i]->stop();
        }
    ActionInterval::stop();
}

void Spawn::setProgress(double t) {
    if (!_target) return;
    const unsigned run = _run;
    const double tau = t * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i].get();
        const double duration = child->getDuration();
        if (duration + kTimeEpsilon >= _duration) {
            // The longest child follows the spawn itself, an easing's overshoot included.
            child->setProgress(t);
        } else if (tau + kTimeEpsilon >= duration) {
            child->setProgress(1.0);
            if (run != _run) return;
            _finished[i] = 1;
            child->stop();
        } else {
            child->setProgress(duration > kTimeEpsilon ? tau / duration : 1.0);
        }
        if (run != _run) return;
    }
}

Spawn* Spawn::clone() const { return create(clones(_actions)); }

// --- repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, int times) { return makeAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (!action) return false;
    _inner = action;
    _times = unsigned(std::max(0, times));
    return initWithDuration(action->getDuration() * _times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    ++_run;
    _round = 0;
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

void Repeat::stop() {
    ++_run;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::setProgress(double t) {
    if (!_target || !_innerRunning) return;
    const unsigned run = _run;
    const double round = _inner->getDuration();
    const double tau = t * _duration;
    for (;;) {
        if (tau + kTimeEpsilon >= round * (_round + 1)) {
            _inner->setProgress(1.0);
            if (run != _run) return;
            _innerRunning = false;
            _inner->stop();
            if (++_round >= _times) return;
            _inner->startWithTarget(_target);
            _innerRunning = true;
            continue;
        }
        _inner->setProgress(round > kTimeEpsilon ? (tau - round * _round) / round : 1.0);
        return;
    }
}

Repeat* Repeat::clone() const {
    return create(static_cast<FiniteTimeAction*>(_inner->clone()), int(_times));
}

// --- repeat forever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return makeAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) return false;
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++_run;
    _elapsed = 0;
    _inner->startWithTarget(target);
    _innerRunning = true;
}

void RepeatForever::stop() {
    ++_run;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(double dt) {
    if (!_target || !_innerRunning) return;
    RefPtr<RepeatForever> keep(this);
    const unsigned run = _run;
    const double round = _inner->getDuration();
    if (round <= kTimeEpsilon) {
        // A round without duration runs once a step; looping it until the step is used up never ends.
        _inner->setProgress(1.0);
        if (run != _run) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        return;
    }
    _elapsed += dt;
    while (_elapsed + kTimeEpsilon >= round) {
        _inner->setProgress(1.0);
        if (run != _run) return;
        _inner->stop();
        _elapsed = std::max(0.0, _elapsed - round);
        _inner->startWithTarget(_target);
    }
    _inner->setProgress(_elapsed / round);
}

RepeatForever* RepeatForever::clone() const {
    return create(static_cast<FiniteTimeAction*>(_inner->clone()));
}

}  // namespace engine
