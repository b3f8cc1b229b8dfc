#include "story/SceneRead06.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneRead06::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneRead06* layer = engine::makeAutoreleased<SceneRead06>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneRead06::init() { return engine::Layer::init(); }
