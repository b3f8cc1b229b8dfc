// The frame clock: seconds of simulated time since the director started, advanced by each frame.
// It counts the frames of one step and takes the time from the count, so a long run at a fixed
// step lands on exact frame times instead of gathering the rounding of every addition.
// Safe to read from any thread; advanced by the main thread only.
#pragma once

namespace engine {

class FrameClock {
public:
    static double now();
    static void advance(double seconds);
    static void reset();
};

}  // namespace engine
