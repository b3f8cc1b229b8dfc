/*
 * Runs the quiz around one flag, _frozen: a tap counts only while it is false. An animal is known
 * by its row in the table, and that number serves as option tag, as answer and as index of
 * picture, name and voice. A tap on a picture freezes the quiz and leaves a delayed action on the
 * layer, which either deals the next question or reopens the same one. A repeating timer runs
 * beside this; at its end it cancels those delayed actions, stores the result in GlobalVar and
 * leaves. The home button and the back key can leave as well, and _handOver decides between them
 * and the timer.
 */
#include "games/SceneGame04.h"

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
#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

using engine::Sprite;
using engine::Vec2;

namespace {

// One row per animal. The three strings must stay together, since a single row number picks the
// picture shown, the name written and the voice played.
struct Animal {
    const char* picture;
    const char* name;
    const char* voice;
};
// A table with fewer rows than kAnimals still compiles, but the remaining rows hold null pointers
// that generateSoal could draw.
const Animal kAnimalTable[SceneGame04::kAnimals] = {
    // clang-format off
    // picture                             name         voice
    {"gfx/SceneGame04/GambarBebek.png",    "BEBEK",     "sfx/game/benda1_bebek"},
    {"gfx/SceneGame04/GambarBurung.png",   "BURUNG",    "sfx/game/benda2_burung"},
    {"gfx/SceneGame04/GambarDomba.png",    "DOMBA",     "sfx/game/benda3_domba"},
    {"gfx/SceneGame04/GambarJerapah.png",  "JERAPAH",   "sfx/game/benda4_jerapah"},
    {"gfx/SceneGame04/GambarKuda.png",     "KUDA",      "sfx/game/benda5_kuda"},
    {"gfx/SceneGame04/GambarKuraKura.png", "KURA-KURA", "sfx/game/benda6_kurakura"},
    {"gfx/SceneGame04/GambarSapi.png",     "SAPI",      "sfx/game/benda7_sapi"},
    {"gfx/SceneGame04/GambarSinga.png",    "SINGA",     "sfx/game/benda8_singa"},
    {"gfx/SceneGame04/GambarTikus.png",    "TIKUS",     "sfx/game/benda9_tikus"},
    {"gfx/SceneGame04/GambarUnta.png",     "UNTA",      "sfx/game/benda10_unta"},
    // clang-format on
};
const Vec2 kOptionPositions[SceneGame04::kOptions] = {{164, 445}, {512, 445}, {860, 445}};

// The lowest final score of each star count, from 5 down. Scores from 300 to 399 keep the 4 stars
// that begin at 200, until 5 begin at 400.
struct Rung {
    int lowest;
    int stars;
};
// starsForScore takes the first rung that fits, so the rungs must stay in falling order; with {1,
// 1} in front every positive score would earn one star.
const Rung kLadder[] = {{400, 5}, {200, 4}, {120, 3}, {50, 2}, {1, 1}};

// The timer is started and stopped by this key, so schedule and unschedule must use the same one.
constexpr const char* kTimerKey = "updateTimer";

engine::LabelTTF* blackLabel(const char* text, float size, engine::Size box, engine::TextHAlignment across,
                             engine::TextVAlignment down) {
    engine::LabelTTF* label = ZelvoRes::createLabelTTF(text, "fonts/comic.ttf", size, box, across, down);
    label->setColor(engine::Rgb::BLACK);
    return label;
}

}  // namespace

engine::Scene* SceneGame04::scene() { return sceneOf<SceneGame04>(); }

// Walks down the ladder: 130 fails 400 and 200, meets 120 and gives 3 stars. A score of 0 meets no
// rung and falls through to 0 stars.
int SceneGame04::starsForScore(int score) {
    for (const Rung& rung : kLadder)
        if (score >= rung.lowest) return rung.stars;
    return 0;
}

