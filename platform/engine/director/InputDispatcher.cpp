/*
 * Delivers touch and key events to registered listeners. Each dispatch takes a fresh, sorted
 * snapshot of the enabled listeners of one kind and walks down it until a handler ends the walk. A
 * touch keeps state between calls: its begin stores it by id and marks the listeners that claim
 * it, and the later phases look both up again. Keys keep no such state. Handlers may add or remove
 * listeners during a walk, so the snapshot holds references and each loop asks whether a listener
 * is still registered before calling it.
 */
#include "engine/director/InputDispatcher.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {

struct InputDispatcher::Impl {
    // A listener is in this list at most once, because both addListener overloads refuse one that
    // is already registered.
    std::vector<RefPtr<Listener>> listeners;  // in the order they were added
    // A touch stays here from its begin to its end or cancel, whether or not a listener claimed
    // it. Later phases of an id not found here are ignored.
    std::map<int, RefPtr<Touch>> touches;

    // Listeners in serving order: fixed priorities below 0, node listeners front-most first,
    // then fixed priorities above 0. Only enabled listeners of running nodes are served.
    std::vector<RefPtr<Listener>> ordered(Listener::Kind kind) const {
        // Numbered anew for each dispatch, so changes to the tree or its z order count from the
        // next event. With no running scene the map stays empty and only fixed-priority listeners
        // can be served.
        std::unordered_map<const Node*, std::size_t> drawIndex;
        std::size_t counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) number(scene, drawIndex, counter);

        struct Item {
            RefPtr<Listener> listener;
            int group;
            long key;
            std::size_t added;
        };
        std::vector<Item> items;
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            Listener* l = listeners[i].get();
            if (l->getKind() != kind || !l->isEnabled()) continue;
            if (Node* target = l->getTarget()) {
                auto found = drawIndex.find(target);
                // Running is not enough: the node must also be reachable from the running scene,
                // or it has no place in the drawing order.
                if (!target->isRunning() || found == drawIndex.end()) continue;
                // Negated so that the node drawn last sorts first: draw indexes 2 and 5 give keys
                // -2 and -5, and the node at 5 is served before the node at 2.
                items.push_back({listeners[i], 1, -long(found->second), i});
            } else {
                items.push_back({listeners[i], priorityGroup(l), priorityOf(l), i});
            }
        }
        // Equal fixed priorities reach the last test too: of two listeners at priority 3, the one
        // added later is served first.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.group != b.group) return a.group < b.group;
            if (a.key != b.key) return a.key < b.key;
            // Two listeners of one node: the later one first, as it was put on top.
            return a.added > b.added;
        });
        std::vector<RefPtr<Listener>> result;
        result.reserve(items.size());
        for (Item& item : items) result.push_back(std::move(item.listener));
        return result;
    }

    // Moves and ends go only to the listeners that claimed the touch, in serving order.
    void dispatchClaimed(Touch* touch, TouchPhase phase) {
        const int id = touch->getId();
        const bool last = phase != TouchPhase::Moved;
        Event event;
        for (auto& listener : ordered(Listener::Kind::Touch)) {
            auto* l = static_cast<TouchListener*>(listener.get());
            auto claim = l->_claimed.find(id);
            if (claim == l->_claimed.end()) continue;
            // Dropped before the registration test and the handlers, so the claim goes even when
            // no call follows, and the iterator is not used after a handler may have changed the
            // set.
            if (last) l->_claimed.erase(claim);
            if (!l->isRegistered()) continue;
            event.setCurrentTarget(l->getTarget());
            if (phase == TouchPhase::Moved && l->onTouchMoved) l->onTouchMoved(touch, &event);
            if (phase == TouchPhase::Ended && l->onTouchEnded) l->onTouchEnded(touch, &event);
            if (phase == TouchPhase::Cancelled && l->onTouchCancelled) l->onTouchCancelled(touch, &event);
            if (l->isSwallowTouches() || event.isStopped()) break;
        }
        // The walk passes over disabled listeners and nodes outside the running scene, and it may
        // break early. Their claims are dropped here without a call, or the next touch with this
        // id would be taken for the old one.
        if (last)
            for (auto& listener : listeners)
                if (listener->getKind() == Listener::Kind::Touch)
                    static_cast<TouchListener*>(listener.get())->_claimed.erase(id);
    }

    static int priorityGroup(Listener* l);
    static long priorityOf(Listener* l);

    // Drawing order: children below zero, the node, then the rest.
    static void number(const Node* node, std::unordered_map<const Node*, std::size_t>& index, std::size_t& counter) {
        const auto& children = node->getChildren();
        std::size_t i = 0;
        // Relies on the children being sorted by local z order, as the loop stops at the first one
        // not below zero. A node with children at -1 and 0 gives index 0 to the first child, 1 to
        // itself and 2 to the second.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) number(children[i], index, counter);
        index[node] = counter++;
        for (; i < children.size(); ++i) number(children[i], index, counter);
    }
};

// Node listeners take group 1, between these two: priority -5 sorts as group 0, key -5, and
// priority 3 as group 2, key 3.
int InputDispatcher::Impl::priorityGroup(Listener* l) { return l->_fixedPriority < 0 ? 0 : 2; }
long InputDispatcher::Impl::priorityOf(Listener* l) { return l->_fixedPriority; }

TouchListener* TouchListener::create() { return makeAutoreleased<TouchListener>(); }
KeyListener* KeyListener::create() { return makeAutoreleased<KeyListener>(); }

