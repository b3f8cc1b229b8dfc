#include "story/SceneRead04.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneRead04::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneRead04* layer = engine::makeAutoreleased<SceneRead04>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneRead04::init() { return engine::Layer::init(); }
