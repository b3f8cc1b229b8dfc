/*
 * Runs a scene change as a scene of its own, timed by an action on itself. onEnter starts the
 * incoming scene and then the timer; when the timer's tween reaches 1 it calls finish, which hands
 * the transition back to the director. The picture is not made here: the renderer reads kind,
 * colour and getProgress and blends the two scenes. The factories at the end choose a kind and
 * return an autoreleased transition, or null without an incoming scene.
 */
#include "engine/director/Transition.h"

#include "engine/action/Action.h"
#include "engine/base/Recorder.h"
#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

namespace {
// Ends the transition once its duration has passed, on the frame clock like any action.
class TransitionTimer : public Tween {
public:
    static TransitionTimer* create(double duration, Transition* owner) {
        auto* timer = new TransitionTimer();
        timer->initWithDuration(duration);
        // A plain pointer, not a reference: the transition holds the timer through a RefPtr, and a
        // counted pointer back would form a cycle.
        timer->_owner = owner;
        timer->autorelease();
        return timer;
    }
    void update(float t) override {
        // The flag lets finish run once, even if update is called again with t at 1.
        if (t >= 1.0f && !_fired) {
            _fired = true;
            _owner->finish();
        }
    }
    Action* clone() const override { return create(_duration, _owner); }

private:
    Transition* _owner = nullptr;
    bool _fired = false;
};
}  // namespace

Transition::~Transition() = default;

bool Transition::initWithDuration(double duration, Scene* incoming, Kind kind) {
    if (!incoming || !Scene::init()) return false;
    // A negative duration becomes 0, which getProgress reports as already complete, so it never
    // divides by zero.
    _duration = std::max(0.0, duration);
    _inScene = incoming;
    _kind = kind;
    return true;
}

std::string Transition::kindName() const {
    switch (_kind) {
        case Kind::Fade: return "fade";
        case Kind::PageTurn: return "page-turn";
        case Kind::PageTurnBack: return "page-turn-back";
        case Kind::FadeTilesBottomLeft: return "fade-tiles-bl";
        case Kind::FadeTilesTopRight: return "fade-tiles-tr";
        case Kind::SlideInTop: return "slide-top";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "fade";
}

float Transition::getProgress() const {
    if (_duration <= 0) return 1.0f;
    // The timer's own time, not the frame clock: the clock goes on while the application is in
    // the background, the transition does not.
    if (!_timer) return 0.0f;
    // With 0.5 s elapsed of 2 s this gives 0.25; the clamp holds it at 1 if the timer overshoots.
    return float(std::clamp(_timer->getElapsed() / _duration, 0.0, 1.0));
}

void Transition::onEnter() {
    Scene::onEnter();
    // The incoming scene starts now, so its own actions run through the transition.
    _inScene->onEnter();
    // The RefPtr keeps the timer alive after the action has ended, so getProgress can still read
    // its elapsed time.
    _timer = TransitionTimer::create(_duration, this);
    runAction(_timer.get());
}

void Transition::finish() { Director::getInstance()->finishTransition(this); }

void Transition::onExit() { Scene::onExit(); }

void Transition::cleanup() { Scene::cleanup(); }

// Left empty because Renderer::drawScene recognises a transition as the root and draws its two
// scenes itself.
void Transition::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine

namespace engine {

namespace {
Transition* makeTransition(double duration, Scene* scene, Transition::Kind kind) {
    auto* transition = new Transition();
    if (!transition->initWithDuration(duration, scene, kind)) {
        // Deleted directly, which is right only because autorelease has not been called yet.
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

// _color is protected in Transition with no public setter, so this subclass exists to let the
// factory set it.
class FadeThroughColor : public Transition {
public:
    void setFadeColor(const Rgb& color) { _color = color; }
};
}  // namespace

Transition* FadeTransition::create(double duration, Scene* scene, const Rgb& color) {
    auto* transition = new FadeThroughColor();
    if (!transition->initWithDuration(duration, scene, Transition::Kind::Fade)) {
        delete transition;
        return nullptr;
    }
    transition->setFadeColor(color);
    transition->autorelease();
    return transition;
}

Transition* PageTurnTransition::create(double duration, Scene* scene, bool backwards) {
    return makeTransition(duration, scene, backwards ? Transition::Kind::PageTurnBack : Transition::Kind::PageTurn);
}

Transition* TileFadeTransition::create(double duration, Scene* scene, Corner from) {
    return makeTransition(
        duration, scene,
        from == FromBottomLeft ? Transition::Kind::FadeTilesBottomLeft : Transition::Kind::FadeTilesTopRight);
}

Transition* SlideInTransition::create(double duration, Scene* scene) {
    return makeTransition(duration, scene, Transition::Kind::SlideInTop);
}

}  // namespace engine
