/*
 * Takes a mini-game out to its next scene, silencing and stopping the old one first, and builds
 * the particle burst that a game adds to itself.
 */
#include "games/MiniGameKit.h"

#include "games/SceneResult.h"
#include "library/ZelvoAudio.h"
#include "scenekit/HandOver.h"
#include "scenekit/OneShot.h"
#include "scenekit/ScenePictures.h"
#include "shell/SceneMenu.h"

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticlePresets.h"

void MiniGameKit::leave(engine::Node* layer, HandOver& handOver, int endState, Exit exit,
                        const std::function<void()>& writeResults) {
    // A repeated call ends here, before it could stop the next scene's sound or replace the scene
    // twice.
    if (!handOver.take()) return;
    ZelvoAudio::stopAllEffects();
    ZelvoAudio::stopBackgroundMusic();
    layer->stopAllActions();
    layer->unscheduleAllCallbacks();
    engine::Director* director = engine::Director::getInstance();
    if (endState == kEndToMenu) {
        director->replaceScene(engine::FadeTransition::create(exit.seconds, SceneMenu::scene()));
    } else if (endState == kEndToResult) {
        // The ring starts after the effects were stopped above, so it is not silenced along with
        // the game's own.
        playOneShot("sfx/timering");
        // The result scene reads the results when it is made.
        if (writeResults) writeResults();
        director->replaceScene(engine::TileFadeTransition::create(exit.seconds, SceneResult::scene(), exit.resultFrom));
    }
}

engine::ParticleSystem* MiniGameKit::sparkleBurst(const std::string& texturePath, engine::Vec2 position) {
    engine::FlowerParticles* burst = engine::FlowerParticles::create();
    // Without its picture the burst still plays, as plain squares.
    if (engine::Texture* texture = ScenePictures::byPath(texturePath)) burst->setTexture(texture);
    // These settings replace the preset's values, so they follow its creation. Emission lasts 1 s
    // and the last particles live about 1 s more, so the node goes after roughly 2 s.
    burst->setDuration(1.0f);
    burst->setSpeed(150.0f);
    burst->setLife(1.0f);
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    return burst;
}
