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

// Lasts as long as its action and hands it the curve's value of its own progress.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    bool initWithAction(FiniteTimeAction* action);
    virtual double ease(double t) const = 0;
    RefPtr<FiniteTimeAction> _inner;
};

class EaseBounceOut : public ActionEase {
public:
    // Null without an action, as for every easing.
    static EaseBounceOut* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    EaseBounceOut* clone() const override;

protected:
    double ease(double t) const override { return easing::bounceOut(t); }
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    EaseBackIn* clone() const override;

protected:
    double ease(double t) const override { return easing::backIn(t); }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    EaseBackOut* clone() const override;

protected:
    double ease(double t) const override { return easing::backOut(t); }
};

// Overshoots and settles in waves; the period is in units of the action's progress.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(FiniteTimeAction* action, float period = 0.3f);
    bool init(FiniteTimeAction* action, float period);
    EaseElasticOut* clone() const override;
    float getPeriod() const { return _period; }

protected:
    double ease(double t) const override { return easing::elasticOut(t, _period); }

private:
    float _period = 0.3f;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action) { return initWithAction(action); }
    EaseSineOut* clone() const override;

protected:
    double ease(double t) const override { return easing::sineOut(t); }
};

// t to the power 1/rate: a rate above 1 starts fast, below 1 starts slow.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    bool init(FiniteTimeAction* action, float rate);
    EaseOut* clone() const override;
    float getRate() const { return _rate; }

protected:
    double ease(double t) const override { return easing::easeOut(t, _rate); }

private:
    float _rate = 1;
};

}  // namespace engine
