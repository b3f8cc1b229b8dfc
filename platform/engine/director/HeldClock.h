// The frame clock as the only clock of the book, for a host that runs the frames itself (the
// desktop player, a test). Once the clock is held, the book's threads sleep on the frame clock, and
// each frame starts by catching up: the sleepers whose wake-up time has come run until they sleep
// again, then every transfer in flight (download, HTTP request, web view load) ends within its own
// limits, so that its result reaches its handler in that very frame. A transfer to a server on the
// same machine thus ends one frame after it started, on every run. On the phone nothing holds the
// clock: results arrive when they arrive.
#pragma once

namespace engine {

class HeldClock {
public:
    // The host, before the book starts.
    static void hold();
    static bool isHeld();

    // The director calls it at the start of every frame while the clock is held.
    static void catchUp();

    // Safe in a signal handler: the run is to end (the host asked it to stop). A wait for transfers
    // in flight gives up within a moment, and later frames no longer wait for them.
    static void interrupt();

    // The end of a run: cancels every transfer and waits until each has ended, its temporary file
    // removed. False when one was still running after the wait.
    static bool endRun();
};

}  // namespace engine
