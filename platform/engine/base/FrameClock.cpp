#include "engine/base/FrameClock.h"

#include <atomic>

namespace engine {

namespace {
// The time at which the current step began, the step, and the frames taken at it; a frame of
// another step starts a new count from the time reached.
double countedFrom = 0;
double countedStep = 0;
long long countedFrames = 0;
std::atomic<double> clockSeconds{0.0};
}  // namespace

double FrameClock::now() { return clockSeconds.load(); }

void FrameClock::advance(double seconds) {
    if (seconds != countedStep) {
        countedFrom = clockSeconds.load();
        countedStep = seconds;
        countedFrames = 0;
    }
    ++countedFrames;
    clockSeconds.store(countedFrom + double(countedFrames) * countedStep);
}

void FrameClock::reset() {
    countedFrom = 0;
    countedStep = 0;
    countedFrames = 0;
    clockSeconds.store(0.0);
}

}  // namespace engine
