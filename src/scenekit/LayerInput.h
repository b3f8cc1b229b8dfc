// The input the scenes take: a one-by-one touch listener that swallows, bound to the layer's touch
// handlers (began, moved, ended, and cancelled where the layer has one), and a key listener bound
// to its key-released handler, both attached to the layer so that they go with it.
#pragma once

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"

template <class SceneLayer>
void listenToTouchesAndKeys(SceneLayer* layer) {
    engine::InputDispatcher* input = engine::Director::getInstance()->getInputDispatcher();
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [layer](engine::Touch* t, engine::Event* e) { return layer->onTouchBegan(t, e); };
    touches->onTouchMoved = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchMoved(t, e); };
    touches->onTouchEnded = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchEnded(t, e); };
    if constexpr (requires(engine::Touch * t, engine::Event * e) { layer->onTouchCancelled(t, e); })
        touches->onTouchCancelled = [layer](engine::Touch* t, engine::Event* e) { layer->onTouchCancelled(t, e); };
    input->addListener(touches, layer);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [layer](engine::KeyCode k, engine::Event* e) { layer->onKeyReleased(k, e); };
    input->addListener(keys, layer);
}
