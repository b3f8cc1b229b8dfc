// Easings: wrappers that run an action along a curve of its progress instead of evenly. The curves
// are the usual ones (bounce out, back in and out with an overshoot of 1.70158, elastic out with a
// period, sine out, and ease out with a rate, t to the power 1/rate); each is 0 at 0 and 1 at 1.
#pragma once

#include "engine/action/Action.h"

namespace engine {

namespace easing {
double bounceOut(double t);
double backIn(double t);
double backOut(double t);
double elasticOut(double t, double period);
double sineOut(double t);
double easeOut(double t, double rate);
}  // namespace easing

// How an eased action runs along its progress: one of the standard curves, with the parameter the
// curve takes (the elastic period, the ease-out rate).
struct Easing {
    enum class Curve { BounceOut, BackIn, BackOut, ElasticOut, SineOut, Out };
    Curve curve = Curve::SineOut;
    float parameter = 0;

    static Easing bounceOut() { return {Curve::BounceOut, 0}; }
    static Easing backIn() { return {Curve::BackIn, 0}; }
    static Easing backOut() { return {Curve::BackOut, 0}; }
    // Overshoots and settles in waves; the period is in units of the action's progress.
    static Easing elasticOut(float period = 0.3f) { return {Curve::ElasticOut, period}; }
    static Easing sineOut() { return {Curve::SineOut, 0}; }
    // t to the power 1/rate: a rate above 1 starts fast, below 1 starts slow.
    static Easing out(float rate) { return {Curve::Out, rate}; }

    // The curve's value at progress t.
    double apply(double t) const;
};

// Lasts as long as its action and hands it the curve's value of its own progress.
class Eased : public Tween {
public:
    // Null without an action. A period or rate that is not positive is logged and replaced (0.3 for
    // the period, 1 for the rate).
    static Eased* create(TimedAction* action, Easing easing);
    bool init(TimedAction* action, Easing easing);
    void start(Node* target) override;
    void stop() override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    Eased* clone() const override;
    TimedAction* getInnerAction() const { return _inner.get(); }
    const Easing& getEasing() const { return _easing; }

private:
    RefPtr<TimedAction> _inner;
    Easing _easing;
};

}  // namespace engine
