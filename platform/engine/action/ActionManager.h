// Runs every action of every node, once a frame, in the order the actions were started.
// An action started during a frame (or on a node off stage) takes its first step in the next frame
// in which its node is running, and that step counts the frame's whole dt.
#pragma once

#include "engine/base/RefCounted.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

struct ActionEntry {
    Node* target = nullptr;
    RefPtr<Action> action;
    uint64_t frameAdded = 0;
    bool dead = false;
};

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // The director opens each frame before dispatching input; actions added from then on wait
    // for the next frame.
    void beginFrame() { ++_frame; }
    // The frame's step phase: steps the live actions of running nodes added before this frame.
    void update(double dt);
    uint64_t frame() const { return _frame; }

private:
    void kill(ActionEntry* entry);
    void compact();

    std::vector<std::unique_ptr<ActionEntry>> _entries;
    uint64_t _frame = 0;
    bool _updating = false;
    bool _hasDead = false;
    std::size_t _deadSinceCompact = 0;
};

}  // namespace engine
