#include "engine/director/HeldClock.h"

#include "engine/base/Log.h"
#include "engine/base/ThreadClock.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Transfer.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {

std::atomic<bool> held{false};
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets it");

// A thread's step is short (it starts a download and sleeps again); this much real time means
// something is wrong with it, and the frames go on without it.
constexpr double kThreadStepSeconds = 10;
// Transfers end by their own limits; past these and a margin the frames go on without them.
constexpr double kMarginSeconds = 5;
// Cancelled transfers end at the network thread's next look.
constexpr double kCancelSeconds = 10;
// How soon a wait for transfers notices that the run is interrupted: a signal handler cannot wake it.
constexpr double kInterruptCheckSeconds = 0.05;

double networkWait() {
    const NetworkSettings settings = NetworkSettings::current();
    return double(settings.connectTimeoutSeconds + settings.totalTimeoutSeconds) + kMarginSeconds;
}

}  // namespace

void HeldClock::hold() {
    ThreadClock::useFrameClock(true);
    held = true;
}

bool HeldClock::isHeld() { return held; }

void HeldClock::catchUp() {
    if (!held) return;
    if (!ThreadClock::runDue(kThreadStepSeconds))
        log("HeldClock: a thread of the book did not sleep again within %.0f s; the frames go on", kThreadStepSeconds);
    if (Transfer::inFlight() == 0) return;
    const double wait = networkWait();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
    while (!Transfer::waitUntilIdle(kInterruptCheckSeconds)) {
        if (interrupted) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            log("HeldClock: %zu transfers were still running after %.0f s; the frames go on", Transfer::inFlight(),
                wait);
            return;
        }
    }
}

void HeldClock::interrupt() { interrupted = true; }

bool HeldClock::endRun() { return Transfer::cancelAll(kCancelSeconds); }

}  // namespace engine
