/*
 * Keeps a process-wide table from scene names to factories, plus the name of a scene to open
 * first. Both live in function-local statics, so whichever call comes first builds them.
 * createFirstScene joins the two: it looks up the requested name through has and create, and falls
 * back to the application's factory.
 */
#include "engine/director/SceneRegistry.h"

#include <map>

namespace engine {

namespace {
// Built on first use, so scenes may register from static initialisers in any order.
std::map<std::string, SceneRegistry::Factory>& entries() {
    static std::map<std::string, SceneRegistry::Factory> table;
    return table;
}
}  // namespace

bool SceneRegistry::add(const std::string& name, Factory factory) {
    if (name.empty() || !factory) return false;
    entries()[name] = std::move(factory);
    return true;
}

bool SceneRegistry::has(const std::string& name) { return entries().count(name) != 0; }

Scene* SceneRegistry::create(const std::string& name) {
    auto it = entries().find(name);
    if (it == entries().end()) return nullptr;
    // A copy: a factory may register scenes itself.
    Factory factory = it->second;
    return factory();
}

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> all;
    // std::map iterates in key order, which is what makes the result sorted.
    for (const auto& [name, factory] : entries()) all.push_back(name);
    return all;
}

void SceneRegistry::clear() {
    entries().clear();
    // The requested name goes too, so no request outlives the entries it was made for.
    setFirstScene("");
}

namespace {
std::string& requestedFirst() {
    static std::string name;
    return name;
}
}  // namespace

void SceneRegistry::setFirstScene(const std::string& name) { requestedFirst() = name; }
const std::string& SceneRegistry::firstScene() { return requestedFirst(); }

Scene* SceneRegistry::createFirstScene(const Factory& applicationsOwn) {
    // A known name whose factory returns null also falls through to the application's factory.
    if (!requestedFirst().empty() && has(requestedFirst()))
        if (Scene* scene = create(requestedFirst())) return scene;
    return applicationsOwn ? applicationsOwn() : nullptr;
}

}  // namespace engine
