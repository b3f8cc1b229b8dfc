// The root of a drawn tree. It fills the window and places its origin at the window's bottom left.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string describe() const override { return "Scene"; }
};

}  // namespace engine
