/*
 * Reshapes the progress of one inner action: Eased passes its own progress through the chosen
 * curve and gives the result to the inner action, whose start and stop follow its own. The result
 * may lie below 0 or above 1 in between, so inner actions must accept such values. Eased::init
 * replaces unusable parameters, because the curve functions divide by them unchecked.
 */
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

// Dips below 0 before it rises: progress 0.5 gives about -0.088. backOut is the same curve turned
// round and gives about 1.088 there.
double backIn(double t) {
    if (atEnd(t)) return t;
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

double backOut(double t) {
    if (atEnd(t)) return t;
    t -= 1;
    return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

// The quarter-period shift starts the sine at -1, so the curve begins at 0. The wave has not quite
// died out at 1, which is why the ends are returned directly. The period must not be 0.
double elasticOut(double t, double period) {
    if (atEnd(t)) return t;
    double shift = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - shift) * 2 * std::numbers::pi / period) + 1;
}

double sineOut(double t) {
    if (atEnd(t)) return t;
    return std::sin(t * std::numbers::pi / 2);
}

// With rate 2, progress 0.25 gives 0.5. The rate must not be 0.
double easeOut(double t, double rate) {
    if (atEnd(t)) return t;
    double power = 1 / rate;
    // An outer easing may hand a negative progress; mirror the curve rather than make a NaN.
    return t < 0 ? -std::pow(-t, power) : std::pow(t, power);
}

}  // namespace easing

double Easing::apply(double t) const {
    switch (curve) {
        case Curve::BounceOut: return easing::bounceOut(t);
        case Curve::BackIn: return easing::backIn(t);
        case Curve::BackOut: return easing::backOut(t);
        case Curve::ElasticOut: return easing::elasticOut(t, parameter);
        case Curve::SineOut: return easing::sineOut(t);
        case Curve::Out: return easing::easeOut(t, parameter);
    }
    return t;
}

Eased* Eased::create(TimedAction* action, Easing easing) { return makeAutoreleased<Eased>(action, easing); }

bool Eased::init(TimedAction* action, Easing easing) {
    if (!action) return false;
    // Written as "not greater than" so that a NaN parameter is caught as well.
    if (easing.curve == Easing::Curve::ElasticOut && !(easing.parameter > 0)) {
        log("Eased: elastic period %g is not positive, using 0.3", double(easing.parameter));
        easing.parameter = 0.3f;
    } else if (easing.curve == Easing::Curve::Out && !(easing.parameter > 0)) {
        log("Eased: rate %g is not positive, easing evenly", double(easing.parameter));
        easing.parameter = 1;
    }
    _inner = action;
    _easing = easing;
    return initWithDuration(action->getDuration());
}

void Eased::start(Node* target) {
    Tween::start(target);
    _inner->start(target);
}

void Eased::stop() {
    if (_target) _inner->stop();
    Tween::stop();
}

void Eased::setProgress(double t) {
    if (_target) _inner->setProgress(_easing.apply(t));
}

Eased* Eased::clone() const { return create(static_cast<TimedAction*>(_inner->clone()), _easing); }

}  // namespace engine
