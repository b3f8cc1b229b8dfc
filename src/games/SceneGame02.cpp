/*
 * Runs a puzzle round from the choice of a level to the hand-over. One callback serves all the
 * buttons: a level press stores the level, bounces the button, then deals a round by copying that
 * level's table into the per-piece arrays and adding shuffled pieces as tagged children. Touches
 * move one piece at a time, and each completed snap checks whether all pieces lie on their
 * targets. Three shared states tie this together: _levelMenuReady blocks presses while the menu
 * moves, _endState marks a finished round, and _handOver refuses buttons and pick-ups once leaving
 * has begun.
 */
#include "games/SceneGame02.h"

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

#include <cfloat>
#include <cmath>

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// Piece i: its drop rectangle (bottom-left corner, size), its target point, and start spot i.
struct PieceSpot {
    // Tested against the finger's position on release, not against the piece's outline.
    Rect drop;
    // The snap ends exactly here, and both the pick-up test and the finish test recognise a placed
    // piece by this position.
    Vec2 target;
    // Not tied to the piece of the same row: the shuffle in acak decides which piece starts here.
    Vec2 start;
};

// The target need not be the middle of its rectangle: piece 0 has its middle at (362, 441) but
// rests at (398, 441). A finger released at (350, 400) is inside, so the piece slides on to (398,
// 441).
const PieceSpot kLevel1[] = {
    {{312, 341, 100, 200}, {398, 441}, {100, 420}},
    {{612, 341, 100, 200}, {662, 441}, {924, 420}},
};
const PieceSpot kLevel2[] = {
    {{312, 541, 100, 100}, {398, 591}, {100, 480}},
    {{612, 541, 100, 100}, {662, 555}, {100, 300}},
    {{312, 241, 100, 100}, {362, 327}, {924, 480}},
    {{612, 241, 100, 100}, {626, 291}, {924, 300}},
};
const PieceSpot kLevel3[] = {
    // clang-format off
    {{272, 541, 80, 100}, {336, 591}, {100, 540}},
    {{472, 541, 80, 100}, {536, 591}, {100, 350}},
    {{672, 541, 80, 100}, {712, 555}, {100, 160}},
    {{272, 241, 80, 100}, {312, 327}, {924, 540}},
    {{472, 241, 80, 100}, {488, 327}, {924, 350}},
    {{672, 241, 80, 100}, {688, 291}, {924, 160}},
    // clang-format on
};
const PieceSpot kLevel4[] = {
    // clang-format off
    {{262, 601, 80, 80}, {335, 641}, {120, 580}},
    {{462, 601, 80, 80}, {535, 641}, {80, 460}},
    {{662, 601, 80, 80}, {712, 618}, {120, 340}},
    {{262, 401, 80, 80}, {335, 464}, {80, 220}},
    {{462, 401, 80, 80}, {512, 441}, {100, 100}},
    {{662, 401, 80, 80}, {689, 418}, {904, 580}},
    {{262, 201, 80, 80}, {312, 264}, {944, 460}},
    {{462, 201, 80, 80}, {489, 241}, {904, 340}},
    {{662, 201, 80, 80}, {689, 241}, {944, 220}},
    // clang-format on
};
// The first row's rectangles are 80 points high, the others 60.
const PieceSpot kLevel5[] = {
    {{257, 636, 60, 80}, {305, 666}, {60, 600}},  {{407, 636, 60, 80}, {455, 648}, {140, 540}},
    {{557, 636, 60, 80}, {605, 666}, {60, 480}},  {{707, 636, 60, 80}, {737, 648}, {140, 420}},
    {{257, 486, 60, 60}, {287, 534}, {60, 360}},  {{407, 486, 60, 60}, {419, 498}, {140, 300}},
    {{557, 486, 60, 60}, {569, 534}, {60, 240}},  {{707, 486, 60, 60}, {719, 498}, {140, 180}},
    {{257, 336, 60, 60}, {305, 384}, {964, 600}}, {{407, 336, 60, 60}, {455, 348}, {884, 540}},
    {{557, 336, 60, 60}, {605, 384}, {964, 480}}, {{707, 336, 60, 60}, {737, 348}, {884, 420}},
    {{257, 186, 60, 60}, {287, 234}, {964, 360}}, {{407, 186, 60, 60}, {419, 216}, {884, 300}},
    {{557, 186, 60, 60}, {569, 234}, {964, 240}}, {{707, 186, 60, 60}, {719, 216}, {884, 180}},
};

