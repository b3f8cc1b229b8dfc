// The actions that act once, in the step that reaches them: calls, place, show, hide, flip and
// remove-self. Scenes put them into sequences to time their own steps.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <type_traits>

namespace engine {

// Calls a function, or a function of the node the action runs on. The bound-member forms keep an
// engine object they are bound to alive until the action is gone, so a page released early never
// receives a call on freed memory.
class Call : public InstantAction {
public:
    static Call* create(std::function<void()> function);
    static Call* create(std::function<void(Node*)> function);
    template <class T, class M>
    static Call* create(T* object, void (M::*method)()) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the object's class");
        if (!object || !method) return nullptr;
        Call* action = create(std::function<void()>([object, method] { (object->*method)(); }));
        if constexpr (std::is_base_of_v<RefCounted, T>) action->_keep = object;
        return action;
    }
    template <class T, class M>
    static Call* create(T* object, void (M::*method)(Node*)) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the object's class");
        if (!object || !method) return nullptr;
        Call* action = create(std::function<void(Node*)>([object, method](Node* node) { (object->*method)(node); }));
        if constexpr (std::is_base_of_v<RefCounted, T>) action->_keep = object;
        return action;
    }
    bool init(std::function<void()> function);
    bool init(std::function<void(Node*)> function);
    Call* clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> _function;
    std::function<void(Node*)> _withNode;
    RefPtr<RefCounted> _keep;
};

class Place : public InstantAction {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 _position;
};

class Show : public InstantAction {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;

protected:
    void execute() override;
};

// Mirrors a sprite left to right; on other nodes it does nothing.
class FlipX : public InstantAction {
public:
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    FlipX* clone() const override;

protected:
    void execute() override;

private:
    bool _flipped = false;
};

// Takes the node out of its parent; with cleanup its actions and callbacks stop as well, this one
// included, so the steps after it in a sequence do not run.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;

protected:
    void execute() override;

private:
    bool _cleanup = true;
};

}  // namespace engine
