// The scene factory every scene class shares: a new engine scene holding a new layer of the class,
// built by its init step, with the tag the book gives its layers (1, or none for a few).
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

template <class Layer>
engine::Scene* sceneOf(int tag = 1) {
    engine::Scene* scene = engine::Scene::create();
    if (Layer* layer = engine::makeAutoreleased<Layer>()) {
        layer->setTag(tag);
        scene->addChild(layer);
    }
    return scene;
}
