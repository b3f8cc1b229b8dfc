// The hub of the book: the main panel (title, story, play and parents buttons, music toggle and
// more-apps button) and three sub-panels waiting above the screen (page chooser, game chooser,
// exit panel). From here the child opens a story page or a mini-game and an adult the gate.
#pragma once

#include "scenekit/HandOver.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <initializer_list>

namespace engine {
class Action;
class ButtonItem;
class Menu;
class Scene;
class Sprite;
class ToggleItem;
}  // namespace engine

class SceneMenu : public engine::Layer {
public:
    // A new scene holding a new, built menu layer (tag 1).
    static engine::Scene* scene();

    SceneMenu() = default;
    ~SceneMenu() override = default;
    bool init() override;
    std::string describe() const override { return "SceneMenu"; }

    // Opening and title.
    void playOpening();
    void afterOpening();
    void playAnimTitle();
    void bTitleFinish();
    void playtheme();

    void ButtonMusikCallback(engine::RefCounted* sender);
    void UntukOrangTua();
    void changeBtnAktif(int panel);
    void changeSelectedStory(int index);

    // The hand-over.
    void afterClosing();
    void playStory();
    void playGames();
    void rate();
    void exit();

    // Offered by the class; nothing in the book calls them.
    void playClosing() {}
    void iklan() {}
    void sBg();
    void sTitle();
    void sTitleSub();
    void setAnchor(engine::Sprite* sprite, const engine::Vec2& anchor);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

private:
    // What `_activePanel` holds: the panel that takes the touches and the back key.
    enum Panel : int { kMainPanel = 1, kGameChooser = 2, kPageChooser = 3, kExitPanel = 4 };
    // What `_playMode` holds: what the hand-over opens.
    enum PlayMode : int { kPlayGame = 0, kPlayStory = 1 };

    // A picture of a sub-panel, one row of its table: where the layer keeps it, the picture (a name
    // under "gfx/", or a full path), its place and z-order on the panel, and its look at build.
    struct PanelPicture {
        engine::Sprite** member;
        const char* picture;
        bool fullPath;
        engine::Vec2 position;
        int z = 0;
        engine::Vec2 scale = {1, 1};
        uint8_t opacity = 255;
    };
    // Makes the rows' pictures and adds them to the panel in the table's order.
    static void addPictures(engine::Sprite* panel, std::initializer_list<PanelPicture> rows);

    void buildMainPanel();
    void buildPageChooser();
    void buildGameChooser();
    void buildExitPanel();
    void buildMoreAppsButton();
    engine::Sprite* subPanel();
    void startBurst();

    // Press rows (touch began) and release rows (touch ended) of each panel.
    void pressMain(const engine::Vec2& point);
    void pressGameChooser(const engine::Vec2& point);
    void pressPageChooser(const engine::Vec2& point);
    void pressExitPanel(const engine::Vec2& point);
    void releaseRows(const engine::Vec2& point);

    // The slides between the panels.
    void openGameChooser();
    void openPageChooser();
    void openExitPanel();
    void closeGameChooser();
    void closePageChooser(bool fadeModeButtons);
    void closeExitPanel();

    void startStory(bool automatic);
    void stopPendingTitleStep();
    // The parents button, the more-apps button and the exit button lock the menu for good as it
    // begins to leave. A story start or a game choice locks nothing: the choosers act on until the
    // hand-over runs, and only the hand-over itself is guarded.
    void beginLeaving();
    // True for the one hand-over that replaces the scene (it locks the menu), false for every
    // later one.
    bool handOverOnce();

    engine::Menu* _menu = nullptr;

    // Main panel.
    engine::Sprite* _background = nullptr;
    engine::Sprite* _title = nullptr;
    engine::Sprite* _storyButton = nullptr;
    engine::Sprite* _playButton = nullptr;
    engine::Sprite* _parentsButton = nullptr;
    engine::Sprite* _logo = nullptr;

    // Page chooser.
    engine::Sprite* _pagePanel = nullptr;
    engine::Sprite* _glowA = nullptr;
    engine::Sprite* _glowB = nullptr;
    engine::Sprite* _previews[9] = {};
    engine::Sprite* _pagePanelPicture = nullptr;
    engine::Sprite* _pageClose = nullptr;
    engine::Sprite* _autoButton = nullptr;
    engine::Sprite* _readButton = nullptr;
    engine::Sprite* _pageTitle = nullptr;

    // Game chooser.
    engine::Sprite* _gamePanel = nullptr;
    engine::Sprite* _gameButtons[4] = {};
    engine::Sprite* _gameClose = nullptr;
    engine::Sprite* _gameTitle = nullptr;
    engine::Sprite* _gamePanelPicture = nullptr;

    // Exit panel.
    engine::Sprite* _exitPanel = nullptr;
    engine::Sprite* _reviewText = nullptr;
    engine::Sprite* _reviewButton = nullptr;
    engine::Sprite* _exitButton = nullptr;
    engine::Sprite* _exitClose = nullptr;
    engine::Sprite* _dialogPicture = nullptr;
    engine::Sprite* _buttonBar = nullptr;

    bool _pressPending = false;
    bool _titleReady = true;
    engine::ToggleItem* _musicToggle = nullptr;
    engine::ButtonItem* _moreButton = nullptr;
    engine::Sprite* _moreIcon = nullptr;
    int _playMode = kPlayGame;
    int _selectedStory = 0;
    int _selectedGame = 0;
    bool _locked = true;
    int _activePanel = kMainPanel;
    engine::RefPtr<engine::Action> _titleReadyAction;
    engine::Vec2 _lastTouchPoint;
    int _burstPlace = 1;
    // Begun with `_locked` by the parents button; taken by the one hand-over, whichever runs first.
    HandOver _handOver;
};
