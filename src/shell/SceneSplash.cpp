/*
 * Runs a fixed timeline over a stack of pictures. init builds the sprites from a table and queues
 * one sequence on the layer, whose calls fall at 4.0, 4.2, 6.8, 7.4 and 9.4 s: lift the cover, pop
 * the title, show the glow, blink the eye, leave for the menu. The steps reach their sprites
 * through the members, so init has to fill these before the sequence starts.
 */
#include "shell/SceneSplash.h"

#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAds.h"
#include "scenekit/SceneOf.h"
#include "scenekit/ScenePictures.h"
#include "shell/SceneMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/InstantActions.h"
#include "engine/action/PlayFrames.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

using engine::Sprite;

namespace {

// The eye sheet: two 98 x 73 frames side by side along its top edge.
constexpr const char* kEyeSheet = "gfx/TazuMata.png";
constexpr engine::Rect kEyeOpen{0, 0, 98, 73};
// Starts at x 98, where the open frame ends.
constexpr engine::Rect kEyeClosed{98, 0, 98, 73};

struct SplashSprite {
    Sprite* SceneSplash::*member;  // null for the copyright line, which no member holds
    const char* picture;           // null for the eye, cut from its sheet
    engine::Vec2 position;
};

}  // namespace

engine::Scene* SceneSplash::scene() { return sceneOf<SceneSplash>(); }

bool SceneSplash::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAds::hideBanner();

    // In drawing order: the maker's splash comes last and covers the rest until 4 s.
    const SplashSprite sprites[] = {
        // clang-format off
        // member                         picture                 position
        {&SceneSplash::_tazuBackground,   "TazuBackground.jpg",   {512, 384}},
        {&SceneSplash::_glowPreviewScene, "GlowPreviewScene.png", {169, 485}},
        {&SceneSplash::_tazuTali,         "TazuTali.png",         {170, 568}},
        {&SceneSplash::_tazuBintang,      "TazuBintang.png",      {169, 485}},
        {&SceneSplash::_tazuChara,        "TazuChara.png",        {279, 474}},
        {&SceneSplash::_tazuMata,         nullptr,                {250, 521}},
        {&SceneSplash::_tazuTitle,        "TazuTitle.png",        {675, 458}},
        {&SceneSplash::_logoZelvo,        "LogoZelvo.png",        {958, 710}},
        {nullptr,                         "copyright.png",        {512, 200}},
        {&SceneSplash::_splashZelvoWorks, "SplashZelvoWorks.jpg", {512, 384}},
        // clang-format on
    };
    for (const SplashSprite& entry : sprites) {
        // The eye is cut from its sheet, loaded by full path.
        Sprite* sprite =
            entry.picture ? ZelvoRes::createSprite(entry.picture, false) : ScenePictures::frame(kEyeSheet, kEyeOpen);
        sprite->setPosition(entry.position);
        addChild(sprite, 0);
        // A row without a member is still drawn; its sprite is reachable only as a child of the
        // layer.
        if (entry.member) this->*entry.member = sprite;
    }

    if (ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::playEffect("sfx/zelvoworks", 1.0f, false, false);

    // Starting values for later steps: the title waits at half size under the cover, and the glow
    // stays hidden until animateGlow.
    _tazuTitle->setScale(0.5f);
    _glowPreviewScene->setVisible(false);

    // Each wait counts from the step before, so lengthening one delays all later steps: 4.0 + 0.2
    // + 2.6 + 0.6 + 2.0 = 9.4 s. The steps only start their animations, which run alongside the
    // waits; the title's takes 1.25 s of the 2.6 s that follow it.
    runAction(engine::Sequence::create({
        engine::Wait::create(4.0),
        engine::Call::create(this, &SceneSplash::sTazu),
        engine::Wait::create(0.2),
        engine::Call::create(this, &SceneSplash::animateTitle),
        engine::Wait::create(2.6),
        engine::Call::create(this, &SceneSplash::animateGlow),
        engine::Wait::create(0.6),
        engine::Call::create(this, &SceneSplash::animateEye),
        engine::Wait::create(2.0),
        engine::Call::create(this, &SceneSplash::changeScene),
    }));
    return true;
}

// Hides the cover instead of removing it, so the member keeps pointing at a child of the layer.
void SceneSplash::sTazu() {
    _splashZelvoWorks->setVisible(false);
    ZelvoAudio::playEffect("sfx/tazu", 1.0f, false, false);
}

void SceneSplash::animateTitle() {
    // Music started while the maker's splash showed stops here too.
    if (ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::stopBackgroundMusic();
    // Overshoots from 0.5 to 1.2, then settles at full size.
    _tazuTitle->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.75, 1.2f),
        engine::ScaleTo::create(0.5, 1.0f),
    }));
}

void SceneSplash::animateGlow() {
    _glowPreviewScene->setVisible(true);
    _glowPreviewScene->runAction(engine::RotateBy::create(1.0, 360.0f));
}

// Without the sheet the step is skipped and the timeline still goes on to the menu. Five frames of
// 0.2 s make 1 s, from 7.4 to 8.4 s; the eye shuts twice and ends open, as init left it.
void SceneSplash::animateEye() {
    engine::Texture* sheet = engine::TextureCache::getInstance()->load(kEyeSheet);
    if (!sheet) return;
    engine::SpriteFrame* open = engine::SpriteFrame::createWithTexture(sheet, kEyeOpen);
    engine::SpriteFrame* closed = engine::SpriteFrame::createWithTexture(sheet, kEyeClosed);
    engine::Animation* blink = engine::Animation::create({open, closed, open, closed, open}, 0.2f, 1);
    if (engine::PlayFrames* animate = engine::PlayFrames::create(blink)) _tazuMata->runAction(animate);
}

void SceneSplash::changeScene() {
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(1.0, SceneMenu::scene()));
}
