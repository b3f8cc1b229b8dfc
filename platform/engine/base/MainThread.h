// Work handed to the main thread from other threads (network and web view results). The director
// runs what is queued at the start of each frame, so a result never arrives inside the call that
// started its task.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class MainThread {
public:
    // Safe from any thread.
    static void post(std::function<void()> work);
    // Numbers in the order they are drawn. Work posted with a ticket runs, among the work of its
    // frame, in ticket order: a result posted with the ticket its task drew when it started runs
    // before work posted after that start, however fast the network was.
    static std::uint64_t ticket();
    static void post(std::function<void()> work, std::uint64_t ticket);
    // Runs what was queued before this call, in ticket order; work queued while it runs waits for
    // the next frame.
    static void runPending();
    static std::size_t pending();

    // The thread that runs frames; set by the director when it is first used.
    static void adoptCurrentThread();
    static bool isCurrent();
};

}  // namespace engine
