// The clock that the book's own threads sleep on (the cross-promotion retry thread). On the phone it
// is real time. A host that runs the frame clock itself (the desktop player, a test) switches it to
// the frame clock before the book starts: a sleeper then wakes when the frame clock passes its
// wake-up time, and the host lets it run until it sleeps again before the next frame, so what the
// thread does lands on the same frame on every run.
#pragma once

#include <functional>

namespace engine {

class ThreadClock {
public:
    // The host, before any thread of the book starts. Switching back to real time wakes every sleeper.
    static void useFrameClock(bool on);
    static bool onFrameClock();

    // Starts a detached thread of the book. On the frame clock it counts as running from this call
    // until it first sleeps, so the host waits for its first step as well.
    static void startThread(std::function<void()> body);

    // Any thread but the one that runs frames: sleeps this many seconds of the clock.
    static void sleepFor(double seconds);

    // On the frame clock, between frames: wakes, one at a time in wake-up order, each sleeper whose
    // wake-up time the frame clock has reached, and waits until it sleeps again or ends. A thread
    // woken here is not woken again in the same call. Waits at most this many seconds of real time
    // in all; false when a thread was still running then.
    static bool runDue(double seconds);
};

}  // namespace engine
