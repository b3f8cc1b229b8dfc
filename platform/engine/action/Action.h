// The base classes of every action. An action is started on a target node, then advanced by the
// action manager once a frame. Interval actions are driven by their progress t in [0, 1] computed
// from the exact time since they started, so composite actions (sequence, repeat) can hand the rest
// of a step to their next child and timelines stay exact at any frame step.
#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// Times closer than this count as reached, so sums of float durations end on the frame they should.
inline constexpr double kTimeEpsilon = 1e-6;

class Action : public RefCounted {
public:
    static constexpr int kNoTag = -1;

    // Called once before the first step; captures whatever the action starts from.
    virtual void start(Node* target);
    // Called when the action is removed, finished or not.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A copy that can run on another node.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return _target; }
    // The node the action was started on (composites start their children on the same node).
    Node* getFirstTarget() const { return _firstTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _firstTarget = nullptr;
    int _tag = kNoTag;
    // Counts starts, so a step can tell that a call inside it started this very action again.
    unsigned _starts = 0;
};

// An action with a known duration in seconds.
class TimedAction : public Action {
public:
    double getDuration() const { return _duration; }
    void setDuration(double duration) { _duration = duration; }
    // Sets the state for progress t (0 start, 1 end). Easings may pass values outside [0, 1].
    virtual void update(float t) = 0;
    // The same in double precision. Composites and easings drive their children through it, so a
    // child's boundary inside a long timeline still falls on the frame it should.
    virtual void setProgress(double t) { update(float(t)); }

protected:
    double _duration = 0;
};

// Acts over its duration. A zero duration completes in one step.
class Tween : public TimedAction {
public:
    bool initWithDuration(double duration);
    void start(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }

protected:
    double _elapsed = 0;
    bool _done = false;
};

// Acts once, in the step that reaches it.
class InstantAction : public TimedAction {
public:
    void start(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return _done; }
    void update(float t) override;

protected:
    // What the instant action does.
    virtual void execute() = 0;
    bool _done = false;
    bool _executed = false;
};

}  // namespace engine
