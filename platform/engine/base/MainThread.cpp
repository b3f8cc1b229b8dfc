#include "engine/base/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
    std::thread::id mainId = std::this_thread::get_id();
};
Queue& queue() {
    // Never destroyed: worker threads may post while the process exits.
    static Queue* instance = new Queue;
    return *instance;
}
}  // namespace

void MainThread::post(std::function<void()> work) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back(std::move(work));
}

void MainThread::runPending() {
    std::vector<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        batch.swap(q.work);
    }
    for (auto& work : batch) work();
}

std::size_t MainThread::pending() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.work.size();
}

void MainThread::adoptCurrentThread() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.mainId = std::this_thread::get_id();
}

bool MainThread::isCurrent() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.mainId == std::this_thread::get_id();
}

}  // namespace engine
