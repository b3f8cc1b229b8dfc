// The actions that act once, in the step that reaches them: calls, place, show, hide, flip and
// remove-self. Scenes put them into sequences to time their own steps.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <functional>
#include <type_traits>

namespace engine {

// Calls a function. The bound-member form keeps an engine object it is bound to alive until the
// action is gone, so a page released early never receives a call on freed memory.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    template <class T, class M>
    static CallFunc* create(T* object, void (M::*method)()) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the object's class");
        if (!object || !method) return nullptr;
        CallFunc* action = create([object, method] { (object->*method)(); });
        if constexpr (std::is_base_of_v<Ref, T>) action->_keep = object;
        return action;
    }
    bool init(std::function<void()> function);
    CallFunc* clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> _function;
    RefPtr<Ref> _keep;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <class T, class M>
    static CallFuncN* create(T* object, void (M::*method)(Node*)) {
        static_assert(std::is_base_of_v<M, T>, "the method must belong to the object's class");
        if (!object || !method) return nullptr;
        CallFuncN* action = create([object, method](Node* node) { (object->*method)(node); });
        if constexpr (std::is_base_of_v<Ref, T>) action->_keep = object;
        return action;
    }
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> _function;
    RefPtr<Ref> _keep;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 _position;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;

protected:
    void execute() override;
};

// Mirrors a sprite left to right; on other nodes it does nothing.
class FlipX : public ActionInstant {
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
class RemoveSelf : public ActionInstant {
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
