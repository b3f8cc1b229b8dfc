// Scenes that a host can open by name: the desktop player's --scene, and tests. Each entry makes a
// new scene, ready to run, when asked. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneRegistry {
public:
    using Factory = std::function<Scene*()>;

    // A second entry of the same name replaces the first. An empty name or factory is refused.
    static bool add(const std::string& name, Factory factory);
    static bool has(const std::string& name);
    // A new scene, or null when the name is unknown or its factory made none.
    static Scene* create(const std::string& name);
    // Every name, sorted.
    static std::vector<std::string> names();
    static void clear();

    // The scene a host asks to open first instead of the application's own (the player's --scene).
    static void setFirstScene(const std::string& name);
    static const std::string& firstScene();
    // The host's first scene when it names a known one, otherwise what the application's own factory makes.
    static Scene* createFirstScene(const Factory& applicationsOwn);
};

}  // namespace engine
