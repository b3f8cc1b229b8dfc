// The scene-graph node: children ordered by local z-order, a transform from position, anchor, scale
// and rotation, opacity and colour that may cascade to children, and the running state that decides
// whether its actions, scheduled callbacks and listeners are live. Every drawn thing derives from it.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Canvas;
struct ActionEntry;
struct TimerEntry;

class Node : public RefCounted {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // Children. A child is retained by its parent; adding one that has a parent is refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order: ascending z-order, equal z in the order they were added.
    const std::vector<Node*>& getChildren() const { return _children; }
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // Identity.
    static constexpr int kNoTag = -1;
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setUserObject(RefCounted* object);
    RefCounted* getUserObject() const { return _userObject.get(); }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // Geometry. The position is where the anchor point sits in the parent's space.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorOffset() const { return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height}; }
    // Scenes and layers place their origin, not their anchor, at the position.
    void setPlacedByOrigin(bool ignore) { _placedByOrigin = ignore; }
    bool isPlacedByOrigin() const { return _placedByOrigin; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    void setScale(float scaleX, float scaleY) {
        _scaleX = scaleX;
        _scaleY = scaleY;
    }
    // The x scale when both are equal, as a uniform scale is read.
    float getScale() const { return _scaleX; }
    virtual void setScaleX(float scaleX) { _scaleX = scaleX; }
    virtual void setScaleY(float scaleY) { _scaleY = scaleY; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Degrees, positive clockwise.
    virtual void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // Opacity and colour: the displayed value is the node's own combined with its parent's when
    // cascading is on for the parent.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Rgb& color);
    const Rgb& getColor() const { return _color; }
    const Rgb& getDisplayedColor() const { return _displayedColor; }
    void setOpacityCascades(bool enabled);
    bool opacityCascades() const { return _cascadeOpacity; }
    void setColorCascades(bool enabled);
    bool colorCascades() const { return _cascadeColor; }
    // Recomputes the displayed values from the parent's; called down the tree when a value changes.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Rgb& parentColor);

    // Transforms. Node space has its origin at the node's bottom-left corner.
    AffineTransform toParentTransform() const;
    AffineTransform fromParentTransform() const { return toParentTransform().inverted(); }
    AffineTransform toWorldTransform() const;
    AffineTransform fromWorldTransform() const { return toWorldTransform().inverted(); }
    Vec2 toLocal(const Vec2& worldPoint) const { return fromWorldTransform().apply(worldPoint); }
    Vec2 toWorld(const Vec2& nodePoint) const { return toWorldTransform().apply(nodePoint); }
    // The content rectangle in the parent's space (the enclosing box when rotated).
    Rect getBoundingBox() const;

    // Running state. A node is running while it is part of the running scene's tree.
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onTransitionInDone();
    virtual void onTransitionOutStart();
    virtual void onExit();
    // Stops every action and callback and removes the listeners of this node and its subtree.
    virtual void cleanup();

    // Actions. They step only while the node is running; see ActionManager.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Scheduled callbacks, keyed by name. interval 0 calls every frame; repeat counts the calls
    // after the first (kEndless never stops); delay postpones the first call.
    using ScheduleCallback = std::function<void(float dt)>;
    static constexpr unsigned kEndless = 0xffffffffu;
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
        schedule(callback, interval, kEndless, 0, key);
    }
    void schedule(const ScheduleCallback& callback, const std::string& key) { schedule(callback, 0, key); }
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
        schedule(callback, 0, 0, delay, key);
    }
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Drawing: the renderer visits the tree in drawing order and calls draw for each visible node
    // with the node-to-window transform and the displayed opacity already folded into the canvas.
    virtual void draw(Canvas& canvas, const AffineTransform& nodeToWindow);

    // Debugging and tests: the class name the timeline and finders show.
    virtual std::string describe() const { return "Node"; }

    Node();

protected:
    // Called when the node joins or leaves a parent; subclasses may follow.
    virtual void setParent(Node* parent) { _parent = parent; }

private:
    friend class ActionManager;
    friend class Scheduler;

    void insertChild(Node* child, int z);
    void detachChild(std::size_t index, bool cleanup);
    void reorderChild(Node* child);

    std::vector<Node*> _children;
    Node* _parent = nullptr;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = kNoTag;
    std::string _name;
    RefPtr<RefCounted> _userObject;
    void* _userData = nullptr;

    Vec2 _position;
    Vec2 _anchorPoint;
    bool _placedByOrigin = false;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;

    uint8_t _opacity = 255, _displayedOpacity = 255;
    Rgb _color = Rgb::WHITE, _displayedColor = Rgb::WHITE;
    bool _cascadeOpacity = false, _cascadeColor = false;

    bool _running = false;

    // Book-keeping of the action manager and scheduler (entries they own).
    std::vector<ActionEntry*> _actionEntries;
    std::vector<TimerEntry*> _timerEntries;
};

}  // namespace engine
