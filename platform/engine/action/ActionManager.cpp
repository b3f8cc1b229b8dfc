#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    for (auto& entry : _entries)
        if (!entry->dead && entry->target) {
            auto& list = entry->target->_actionEntries;
            list.erase(std::remove(list.begin(), list.end(), entry.get()), list.end());
        }
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    // Dead entries are swept in bulk (here and after each step phase), never while a caller may
    // still hold one, so cleaning up a large scene stays linear.
    if (!_updating && _deadSinceCompact > _entries.size() / 2 + 16) compact();
    auto entry = std::make_unique<ActionEntry>();
    entry->target = target;
    entry->action = action;
    entry->frameAdded = _frame;
    target->_actionEntries.push_back(entry.get());
    _entries.push_back(std::move(entry));
    action->start(target);
}

void ActionManager::kill(ActionEntry* entry) {
    if (entry->dead) return;
    entry->dead = true;
    _hasDead = true;
    auto& list = entry->target->_actionEntries;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (entry->action) entry->action->stop();
    // During the step phase the action may be the one stepping right now: it is let go when the
    // entries are compacted at the end of the phase. Outside it nothing is stepping.
    if (!_updating) entry->action.reset();
    ++_deadSinceCompact;
}

void ActionManager::compact() {
    if (!_hasDead) return;
    _hasDead = false;
    _deadSinceCompact = 0;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->dead; }),
                   _entries.end());
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& entry : _entries)
        if (!entry->dead && entry->action.get() == action) {
            kill(entry.get());
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    std::vector<ActionEntry*> list = target->_actionEntries;
    for (ActionEntry* entry : list) kill(entry);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target) return;
    for (ActionEntry* entry : target->_actionEntries)
        if (entry->action->getTag() == tag) {
            kill(entry);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target) return;
    std::vector<ActionEntry*> list = target->_actionEntries;
    for (ActionEntry* entry : list)
        if (entry->action->getTag() == tag) kill(entry);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target) return nullptr;
    for (ActionEntry* entry : target->_actionEntries)
        if (entry->action->getTag() == tag) return entry->action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return target ? target->_actionEntries.size() : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& entry : _entries)
        if (!entry->dead) ++n;
    return n;
}

void ActionManager::update(double dt) {
    _updating = true;
    // Actions started during this frame (input, queued work, these very steps) wait for the next.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        ActionEntry* entry = _entries[i].get();
        if (entry->dead || entry->frameAdded >= _frame || !entry->target->isRunning()) continue;
        RefPtr<Node> keepTarget(entry->target);
        RefPtr<Action> keepAction(entry->action);
        keepAction->step(dt);
        if (!entry->dead && keepAction->isDone()) kill(entry);
    }
    _updating = false;
    compact();
}

}  // namespace engine
