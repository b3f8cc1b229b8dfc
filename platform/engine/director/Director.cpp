#include "engine/director/Director.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/FrameClock.h"
#include "engine/base/MainThread.h"
#include "engine/base/Recorder.h"
#include "engine/director/HeldClock.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdio>
#include <typeinfo>

namespace engine {

namespace {
Director* instance = nullptr;

std::string className(const Node* node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(*node).name();
    std::free(name);
    if (text.rfind("engine::", 0) == 0) text = text.substr(8);
    return text;
}

std::string durationText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string viaText(Scene* scene) {
    auto* transition = dynamic_cast<Transition*>(scene);
    if (!transition) return "none";
    return transition->kindName() + " " + durationText(transition->getDuration());
}

Scene* contentOf(Scene* scene) {
    auto* transition = dynamic_cast<Transition*>(scene);
    return transition ? transition->getInScene() : scene;
}
}  // namespace

Director* Director::getInstance() {
    if (!instance) {
        instance = new Director();
        MainThread::adoptCurrentThread();
    }
    return instance;
}

Director* Director::peekInstance() { return instance; }

void Director::destroyInstance() {
    if (!instance) return;
    Director* director = instance;
    director->exitAllScenes();
    director->_input.clear();
    AutoreleasePool::drain();
    instance = nullptr;
    delete director;
}

Director::Director()
    : _actionManager(std::make_unique<ActionManager>()),
      _scheduler(std::make_unique<Scheduler>()),
      _eventDispatcher(std::make_unique<InputDispatcher>()) {}

Director::~Director() = default;

std::string Director::sceneName(const Scene* scene) {
    if (!scene) return "";
    if (auto* transition = dynamic_cast<const Transition*>(scene)) scene = transition->getInScene();
    if (!scene) return "";
    const auto& children = scene->getChildren();
    // A scene class of its own names itself; a plain scene is named by the layer it holds.
    if (children.empty() || typeid(*scene) != typeid(Scene)) return className(scene);
    return className(children.front());
}

void Director::setView(View* view) { _view = view; }

Size Director::getWindowSize() const { return _view ? _view->getDesignSize() : Size(); }
Size Director::getShownSize() const { return _view ? _view->getShownSize() : Size(); }
Vec2 Director::getShownOrigin() const { return _view ? _view->getShownOrigin() : Vec2(); }

void Director::setFrameInterval(double seconds) { _animationInterval = seconds; }
void Director::setDepthTest(bool on) { _depthTest = on; }
void Director::end() { _endPending = true; }

double Director::getTotalTime() const { return FrameClock::now(); }

void Director::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    _input.push_back([this, phase, id, designPoint] {
        switch (phase) {
            case TouchPhase::Began: _eventDispatcher->dispatchTouchBegan(id, designPoint); break;
            case TouchPhase::Moved: _eventDispatcher->dispatchTouchMoved(id, designPoint); break;
            case TouchPhase::Ended: _eventDispatcher->dispatchTouchEnded(id, designPoint); break;
            case TouchPhase::Cancelled: _eventDispatcher->dispatchTouchCancelled(id, designPoint); break;
        }
    });
}

void Director::queueKey(KeyCode key, bool pressed) {
    _input.push_back([this, key, pressed] {
        if (pressed) _eventDispatcher->dispatchKeyPressed(key);
        else _eventDispatcher->dispatchKeyReleased(key);
    });
}

Scene* Director::getRunningScene() const { return _stack.empty() ? nullptr : _stack.back().get(); }
Scene* Director::getNextScene() const { return _nextScene.get(); }
std::size_t Director::sceneStackSize() const { return _stack.size(); }

bool Director::isTransitionRunning() const {
    return !_stack.empty() && dynamic_cast<Transition*>(_stack.back().get()) != nullptr;
}

void Director::runScene(Scene* scene) {
    if (!scene || !_stack.empty()) {
        if (scene) replaceScene(scene);
        return;
    }
    // The first scene enters at once, so the actions of its build step take the first frame.
    _stack.emplace_back(scene);
    Recorder::add("scene", "run " + sceneName(scene));
    scene->onEnter();
    scene->onTransitionInDone();
}

void Director::replaceScene(Scene* scene) { queueScene(scene, false); }

void Director::pushScene(Scene* scene) { queueScene(scene, true); }

void Director::queueScene(Scene* scene, bool push) {
    if (!scene) return;
    if (_stack.empty()) {
        runScene(scene);
        return;
    }
    _nextScene = scene;
    _nextIsPop = false;
    _nextIsPush = push;
}

void Director::popScene() {
    if (_stack.size() < 2) {
        end();
        return;
    }
    _nextScene.reset();
    _nextIsPop = true;
    _nextIsPush = false;
}

