#include "shell/SceneBye.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneBye::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneBye* layer = engine::makeAutoreleased<SceneBye>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneBye::init() { return engine::Layer::init(); }
