#include "games/SceneGame03.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneGame03::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneGame03* layer = engine::makeAutoreleased<SceneGame03>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneGame03::init() { return engine::Layer::init(); }
