#include "games/SceneGame04.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneGame04::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneGame04* layer = engine::makeAutoreleased<SceneGame04>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneGame04::init() { return engine::Layer::init(); }
