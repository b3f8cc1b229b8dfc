#include "engine/director/Transition.h"

#include "engine/action/Action.h"
#include "engine/base/Recorder.h"
#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

namespace {
// Ends the transition once its duration has passed, on the frame clock like any action.
class TransitionTimer : public ActionInterval {
public:
    static TransitionTimer* create(double duration, TransitionScene* owner) {
        auto* timer = new TransitionTimer();
        timer->initWithDuration(duration);
        timer->_owner = owner;
        timer->autorelease();
        return timer;
    }
    void update(float t) override {
        if (t >= 1.0f && !_fired) {
            _fired = true;
            _owner->finish();
        }
    }
    Action* clone() const override { return create(_duration, _owner); }

private:
    TransitionScene* _owner = nullptr;
    bool _fired = false;
};
}  // namespace

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(double duration, Scene* incoming, Kind kind) {
    if (!incoming || !Scene::init()) return false;
    _duration = std::max(0.0, duration);
    _inScene = incoming;
    _kind = kind;
    return true;
}

std::string TransitionScene::kindName() const {
    switch (_kind) {
        case Kind::Fade: return "fade";
        case Kind::PageTurn: return "page-turn";
        case Kind::PageTurnBack: return "page-turn-back";
        case Kind::FadeTilesBottomLeft: return "fade-tiles-bl";
        case Kind::FadeTilesTopRight: return "fade-tiles-tr";
        case Kind::SlideInTop: return "slide-top";
    }
    return "fade";
}

float TransitionScene::getProgress() const {
    if (_duration <= 0) return 1.0f;
    // The timer's own time, not the frame clock: the clock goes on while the application is in
    // the background, the transition does not.
    if (!_timer) return 0.0f;
    return float(std::clamp(_timer->getElapsed() / _duration, 0.0, 1.0));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The incoming scene starts now, so its own actions run through the transition.
    _inScene->onEnter();
    _timer = TransitionTimer::create(_duration, this);
    runAction(_timer.get());
}

void TransitionScene::finish() {
    Director::getInstance()->finishTransition(this);
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine

namespace engine {

namespace {
TransitionScene* makeTransition(double duration, Scene* scene, TransitionScene::Kind kind) {
    auto* transition = new TransitionScene();
    if (!transition->initWithDuration(duration, scene, kind)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

class FadeThroughColor : public TransitionScene {
public:
    void setFadeColor(const Color3B& color) { _color = color; }
};
}  // namespace

TransitionScene* TransitionFade::create(double duration, Scene* scene, const Color3B& color) {
    auto* transition = new FadeThroughColor();
    if (!transition->initWithDuration(duration, scene, TransitionScene::Kind::Fade)) {
        delete transition;
        return nullptr;
    }
    transition->setFadeColor(color);
    transition->autorelease();
    return transition;
}

TransitionScene* TransitionPageTurn::create(double duration, Scene* scene, bool backwards) {
    return makeTransition(duration, scene,
                          backwards ? TransitionScene::Kind::PageTurnBack : TransitionScene::Kind::PageTurn);
}

TransitionScene* TransitionFadeBL::create(double duration, Scene* scene) {
    return makeTransition(duration, scene, TransitionScene::Kind::FadeTilesBottomLeft);
}

TransitionScene* TransitionFadeTR::create(double duration, Scene* scene) {
    return makeTransition(duration, scene, TransitionScene::Kind::FadeTilesTopRight);
}

TransitionScene* TransitionSlideInT::create(double duration, Scene* scene) {
    return makeTransition(duration, scene, TransitionScene::Kind::SlideInTop);
}

}  // namespace engine
