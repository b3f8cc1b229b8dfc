#include "shell/SceneTamat.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneTamat::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneTamat* layer = engine::makeAutoreleased<SceneTamat>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneTamat::init() { return engine::Layer::init(); }
