// Touch and key listeners and their dispatch. Listeners attached to a node are served front-most
// node first (the reverse of drawing order) and only while their node is running; a touch that a
// one-by-one listener claims in began sends its moves and end to that listener only. Nothing is
// dispatched while a scene transition runs.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace engine {

class Node;

// One finger. Locations are design points, origin bottom left.
class Touch : public RefCounted {
public:
    Touch(int id, Vec2 location) : _id(id), _location(location), _start(location), _previous(location) {}
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getDelta() const { return _location - _previous; }
    void moveTo(Vec2 location) {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _location, _start, _previous;
};

// Where a touch stands: down, moving, lifted, or taken away by the system.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Event {
public:
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

// Key codes the system uses; the back key is 6.
enum class KeyCode : int { NONE = 0, BACK = 6, MENU = 15, ENTER = 35 };

class Listener : public RefCounted {
public:
    enum class Kind { Touch, Key };
    Kind getKind() const { return _kind; }
    Node* getTarget() const { return _target; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isRegistered() const { return _registered; }

protected:
    explicit Listener(Kind kind) : _kind(kind) {}

private:
    friend class InputDispatcher;
    Kind _kind;
    Node* _target = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _registered = false;
};

class TouchListener : public Listener {
public:
    static TouchListener* create();
    bool init() { return true; }

    // began returns true to claim the touch.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

    TouchListener() : Listener(Kind::Touch) {}

private:
    friend class InputDispatcher;
    bool _swallow = false;
    // Ids of the touches this listener claimed; a set, so that many fingers down at once each cost
    // a logarithm, not a walk over the others.
    std::set<int> _claimed;
};

class KeyListener : public Listener {
public:
    static KeyListener* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    KeyListener() : Listener(Kind::Key) {}
};

class InputDispatcher {
public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // The listener is retained and served with its node's place in the drawing order.
    void addListener(Listener* listener, Node* node);
    // Not tied to a node: served after (priority > 0) or before (priority < 0) node listeners.
    void addListener(Listener* listener, int priority);
    void removeListener(Listener* listener);
    void removeListenersOf(Node* target, bool recursive = false);
    void removeAllListeners();
    std::size_t listenerCount() const;
    std::size_t listenerCountForTarget(const Node* target) const;

    // The director's input phase: points are design points.
    void dispatchTouchBegan(int id, Vec2 location);
    void dispatchTouchMoved(int id, Vec2 location);
    void dispatchTouchEnded(int id, Vec2 location);
    void dispatchTouchCancelled(int id, Vec2 location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
