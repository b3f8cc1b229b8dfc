/*
 * Plays a song over a dialog and leaves once, by whichever path comes first. A tap or the back key
 * goes through a bounce of the close button to closeScene; the wait queued by playOpening goes to
 * afterOpening, which either calls closeScene or swaps the song for the theme. _songPlaying tells
 * closeScene whether that swap is still to be done.
 */
#include "shell/SceneTamat.h"

#include "core/CustomVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAds.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/PressBounce.h"
#include "scenekit/SceneOf.h"
#include "shell/SceneMore.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;

namespace {

// The song has the music this long; then the theme takes over, or automatic mode leaves.
constexpr double kSongWait = 77.5;

}  // namespace

engine::Scene* SceneTamat::scene() { return sceneOf<SceneTamat>(); }

bool SceneTamat::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneTamat");

    auto place = [this](const char* picture, engine::Vec2 position) {
        Sprite* sprite = ZelvoRes::createSprite(picture, false);
        sprite->setPosition(position);
        addChild(sprite, 0);
        return sprite;
    };
    _background = place("BackgroundNotif.jpg", {512, 384});
    _dialog = place("DialogTamat.png", {512, 440});
    _closeButton = place("ButtonClose.png", {970, 714});

    listenToTouchesAndKeys(this);

    playOpening();
    return true;
}

void SceneTamat::playOpening() {
    _songPlaying = true;
    // The ending song plays whatever the music setting.
    ZelvoAudio::playBackgroundMusic("sfx/tamat", false);
    runAction(engine::Sequence::create(engine::Wait::create(kSongWait),
                                       engine::Call::create(this, &SceneTamat::afterOpening)));
}

void SceneTamat::afterOpening() {
    if (CustomVar::autoPlay) {
        // _songPlaying stays true on this path, because closeScene reads it to stop the song and
        // start the theme.
        closeScene();
        return;
    }
    _songPlaying = false;
    if (ZelvoAudio::isMusicEnabled()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
}

void SceneTamat::closeScene() {
    if (_closed) return;
    _closed = true;
    // Reads the counter without changing it: at 0 or 2 the ad is asked for, at 1 or 3 it is not.
    if (ZelvoAds::_crossInterstitialCounter % 2 != 1) ZelvoAds::showInterstitial(false);
    if (_songPlaying) {
        ZelvoAudio::stopBackgroundMusic();
        if (ZelvoAudio::isMusicEnabled()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    }
    // Drops the layer's 77.5 s wait when a press leaves early; otherwise afterOpening could still
    // run during the fade and start the theme anew.
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, SceneMore::scene()));
}

// Acts as soon as the finger lands inside the button's box. _closePressed is set before the bounce
// starts, so neither a second tap nor the back key can start another. The answer is true for a
// touch off the button as well.
bool SceneTamat::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_closePressed && !_closed && _closeButton->getBoundingBox().containsPoint(touch->getLocation())) {
        _closePressed = true;
        ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
        _closeButton->runAction(
            engine::Sequence::create(pressBounce(), engine::Call::create(this, &SceneTamat::closeScene)));
    }
    return true;
}

void SceneTamat::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneTamat::onTouchEnded(engine::Touch*, engine::Event*) {}

// Shares the tap's guard and sound, but waits 0.5 s more between the bounce and leaving.
void SceneTamat::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || _closePressed || _closed) return;
    _closePressed = true;
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    _closeButton->runAction(engine::Sequence::create(
        {pressBounce(), engine::Wait::create(0.5), engine::Call::create(this, &SceneTamat::closeScene)}));
}
