/*
 * Each action does its one change to the target node in execute, and the create functions only
 * store what that needs. Apart from a Call without a node argument, execute does nothing when
 * there is no target. Clones are built from the stored values and carry no target over.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

Call* Call::create(std::function<void()> function) { return makeAutoreleased<Call>(std::move(function)); }

Call* Call::create(std::function<void(Node*)> function) { return makeAutoreleased<Call>(std::move(function)); }

bool Call::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

bool Call::init(std::function<void(Node*)> function) {
    _withNode = std::move(function);
    return true;
}

// A call normally holds just one of the two functions. An empty function is accepted by init and
// simply does nothing here.
void Call::execute() {
    if (_function) _function();
    else if (_withNode && _target) _withNode(_target);
}

Call* Call::clone() const {
    Call* copy = _withNode ? create(_withNode) : create(_function);
    // The copied function still holds a bare pointer to the bound object, so the copy needs its
    // own reference to keep that object alive.
    copy->_keep = _keep;
    return copy;
}

Place* Place::create(const Vec2& position) { return makeAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

void Place::execute() {
    if (_target) _target->setPosition(_position);
}

Place* Place::clone() const { return create(_position); }

Show* Show::create() { return makeAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
void Show::execute() {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::execute() {
    if (_target) _target->setVisible(false);
}

FlipX* FlipX::create(bool flipped) { return makeAutoreleased<FlipX>(flipped); }

bool FlipX::init(bool flipped) {
    _flipped = flipped;
    return true;
}

// The cast gives null for a missing target as well as for a node that is not a sprite, so one test
// covers both.
void FlipX::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipped);
}

FlipX* FlipX::clone() const { return create(_flipped); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return makeAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::execute() {
    // The action manager holds the node for the rest of this step, so removing it here is safe;
    // with cleanup this very action is stopped (its target cleared) on the way.
    if (_target) _target->removeFromParent(_cleanup);
}

RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

}  // namespace engine
