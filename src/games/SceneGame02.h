// The jigsaw puzzle in five levels of 2 to 16 pieces. A level menu slides down on the right; the
// chosen level's board shows in the middle and its pieces lie shrunk at the edges in a random
// order. A piece dropped inside its own drop rectangle snaps onto its place, any other drop sends it
// back; the stars count the pick-ups that ended on the right place.
#pragma once

#include "games/MiniGameKit.h"
#include "scenekit/HandOver.h"

#include "engine/base/Geometry.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class ButtonItem;
class Menu;
class RefCounted;
class Scene;
class Sprite;
}  // namespace engine

class SceneGame02 : public engine::Layer {
public:
    // Piece i of a round is the layer's child with tag kFirstPieceTag + i.
    static constexpr int kFirstPieceTag = 212;
    static constexpr int kMaxPieces = 16;

    // A new scene holding a new, built puzzle layer (no tag).
    static engine::Scene* scene();

    SceneGame02() = default;
    ~SceneGame02() override = default;
    bool init() override;
    std::string describe() const override { return "SceneGame02"; }

    // Input: pick-up on touch began (every touch is claimed), drag, drop; the back key on release.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void playOpening();
    void afterOpening();
    void playClosing() {}
    void defaultButtonCallback(engine::RefCounted* sender);
    void reset();
    void acak();
    void setAwalSrc();
    void bButtonPlayFinish();
    void sAmbil();
    void sBenar();
    void sSalah();
    void sRing();
    void sStar();
    void cekSelesai();
    void showParticle();
    void afterClosing();
    void loadEffect();
    void unLoadEffect();
    engine::Vec2 getTouchPoint(engine::Touch* touch) const;
    // Strictly inside the box centred on the sprite, every value cut to a whole number first.
    static bool isTouches(engine::Sprite* sprite, engine::Vec2 point);

private:
    void openLevelMenu();
    void closeLevelMenu();
    void closeLevelMenuAfterChoice();
    // A held piece goes back to its start spot at rest scale, with the wrong sound.
    void sendBack(engine::Sprite* piece, int index);
    // The end sequence's hand-over: ignored once home or back has begun leaving.
    void closeRound();
    engine::Sprite* piece(int index) const;

    engine::Menu* _menu = nullptr;
    engine::Sprite* _background = nullptr;
    engine::Sprite* _boards[5] = {};
    engine::Sprite* _playPanel = nullptr;
    engine::Sprite* _levelPanel = nullptr;
    engine::Sprite* _helpHand = nullptr;
    engine::ButtonItem* _homeButton = nullptr;
    engine::ButtonItem* _countButton = nullptr;
    engine::ButtonItem* _levelButtons[5] = {};
    std::string _pieceFolder;
    engine::Vec2 _startSpots[kMaxPieces] = {};
    engine::Rect _dropRects[kMaxPieces] = {};
    engine::Vec2 _targets[kMaxPieces] = {};
    int _startOrder[kMaxPieces] = {};
    float _restScale = 0;
    bool _dragging = false;
    bool _levelMenuReady = false;
    int _pieceCount = 0;
    int _pickedIndex = 0;
    int _pickUps = 0;
    int _correctDrops = 0;
    // Where the hand-over goes: the menu, or the result scene with the results written.
    int _endState = MiniGameKit::kEndToMenu;
    int _level = 0;
    int _levelMenuOpen = 0;
    // The finger that holds the piece: other fingers neither pick up, move nor drop meanwhile.
    int _dragTouchId = -1;
    // Begun by the first home press or back key, or by the end sequence: the scene hands over once.
    HandOver _handOver;
};
