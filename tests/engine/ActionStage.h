// A running scene on the real director for the action tests: nodes on stage, frames of a chosen
// step, and the frame clock from zero. One stage at a time; a test may make several in turn.
#pragma once

#include "engine/base/FrameClock.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace actiontest {

struct Stage {
    engine::Scene* scene = nullptr;

    Stage() {
        engine::FrameClock::reset();
        auto* view = engine::View::createWithFrameSize("test", {1024, 768});
        view->setDesignSize(1024, 768, engine::FitPolicy::ShowAll);
        engine::Director::getInstance()->setView(view);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runScene(scene);
    }
    ~Stage() { engine::Director::destroyInstance(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // An empty sprite at (100, 100), on stage.
    engine::Sprite* sprite() {
        engine::Sprite* node = engine::Sprite::create();
        node->setPosition(100, 100);
        scene->addChild(node);
        return node;
    }

    void frame(double dt) { engine::Director::getInstance()->mainLoop(dt); }
    void frames(int count, double dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // Frames of dt until the clock reaches the time (a hair of rounding allowed).
    void runUntil(double seconds, double dt) {
        while (engine::FrameClock::now() + 1e-9 < seconds) frame(dt);
    }
    static double now() { return engine::FrameClock::now(); }
};

}  // namespace actiontest
