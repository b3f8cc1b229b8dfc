// The director runs frames: input, queued main-thread work, scheduled callbacks and actions, the
// pending scene change, drawing on request, and the autorelease pool. It owns the scene stack, the
// transitions between scenes, the view and the managers every node uses.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class InputDispatcher;
class Node;
class Scene;
class Scheduler;
class Transition;
class View;
enum class KeyCode : int;
enum class TouchPhase;

class Director {
public:
    static Director* getInstance();
    // The director if one exists, without making one (destructors use it).
    static Director* peekInstance();
    // Ends the running scenes and forgets everything (tests, and the end of the application).
    static void destroyInstance();

    // One frame of dt seconds (see the engine's time model).
    void mainLoop(double dt);

    // Scenes. replaceScene takes effect at the end of the frame's steps; the last call of a frame wins.
    void runScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    Scene* getNextScene() const;
    bool isTransitionRunning() const;
    std::size_t sceneStackSize() const;

    void setDepthTest(bool on);
    bool isDepthTestEnabled() const { return _depthTest; }
    void setFrameInterval(double seconds);
    double getFrameInterval() const { return _animationInterval; }
    // While stopped (the application in the background) frames do nothing.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Ends the application: the running scenes exit at the end of the frame.
    void end();
    // Asked to end, in this frame or before; isEnded turns true when the frame ends.
    bool isEndRequested() const { return _endPending || _ended; }
    bool isEnded() const { return _ended; }

    View* getView() const { return _view.get(); }
    void setView(View* view);
    // The window in design points (the design resolution under its policy).
    Size getWindowSize() const;
    Size getShownSize() const;
    Vec2 getShownOrigin() const;

    ActionManager* getActionManager() const { return _actionManager.get(); }
    Scheduler* getScheduler() const { return _scheduler.get(); }
    InputDispatcher* getInputDispatcher() const { return _eventDispatcher.get(); }

    // Seconds of frame time since the first frame, and frames run.
    double getTotalTime() const;
    uint64_t getTotalFrames() const { return _frames; }

    // The one way in for touches and keys, from the view, the player and the tests alike: each is
    // dispatched in the input phase of the next frame. Touches are at design points; the view maps
    // the screen's pixels before it calls this.
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKey(KeyCode key, bool pressed);

    // Called when a frame's picture is wanted (the renderer registers itself).
    void setFrameObserver(std::function<void()> observer) { _frameObserver = std::move(observer); }

    // The class name of a scene's content, as the timeline shows it: the class of its first child,
    // or the scene's own class when it is a scene class of its own.
    static std::string sceneName(const Scene* scene);

private:
    Director();
    ~Director();
    friend class Transition;

    void setNextScene();
    // Replace and push share one rule: the first scene runs at once, a later one waits for step 4.
    void queueScene(Scene* scene, bool push);
    void finishTransition(Transition* transition);
    void completeTransition();
    // Exits and cleans every scene held: the stack from the top, and a running transition's two scenes.
    void exitAllScenes();

    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<InputDispatcher> _eventDispatcher;
    RefPtr<View> _view;

    std::vector<RefPtr<Scene>> _stack;  // the running scene is the last
    RefPtr<Scene> _nextScene;
    bool _nextIsPop = false;
    bool _nextIsPush = false;
    // The scene a running transition leaves; it keeps running until the transition ends.
    RefPtr<Scene> _leavingScene;
    bool _leavingKept = false;
    RefPtr<Transition> _finishing;
    std::vector<std::function<void()>> _input;

    bool _depthTest = false;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _ended = false;
    bool _endPending = false;
    uint64_t _frames = 0;
    std::function<void()> _frameObserver;
};

}  // namespace engine
