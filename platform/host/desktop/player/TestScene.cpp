/*
 * Builds a small self-contained scene out of engine parts. scene() puts one layer into a new
 * scene, and init() fills that layer with its pictures and label, then registers touch and key
 * listeners for it. Positions are fractions of the layer's size, so the layout follows the window.
 */
#include "TestScene.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Files.h"

namespace {
// A missing picture leaves an empty sprite in its place, so the scene still opens.
engine::Sprite* picture(const char* path) {
    // init() uses the result at once without a null check, so a failed load must be replaced here.
    engine::Sprite* sprite = engine::Sprite::create(path);
    return sprite ? sprite : engine::Sprite::create();
}
}  // namespace

engine::Scene* TestScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    TestScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

TestScene* TestScene::create() { return engine::makeAutoreleased<TestScene>(); }

bool TestScene::init() {
    // The base layer is set up first because its content size drives every position below; if that
    // fails, nothing is added.
    if (!initWithColor(kSky)) return false;
    const engine::Size win = getContentSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    engine::Sprite* cloud = picture(kCloudPicture);
    // On a 1024 by 768 layer the centre is (512, 384), which puts the cloud at (256, 384) and the
    // sun at (768, 512).
    cloud->setPosition(centre.x - win.width / 4, centre.y);
    cloud->setOpacity(200);
    addChild(cloud, 1);

    engine::Sprite* sun = picture(kSunPicture);
    sun->setPosition(centre.x + win.width / 4, centre.y + win.height / 6);
    sun->setScale(1.5f);
    // A full turn ends at the angle where it began, so the repeats join without a jump.
    sun->runAction(engine::Forever::create(engine::RotateBy::create(4.0, 360)));
    addChild(sun, 2);

    // The demo font, or the machine's when the demo assets lack it.
    engine::LabelTTF* label = engine::Files::exists(kFont)
                                  ? engine::LabelTTF::create("Test scene", kFont, 48)
                                  : engine::LabelTTF::createWithSystemFont("Test scene", "Arial", 48);
    if (label) {
        label->setPosition(centre.x, win.height / 5);
        addChild(label, 3);
    }

    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [](engine::Touch* touch, engine::Event*) {
        engine::log("TestScene: tap at %g %g", double(touch->getLocation().x), double(touch->getLocation().y));
    };
    auto* keys = engine::KeyListener::create();
    // Acts on release, so pressing back does nothing here until the key comes up. Other keys are
    // ignored.
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::BACK) engine::Director::getInstance()->end();
    };
    engine::InputDispatcher* dispatcher = engine::Director::getInstance()->getInputDispatcher();
    // Both listeners are registered with this layer; their callbacks capture nothing, so they hold
    // no pointer to it.
    dispatcher->addListener(touches, this);
    dispatcher->addListener(keys, this);
    return true;
}