// One row per level; _level counts from 1, so its row is _level - 1. The spots table must hold at
// least as many entries as pieces says, because reset copies that many without another check, and
// pieces may not exceed kMaxPieces, the size of the arrays copied into.
struct Level {
    int pieces;
    float restScale;
    const char* board;
    const char* button;
    const PieceSpot* spots;
};
const Level kLevels[5] = {
    // clang-format off
    // pieces  rest scale  board                      level button
    {2,        0.4f,       "SceneGame02/Panel2.png",  "SceneGame02/ButtonPuzzle02.png", kLevel1},
    {4,        0.4f,       "SceneGame02/Panel4.png",  "SceneGame02/ButtonPuzzle04.png", kLevel2},
    {6,        0.5f,       "SceneGame02/Panel6.png",  "SceneGame02/ButtonPuzzle06.png", kLevel3},
    {9,        0.5f,       "SceneGame02/Panel9.png",  "SceneGame02/ButtonPuzzle09.png", kLevel4},
    {16,       0.4f,       "SceneGame02/Panel16.png", "SceneGame02/ButtonPuzzle16.png", kLevel5},
    // clang-format on
};

constexpr Vec2 kBoardPoint{512, 441};
// Shares its x with the level buttons, which pass through this point on their way from y 838 down
// to their rest places.
constexpr Vec2 kMenuColumn{954, 708};
// Level buttons wait above the top edge; open, they rest one under another. Slides go to these
// points rather than by distances, so a slide that a press cuts into still ends in its place.
constexpr Vec2 kLevelButtonAway{954, 838};
constexpr float kLevelButtonRestY[5] = {588, 488, 388, 288, 188};
// The last delay must stay the largest here and in the closing table: button 4's arrival reports
// the menu ready. With slides of 0.7 seconds that is 0.8 + 0.7 = 1.5 seconds after the press.
constexpr double kOpenDelays[5] = {0, 0.2, 0.4, 0.5, 0.8};
constexpr double kCloseDelays[5] = {0, 0.2, 0.4, 0.6, 0.8};
// The count button's turn when the menu is open (counter-clockwise), and closed.
constexpr float kCountOpenAngle = -90;
constexpr float kCountClosedAngle = 0;

// The tolerance is about 0.0000001, so this is practically equality: a piece still a hundredth of
// a point from its target does not count as placed and can be picked up.
bool samePoint(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < FLT_EPSILON && std::fabs(a.y - b.y) < FLT_EPSILON; }

// A delay of 0 gives null instead of a wait, so the first button's slide has no waiting step
// before it.
engine::TimedAction* waitFor(double seconds) { return seconds > 0 ? engine::Wait::create(seconds) : nullptr; }

}  // namespace

// The jigsaw's layer has no tag.
engine::Scene* SceneGame02::scene() { return sceneOf<SceneGame02>(engine::Node::kNoTag); }