InputDispatcher::InputDispatcher() : _impl(std::make_unique<Impl>()) {}

InputDispatcher::~InputDispatcher() {
    // Listeners can outlive the dispatcher through other references; clearing the flag lets them
    // be added to another one.
    for (auto& l : _impl->listeners) l->_registered = false;
}

void InputDispatcher::addListener(Listener* listener, Node* node) {
    if (!listener || !node || listener->_registered) return;
    listener->_target = node;
    listener->_registered = true;
    _impl->listeners.emplace_back(listener);
}

// Priority 0 is refused without a word, and the listener stays unregistered.
void InputDispatcher::addListener(Listener* listener, int priority) {
    if (!listener || listener->_registered || priority == 0) return;
    listener->_target = nullptr;
    listener->_fixedPriority = priority;
    listener->_registered = true;
    _impl->listeners.emplace_back(listener);
}

void InputDispatcher::removeListener(Listener* listener) {
    auto& list = _impl->listeners;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == listener) {
            // The fields are written before the erase, which may release the last reference to the
            // listener.
            listener->_registered = false;
            listener->_target = nullptr;
            list.erase(it);
            return;
        }
}

// Only the target and, when asked, its present descendants are covered; fixed-priority listeners
// have no target and stay.
void InputDispatcher::removeListenersOf(Node* target, bool recursive) {
    if (!target) return;
    auto& list = _impl->listeners;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->_target == target) {
            (*it)->_registered = false;
            (*it)->_target = nullptr;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    if (recursive)
        for (Node* child : target->getChildren()) removeListenersOf(child, true);
}

void InputDispatcher::removeAllListeners() {
    for (auto& l : _impl->listeners) {
        l->_registered = false;
        l->_target = nullptr;
    }
    _impl->listeners.clear();
}

std::size_t InputDispatcher::listenerCount() const { return _impl->listeners.size(); }

// A null target counts the fixed-priority listeners, since their target is null.
std::size_t InputDispatcher::listenerCountForTarget(const Node* target) const {
    std::size_t n = 0;
    for (const auto& l : _impl->listeners)
        if (l->_target == target) ++n;
    return n;
}

void InputDispatcher::dispatchTouchBegan(int id, Vec2 location) {
    // A finger of this id is still down here: its end never came (it was lifted while a transition
    // ran). Its claimers hear it cancelled, so they neither wait for it nor take the new touch's
    // moves and end for their own.
    if (auto stale = _impl->touches.find(id); stale != _impl->touches.end()) {
        // Copied out first, because erasing the entry drops the map's reference while the touch is
        // still needed for the cancel call.
        RefPtr<Touch> old = stale->second;
        _impl->touches.erase(stale);
        _impl->dispatchClaimed(old.get(), TouchPhase::Cancelled);
    }
    RefPtr<Touch> touch(new Touch(id, location));
    touch->release();  // the RefPtr holds the one reference
    // Stored before any handler runs and kept even if nobody claims it.
    _impl->touches[id] = touch;
    Event event;
    for (auto& listener : _impl->ordered(Listener::Kind::Touch)) {
        auto* l = static_cast<TouchListener*>(listener.get());
        if (!l->isRegistered() || !l->onTouchBegan) continue;
        event.setCurrentTarget(l->getTarget());
        if (l->onTouchBegan(touch.get(), &event)) {
            l->_claimed.insert(id);
            // Swallowing takes effect only together with a claim; a listener that declines the
            // touch lets it go on to the next.
            if (l->_swallow) break;
        }
        if (event.isStopped()) break;
    }
}

void InputDispatcher::dispatchTouchMoved(int id, Vec2 location) {
    auto found = _impl->touches.find(id);
    if (found == _impl->touches.end()) return;
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    _impl->dispatchClaimed(touch.get(), TouchPhase::Moved);
}

void InputDispatcher::dispatchTouchEnded(int id, Vec2 location) {
    auto found = _impl->touches.find(id);
    if (found == _impl->touches.end()) return;
    RefPtr<Touch> touch = found->second;
    // Removed before the handlers run, so during their calls the id already counts as lifted.
    _impl->touches.erase(found);
    touch->moveTo(location);
    _impl->dispatchClaimed(touch.get(), TouchPhase::Ended);
}

void InputDispatcher::dispatchTouchCancelled(int id, Vec2 location) {
    auto found = _impl->touches.find(id);
    if (found == _impl->touches.end()) return;
    RefPtr<Touch> touch = found->second;
    _impl->touches.erase(found);
    touch->moveTo(location);
    _impl->dispatchClaimed(touch.get(), TouchPhase::Cancelled);
}

// Nothing is claimed here: listeners hear the key in serving order until one stops the event.
void InputDispatcher::dispatchKeyPressed(KeyCode key) {
    Event event;
    for (auto& listener : _impl->ordered(Listener::Kind::Key)) {
        auto* l = static_cast<KeyListener*>(listener.get());
        if (!l->isRegistered() || !l->onKeyPressed) continue;
        event.setCurrentTarget(l->getTarget());
        l->onKeyPressed(key, &event);
        if (event.isStopped()) break;
    }
}

// Not tied to the press: a listener added or enabled in between can hear a release without having
// heard its press.
void InputDispatcher::dispatchKeyReleased(KeyCode key) {
    Event event;
    for (auto& listener : _impl->ordered(Listener::Kind::Key)) {
        auto* l = static_cast<KeyListener*>(listener.get());
        if (!l->isRegistered() || !l->onKeyReleased) continue;
        event.setCurrentTarget(l->getTarget());
        l->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
