/*
 * Runs a round in which the child taps nine characters; each tapped one hops, gets its dressed
 * picture and uncovers the next number in the top row. The steps are chained by action sequences
 * that end in method calls: onTouchBegan leads to showDress, then to showAngka and unfreeze, and
 * the ninth number leads to closeRound. _frozen keeps other taps out while a chain runs, and
 * _handOver makes the home button and the round's end share a single exit.
 */
#include "games/SceneGame01.h"

#include "core/GlobalVar.h"
#include "games/MiniGameKit.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoRes.h"
#include "monetisation/ZelvoAnalytics.h"
#include "scenekit/LayerInput.h"
#include "scenekit/OneShot.h"
#include "scenekit/PressBounce.h"
#include "scenekit/SceneOf.h"
#include "scenekit/ScenePictures.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Sprite;
using engine::Vec2;

namespace {

struct Character {
    Vec2 position;
    Vec2 dressedPosition;
    const char* voice;
};
// Row i goes with the pictures numbered i + 1, so moving a row gives its points and voice to
// another character.
const Character kCharacters[9] = {
    // clang-format off
    // position  dressed position  voice
    {{276, 525}, {263, 522},       "sfx/Shared/Scene3Rore"},
    {{426, 511}, {428, 508},       "sfx/Shared/Scene1BapakTertawa2"},
    {{600, 521}, {593, 530},       "sfx/Shared/Scene1BapakTertawa3"},
    {{788, 515}, {811, 516},       "sfx/Shared/Scene2Bapak2"},
    {{194, 228}, {209, 236},       "sfx/Shared/Scene2Bapak4"},
    {{361, 207}, {368, 192},       "sfx/Shared/Scene2Bapak3"},
    {{518, 206}, {516, 209},       "sfx/Shared/Scene3BapakMarah2"},
    {{665, 196}, {654, 209},       "sfx/Shared/Scene3BapakMarah1"},
    {{823, 223}, {820, 228},       "sfx/Shared/Scene1BapakTertawa1"},
    // clang-format on
};

// Panel and number k (1..9) share their point in the top row.
Vec2 panelPoint(int k) { return {170.0f + 86.0f * float(k - 1), 718}; }

std::string numbered(const char* prefix, int n, const char* suffix) { return prefix + std::to_string(n) + suffix; }

}  // namespace

engine::Scene* SceneGame01::scene() { return sceneOf<SceneGame01>(); }

bool SceneGame01::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneBermainDressUpTeam");

    _background = ZelvoRes::createSprite("SceneGame01/Background.jpg", false);
    _background->setPosition(512, 384);
    // The panels run from x 170 for k = 1 to x 858 for k = 9, in steps of 86.
    for (int k = 1; k <= 9; ++k) {
        _panels[k - 1] = ZelvoRes::createSprite("SceneGame01/PanelAngka.png", false);
        _panels[k - 1]->setPosition(panelPoint(k));
    }
    addChild(_background, 0);
    for (Sprite* panel : _panels) addChild(panel, 0);

    _characterCount = 9;
    for (int i = 0; i < 9; ++i) _voices[i] = kCharacters[i].voice;

    // Later nodes draw over earlier ones: each dressed picture over its character, numbers over panels.
    for (int i = 0; i < 9; ++i) {
        _characters[i] = ScenePictures::sprite(numbered("gfx/SceneGame01/Bandit", i + 1, ".png"));
        _dressed[i] = ScenePictures::sprite(numbered("gfx/SceneGame01/Bandit", i + 1, "Dress.png"));
        _characters[i]->setPosition(kCharacters[i].position);
        _dressed[i]->setPosition(kCharacters[i].dressedPosition);
        _dressed[i]->setVisible(false);
        // The tag is the character's index while it waits for its tap, and -1 once it has been
        // tapped.
        _characters[i]->setTag(i);
        addChild(_characters[i], 0);
        addChild(_dressed[i], 0);
        _numbers[i] = ScenePictures::sprite(numbered("gfx/SceneGame01/Angka", i + 1, ".png"));
        _numbers[i]->setPosition(panelPoint(i + 1));
        _numbers[i]->setVisible(false);
        addChild(_numbers[i], 0);
    }

    _homeButton = ZelvoRes::createButton(
        "ButtonHome.png", [this](engine::RefCounted* sender) { defaultButtonCallback(sender); }, 0, false);
    _homeButton->setPosition(50, 718);
    _menu = engine::Menu::create(_homeButton);
    // With the menu at the origin, the button's own position is also its position in the layer.
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    listenToTouchesAndKeys(this);

    _frozen = false;
    _endState = MiniGameKit::kEndToMenu;
    // The opening comes last because it runs actions on the characters made above.
    playOpening();
    return true;
}

void SceneGame01::playOpening() {
    ZelvoAudio::playMainTheme();
    _endState = MiniGameKit::kEndToMenu;
    _frozen = true;
    _shownCount = 0;
    // No character is chosen yet; showDress does nothing for this value.
    _currentIndex = -1;
    // One hop after another; taps count once the ninth has landed (2.85 s).
    for (int i = 0; i < 9; ++i) {
        // The hops overlap: the first starts at 0.75 s and lands at 1.25 s, while the second
        // starts at 0.95 s. Only the ninth sequence carries the call that lets taps in. A jump by
        // (0, 0) lands where it began, so the characters keep their places.
        _characters[i]->runAction(engine::Sequence::create({
            engine::Wait::create(0.75 + 0.2 * i),
            engine::JumpBy::create(0.5, Vec2(0, 0), 20, 1),
            i == 8 ? engine::Call::create(this, &SceneGame01::unfreeze) : nullptr,
        }));
    }
}

