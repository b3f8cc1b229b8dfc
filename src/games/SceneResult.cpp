#include "games/SceneResult.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneResult::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneResult* layer = engine::makeAutoreleased<SceneResult>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneResult::init() { return engine::Layer::init(); }
