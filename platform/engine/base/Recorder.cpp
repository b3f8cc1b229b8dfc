/*
 * Appends time-stamped records to one process-wide list and passes each to the listener. A single
 * mutex guards both, and readers get copies, so they can work on the result while other threads go
 * on recording.
 */
#include "engine/base/Recorder.h"

#include "engine/base/FrameClock.h"

#include <mutex>

namespace engine {

namespace {
struct Journal {
    std::mutex mutex;
    std::vector<Record> records;
    std::function<void(const Record&)> listener;
};
Journal& journal() {
    // Never destroyed: worker threads may still record while the process exits.
    static Journal* instance = new Journal;
    return *instance;
}
}  // namespace

void Recorder::add(const std::string& kind, const std::string& detail) {
    Journal& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.records.push_back({FrameClock::now(), kind, detail});
    // Runs with the lock held, which keeps calls in record order; a listener must therefore not
    // call Recorder or log, as either would wait on this same mutex.
    if (j.listener) j.listener(j.records.back());
}

std::vector<Record> Recorder::all() {
    Journal& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    return j.records;
}

std::vector<Record> Recorder::ofKind(const std::string& kind) {
    std::vector<Record> found;
    // all() returns a copy, so moving records out of it leaves the journal whole.
    for (Record& r : all())
        if (r.kind == kind) found.push_back(std::move(r));
    return found;
}

void Recorder::clear() {
    Journal& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    // The listener stays set.
    j.records.clear();
}

void Recorder::setListener(std::function<void(const Record&)> listener) {
    Journal& j = journal();
    std::lock_guard<std::mutex> lock(j.mutex);
    j.listener = std::move(listener);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace engine
