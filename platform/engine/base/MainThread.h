// Work handed to the main thread from other threads (network and web view results). The director
// runs what is queued at the start of each frame, so a result never arrives inside the call that
// started its task.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    // Safe from any thread.
    static void post(std::function<void()> work);
    // Runs what was queued before this call; work queued while it runs waits for the next frame.
    static void runPending();
    static std::size_t pending();

    // The thread that runs frames; set by the director when it is first used.
    static void adoptCurrentThread();
    static bool isCurrent();
};

}  // namespace engine