bool SceneGame02::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneBermainPuzzle");

    // All buttons report to the same callback, which tells them apart by comparing the sender with
    // the stored pointers.
    auto button = [this](const char* name) {
        return ZelvoRes::createButton(
            name, [this](engine::RefCounted* sender) { defaultButtonCallback(sender); }, 0, false);
    };
    _background = ZelvoRes::createSprite("BackgroundNotif.jpg", false);
    _levelPanel = ZelvoRes::createSprite("SceneGame02/PanelButtonPuzzle.png", false);
    _playPanel = ZelvoRes::createSprite("SceneGame02/PanelPlay.png", false);
    for (int i = 0; i < 5; ++i) _boards[i] = ZelvoRes::createSprite(kLevels[i].board, false);
    _homeButton = button("ButtonHome.png");
    _countButton = button("SceneGame02/ButtonPilihJumlahPuzzle.png");
    for (int i = 0; i < 5; ++i) _levelButtons[i] = button(kLevels[i].button);

    _background->setPosition(512, 384);
    _levelPanel->setPosition(954, 387);
    // Starts transparent because openLevelMenu fades it in.
    _levelPanel->setOpacity(0);
    _playPanel->setPosition(kBoardPoint);
    for (Sprite* board : _boards) board->setPosition(kBoardPoint);
    _homeButton->setPosition(70, 708);
    _countButton->setPosition(kMenuColumn);
    for (engine::ButtonItem* levelButton : _levelButtons) levelButton->setPosition(kLevelButtonAway);

    addChild(_background, 0);
    addChild(_levelPanel, 2);
    _playPanel->setVisible(false);
    addChild(_playPanel, 0);
    _helpHand = ZelvoRes::createSprite("SceneGame02/Help.png", false);
    _helpHand->setPosition(680, 420);
    // The moves add up to zero (-120 + 240 - 120), so the endless loop does not drift: the hand
    // swings between y 300 and 540 and is back at 420 after four seconds.
    _helpHand->runAction(engine::Forever::create(engine::Sequence::create({
        engine::MoveBy::create(1.0, Vec2(0, -120)),
        engine::MoveBy::create(2.0, Vec2(0, 240)),
        engine::MoveBy::create(1.0, Vec2(0, -120)),
    })));
    addChild(_helpHand, 0);
    for (Sprite* board : _boards) {
        board->setVisible(false);
        addChild(board, 0);
    }
    _menu = engine::Menu::create(_homeButton, _levelButtons[4], _levelButtons[3], _levelButtons[2], _levelButtons[1],
                                 _levelButtons[0], _countButton);
    _menu->setPosition(0, 0);
    addChild(_menu, 2);

    listenToTouchesAndKeys(this);

    // Comes last because it starts actions on the panel and buttons built above.
    playOpening();
    return true;
}

// The flags must be set before the simulated press: with _levelMenuReady false the callback would
// return at once, and with _levelMenuOpen at 1 it would close the menu instead of opening it.
void SceneGame02::playOpening() {
    ZelvoAudio::playMainTheme();
    _endState = MiniGameKit::kEndToMenu;
    _levelMenuReady = true;
    _levelMenuOpen = 0;
    _pickUps = 0;
    _correctDrops = 0;
    // As a press of the count button, touch sound included.
    defaultButtonCallback(_countButton);
}

void SceneGame02::defaultButtonCallback(engine::RefCounted* sender) {
    // Once home or back has begun the hand-over, no button acts any more.
    if (_handOver.begun()) return;
    if (sender == _homeButton) {
        _handOver.begin();
        sAmbil();
        _homeButton->runAction(
            engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneGame02::afterClosing)}));
        return;
    }
    if (sender == _countButton) {
        // A press during a slide is dropped without a sound; bButtonPlayFinish lifts the lock when
        // the slides are done.
        if (!_levelMenuReady) return;
        _levelMenuReady = false;
        sAmbil();
        if (_levelMenuOpen == 0) openLevelMenu();
        else closeLevelMenu();
        return;
    }
    for (int i = 0; i < 5; ++i) {
        if (sender != _levelButtons[i]) continue;
        // A finished puzzle is the round the result scene shows: no level replaces it.
        if (!_levelMenuReady || _endState != MiniGameKit::kEndToMenu) return;
        _levelMenuReady = false;
        sAmbil();
        // The piece count and rest scale follow when the round is dealt: until then the pieces on
        // the board, a snapping one too, are judged as the round they belong to.
        _level = i + 1;
        // The order matters: the hand goes and the play panel appears, the round is dealt, and
        // last the menu accepts presses again. The lock therefore also keeps a second level press
        // from changing _level before reset has read it.
        _levelButtons[i]->runAction(engine::Sequence::create({
            pressBounce(),
            engine::Call::create(this, &SceneGame02::afterOpening),
            engine::Call::create(this, &SceneGame02::reset),
            engine::Call::create(this, &SceneGame02::bButtonPlayFinish),
        }));
        closeLevelMenuAfterChoice();
        return;
    }
}

