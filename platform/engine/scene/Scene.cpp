/*
 * Sizes the root node to the director's window when it is initialised, and centres its anchor.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    setPlacedByOrigin(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWindowSize());
    return true;
}

}  // namespace engine
