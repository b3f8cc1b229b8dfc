/*
 * Builds the result screen from GlobalVar and plays it as a chain: the gold stars pop in turn, the
 * last one calls showFinal, and only then do the buttons grow. Scale doubles as state here, since
 * a button can be pressed only at exactly full size. A press or the back key begins _handOver,
 * picks _nextScene and ends in afterClosing, which opens that scene. The star count and round type
 * are read again in showFinal, so GlobalVar must not change while the stars are popping.
 */
#include "games/SceneResult.h"

#include "core/GlobalVar.h"
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneGame03.h"
#include "games/SceneGame04.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAds.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/PressBounce.h"
#include "scenekit/SceneOf.h"
#include "shell/SceneMenu.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

using engine::Sprite;

namespace {

// Preloaded at the opening so that the star pops play without a load, unloaded at the hand-over.
const char* const kPreloaded[] = {"sfx/star",    "sfx/starall", "sfx/result1", "sfx/result2",
                                  "sfx/result3", "sfx/result4", "sfx/result5"};

// Shared by the upper panel, the score label and the badges. Score and badge can share a point
// because a type 0 round hides the score and other types never grow a badge.
constexpr engine::Vec2 kUpperPanelPoint{658, 488};

// Takes k from 1 to 5, giving x from 458 to 858; star 3 lands on 658, the middle of the lower
// panel.
engine::Vec2 starPoint(int k) { return {358.0f + 100.0f * float(k), 289}; }

}  // namespace

engine::Scene* SceneResult::scene() { return sceneOf<SceneResult>(); }

bool SceneResult::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAds::hideBanner();
    ZelvoAnalytics::logScreen("SceneResult");

    struct Picture {
        // Points at the scene's own field, so that one loop can create each sprite and store it
        // where the other methods find it.
        Sprite** member;
        std::string name;
        engine::Vec2 position;
    };
    // In table order, which is also the drawing order: gold stars over grey, badges over the panel.
    std::vector<Picture> pictures = {
        {&_background, "BackgroundNotif.jpg", {512, 384}},
        {&_dialogBox, "ResultsDialogBox.png", {512, 414}},
        {&_title, "ResultsTitle.png", {512, 678}},
    };
    // The four icons lie on the same point; playOpening shows at most one of them.
    for (int k = 1; k <= 4; ++k)
        pictures.push_back({&_gameIcons[k - 1], "ButtonPilihanPermainan" + std::to_string(k) + ".png", {238, 384}});
    pictures.push_back({&_upperPanel, "ResultsPanelSkordanBintang.png", kUpperPanelPoint});
    pictures.push_back({&_lowerPanel, "ResultsPanelSkordanBintang.png", {658, 282}});
    for (int k = 1; k <= 5; ++k) pictures.push_back({&_greyStars[k - 1], "ResultsBintangAbu.png", starPoint(k)});
    for (int k = 1; k <= 5; ++k) pictures.push_back({&_goldStars[k - 1], "ResultsBintangGold.png", starPoint(k)});
    // The two buttons are plain sprites, not menu items: onTouchBegan tests them by hand.
    pictures.push_back({&_playAgainButton, "ResultsButtonMainLagi.png", {65, 80}});
    pictures.push_back({&_menuButton, "ResultsButtonMenu.png", {960, 80}});
    for (int n = 1; n <= 5; ++n)
        pictures.push_back({&_badges[n - 1], "ResultsHasil" + std::to_string(n) + ".png", kUpperPanelPoint});

    // Fills the fields through the table, so nothing before this loop may use a sprite.
    for (Picture& picture : pictures) *picture.member = ZelvoRes::createSprite(picture.name, false);
    _scoreLabel =
        ZelvoRes::createLabelTTF(std::to_string(GlobalVar::resultsScore), "fonts/comic.ttf", 55, engine::Size(120, 96),
                                 engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    _scoreLabel->setColor(engine::Rgb::BLACK);
    _scoreLabel->setPosition(kUpperPanelPoint);
    if (GlobalVar::resultsType == 0) _scoreLabel->setVisible(false);

    for (Picture& picture : pictures) (*picture.member)->setPosition(picture.position);
    // Hidden by scale and not by visibility, since showFinal brings a badge in by growing it.
    for (Sprite* badge : _badges) badge->setScale(0);

    for (Picture& picture : pictures) addChild(*picture.member, 0);
    // Added after the pictures, so that the number is drawn over its panel.
    addChild(_scoreLabel, 0);
    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    listenToTouchesAndKeys(this);

    _nextScene = 0;
    playOpening();
    return true;
}