bool SceneGame04::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneBermainTepatCepat");

    // Must come before the option sprites are built, because they take their first pictures from
    // _pictureFiles.
    for (int i = 0; i < kAnimals; ++i) {
        _pictureFiles[i] = kAnimalTable[i].picture;
        _animalNames[i] = kAnimalTable[i].name;
        _voiceFiles[i] = kAnimalTable[i].voice;
    }
    for (int k = 0; k < kOptions; ++k) _optionPos[k] = kOptionPositions[k];
    _animalCount = kAnimals;

    _background = ZelvoRes::createSprite("SceneGame04/Background.jpg", false);
    _background->setPosition(512, 384);
    addChild(_background, 0);
    // These first three animals are only placeholders: playOpening, called at the end of init,
    // deals the real question over them.
    for (int k = 0; k < kOptions; ++k) {
        _options[k] = ScenePictures::sprite(_pictureFiles[k]);
        _options[k]->setPosition(_optionPos[k]);
        addChild(_options[k], 0);
    }
    _scorePanel = ZelvoRes::createSprite("PanelScore.png", false);
    _scorePanel->setPosition(854, 712);
    addChild(_scorePanel, 0);
    _timerPanel = ZelvoRes::createSprite("PanelTimer.png", false);
    _timerPanel->setPosition(520, 712);
    addChild(_timerPanel, 0);

    _homeButton = ZelvoRes::createButton(
        "ButtonHome.png", [this](engine::RefCounted* sender) { defaultButtonCallback(sender); }, 0, false);
    _homeButton->setPosition(50, 718);
    _menu = engine::Menu::create(_homeButton);
    _menu->setPosition(0, 0);
    addChild(_menu, 1);

    using engine::TextHAlignment;
    using engine::TextVAlignment;
    // Both number labels are children of their panels, so their positions count from the panel and
    // not from the screen.
    _timerLabel = blackLabel("01:00", 40, {120, 96}, TextHAlignment::LEFT, TextVAlignment::CENTER);
    _timerLabel->setPosition(164, 48);
    _timerPanel->addChild(_timerLabel);
    _scoreLabel = blackLabel("0000", 40, {120, 96}, TextHAlignment::RIGHT, TextVAlignment::CENTER);
    _scoreLabel->setPosition(164, 48);
    _scorePanel->addChild(_scoreLabel);
    _questionLabel = blackLabel("Cari Hewan ...", 50, {800, 96}, TextHAlignment::CENTER, TextVAlignment::CENTER);
    _questionLabel->setPosition(512, 200);
    addChild(_questionLabel);

    listenToTouchesAndKeys(this);

    _frozen = false;
    _endState = MiniGameKit::kEndToMenu;
    // Comes last because it deals the first question at once, which needs the option sprites and
    // the question label to exist.
    playOpening();
    return true;
}

// Resets score and clock and starts the round. From 59, tick n leaves 59 - n, so the 60th
// one-second tick gives -1 and ends the round.
void SceneGame04::playOpening() {
    ZelvoAudio::playMainTheme();
    _frozen = true;
    _score = 0;
    _timeLeft = 59;
    schedule([this](float delta) { updateTimer(delta); }, 1.0f, kTimerKey);
    generateSoal();
}

// Deals a question and opens the quiz to taps. It runs from playOpening and again one second after
// each right answer.
void SceneGame04::generateSoal() {
    _frozen = false;
    // Draws three different rows by repeating a draw until it matches none before it. This needs
    // at least three animals; with two, the loop for c would never end.
    const int a = GlobalVar::getRandom(0, _animalCount - 1);
    int b = GlobalVar::getRandom(0, _animalCount - 1);
    while (b == a) b = GlobalVar::getRandom(0, _animalCount - 1);
    int c = GlobalVar::getRandom(0, _animalCount - 1);
    while (c == b || c == a) c = GlobalVar::getRandom(0, _animalCount - 1);
    const int shown[kOptions] = {a, b, c};
    // The answer is one of the rows just shown, kept as a table row and not as a slot: with rows
    // 7, 2 and 5 shown and slot 1 drawn, _answer is 2.
    _answer = shown[GlobalVar::getRandom(0, 2)];
    playOneShot(_voiceFiles[_answer]);

    for (int k = 0; k < kOptions; ++k) {
        // The last question's animations would otherwise pull the new pictures off their pop-in.
        _options[k]->stopAllActions();
        _options[k]->setScale(0);
        ScenePictures::show(_options[k], _pictureFiles[shown[k]]);
        // The tag carries the table row, which onTouchBegan compares with _answer.
        _options[k]->setTag(shown[k]);
        // The pictures start to grow one after another at 0.2, 0.4 and 0.6 seconds, so the last
        // one is at full size after 1.1 seconds.
        _options[k]->runAction(engine::Sequence::create(
            engine::Wait::create(0.2 * (k + 1)),
            engine::Eased::create(engine::ScaleTo::create(0.5, 1.0f), engine::Easing::backOut())));
    }
    char line[64];
    std::snprintf(line, sizeof line, "Cari Hewan %s", _animalNames[_answer]);
    _questionLabel->setString(line);
}

// Judges a tap the moment the finger lands. A frozen quiz refuses the touch; an open one claims it
// even when it hits no picture.
bool SceneGame04::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = touch->getLocation();
    if (_frozen) return false;
    for (int k = 0; k < kOptions; ++k) {
        if (!_options[k]->getBoundingBox().containsPoint(point)) continue;
        // The handlers count options from 1, so slot 0 is passed as 1 and compared there with k +
        // 1.
        if (_options[k]->getTag() == _answer) showBenar(k + 1);
        else showSalah(k + 1);
        break;
    }
    return true;
}

void SceneGame04::onTouchMoved(engine::Touch*, engine::Event*) {}
void SceneGame04::onTouchEnded(engine::Touch*, engine::Event*) {}

