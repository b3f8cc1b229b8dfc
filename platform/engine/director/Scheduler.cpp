#include "engine/director/Scheduler.h"

#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    for (auto& entry : _entries)
        if (!entry->dead && entry->target) {
            auto& list = entry->target->_timerEntries;
            list.erase(std::remove(list.begin(), list.end(), entry.get()), list.end());
        }
}

namespace {
// An interval too short to measure on the frame clock (or negative) means every frame; kept as it
// is, the catch-up loop below would never finish a frame.
double measurable(float interval) { return interval >= kTimeEpsilon ? interval : 0.0; }
}  // namespace

void Scheduler::schedule(Node* target, const Node::ScheduleCallback& callback, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    if (!target || !callback) return;
    // Scheduling a key again only changes its interval, as the node keeps one timer a key.
    for (TimerEntry* entry : target->_timerEntries)
        if (entry->key == key) {
            entry->interval = measurable(interval);
            return;
        }
    if (!_updating && _deadSinceCompact > _entries.size() / 2 + 16) compact();
    auto entry = std::make_unique<TimerEntry>();
    entry->target = target;
    entry->key = key;
    entry->callback = callback;
    entry->interval = measurable(interval);
    entry->repeat = repeat;
    entry->delay = std::max(0.0f, delay);
    entry->delayed = delay > 0;
    entry->frameAdded = _frame;
    target->_timerEntries.push_back(entry.get());
    _entries.push_back(std::move(entry));
}

void Scheduler::kill(TimerEntry* entry) {
    if (entry->dead) return;
    entry->dead = true;
    _hasDead = true;
    auto& list = entry->target->_timerEntries;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    ++_deadSinceCompact;
    // What the callback holds is let go now; its entry is swept later, in bulk, never while a caller
    // (or a destructor the release sets off) may still hold it.
    if (!_updating) Node::ScheduleCallback released = std::move(entry->callback);
}

void Scheduler::compact() {
    if (!_hasDead) return;
    _hasDead = false;
    _deadSinceCompact = 0;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->dead; }),
                   _entries.end());
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (!target) return;
    for (TimerEntry* entry : target->_timerEntries)
        if (entry->key == key) {
            kill(entry);
            return;
        }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!target) return;
    std::vector<TimerEntry*> list = target->_timerEntries;
    for (TimerEntry* entry : list) kill(entry);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    if (!target) return false;
    for (TimerEntry* entry : target->_timerEntries)
        if (entry->key == key) return true;
    return false;
}

std::size_t Scheduler::count() const {
    std::size_t n = 0;
    for (const auto& entry : _entries)
        if (!entry->dead) ++n;
    return n;
}

void Scheduler::update(double dt) {
    _updating = true;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        TimerEntry* entry = _entries[i].get();
        if (entry->dead || entry->frameAdded >= _frame || !entry->target->isRunning()) continue;
        RefPtr<Node> keep(entry->target);
        entry->elapsed += dt;
        // Every call a step reaches is made, each with the interval as its dt.
        while (!entry->dead) {
            double due = entry->delayed ? entry->delay : entry->interval;
            if (entry->interval <= 0 && !entry->delayed) {
                double elapsed = entry->elapsed;
                entry->elapsed = 0;
                Node::ScheduleCallback callback = entry->callback;
                callback(float(elapsed));
            } else {
                if (entry->elapsed + kTimeEpsilon < due) break;
                entry->elapsed -= due;
                entry->delayed = false;
                Node::ScheduleCallback callback = entry->callback;
                callback(float(due));
            }
            if (entry->dead) break;
            if (entry->repeat != Node::kEndless && entry->timesCalled++ >= entry->repeat) {
                kill(entry);
                break;
            }
            if (entry->interval <= 0) break;
        }
    }
    _updating = false;
    compact();
}

}  // namespace engine
