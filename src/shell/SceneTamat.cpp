#include "shell/SceneTamat.h"

#include "core/CustomVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAds.h"
#include "monetisation/ZelvoAnalytics.h"
#include "shell/SceneMore.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;

namespace {

// The song has the music this long; then the theme takes over, or automatic mode leaves.
constexpr double kSongWait = 77.5;

engine::TimedAction* bounce() {
    return engine::Sequence::create({
        engine::ScaleTo::create(0.15, 1.3f),
        engine::ScaleTo::create(0.1, 0.5f),
        engine::ScaleTo::create(0.1, 1.0f),
        engine::ScaleTo::create(0.075, 0.7f),
        engine::ScaleTo::create(0.075, 1.0f),
    });
}

}  // namespace

engine::Scene* SceneTamat::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SceneTamat* layer = engine::makeAutoreleased<SceneTamat>()) {
        layer->setTag(1);
        scene->addChild(layer);
    }
    return scene;
}

bool SceneTamat::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneTamat");

    auto place = [this](const char* picture, engine::Vec2 position) {
        Sprite* sprite = ZelvoRes::createSprite(picture, false);
        sprite->setPosition(position);
        addChild(sprite, 0);
        return sprite;
    };
    background = place("BackgroundNotif.jpg", {512, 384});
    dialog = place("DialogTamat.png", {512, 440});
    closeButton = place("ButtonClose.png", {970, 714});

    engine::InputDispatcher* input = engine::Director::getInstance()->getInputDispatcher();
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    input->addListener(touches, this);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](engine::KeyCode k, engine::Event* e) { onKeyReleased(k, e); };
    input->addListener(keys, this);

    playOpening();
    return true;
}

void SceneTamat::playOpening() {
    songPlaying = true;
    // The ending song plays whatever the music setting.
    ZelvoAudio::playBackgroundMusic("sfx/tamat", false);
    runAction(engine::Sequence::create(engine::Wait::create(kSongWait),
                                       engine::Call::create(this, &SceneTamat::afterOpening)));
}

void SceneTamat::afterOpening() {
    if (CustomVar::autoPlay) {
        closeScene();
        return;
    }
    songPlaying = false;
    if (ZelvoAudio::isMusicEnabled()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
}

void SceneTamat::closeScene() {
    if (closed) return;
    closed = true;
    if (ZelvoAds::_crossInterstitialCounter % 2 != 1) ZelvoAds::showInterstitial(false);
    if (songPlaying) {
        ZelvoAudio::stopBackgroundMusic();
        if (ZelvoAudio::isMusicEnabled()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    }
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, SceneMore::scene()));
}

bool SceneTamat::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!closePressed && !closed && closeButton->getBoundingBox().containsPoint(touch->getLocation())) {
        closePressed = true;
        ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
        closeButton->runAction(
            engine::Sequence::create(bounce(), engine::Call::create(this, &SceneTamat::closeScene)));
    }
    return true;
}

void SceneTamat::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneTamat::onTouchEnded(engine::Touch*, engine::Event*) {}

void SceneTamat::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || closePressed || closed) return;
    closePressed = true;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    closeButton->runAction(engine::Sequence::create({bounce(), engine::Wait::create(0.5),
                                                     engine::Call::create(this, &SceneTamat::closeScene)}));
}