void SceneGame01::unfreeze() { _frozen = false; }

// Every path returns true, including those that ignore the tap. An accepted tap keeps others out
// for 2.2 s: 1 s for the hop, then 1.2 s in showDress before it unfreezes.
bool SceneGame01::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A tap sequence that ends during the home bounce unfreezes, but a leaving scene takes no taps.
    if (_frozen || _handOver.begun()) return true;
    const Vec2 point = touch->getLocation();
    Sprite* character = nullptr;
    for (Sprite* candidate : _characters) {
        if (candidate->getBoundingBox().containsPoint(point)) {
            character = candidate;
            break;
        }
    }
    // The lowest index under the finger takes the tap, even when it is done and another is not.
    if (!character || character->getTag() == -1) return true;

    _frozen = true;
    const int index = character->getTag();
    playOneShot(_voices[index]);
    // showDress takes no argument and reads the index from here; the freeze keeps a second tap
    // from overwriting it in the meantime.
    _currentIndex = index;
    // Set after the index has been read from the tag, so that this character cannot be tapped
    // again and each one adds a single number.
    character->setTag(-1);
    // The two moves cancel out, so the character is back at its place when the dressed picture
    // appears over it.
    character->runAction(engine::Sequence::create({
        engine::MoveBy::create(0.5, Vec2(0, 30)),
        engine::Eased::create(engine::MoveBy::create(0.5, Vec2(0, -30)), engine::Easing::backOut()),
        engine::Call::create(this, &SceneGame01::showDress),
    }));
    return true;
}

void SceneGame01::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneGame01::onTouchEnded(engine::Touch*, engine::Event*) {}

void SceneGame01::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key passes the home button as sender, so it gets through the sender test and leaves
    // in the same way as a press.
    if (key == engine::KeyCode::BACK) defaultButtonCallback(_homeButton);
}

void SceneGame01::showDress() {
    if (_currentIndex < 0 || _currentIndex > 8) return;
    Sprite* picture = _dressed[_currentIndex];
    // The scale drops to zero before the picture becomes visible, so it grows from nothing instead
    // of showing at full size first.
    picture->setScale(0);
    picture->setVisible(true);
    // The number is counted before taps are let in again, so the next chain finds _shownCount
    // already raised.
    picture->runAction(engine::Sequence::create({
        engine::Call::create(this, &SceneGame01::sStar),
        engine::ScaleTo::create(0.5, 1.25f),
        engine::ScaleTo::create(0.2, 1.0f),
        engine::Wait::create(0.5),
        engine::Call::create(this, &SceneGame01::showAngka),
        engine::Call::create(this, &SceneGame01::unfreeze),
    }));
}

void SceneGame01::sStar() { playOneShot("sfx/star"); }

void SceneGame01::showAngka() {
    if (_shownCount >= 9) return;
    // Numbers follow the order of the taps, not the characters: tapping the fifth character first
    // uncovers number 1.
    Sprite* number = _numbers[_shownCount];
    number->setVisible(true);
    number->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.25, 1.2f),
        engine::ScaleTo::create(0.25, 1.0f),
    }));
    addParticle(number->getPosition());
    ++_shownCount;
    // The count has just been raised, so the first number plays "sfx/game/1" and the ninth
    // "sfx/game/9".
    playOneShot(numbered("sfx/game/", _shownCount, ""));
    // After home or back the menu opens as asked: a round that ends meanwhile changes nothing.
    if (_shownCount == 9 && !_handOver.begun()) {
        _endState = MiniGameKit::kEndToResult;
        // The wait outlasts the number's half-second pulse. Taps do nothing meanwhile, as all nine
        // tags are -1, but home and back still work, which is why closeRound checks the hand-over
        // again.
        runAction(engine::Sequence::create({
            engine::Wait::create(1.0),
            engine::Call::create(this, &SceneGame01::closeRound),
        }));
    }
}

// Order 1 draws the burst over the pictures, which are all at 0.
void SceneGame01::addParticle(Vec2 position) { addChild(MiniGameKit::sparkleBurst("gfx/crystal.png", position), 1); }

void SceneGame01::defaultButtonCallback(engine::RefCounted* sender) {
    // The sender is tested first, so another sender never begins the hand-over. Once it has begun,
    // further presses end here.
    if (sender != _homeButton || !_handOver.begin()) return;
    _frozen = true;
    playOneShot("sfx/touch");
    // This overrides the result state if the ninth number has already set it, so a press during
    // the last wait still goes to the menu.
    _endState = MiniGameKit::kEndToMenu;
    _homeButton->runAction(
        engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneGame01::afterClosing)}));
}

void SceneGame01::closeRound() {
    // If home or back came first, the button's bounce already leads to afterClosing, and the
    // round's end gives way to it.
    if (!_handOver.begun()) afterClosing();
}

void SceneGame01::afterClosing() {
    // The results are written only on the way to the result scene; leaving for the menu keeps the
    // previous ones. A finished round writes the same values each time, since the game has no way
    // to lose.
    MiniGameKit::leave(this, _handOver, _endState, {1.0, engine::TileFadeTransition::FromBottomLeft}, [] {
        GlobalVar::resultsScore = 0;
        GlobalVar::resultsGame = 1;
        GlobalVar::resultsStar = 5;
        GlobalVar::resultsType = 0;
    });
}
