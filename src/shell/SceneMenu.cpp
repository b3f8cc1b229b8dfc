#include "shell/SceneMenu.h"

#include "engine/scene/Scene.h"

engine::Scene* SceneMenu::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneMenu* layer = engine::makeAutoreleased<SceneMenu>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneMenu::init() { return engine::Layer::init(); }