// Button 4 sets off last, so its sequence alone carries the call that unlocks the menu.
void SceneGame02::openLevelMenu() {
    _levelMenuOpen = 1;
    _countButton->runAction(engine::RotateTo::create(0.6, kCountOpenAngle));
    _levelPanel->runAction(engine::FadeIn::create(0.5));
    for (int i = 0; i < 5; ++i) {
        _levelButtons[i]->runAction(engine::Sequence::create({
            waitFor(kOpenDelays[i]),
            engine::Eased::create(engine::MoveTo::create(0.7, Vec2(kLevelButtonAway.x, kLevelButtonRestY[i])),
                                  engine::Easing::backOut()),
            i == 4 ? engine::Call::create(this, &SceneGame02::bButtonPlayFinish) : nullptr,
        }));
    }
}

// Reverses openLevelMenu with its own delays; here too button 4 unlocks the menu at the end of its
// slide.
void SceneGame02::closeLevelMenu() {
    _levelMenuOpen = 0;
    _levelPanel->runAction(engine::FadeOut::create(0.5));
    _countButton->runAction(engine::RotateTo::create(0.6, kCountClosedAngle));
    for (int i = 0; i < 5; ++i) {
        _levelButtons[i]->runAction(engine::Sequence::create({
            waitFor(kCloseDelays[i]),
            engine::Eased::create(engine::MoveTo::create(0.7, kLevelButtonAway), engine::Easing::backIn()),
            i == 4 ? engine::Call::create(this, &SceneGame02::bButtonPlayFinish) : nullptr,
        }));
    }
}

// Unlike closeLevelMenu, the buttons do not slide: they fade out where they stand, jump to their
// waiting point unseen, and fade in again there so that the next opening finds them opaque. It
// does not unlock the menu, as the chosen button's own sequence does that.
void SceneGame02::closeLevelMenuAfterChoice() {
    _levelMenuOpen = 0;
    _levelPanel->runAction(engine::FadeOut::create(0.5));
    _countButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::RotateTo::create(0.6, kCountClosedAngle),
    }));
    for (engine::ButtonItem* levelButton : _levelButtons) {
        levelButton->runAction(engine::Sequence::create({
            engine::Wait::create(0.5),
            engine::FadeOut::create(0.2),
            engine::Place::create(kLevelButtonAway),
            engine::FadeIn::create(0.2),
        }));
    }
}

// Hiding the hand also opens the board to touches: the touch handlers ignore pick-ups, moves and
// drops while it is visible.
void SceneGame02::afterOpening() {
    _helpHand->setVisible(false);
    _playPanel->setVisible(true);
}

void SceneGame02::reset() {
    // The last piece of the old round may have snapped home during the press's bounce.
    if (_endState != MiniGameKit::kEndToMenu) return;
    const Level& chosen = kLevels[_level - 1];
    // Has to be set before acak, which shuffles this many entries.
    _pieceCount = chosen.pieces;
    _restScale = chosen.restScale;
    _correctDrops = 0;
    _pickUps = 0;
    // A finger may still hold a piece of the old round; forgetting it here makes its later moves
    // and its release count for nothing.
    _dragging = false;
    _dragTouchId = -1;
    acak();
    for (int i = 0; i < chosen.pieces; ++i) {
        _dropRects[i] = chosen.spots[i].drop;
        _targets[i] = chosen.spots[i].target;
        _startSpots[i] = chosen.spots[i].start;
    }
    setAwalSrc();
    for (Sprite* board : _boards) board->setVisible(false);
    _boards[_level - 1]->setVisible(true);
    // Every piece of an earlier round goes, placed ones too.
    for (int tag = kFirstPieceTag; tag < kFirstPieceTag + kMaxPieces; ++tag)
        while (getChildByTag(tag)) removeChildByTag(tag, true);
    for (int i = 0; i < _pieceCount; ++i) {
        // Files count from 1: on level 2, piece index 2 loads gfx/SceneGame02/Puzzle2/3.png.
        Sprite* sprite = ScenePictures::sprite(_pieceFolder + std::to_string(i + 1) + ".png");
        sprite->setScale(_restScale);
        sprite->setPosition(_startSpots[_startOrder[i]]);
        sprite->setTag(kFirstPieceTag + i);
        addChild(sprite, 0);
    }
}

