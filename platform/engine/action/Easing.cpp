#include "engine/action/Easing.h"

#include "engine/base/Log.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace easing {

namespace {
constexpr double kOvershoot = 1.70158;

// The curves land exactly on the ends, so an eased action finishes on its end value.
bool atEnd(double t) { return t == 0.0 || t == 1.0; }
}  // namespace

double bounceOut(double t) {
    if (atEnd(t)) return t;
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

double backIn(double t) {
    if (atEnd(t)) return t;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

double backOut(double t) {
    if (atEnd(t)) return t;
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

double elasticOut(double t, double period) {
    if (atEnd(t)) return t;
    double shift = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * std::numbers::pi / period) + 1;
}

double sineOut(double t) {
    if (atEnd(t)) return t;
    return std::sin(t * std::numbers::pi / 2);
}

double easeOut(double t, double rate) {
    if (atEnd(t)) return t;
    double power = 1 / rate;
    // An outer easing may hand a negative progress; mirror the curve rather than make a NaN.
    return t < 0 ? -std::pow(-t, power) : std::pow(t, power);
}

}  // namespace easing

bool ActionEase::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_target) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::setProgress(double t) {
    if (_target) _inner->setProgress(ease(t));
}

namespace {
FiniteTimeAction* cloneOf(const RefPtr<FiniteTimeAction>& action) {
    return static_cast<FiniteTimeAction*>(action->clone());
}
}  // namespace

EaseBounceOut* EaseBounceOut::create(FiniteTimeAction* action) { return makeAutoreleased<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return create(cloneOf(_inner)); }

EaseBackIn* EaseBackIn::create(FiniteTimeAction* action) { return makeAutoreleased<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(cloneOf(_inner)); }

EaseBackOut* EaseBackOut::create(FiniteTimeAction* action) { return makeAutoreleased<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(cloneOf(_inner)); }

EaseElasticOut* EaseElasticOut::create(FiniteTimeAction* action, float period) {
    return makeAutoreleased<EaseElasticOut>(action, period);
}

bool EaseElasticOut::init(FiniteTimeAction* action, float period) {
    if (!(period > 0)) {
        log("EaseElasticOut: period %g is not positive, using 0.3", double(period));
        period = 0.3f;
    }
    _period = period;
    return initWithAction(action);
}

EaseElasticOut* EaseElasticOut::clone() const { return create(cloneOf(_inner), _period); }

EaseSineOut* EaseSineOut::create(FiniteTimeAction* action) { return makeAutoreleased<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return create(cloneOf(_inner)); }

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) { return makeAutoreleased<EaseOut>(action, rate); }

bool EaseOut::init(FiniteTimeAction* action, float rate) {
    if (!(rate > 0)) {
        log("EaseOut: rate %g is not positive, easing evenly", double(rate));
        rate = 1;
    }
    _rate = rate;
    return initWithAction(action);
}

EaseOut* EaseOut::clone() const { return create(cloneOf(_inner), _rate); }

}  // namespace engine
