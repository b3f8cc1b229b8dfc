/*
 * Keeps one process-wide map of names to values behind a mutex. Values are copied in and out under
 * the lock, so a caller holds no reference into the map.
 */
#include "engine/base/HostSettings.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
struct Table {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};
Table& table() {
    static Table* instance = new Table;
    return *instance;
}
}  // namespace

void HostSettings::set(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> lock(table().mutex);
    // A name set twice keeps the later value.
    table().values[name] = value;
}

std::optional<std::string> HostSettings::get(const std::string& name) {
    std::lock_guard<std::mutex> lock(table().mutex);
    auto it = table().values.find(name);
    // Tells a name never set from one set to empty text.
    if (it == table().values.end()) return std::nullopt;
    return it->second;
}

void HostSettings::clear() {
    std::lock_guard<std::mutex> lock(table().mutex);
    table().values.clear();
}

}  // namespace engine