void SceneResult::playOpening() {
    // Only a scored round that ended with nothing goes without applause; a type 0 round gets it
    // whatever its score.
    if (!(GlobalVar::resultsType == 1 && GlobalVar::resultsScore <= 0)) playOneShot("sfx/applause");
    for (const char* name : kPreloaded) ZelvoAudio::preloadEffect(name, false);

    for (Sprite* icon : _gameIcons) icon->setVisible(false);
    const int game = GlobalVar::resultsGame;
    // The range test guards the array index; with any other number no icon is shown.
    if (game >= 1 && game <= 4) _gameIcons[game - 1]->setVisible(true);

    for (Sprite* star : _goldStars) star->setScale(0);
    // At scale 0 the buttons also fail the full-size test in onTouchBegan, so they cannot be
    // pressed before showFinal has grown them.
    _playAgainButton->setScale(0);
    _menuButton->setScale(0);

    const int stars = GlobalVar::resultsStar;
    // Without a star there is no sequence to call showFinal, so it is called here; otherwise the
    // buttons would never appear.
    if (stars < 1 || stars > 5) {
        showFinal();
        return;
    }
    // Star k waits 1.0 + 0.5 * (k - 1) seconds and grows for 0.5, so each starts as the one before
    // it ends. With 3 stars the last starts at 2.0 seconds and showFinal follows at 2.5. Only the
    // last star's sequence carries that call, and a fifth star has its own sound.
    for (int k = 1; k <= stars; ++k) {
        _goldStars[k - 1]->runAction(engine::Sequence::create({
            engine::Wait::create(1.0 + 0.5 * (k - 1)),
            engine::Call::create(this, k == 5 ? &SceneResult::sStarAll : &SceneResult::sStar),
            engine::Eased::create(engine::ScaleTo::create(0.5, 1.0f), engine::Easing::backOut()),
            k == stars ? engine::Call::create(this, &SceneResult::showFinal) : nullptr,
        }));
    }
}

void SceneResult::sStar() { playOneShot("sfx/star"); }

void SceneResult::sStarAll() { playOneShot("sfx/starall"); }

// Repeats the range test because playOpening also calls it for a round without stars, which gets
// no result sound and no badge, only the buttons.
void SceneResult::showFinal() {
    const int stars = GlobalVar::resultsStar;
    if (stars >= 1 && stars <= 5) {
        playOneShot("sfx/result" + std::to_string(stars));
        if (GlobalVar::resultsType == 0)
            _badges[stars - 1]->runAction(
                engine::Eased::create(engine::ScaleTo::create(0.5, 0.7f), engine::Easing::backOut()));
    }
    _playAgainButton->runAction(engine::ScaleTo::create(0.5, 1.0f));
    _menuButton->runAction(engine::ScaleTo::create(0.5, 1.0f));
}

bool SceneResult::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    // A button acts only at full size: not while it grows, nor during its own press bounce.
    auto pressable = [&](Sprite* button) {
        // The exact comparison is meant: any other scale means that the button is still moving.
        return !_handOver.begun() && button->getBoundingBox().containsPoint(point) && button->getScale() == 1.0f;
    };
    Sprite* pressed = nullptr;
    if (pressable(_playAgainButton)) {
        pressed = _playAgainButton;
        // The game's number doubles as the scene number in afterClosing.
        _nextScene = GlobalVar::resultsGame;
    } else if (pressable(_menuButton)) {
        pressed = _menuButton;
        _nextScene = 0;
    }
    if (pressed) {
        // Begun before the bounce, so neither a second press nor the back key can start another
        // exit while it plays.
        _handOver.begin();
        playOneShot("sfx/touch");
        pressed->runAction(
            engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneResult::afterClosing)}));
    }
    return true;
}

void SceneResult::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneResult::onTouchEnded(engine::Touch*, engine::Event*) {}

void SceneResult::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The key is tested first, so that other keys do not begin the hand-over. Unlike the buttons,
    // the back key works while the stars are still popping, and it leaves without a bounce.
    if (key != engine::KeyCode::BACK || !_handOver.begin()) return;
    playOneShot("sfx/touch");
    _nextScene = 0;
    afterClosing();
}

void SceneResult::afterClosing() {
    // Asks for the advertisement only on the way to another round, not to the menu.
    if (_nextScene != 0) ZelvoAds::showInterstitial(true);
    for (const char* name : kPreloaded) ZelvoAudio::unloadEffect(name, false);

    engine::Scene* next = nullptr;
    switch (_nextScene) {
        case 0: next = SceneMenu::scene(); break;
        case 1: next = SceneGame01::scene(); break;
        case 2: next = SceneGame02::scene(); break;
        case 3: next = SceneGame03::scene(); break;
        case 4: next = SceneGame04::scene(); break;
        // Leaves next null for a number without a scene, which the test below relies on.
        default: break;
    }
    if (next) engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.25, next));
    // No game of that number: nothing opens, so the buttons and the back key still work.
    else _handOver.cancel();
}
