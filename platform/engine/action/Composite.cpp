/*
 * Turns a composite's own progress into seconds and hands each child its share as a progress of
 * its own. Within a walk, a child that ends is set to exactly 1.0 and then stopped, so it finishes
 * on its end value. A child may call back into its composite while it is being moved; start and
 * stop therefore change _run, and the walks compare it with the value they began with and return
 * when it differs. The "running" flags make sure that stop reaches only children that were
 * started.
 */
#include "engine/action/Composite.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<RefPtr<TimedAction>> present(const std::vector<TimedAction*>& actions) {
    std::vector<RefPtr<TimedAction>> kept;
    for (TimedAction* action : actions)
        if (action) kept.emplace_back(action);
    return kept;
}

// The raw pointers need no release here: the create that receives them takes them into RefPtrs
// through present.
std::vector<TimedAction*> clones(const std::vector<RefPtr<TimedAction>>& actions) {
    std::vector<TimedAction*> copies;
    // Every finite action clones into its own kind.
    for (const auto& action : actions) copies.push_back(static_cast<TimedAction*>(action->clone()));
    return copies;
}
}  // namespace

// --- sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Sequence* Sequence::create(const std::vector<TimedAction*>& actions) { return makeAutoreleased<Sequence>(actions); }

Sequence* Sequence::create(TimedAction* first, TimedAction* second) { return create({first, second}); }

// The ends are running totals: children of 1, 0 and 2 seconds give ends 1, 1 and 3, and the last
// total becomes the duration. Without children the duration is 0.
bool Sequence::init(const std::vector<TimedAction*>& actions) {
    _actions = present(actions);
    _ends.clear();
    double end = 0;
    for (const auto& action : _actions) {
        end += action->getDuration();
        _ends.push_back(end);
    }
    return initWithDuration(end);
}

void Sequence::start(Node* target) {
    Tween::start(target);
    // Also tells a setProgress still on the call stack that the child it holds is no longer its
    // business.
    ++_run;
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    ++_run;
    // Only the current child can be running: earlier ones were stopped when they were passed,
    // later ones have not been started.
    if (_currentStarted) {
        _currentStarted = false;
        _actions[_current]->stop();
    }
    Tween::stop();
}

// With ends 1, 1 and 3, progress 0.5 is 1.5 seconds: the first two children are completed in this
// call and the third gets (1.5 - 1) / 2 = 0.25.
void Sequence::setProgress(double t) {
    if (!_target || _actions.empty()) return;
    const unsigned run = _run;
    const double tau = t * _duration;
    const std::size_t last = _actions.size() - 1;
    for (;;) {
        TimedAction* child = _actions[_current].get();
        if (!_currentStarted) {
            _currentStarted = true;
            child->start(_target);
        }
        const double end = _ends[_current];
        const bool reached = tau + kTimeEpsilon >= end;
        // The last child is never passed or stopped here; it stays current, so an overshoot above
        // 1 still reaches it, and stop ends it.
        if (reached && _current < last) {
            child->setProgress(1.0);
            // A call step may have stopped this sequence, or started it again.
            if (run != _run) return;
            // Cleared before the child is stopped, so a stop of the sequence coming from inside
            // that call does not stop the child a second time.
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
        // The tolerance can count a child as reached slightly before its end; lifting the value to
        // 1 makes it land on its end value, while an overshoot is kept.
        if (reached) local = std::max(local, 1.0);
        child->setProgress(local);
        return;
    }
}

Sequence* Sequence::clone() const { return create(clones(_actions)); }

// --- spawn ------------------------------------------------------------------------------------

Together* Together::create(std::initializer_list<TimedAction*> actions) {
    return create(std::vector<TimedAction*>(actions));
}

Together* Together::create(const std::vector<TimedAction*>& actions) { return makeAutoreleased<Together>(actions); }

Together* Together::create(TimedAction* first, TimedAction* second) { return create({first, second}); }

bool Together::init(const std::vector<TimedAction*>& actions) {
    _actions = present(actions);
    _finished.assign(_actions.size(), 0);
    double longest = 0;
    for (const auto& action : _actions) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Together::start(Node* target) {
    Tween::start(target);
    ++_run;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _finished[i] = 0;
        _actions[i]->start(target);
    }
}

// A child that finished early was already stopped in setProgress, and the flag keeps it from being
// stopped twice.
void Together::stop() {
    ++_run;
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) {
            _finished[i] = 1;
            _actions[i]->stop();
        }
    Tween::stop();
}

