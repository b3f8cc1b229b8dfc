/*
 * Collects functions under a mutex and runs them on the thread that calls runPending. Tickets come
 * from an atomic counter, separate from the queue, so one can be drawn long before its work is
 * posted.
 */
#include "engine/base/MainThread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {
struct Work {
    std::uint64_t ticket;
    std::function<void()> run;
};
struct Queue {
    std::mutex mutex;
    std::vector<Work> work;
    // Until adoptCurrentThread is called, the thread that first touches the queue counts as the
    // main one.
    std::thread::id mainId = std::this_thread::get_id();
};
Queue& queue() {
    // Never destroyed: worker threads may post while the process exits.
    static Queue* instance = new Queue;
    return *instance;
}
std::atomic<std::uint64_t> nextTicket{1};
}  // namespace

std::uint64_t MainThread::ticket() { return nextTicket.fetch_add(1); }

void MainThread::post(std::function<void()> work) { post(std::move(work), ticket()); }

void MainThread::post(std::function<void()> work, std::uint64_t ticket) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.work.push_back({ticket, std::move(work)});
}

void MainThread::runPending() {
    std::vector<Work> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        // Taking the whole queue and dropping the lock before running lets work call post without
        // deadlock.
        batch.swap(q.work);
    }
    // Work posted with tickets 5, 3 runs as 3, 5; work sharing a ticket keeps its posting order.
    std::stable_sort(batch.begin(), batch.end(), [](const Work& a, const Work& b) { return a.ticket < b.ticket; });
    for (auto& work : batch) work.run();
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
