// Settings the host hands to the application at start (the desktop player's --server and
// --catalogue). Names and values are plain text; an application reads those it knows.
#pragma once

#include <optional>
#include <string>

namespace engine {

class HostSettings {
public:
    static void set(const std::string& name, const std::string& value);
    static std::optional<std::string> get(const std::string& name);
    static void clear();
};

}  // namespace engine
