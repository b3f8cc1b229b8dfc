// Actions made of actions: one after another, all at once, a number of times and forever. They
// drive their children from absolute time, so a child that ends inside a step hands the rest of the
// step to the next one and a timeline comes out the same at any frame step. A composite stops
// walking its children as soon as it is stopped, for a call step may stop everything or remove the node.
#pragma once

#include "engine/action/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Each child starts when the sequence reaches it; instant children act in the step that reaches
// them, in order, and zero-duration ones complete there.
class Sequence : public Tween {
public:
    // Null children are left out.
    static Sequence* create(std::initializer_list<TimedAction*> actions);
    static Sequence* create(const std::vector<TimedAction*>& actions);
    static Sequence* create(TimedAction* first, TimedAction* second);
    bool init(const std::vector<TimedAction*>& actions);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    Sequence* clone() const override;

private:
    std::vector<RefPtr<TimedAction>> _actions;
    std::vector<double> _ends;  // where each child ends, in seconds from the start
    std::size_t _current = 0;
    bool _currentStarted = false;
    unsigned _run = 0;  // changes whenever the sequence is started or stopped
};

// Runs its children together; it lasts as long as the longest. A shorter child is stopped when it
// has finished.
class Together : public Tween {
public:
    static Together* create(std::initializer_list<TimedAction*> actions);
    static Together* create(const std::vector<TimedAction*>& actions);
    static Together* create(TimedAction* first, TimedAction* second);
    bool init(const std::vector<TimedAction*>& actions);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    Together* clone() const override;

private:
    std::vector<RefPtr<TimedAction>> _actions;
    std::vector<char> _finished;
    unsigned _run = 0;
};

// The action `times` times over; each round starts it afresh and the time left over from one round
// goes to the next.
class Repeat : public Tween {
public:
    // Null without an action. No rounds (and nothing done) for a count below one.
    static Repeat* create(TimedAction* action, int times);
    bool init(TimedAction* action, int times);

    void start(Node* target) override;
    void stop() override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    Repeat* clone() const override;
    TimedAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<TimedAction> _inner;
    unsigned _times = 0;
    unsigned _round = 0;
    bool _innerRunning = false;
    unsigned _run = 0;
};

// The action round after round until it is stopped; never done. Rounds carry over their remainder;
// an action without duration runs once a step.
class Forever : public Action {
public:
    // Null without an action.
    static Forever* create(TimedAction* action);
    bool init(TimedAction* action);

    void start(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    Forever* clone() const override;
    TimedAction* getInnerAction() const { return _inner.get(); }

private:
    RefPtr<TimedAction> _inner;
    double _elapsed = 0;  // within the current round
    bool _innerRunning = false;
    unsigned _run = 0;
};

}  // namespace engine