// Fills _startOrder so that entry i is the start spot of piece i. With n = 4 and draws 2, 2, 0, 3,
// 1, the second 2 is rejected and the result is {1, 3, 0, 2}. The loop ends only if the draw can
// return every index from 0 to n - 1.
void SceneGame02::acak() {
    const int n = _pieceCount;
    for (int i = 0; i < n; ++i) _startOrder[i] = -1;
    // Start spots 0, 1, 2 ... each go to a piece drawn at random among those without one.
    for (int k = 0; k < n;) {
        const int j = GlobalVar::getRandom(0, n - 1);
        if (_startOrder[j] == -1) _startOrder[j] = k++;
    }
}

void SceneGame02::setAwalSrc() { _pieceFolder = "gfx/SceneGame02/Puzzle" + std::to_string(_level) + "/"; }

// Releases the lock that defaultButtonCallback sets, for opening, closing and choosing alike.
void SceneGame02::bButtonPlayFinish() { _levelMenuReady = true; }

void SceneGame02::sAmbil() { playOneShot("sfx/touch"); }

void SceneGame02::sBenar() { playOneShot("sfx/star"); }

void SceneGame02::sSalah() { playOneShot("sfx/wrong"); }

void SceneGame02::sRing() { playOneShot("sfx/starall"); }

void SceneGame02::sStar() { playOneShot("sfx/star"); }

// Pieces are looked up by tag each time, not kept as pointers, so none outlives the removal in
// reset. Gives null if no child has the tag or it is not a sprite; callers must check.
Sprite* SceneGame02::piece(int index) const { return dynamic_cast<Sprite*>(getChildByTag(kFirstPieceTag + index)); }

bool SceneGame02::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 point = touch->getLocation();
    if (_helpHand->isVisible() || _handOver.begun()) return true;
    // One piece at a time: a second finger picks up nothing while one is held.
    if (_dragging) return true;
    // Goes from the highest index down, because pieces are added in ascending order and a later
    // one lies over an earlier one where they overlap.
    for (int i = _pieceCount - 1; i >= 0; --i) {
        Sprite* candidate = piece(i);
        if (!candidate || !candidate->getBoundingBox().containsPoint(point)) continue;
        // A placed piece is fixed; the search goes on to any other piece under the finger.
        if (samePoint(candidate->getPosition(), _targets[i])) continue;
        sAmbil();
        // The finger owns the piece now: a snap or return under way ends where it is.
        candidate->stopAllActions();
        candidate->setLocalZOrder(1);
        candidate->runAction(engine::Together::create({
            engine::ScaleTo::create(0.3, 1.0f),
            engine::FadeIn::create(0.3),
        }));
        _pickedIndex = i;
        _dragging = true;
        _dragTouchId = touch->getId();
        ++_pickUps;
        break;
    }
    return true;
}

void SceneGame02::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!_dragging || touch->getId() != _dragTouchId || _helpHand->isVisible()) return;
    // The piece's centre jumps to the finger; no grab offset is kept.
    if (Sprite* held = piece(_pickedIndex)) held->setPosition(touch->getLocation());
}

// The drag state is cleared before anything else, so an early return cannot leave the board locked
// to a finger that is gone. A right drop keeps the piece at full size; the finish test waits until
// the snap has ended, since before that the piece is not on its target.
void SceneGame02::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!_dragging || touch->getId() != _dragTouchId || _helpHand->isVisible()) return;
    _dragging = false;
    _dragTouchId = -1;
    Sprite* held = piece(_pickedIndex);
    if (!held) return;
    if (_dropRects[_pickedIndex].containsPoint(touch->getLocation())) {
        sBenar();
        held->runAction(engine::Sequence::create({
            engine::MoveTo::create(0.2, _targets[_pickedIndex]),
            engine::Call::create(this, &SceneGame02::cekSelesai),
        }));
        ++_correctDrops;
    } else {
        sendBack(held, _pickedIndex);
    }
}