// In a spawn of 2 seconds with children of 2 and 0.5 seconds, progress 0.25 is 0.5 seconds: the
// long child gets 0.25, the short one gets 1.0 and is stopped. A finished child stays put until
// the next start, even if the progress swings back.
void Together::setProgress(double t) {
    if (!_target) return;
    const unsigned run = _run;
    const double tau = t * _duration;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        TimedAction* child = _actions[i].get();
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
            // An easing can make tau negative, so even a child without duration can get here; the
            // test avoids dividing by zero.
            child->setProgress(duration > kTimeEpsilon ? tau / duration : 1.0);
        }
        if (run != _run) return;
    }
}

Together* Together::clone() const { return create(clones(_actions)); }

// --- repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(TimedAction* action, int times) { return makeAutoreleased<Repeat>(action, times); }

bool Repeat::init(TimedAction* action, int times) {
    if (!action) return false;
    _inner = action;
    // A negative count becomes 0, which also makes the duration 0 and keeps start from touching
    // the inner action.
    _times = unsigned(std::max(0, times));
    return initWithDuration(action->getDuration() * _times);
}

void Repeat::start(Node* target) {
    Tween::start(target);
    ++_run;
    _round = 0;
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->start(target);
}

void Repeat::stop() {
    ++_run;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    Tween::stop();
}

// Three rounds of 0.5 seconds last 1.5; progress 0.5 is 0.75 seconds, so round one is completed
// and round two gets (0.75 - 0.5) / 0.5 = 0.5. Rounds without duration are all completed in one
// call once tau is not negative.
void Repeat::setProgress(double t) {
    if (!_target || !_innerRunning) return;
    const unsigned run = _run;
    const double round = _inner->getDuration();
    const double tau = t * _duration;
    for (;;) {
        if (tau + kTimeEpsilon >= round * (_round + 1)) {
            _inner->setProgress(1.0);
            if (run != _run) return;
            // Cleared first so that a stop arriving during the inner stop does not repeat it.
            // After the last round it stays false, and further progress is ignored.
            _innerRunning = false;
            _inner->stop();
            if (++_round >= _times) return;
            _inner->start(_target);
            _innerRunning = true;
            continue;
        }
        _inner->setProgress(round > kTimeEpsilon ? (tau - round * _round) / round : 1.0);
        return;
    }
}

Repeat* Repeat::clone() const { return create(static_cast<TimedAction*>(_inner->clone()), int(_times)); }

// --- repeat forever ---------------------------------------------------------------------------

Forever* Forever::create(TimedAction* action) { return makeAutoreleased<Forever>(action); }

bool Forever::init(TimedAction* action) {
    if (!action) return false;
    _inner = action;
    return true;
}

// There is no total duration to measure progress against, so this is a plain Action that counts
// its own time in step.
void Forever::start(Node* target) {
    Action::start(target);
    ++_run;
    _elapsed = 0;
    _inner->start(target);
    _innerRunning = true;
}

void Forever::stop() {
    ++_run;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    Action::stop();
}

void Forever::step(double dt) {
    if (!_target || !_innerRunning) return;
    // A child's call may drop the last other reference to this action; the members read afterwards
    // need it alive.
    RefPtr<Forever> keep(this);
    const unsigned run = _run;
    const double round = _inner->getDuration();
    if (round <= kTimeEpsilon) {
        // A round without duration runs once a step; looping it until the step is used up never ends.
        _inner->setProgress(1.0);
        if (run != _run) return;
        _inner->stop();
        _inner->start(_target);
        return;
    }
    _elapsed += dt;
    // With rounds of 0.5 seconds, a step of 1.2 from the start completes two rounds and leaves
    // 0.2, so the third begins at progress 0.4. Each round restarts the inner action from the
    // node's state at that moment.
    while (_elapsed + kTimeEpsilon >= round) {
        _inner->setProgress(1.0);
        if (run != _run) return;
        _inner->stop();
        // A round may be completed within the tolerance before its end, which would leave a tiny
        // negative remainder.
        _elapsed = std::max(0.0, _elapsed - round);
        _inner->start(_target);
    }
    _inner->setProgress(_elapsed / round);
}

Forever* Forever::clone() const { return create(static_cast<TimedAction*>(_inner->clone())); }

}  // namespace engine