void Director::finishTransition(Transition* transition) {
    if (!_stack.empty() && _stack.back().get() == transition) _finishing = transition;
}

void Director::completeTransition() {
    RefPtr<Transition> transition = _finishing;
    _finishing.reset();
    if (!transition || _stack.empty() || _stack.back().get() != transition.get()) return;
    RefPtr<Scene> leaving = _leavingScene;
    _leavingScene.reset();
    if (leaving) {
        if (leaving->isRunning()) leaving->onExit();
        // A scene kept under a pushed one stays in the stack and is only cleaned when it leaves it.
        if (!_leavingKept) leaving->cleanup();
    }
    RefPtr<Scene> incoming(transition->getInScene());
    _stack.back() = incoming;
    transition->onExit();
    transition->cleanup();
    transition->setOutScene(nullptr);
    incoming->onTransitionInDone();
}

void Director::exitAllScenes() {
    auto exitAndClean = [](Scene* scene) {
        if (scene->isRunning()) {
            scene->onTransitionOutStart();
            scene->onExit();
        }
        scene->cleanup();
    };
    // Held here: cleaning a scene may release the last other reference to it.
    std::vector<RefPtr<Scene>> stack = _stack;
    RefPtr<Scene> leaving = _leavingScene;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Scene* scene = it->get();
        if (leaving && scene == leaving.get()) continue;
        auto* transition = dynamic_cast<Transition*>(scene);
        // A transition cut short: the scene it brings in is running, and so is the one it leaves,
        // whose exit has already started.
        if (transition && transition->getInScene()) exitAndClean(transition->getInScene());
        exitAndClean(scene);
        if (transition && leaving) {
            if (leaving->isRunning()) leaving->onExit();
            leaving->cleanup();
        }
    }
    _stack.clear();
    _leavingScene.reset();
    _finishing.reset();
    _nextScene.reset();
    _nextIsPop = _nextIsPush = false;
}

void Director::setNextScene() {
    // A change while a transition runs first completes that transition.
    if (isTransitionRunning()) {
        _finishing = static_cast<Transition*>(_stack.back().get());
        completeTransition();
    }
    if (_nextIsPop) {
        _nextIsPop = false;
        RefPtr<Scene> leaving = _stack.back();
        _stack.pop_back();
        leaving->onTransitionOutStart();
        leaving->onExit();
        leaving->cleanup();
        Recorder::add("scene", "pop");
        Scene* back = _stack.back().get();
        back->onEnter();
        back->onTransitionInDone();
        return;
    }
    RefPtr<Scene> next = std::move(_nextScene);
    bool push = _nextIsPush;
    _nextIsPush = false;
    if (!next) return;
    Recorder::add("scene",
                  std::string(push ? "push " : "replace ") + sceneName(next.get()) + " via " + viaText(next.get()));
    RefPtr<Scene> leaving = _stack.back();
    leaving->onTransitionOutStart();
    if (push) _stack.push_back(next);
    else _stack.back() = next;
    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        // The leaving scene goes on running until the transition ends.
        transition->setOutScene(leaving.get());
        _leavingScene = leaving;
        _leavingKept = push;
        transition->onEnter();
        return;
    }
    leaving->onExit();
    if (!push) leaving->cleanup();
    Scene* incoming = contentOf(next.get());
    incoming->onEnter();
    incoming->onTransitionInDone();
}

void Director::mainLoop(double dt) {
    if (_ended) return;
    // A host that holds the clock lets the book's threads and transfers catch up with it first.
    HeldClock::catchUp();
    // The world's clock goes on while the application is in the background; its scenes do not.
    FrameClock::advance(dt);
    if (!_animating) return;
    ++_frames;
    _actionManager->beginFrame();
    _scheduler->beginFrame();

    // 1. Input; nothing reaches a scene while a transition runs.
    std::vector<std::function<void()>> input;
    input.swap(_input);
    if (!isTransitionRunning())
        for (auto& event : input) event();

    // 2. Work queued for the main thread.
    MainThread::runPending();

    // 3. Scheduled callbacks, then actions.
    _scheduler->update(dt);
    _actionManager->update(dt);

    // 4. The pending scene change.
    if (_finishing) completeTransition();
    if (_endPending) {
        _endPending = false;
        _ended = true;
        exitAllScenes();
    } else if (_nextScene || _nextIsPop) {
        setNextScene();
    }

    // 5. The picture, when one is wanted.
    if (_frameObserver) _frameObserver();

    // 6. The autorelease pool is drained: what the frame made and nothing kept is freed.
    AutoreleasePool::drain();
}

}  // namespace engine
