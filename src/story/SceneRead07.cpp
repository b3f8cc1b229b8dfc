#include "story/SceneRead07.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneRead07::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneRead07* layer = engine::makeAutoreleased<SceneRead07>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneRead07::init() { return engine::Layer::init(); }
