#include "shell/SceneMore.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneMore::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneMore* layer = engine::makeAutoreleased<SceneMore>()) {
        scene->addChild(layer);
    }
    return scene;
}

bool SceneMore::init() { return engine::Layer::init(); }
