/*
 * Shows a goodbye picture and ends the application by a timer, whatever the user does. init builds
 * the background and the mascot, then playOpening stops the music, starts the pop-in and puts the
 * timed exit on the layer itself. The empty input handlers have to exist because
 * listenToTouchesAndKeys binds them.
 */
#include "shell/SceneBye.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "scenekit/LayerInput.h"
#include "scenekit/SceneOf.h"
#include "scenekit/ScenePictures.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;

namespace {
// The open eye: the left frame along the top of the mascot's eye sheet.
constexpr const char* kEyeSheet = "gfx/TazuMata.png";
constexpr engine::Rect kEyeOpen{0, 0, 98, 73};
}  // namespace

engine::Scene* SceneBye::scene() { return sceneOf<SceneBye>(); }

bool SceneBye::init() {
    if (!engine::Layer::init()) return false;

    _background = ZelvoRes::createSprite("BackgroundNotif.jpg", false);
    _background->setPosition(512, 384);
    addChild(_background, 0);

    listenToTouchesAndKeys(this);

    _mascot = ZelvoRes::createSprite("TazuChara.png", false);
    _mascot->setPosition(512, 384);
    // Starts at zero size so that playOpening can grow it to 1. The eye is its child and grows
    // with it.
    _mascot->setScale(0);
    addChild(_mascot, 0);

    // The eye is cut from its sheet, loaded by full path; a missing sheet leaves an empty eye.
    Sprite* eye = ScenePictures::frame(kEyeSheet, kEyeOpen);
    eye->setPosition(160, 230);
    _mascot->addChild(eye);

    playOpening();
    return true;
}

void SceneBye::playOpening() {
    ZelvoAudio::stopBackgroundMusic();
    _mascot->runAction(engine::Eased::create(engine::ScaleTo::create(1.0, 1.0f), engine::Easing::backOut()));
    // The pop-in takes the first of these 2 s, so the full-size mascot stands for about 1 s before
    // the exit.
    runAction(engine::Sequence::create(engine::Wait::create(2.0), engine::Call::create(this, &SceneBye::exitApp)));
}

void SceneBye::exitApp() { GlobalVar::jniExitApp(); }

bool SceneBye::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void SceneBye::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneBye::onTouchEnded(engine::Touch*, engine::Event*) {}

void SceneBye::onKeyReleased(engine::KeyCode, engine::Event*) {}
