#include "engine/base/ThreadClock.h"

#include "engine/base/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// A frame-clock wake-up time within this of the clock counts as reached, as frames reach times.
constexpr double kReached = 1e-6;
// The longest real-time sleep: beyond it a duration would not fit the standard clocks.
constexpr double kLongestSleep = 1e9;

struct Sleeper {
    double wake = 0;
    std::uint64_t order = 0;  // sleeps in the order they began
    std::uint64_t round = 0;  // the runDue call during which it began
    bool released = false;
    bool counted = false;  // woken by runDue, which counted it running again
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool frameClock = false;
    int running = 0;  // threads of the book that runDue waits for
    std::vector<Sleeper*> sleepers;
    std::uint64_t nextOrder = 0;
    std::uint64_t round = 0;
};

State& state() {
    // Never destroyed: sleeping threads outlive every static.
    static State* instance = new State;
    return *instance;
}

// This thread is among the running that runDue waits for.
thread_local bool counted = false;

void stopCounting(State& s) {
    if (!counted) return;
    counted = false;
    if (s.running > 0) --s.running;
    s.changed.notify_all();
}

}  // namespace

void ThreadClock::useFrameClock(bool on) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.frameClock = on;
    if (on) return;
    for (Sleeper* sleeper : s.sleepers) sleeper->released = true;
    s.sleepers.clear();
    s.running = 0;
    s.changed.notify_all();
}

bool ThreadClock::onFrameClock() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.frameClock;
}

void ThreadClock::startThread(std::function<void()> body) {
    State& s = state();
    bool count = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        count = s.frameClock;
        if (count) ++s.running;
    }
    try {
        std::thread([body = std::move(body), count] {
            counted = count;
            body();
            State& s = state();
            std::lock_guard<std::mutex> lock(s.mutex);
            stopCounting(s);
        }).detach();
    } catch (...) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (count && s.running > 0) --s.running;
        s.changed.notify_all();
        throw;
    }
}

void ThreadClock::sleepFor(double seconds) {
    if (!(seconds > 0)) seconds = 0;
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.frameClock) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, kLongestSleep)));
        return;
    }
    Sleeper me;
    me.wake = FrameClock::now() + seconds;
    me.order = s.nextOrder++;
    me.round = s.round;
    s.sleepers.push_back(&me);
    stopCounting(s);
    s.changed.wait(lock, [&me] { return me.released; });
    counted = me.counted;
}

bool ThreadClock::runDue(double seconds) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.frameClock) return true;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::clamp(seconds, 0.0, kLongestSleep)));
    const std::uint64_t round = ++s.round;
    const double now = FrameClock::now();
    auto settled = [&s] { return s.running == 0; };
    // A thread just started, or still busy from before, comes first.
    if (!s.changed.wait_until(lock, deadline, settled)) return false;
    for (;;) {
        auto next = s.sleepers.end();
        for (auto it = s.sleepers.begin(); it != s.sleepers.end(); ++it) {
            const Sleeper& sleeper = **it;
            if (sleeper.round >= round || sleeper.wake > now + kReached) continue;
            if (next == s.sleepers.end() || sleeper.wake < (*next)->wake ||
                (sleeper.wake == (*next)->wake && sleeper.order < (*next)->order))
                next = it;
        }
        if (next == s.sleepers.end()) return true;
        Sleeper* woken = *next;
        s.sleepers.erase(next);
        woken->released = true;
        woken->counted = true;
        ++s.running;
        s.changed.notify_all();
        if (!s.changed.wait_until(lock, deadline, settled)) return false;
    }
}

}  // namespace engine