void SceneGame02::onTouchCancelled(engine::Touch* touch, engine::Event*) {
    // The system took the touch away (the application left, another finger): the piece goes back.
    if (!_dragging || touch->getId() != _dragTouchId) return;
    _dragging = false;
    _dragTouchId = -1;
    if (Sprite* held = piece(_pickedIndex)) sendBack(held, _pickedIndex);
}

// Goes through _startOrder to find the spot this piece was dealt to, which is not entry index of
// _startSpots itself.
void SceneGame02::sendBack(Sprite* held, int index) {
    sSalah();
    held->runAction(engine::Together::create({
        engine::MoveTo::create(0.3, _startSpots[_startOrder[index]]),
        engine::ScaleTo::create(0.3, _restScale),
    }));
}

void SceneGame02::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::BACK) defaultButtonCallback(_homeButton);
}

void SceneGame02::cekSelesai() {
    for (int i = 0; i < _pieceCount; ++i) {
        Sprite* placed = piece(i);
        // Exact comparison works because a finished move leaves the piece on the very target it
        // was given.
        if (!placed || !(placed->getPosition() == _targets[i])) return;
    }
    // Set at once, not after the celebration: during the two seconds that follow, home and back
    // already lead to the result scene and level buttons are refused.
    _endState = MiniGameKit::kEndToResult;
    runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Call::create(this, &SceneGame02::sRing),
        engine::Call::create(this, &SceneGame02::showParticle),
        engine::Wait::create(1.5),
        engine::Call::create(this, &SceneGame02::closeRound),
    }));
}

void SceneGame02::showParticle() {
    addChild(MiniGameKit::sparkleBurst("gfx/ResultsBintangGold.png", Vec2(512, 384)), 1);
}

void SceneGame02::closeRound() {
    if (!_handOver.begun()) afterClosing();
}

void SceneGame02::afterClosing() {
    // Home and back lead to the result scene too once the puzzle is complete: the results are
    // written on the way out, whichever road it takes.
    MiniGameKit::leave(this, _handOver, _endState, {0.5, engine::TileFadeTransition::FromTopRight}, [this] {
        GlobalVar::resultsGame = 2;
        GlobalVar::resultsType = 0;
        GlobalVar::resultsScore = 0;
        // The share of pick-ups that ended well, out of five and cut down: 4 pieces placed with 6
        // pick-ups give 3.33, so 3 stars. The test for zero avoids a division by zero.
        GlobalVar::resultsStar = _pickUps > 0 ? int(float(_correctDrops) / float(_pickUps) * 5.0f) : 0;
    });
}

void SceneGame02::loadEffect() {
    for (const char* name : {"sfx/star", "sfx/starall", "sfx/wrong"}) ZelvoAudio::preloadEffect(name, false);
}

// Must name the same effects as loadEffect, so that what was preloaded is also released.
void SceneGame02::unLoadEffect() {
    for (const char* name : {"sfx/star", "sfx/starall", "sfx/wrong"}) ZelvoAudio::unloadEffect(name, false);
}

Vec2 SceneGame02::getTouchPoint(engine::Touch* touch) const { return touch->getLocation(); }

// A null sprite is never hit. The scaled size is cut before it is halved: a width of 101 gives a
// half of 50, so x is accepted from 49 left of the centre to 49 right of it.
bool SceneGame02::isTouches(Sprite* sprite, Vec2 point) {
    if (!sprite) return false;
    const int x = int(point.x), y = int(point.y);
    const int centreX = int(sprite->getPositionX()), centreY = int(sprite->getPositionY());
    const int halfWidth = int(sprite->getContentSize().width * sprite->getScaleX()) / 2;
    const int halfHeight = int(sprite->getContentSize().height * sprite->getScaleY()) / 2;
    return x > centreX - halfWidth && x < centreX + halfWidth && y > centreY - halfHeight && y < centreY + halfHeight;
}
