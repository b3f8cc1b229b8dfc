/*
 * Maintains the scene tree: sorted child lists, transforms, inherited opacity and colour, and the
 * enter and exit events passed down it. A parent holds one reference to each child, while the
 * child's pointer back is plain. Displayed opacity and colour are stored, so a change is pushed
 * down to the descendants when it is made. Actions, scheduled callbacks and listeners live in the
 * Director's managers; starting an action or callback uses getInstance, while stopping one only
 * peeks and does nothing without a Director.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
uint64_t nextArrival() {
    // One counter serves all nodes and is not reset, so a later arrival has a higher number
    // whichever parent it joins.
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Node::Node() = default;

Node* Node::create() { return makeAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // The managers keep plain pointers to their targets: forget this node's entries.
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getInputDispatcher()->removeListenersOf(this, false);
    }
    for (Node* child : _children) {
        // A child that something else still holds lives on, so its pointer to this node must be
        // cleared.
        child->setParent(nullptr);
        child->release();
    }
}

// --- children ---------------------------------------------------------------------------------

void Node::insertChild(Node* child, int z) {
    child->_localZOrder = z;
    child->_orderOfArrival = nextArrival();
    // Stable: after every child with a z-order not above the new one.
    auto at = std::upper_bound(_children.begin(), _children.end(), z,
                               [](int value, const Node* n) { return value < n->_localZOrder; });
    // With z-orders 0, 1, 1, 2 in the list, a new child of 1 goes in at index 3, just before the
    // 2.
    _children.insert(at, child);
}

// Keeps the z-order the child already has. The null test only guards reading it; the call below
// turns null away.
void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    // A node may stand in one child list at most, so it has to be removed from its old parent
    // before it is added here.
    if (child == this || child->_parent) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // This is the parent's reference, given back in detachChild or in the destructor.
    child->retain();
    insertChild(child, localZOrder);
    child->setParent(this);
    // The stored values date from the child's time without this parent. Passing 255, or white for
    // the colour, leaves the child's own value unchanged.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Rgb::WHITE);
    // Entering comes last, so the child's onEnter already finds its parent, place, opacity and
    // colour set.
    if (_running) {
        child->onEnter();
        // A child added after the scene's transition finished is told at once.
        if (Director* director = Director::peekInstance(); !director || !director->isTransitionRunning())
            child->onTransitionInDone();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before adding, because addChild may run the child's onEnter, which can then read the
    // tag.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    // Keeps the child alive to the end of the call, whatever its handlers release.
    RefPtr<Node> child(_children[index]);
    // The exit events run while the parent pointer is still set, so handlers can reach the parent.
    if (child->_running) {
        child->onTransitionOutStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions, callbacks and listeners, for a node that will
    // be added again, as MenuItemToggle does with its sub-items.
    if (cleanup) child->cleanup();
    // The exit handlers may have changed the child list, or taken the child off already (a node
    // that removes itself when it exits): release the parent's reference only once.
    auto it = std::find(_children.begin(), _children.end(), child.get());
    if (it == _children.end()) return;
    _children.erase(it);
    child->setParent(nullptr);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(std::size_t(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// Works from the back and reads the size anew each time, since exit handlers may change the list
// on the way.
void Node::removeAllChildren(bool cleanup) {
    while (!_children.empty()) detachChild(_children.size() - 1, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Looks at direct children only. Where several share the tag, the first in z-order is returned.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::reorderChild(Node* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    // Inserting again gives a new arrival number and a place behind the children of equal z-order
    // already there.
    insertChild(child, child->_localZOrder);
}

void Node::setLocalZOrder(int z) {
    // The same z-order again keeps the node's place among its equals.
    if (z == _localZOrder) return;
    _localZOrder = z;
    if (_parent) _parent->reorderChild(this);
}

void Node::setUserObject(RefCounted* object) { _userObject = object; }

// --- geometry ---------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { _position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
void Node::setContentSize(const Size& size) { _contentSize = size; }

AffineTransform Node::toParentTransform() const {
    // Scale and turn about the anchor point. The position holds the anchor point, or the node's
    // bottom-left corner for nodes that ignore their anchor when placed (scenes and layers).
    Vec2 anchor = getAnchorOffset();
    // Take an anchor offset of (50, 25), a position of (10, 20) and no turn or scale. Placed by
    // origin, the anchor goes to (60, 45) and the corner to (10, 20); otherwise the anchor goes to
    // (10, 20) and the corner to (-40, -5).
    Vec2 at = _placedByOrigin ? _position + anchor : _position;
    AffineTransform t = AffineTransform::translation(at.x, at.y);
    if (_rotation != 0) t = t * AffineTransform::rotationDegrees(_rotation);
    if (_scaleX != 1 || _scaleY != 1) t = t * AffineTransform::scaling(_scaleX, _scaleY);
    // The rightmost factor acts first: a point is shifted so the anchor is at zero, then scaled,
    // turned and moved into place. Another order would scale or turn about a different point.
    return t * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::toWorldTransform() const {
    AffineTransform t = toParentTransform();
    // Each ancestor goes on the left, so its transform acts after those of the nodes below it.
    for (const Node* p = _parent; p; p = p->_parent) t = p->toParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return toParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- opacity and colour -----------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    // A missing parent, or one that does not cascade, counts as fully opaque.
    uint8_t parentOpacity = (_parent && _parent->_cascadeOpacity) ? _parent->_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Rounded down at each level: 128 under 128 shows as 64, and a child of 128 below that as 32.
    _displayedOpacity = uint8_t(_opacity * parentOpacity / 255);
    // Without cascading the children do not depend on this node's value, so the walk stops here.
    if (_cascadeOpacity)
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setColor(const Rgb& color) {
    _color = color;
    Rgb parentColor = (_parent && _parent->_cascadeColor) ? _parent->_displayedColor : Rgb::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Rgb& parentColor) {
    _displayedColor = {uint8_t(_color.r * parentColor.r / 255), uint8_t(_color.g * parentColor.g / 255),
                       uint8_t(_color.b * parentColor.b / 255)};
    if (_cascadeColor)
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setOpacityCascades(bool enabled) {
    _cascadeOpacity = enabled;
    // Pushed at once, so the children take on the node's opacity, or are freed from it, without
    // waiting for the next setOpacity.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setColorCascades(bool enabled) {
    _cascadeColor = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Rgb::WHITE);
}

// --- running state ----------------------------------------------------------------------------

void Node::onEnter() {
    _running = true;
    // A copy, because handlers may change the child list during the loop. A child added meanwhile
    // is not in the copy, but addChild enters it itself, as _running is already true.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        // Held while its own handler runs, since that may take the child off the tree.
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onEnter();
    }
}

void Node::onTransitionInDone() {
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onTransitionInDone();
    }
}

void Node::onTransitionOutStart() {
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onTransitionOutStart();
    }
}

void Node::onExit() {
    // Cleared before the children are told, so a child added by an exit handler is not entered.
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onExit();
    }
}

void Node::cleanup() {
    // Clears this node's own work first and then goes down the tree. The node can be used again
    // afterwards, but must register its listeners anew, as Menu does in onEnter.
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director* director = Director::peekInstance()) director->getInputDispatcher()->removeListenersOf(this, false);
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

// --- actions and callbacks --------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    // Peeks so that stopping actions, for instance during shutdown, does not create a Director
    // just for that.
    if (Director* director = Director::peekInstance()) director->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (Director* director = Director::peekInstance()) director->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (Director* director = Director::peekInstance()) director->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    if (Director* director = Director::peekInstance()) director->getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    Director* director = Director::peekInstance();
    return director ? director->getActionManager()->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const { return _actionEntries.size(); }

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // The node is registered as the target, which is how the destructor and cleanup find its
    // callbacks; the key lets unschedule pick out a single one.
    Director::getInstance()->getScheduler()->schedule(this, callback, interval, repeat, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Director* director = Director::peekInstance()) director->getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    if (Director* director = Director::peekInstance()) director->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    Director* director = Director::peekInstance();
    return director && director->getScheduler()->isScheduled(this, key);
}

// A plain node only groups and places its children; kinds with something to paint, such as
// LabelTTF and ColorLayer, override this.
void Node::draw(Canvas&, const AffineTransform&) {}

}  // namespace engine
