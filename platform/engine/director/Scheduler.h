// Per-node callbacks with an interval, a repeat count and a delay, run once a frame before the
// actions step. A callback scheduled during a frame starts counting in the next frame. Intervals
// keep their remainder, so a one-second tick stays on the second at any frame step.
#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <vector>

namespace engine {

struct TimerEntry {
    Node* target = nullptr;
    std::string key;
    Node::ScheduleCallback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = Node::kEndless;
    unsigned timesCalled = 0;
    bool delayed = false;
    uint64_t frameAdded = 0;
    bool dead = false;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Node* target, const Node::ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t count() const;

    void beginFrame() { ++_frame; }
    void update(double dt);

private:
    void kill(TimerEntry* entry);
    void compact();

    std::vector<std::unique_ptr<TimerEntry>> _entries;
    uint64_t _frame = 0;
    bool _updating = false;
    bool _hasDead = false;
    std::size_t _deadSinceCompact = 0;
};

}  // namespace engine