// Freezing first keeps a second tap from scoring the same question twice. The chosen picture
// bounces while the others shrink away.
void SceneGame04::showBenar(int option) {
    _frozen = true;
    char sound[32];
    std::snprintf(sound, sizeof sound, "sfx/game/true%d", GlobalVar::getRandom(1, 4));
    playOneShot(sound);
    for (int k = 0; k < kOptions; ++k) {
        _options[k]->stopAllActions();
        if (k + 1 == option)
            _options[k]->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.3, 1.0f)));
        else
            _options[k]->runAction(engine::Eased::create(engine::ScaleTo::create(0.5, 0.0f), engine::Easing::backIn()));
    }
    // Runs on the layer, so stopping the options' actions does not cancel it. One second outlasts
    // the 0.5 second animations, and generateSoal then lifts the freeze.
    runAction(
        engine::Sequence::create(engine::Wait::create(1.0), engine::Call::create(this, &SceneGame04::generateSoal)));
    _score += 10;
    showScore();
}

// The question stays the same. The other two pictures vanish and return, and the quiz reopens
// after 0.6 seconds, just after those 0.5 seconds of movement.
void SceneGame04::showSalah(int option) {
    _frozen = true;
    runAction(engine::Sequence::create(engine::Wait::create(0.6), engine::Call::create(this, &SceneGame04::unfreeze)));
    playOneShot("sfx/game/false");
    for (int k = 0; k < kOptions; ++k) {
        _options[k]->stopAllActions();
        if (k + 1 == option)
            _options[k]->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 1.2f), engine::ScaleTo::create(0.3, 1.0f)));
        else
            _options[k]->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.2, 0.0f), engine::ScaleTo::create(0.3, 1.0f)));
    }
    _score -= 2;
    // The score never drops below zero: a wrong tap takes 10 to 8, but leaves 0 at 0.
    if (_score < 0) _score = 0;
    showScore();
}

void SceneGame04::unfreeze() { _frozen = false; }

void SceneGame04::showScore() {
    // Pads to four digits: 8 becomes "0008", 38 "0038" and 120 "0120". From 1000 on the number is
    // written as it is.
    const char* format = _score > 999 ? "%d" : _score >= 100 ? "0%d" : _score >= 10 ? "00%d" : "000%d";
    char text[32];
    std::snprintf(text, sizeof text, format, _score);
    _scoreLabel->setString(text);
}

// Counts one second down, and once t falls below zero closes the round.
void SceneGame04::updateTimer(float) {
    const int t = _timeLeft - 1;
    // Ticks aloud for the last nine values, 8 down to 0; the call that reaches -1 is silent.
    if (t >= 0 && t <= 8) playOneShot("sfx/timetick");
    _timeLeft = t;
    if (t < 0) {
        // Puts the -1 back to 0, so that the label below still reads "00:00".
        _timeLeft = 0;
        _frozen = true;
        unschedule(kTimerKey);
        // A pending next question or unfreeze would open the quiz again after the time is up.
        stopAllActions();
        // Skipped when the player is already leaving for the menu. That press bounce runs on the
        // home button, so the layer's stopAllActions above did not cancel it.
        if (!_handOver.begun()) {
            GlobalVar::resultsType = 1;
            GlobalVar::resultsGame = 4;
            GlobalVar::resultsScore = _score;
            GlobalVar::resultsStar = starsForScore(_score);
            _endState = MiniGameKit::kEndToResult;
            // Must be started after stopAllActions, which would otherwise remove it along with the
            // pending quiz steps.
            runAction(engine::Sequence::create(engine::Wait::create(0.5),
                                               engine::Call::create(this, &SceneGame04::afterTimeUp)));
        }
    }
    char text[16];
    std::snprintf(text, sizeof text, _timeLeft > 9 ? "00:%d" : "00:0%d", _timeLeft);
    _timerLabel->setString(text);
}

// Asks again because the home button or the back key may have begun a hand-over during the half
// second of waiting; the button's own sequence then calls afterClosing.
void SceneGame04::afterTimeUp() {
    if (!_handOver.begun()) afterClosing();
}

void SceneGame04::defaultButtonCallback(engine::RefCounted* sender) {
    if (_handOver.begun()) return;
    playOneShot("sfx/touch");
    if (sender != _homeButton) return;
    // Taken before the bounce starts, so that further presses and the time-up both find the
    // hand-over begun.
    _handOver.begin();
    // Overrides the result ending that updateTimer may have set in the half second before.
    _endState = MiniGameKit::kEndToMenu;
    _homeButton->runAction(
        engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneGame04::afterClosing)}));
}

void SceneGame04::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Passes the home button as sender, so the back key gets through the sender test and plays the
    // same bounce.
    if (key == engine::KeyCode::BACK) defaultButtonCallback(_homeButton);
}

void SceneGame04::afterClosing() {
    MiniGameKit::leave(this, _handOver, _endState, {1.0, engine::TileFadeTransition::FromBottomLeft});
}
