/*
 * Runs the menu: a main panel, and three sub-panels that wait above the screen and slide down over
 * it. init builds all nodes, and a lock holds back touches and the back key until the opening step
 * 0.5 s later. A touch goes to the press method of the active panel for sound and bounce, and its
 * release to releaseRows, which opens, closes or starts something; a game, though, is chosen on
 * the press itself. Each way out to another scene must first win handOverOnce, so the menu is
 * replaced only once.
 */
#include "shell/SceneMenu.h"

#include "core/CustomVar.h"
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
#include "scenekit/ScenePictures.h"
#include "shell/SceneBye.h"
#include "shell/SceneMore.h"
#include "shell/ScenePersetujuan.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ToggleItem.h"

#include <algorithm>
#include <cstdio>

using engine::Eased;
using engine::Easing;
using engine::Sprite;
using engine::Vec2;

namespace {

// The sub-panels slide by one screen height between their waiting place and the screen.
constexpr float kSlide = 768;
// The page previews, row by row from the top left.
constexpr float kPreviewRows[] = {545, 385, 225};
constexpr float kPreviewColumns[] = {232, 512, 792};
constexpr const char* kMoreIcons[] = {"internal/MoreApps/IconMore1.png", "internal/MoreApps/IconMore2.png",
                                      "internal/MoreApps/IconMore3.png"};

// False for a null node. The point is compared as it comes, without conversion into the space of
// the node's parent.
bool hits(engine::Node* node, const Vec2& point) { return node && node->getBoundingBox().containsPoint(point); }

// Stops the actions of a node's children and of the nodes up to `depth` levels below them.
void stopActionsBelow(engine::Node* node, int depth) {
    // The node's own actions are left running. A depth of 1 reaches the children only, 2 their
    // children as well.
    if (depth == 0) return;
    // Walks a copy of the child list, so the loop stays valid even if the list changes while
    // actions are being stopped.
    for (engine::Node* child : std::vector<engine::Node*>(node->getChildren())) {
        child->stopAllActions();
        stopActionsBelow(child, depth - 1);
    }
}

}  // namespace

engine::Scene* SceneMenu::scene() { return sceneOf<SceneMenu>(); }

bool SceneMenu::init() {
    if (!engine::Layer::init()) return false;
    ZelvoAnalytics::logScreen("SceneMenu");
    ZelvoAds::hideBanner();

    listenToTouchesAndKeys(this);

    // Set before anything else is built: the listeners are already attached, and the lock keeps
    // the touch and key handlers idle until afterOpening lifts it.
    _activePanel = kMainPanel;
    _locked = true;
    _burstPlace = 1;

    // The builders only fill the members; the nodes join the layer below. They must all have run
    // before changeSelectedStory, which uses the previews and the glows, and buildMainPanel must
    // precede buildMoreAppsButton, which adds to the menu.
    buildMainPanel();
    buildPageChooser();
    buildGameChooser();
    buildExitPanel();

    // Nodes of equal order are drawn as they were added, so the background has to stay first in
    // this list.
    for (engine::Node* node : std::initializer_list<engine::Node*>{_background, _title, _playButton, _storyButton,
                                                                   _logo, _parentsButton, _menu})
        addChild(node, 0);
    // Order 2 puts the panels above the main panel's nodes and above the title's particle burst,
    // which are at 0.
    for (engine::Node* node : {_gamePanel, _pagePanel, _exitPanel}) addChild(node, 2);

    changeBtnAktif(kMainPanel);
    _titleReady = true;
    changeSelectedStory(0);
    _playMode = kPlayGame;

    buildMoreAppsButton();
    playOpening();
    return true;
}

void SceneMenu::buildMainPanel() {
    // Each row names the member that receives its sprite, so the loop below both builds and stores
    // it. A new picture also needs a place in the list of nodes init adds.
    struct Row {
        Sprite* SceneMenu::*member;
        const char* picture;
        Vec2 position;
    };
    const Row rows[] = {
        // clang-format off
        // member                    picture                     position
        {&SceneMenu::_background,    "BackgroundMenu.jpg",       {512, 384}},
        {&SceneMenu::_title,         "Title.png",                {517, 630}},
        {&SceneMenu::_storyButton,   "ButtonCerita.png",         {400, 310}},
        {&SceneMenu::_playButton,    "ButtonBermain.png",        {628, 310}},
        {&SceneMenu::_logo,          "LogoTazu.png",             {105, 715}},
        {&SceneMenu::_parentsButton, "ButtonKhususOrangTua.png", {915, 815}},
        // clang-format on
    };
    for (const Row& row : rows) {
        Sprite* sprite = ZelvoRes::createSprite(row.picture, false);
        sprite->setPosition(row.position);
        this->*row.member = sprite;
    }
    // Waits above its place and drops by 100 after the opening pause, from 815 to 715, in line
    // with the logo and the music toggle.
    _parentsButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::MoveBy::create(0.5, {0, -100}), Easing::bounceOut()),
    }));

    engine::ButtonItem* on = ZelvoRes::createButton("ButtonMusicOn.png", 0, false);
    engine::ButtonItem* off = ZelvoRes::createButton("ButtonMusicOff.png", 0, false);
    _musicToggle = engine::ToggleItem::createWithCallback(
        [this](engine::RefCounted* sender) { ButtonMusikCallback(sender); }, on, off);
    // The toggle starts on index 0, the "on" image, so only a stored "off" needs a change. Index 1
    // means music off throughout.
    if (!ZelvoAudio::isMusicEnabled()) _musicToggle->setSelectedIndex(1);
    _musicToggle->setPosition(765, 715);
    _musicToggle->setScale(0);
    _musicToggle->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::ScaleTo::create(0.5, 0.75f), Easing::backOut()),
    }));
    _menu = engine::Menu::create(_musicToggle);
    _menu->setPosition(0, 0);
}

Sprite* SceneMenu::subPanel() {
    Sprite* panel = ZelvoRes::createSprite("BackgroundNotif.jpg", false);
    // The centre waits one and a half screen heights up. At a shown height of 768 that is 1152,
    // and the slide of 768 brings it to 384, the middle of the screen.
    panel->setPosition(512, engine::Director::getInstance()->getShownSize().height * 1.5f);
    return panel;
}

// Builds the rows in order as children of the panel, so they slide along with it, and stores each
// sprite through the row's pointer. Where z is equal, a later row lies over an earlier one.
void SceneMenu::addPictures(Sprite* panel, std::initializer_list<PanelPicture> rows) {
    for (const PanelPicture& row : rows) {
        // Full-path pictures come from ScenePictures, the others by name from ZelvoRes.
        Sprite* sprite = row.fullPath ? ScenePictures::sprite(row.picture) : ZelvoRes::createSprite(row.picture, false);
        sprite->setPosition(row.position);
        sprite->setScale(row.scale.x, row.scale.y);
        sprite->setOpacity(row.opacity);
        panel->addChild(sprite, row.z);
        *row.member = sprite;
    }
}

void SceneMenu::buildPageChooser() {
    _pagePanel = subPanel();
    // clang-format off
    addPictures(_pagePanel, {
        // member            picture                  full path  position    z  scale   opacity
        {&_pagePanelPicture, "PanelPilihHalaman.png", false,     {512, 384}},
        {&_pageTitle,        "TitlePilihHalaman.png", false,     {512, 705}, 0, {0, 1}},
        {&_pageClose,        "ButtonClose.png",       false,     {970, 714}},
        // The glows stand on the selected preview once the opening starts.
        {&_glowA,            "GlowPreviewScene.png",  false,     {0, 0}},
        {&_glowB,            "GlowPreviewScene.png",  false,     {0, 0}},
        {&_autoButton,       "ButtonOtomatis.png",    false,     {292, 80},  0, {1, 1}, 0},
        {&_readButton,       "ButtonBacaSendiri.png", false,     {732, 80},  0, {1, 1}, 0},
    });
    // clang-format on
    // After the glows, so that they turn behind the selected preview.
    for (int page = 0; page < 9; ++page) {
        // The longest path, with a one-digit page number, is 21 characters and the closing null,
        // well within the 40.
        char path[40];
        std::snprintf(path, sizeof path, "gfx/PreviewScene%d.jpg", page + 1);
        _previews[page] = ScenePictures::sprite(path);
        // Column from the remainder, row from the quotient: page 4 (the fifth) gets column 1 and
        // row 1, so it stands at 512, 385.
        _previews[page]->setPosition(kPreviewColumns[page % 3], kPreviewRows[page / 3]);
        _pagePanel->addChild(_previews[page]);
    }
}

void SceneMenu::buildGameChooser() {
    _gamePanel = subPanel();
    // clang-format off
    addPictures(_gamePanel, {
        // member            picture                            full path  position    z  scale   opacity
        {&_gamePanelPicture, "PanelPilihHalaman.png",           false,     {512, 384}},
        {&_gameTitle,        "TitlePilihPermainan.png",         false,     {280, 680}, 0, {1, 1}, 0},
        {&_gameButtons[0],   "gfx/ButtonPilihanPermainan1.png", true,      {128, 384}, 6, {0.75f, 0.75f}},
        {&_gameButtons[1],   "gfx/ButtonPilihanPermainan2.png", true,      {384, 384}, 6, {0.75f, 0.75f}},
        {&_gameButtons[2],   "gfx/ButtonPilihanPermainan3.png", true,      {640, 384}, 6, {0.75f, 0.75f}},
        {&_gameButtons[3],   "gfx/ButtonPilihanPermainan4.png", true,      {896, 384}, 6, {0.75f, 0.75f}},
        {&_gameClose,        "ButtonClose.png",                 false,     {970, 714}},
    });
    // clang-format on
    // The title turns upright about its lower left as the panel comes down.
    _gameTitle->setAnchorPoint({0.1f, 0.1f});
    // The same tilt is set again in openGameChooser, so that each opening can turn the title
    // upright anew. A change of the start angle belongs in both places.
    _gameTitle->setRotation(-50);
}

void SceneMenu::buildExitPanel() {
    _exitPanel = subPanel();
    // clang-format off
    addPictures(_exitPanel, {
        // member         picture                   full path  position     z  scale  opacity
        {&_dialogPicture, "PanelDialog.png",        false,     {512, 370}},
        {&_buttonBar,     "PanelButtonSetting.png", false,     {-255, 715}, 0, {0.85f, 0.85f}},
        {&_reviewText,    "TeksReview.png",         false,     {512, 420}},
        {&_exitClose,     "ButtonClose.png",        false,     {970, 714}},
        {&_reviewButton,  "ButtonReview.png",       false,     {512, 180}},
        {&_exitButton,    "ButtonKeluar.png",       false,     {125, 715},  0, {0, 0}},
    });
    // clang-format on
    _reviewButton->runAction(engine::Forever::create(engine::Sequence::create({
        engine::ScaleTo::create(1.0, 0.95f, 1.0f),
        engine::ScaleTo::create(1.0, 1.0f, 1.0f),
    })));

    // The badge's top-right corner meets the review button's.
    Sprite* badge = ScenePictures::sprite("internal/AdColor.png");
    // The badge is scaled before it is measured, since the corner offset below is worked out from
    // its size as shown.
    badge->setLocalZOrder(100);
    badge->setScale(0.65f);
    const engine::Size button = _reviewButton->getBoundingBox().size;
    const engine::Size small = badge->getBoundingBox().size;
    // Half the difference of the sizes moves the badge from the centre to the corner: a button 300
    // wide and a badge 60 wide give 120 to the right.
    GlobalVar::addChildFromParent(badge, _reviewButton, (button.width - small.width) / 2,
                                  (button.height - small.height) / 2);
    // Lets the badge follow the button's colour and opacity.
    _reviewButton->setColorCascades(true);
    _reviewButton->setOpacityCascades(true);
}

void SceneMenu::buildMoreAppsButton() {
    _moreButton = ZelvoRes::createButton("internal/MoreApps/ButtonMore.png", 0, true);
    _moreButton->setPosition(924, 110);
    _moreButton->setScale(0);
    _moreButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::ScaleTo::create(0.5, 1.0f), Easing::elasticOut(0.3f)),
    }));

    _moreIcon = ScenePictures::sprite(kMoreIcons[0]);
    // Brings the icon to a width of 103, so a picture 206 wide is scaled by 0.5. An icon that did
    // not load has width 0 and must be skipped, or this would divide by zero.
    if (_moreIcon->getContentSize().width > 0) _moreIcon->setScale(103 / _moreIcon->getContentSize().width);
    GlobalVar::addChildNodeToButton(_moreIcon, _moreButton, false, 0, 10);
    // Only the icon on the normal image changes; the copies keep the first picture.
    Sprite* icon = _moreIcon;
    auto show = [icon](const char* path) {
        return engine::Call::create([icon, path] {
            // A picture that does not load is passed over and the icon keeps its last one, unlike
            // ScenePictures::show, which would empty it. The scale found for the first picture
            // stays in force for all three.
            if (engine::Texture* texture = ScenePictures::byPath(path)) icon->setTexture(texture);
        });
    };
    // The first picture is already showing, so the round begins with a wait and ends by putting it
    // back: 3 s for the three icons.
    _moreIcon->runAction(engine::Forever::create(engine::Sequence::create({
        engine::Wait::create(1.0),
        show(kMoreIcons[1]),
        engine::Wait::create(1.0),
        show(kMoreIcons[2]),
        engine::Wait::create(1.0),
        show(kMoreIcons[0]),
    })));

    _moreButton->setCallback([this](engine::RefCounted*) {
        // This button belongs to the menu node, so the lock in onTouchBegan does not cover it.
        // begun() also turns it away during the bounce of the parents button, when leaving has
        // begun but the hand-over is not yet taken.
        if (_handOver.begun() || !handOverOnce()) return;
        // The layer is still on screen during the 0.35 s fade; from here on neither the menu items
        // nor the touch and key listeners react.
        _menu->setEnabled(false);
        engine::Director::getInstance()->getInputDispatcher()->removeListenersOf(this);
        stopActionsBelow(this, 4);
        ZelvoAudio::stopAllEffects();
        ZelvoAudio::playMainTheme();
        engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.35, SceneMore::scene()));
        // Played after stopAllEffects, which would otherwise cut it off.
        playOneShot("sfx/touch");
    });
    _menu->addChild(_moreButton);
}

// --- opening and title --------------------------------------------------------------------------

void SceneMenu::playOpening() {
    // Both calls run in the same step, 0.5 s after the build: first the lock is lifted, then the
    // title plays its first animation.
    runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Call::create(this, &SceneMenu::afterOpening),
        engine::Call::create(this, &SceneMenu::playAnimTitle),
    }));
    // Uses the selected preview, so changeSelectedStory must have run. The glows turn in opposite
    // directions, one round in 10 s and in 5 s.
    _glowA->setPosition(_previews[_selectedStory]->getPosition());
    _glowB->setPosition(_previews[_selectedStory]->getPosition());
    _glowA->runAction(engine::Forever::create(engine::RotateBy::create(10, 360)));
    _glowB->runAction(engine::Forever::create(engine::RotateBy::create(5, -360)));
}

void SceneMenu::afterOpening() {
    // The more-apps button can hand over during the opening pause, and it leaves the layer's own
    // actions running, so this step may still come afterwards. The lock must then stay on.
    _locked = _handOver.begun();
    // The moves add up to zero (50 - 100 + 50 across, -40 + 0 + 40 down and up), so the title is
    // back at its start every 10 s and does not drift.
    _title->runAction(engine::Forever::create(engine::Sequence::create({
        engine::MoveBy::create(2.5, {50, -40}),
        engine::MoveBy::create(5.0, {-100, 0}),
        engine::MoveBy::create(2.5, {50, 40}),
    })));
    ZelvoAds::showInterstitial(true);
}

void SceneMenu::playAnimTitle() {
    // One run at a time: the flag drops here and comes back 2.7 s later, after the 1.75 s of
    // scaling. Whoever stops that pending step has to see that bTitleFinish is called, or the
    // title stays deaf to taps.
    if (!_titleReady) return;
    _titleReady = false;
    _title->runAction(engine::Sequence::create({
        engine::ScaleTo::create(1.0, 1.2f),
        Eased::create(engine::ScaleTo::create(0.75, 1.0f), Easing::bounceOut()),
    }));
    playOneShot("sfx/title");
    // The layer keeps this action, so its call must not keep the layer: that would be a cycle.
    _titleReadyAction = engine::Sequence::create({
        engine::Wait::create(2.7),
        engine::Call::create([this] { bTitleFinish(); }),
    });
    _title->runAction(_titleReadyAction.get());
    // The theme start waits on the layer, not on the title, so stopPendingTitleStep does not touch
    // it and the music still comes when a chooser has been opened meanwhile.
    runAction(engine::Sequence::create({
        engine::Wait::create(2.7),
        engine::Call::create(this, &SceneMenu::playtheme),
    }));
    startBurst();
}

void SceneMenu::startBurst() {
    engine::ExplosionParticles* burst = engine::ExplosionParticles::create();
    if (!burst) return;
    if (engine::Texture* texture = ScenePictures::byPath("gfx/kristal.png")) burst->setTexture(texture);
    // The first burst, from the opening, has no touch to go by and bursts at the title; each later
    // one bursts where the title was tapped.
    if (_burstPlace == 1) {
        burst->setPosition(_title->getPosition());
        _burstPlace = 2;
    } else {
        burst->setPosition(_lastTouchPoint);
    }
    burst->setTotalParticles(100);
    burst->setDuration(0.5f);
    burst->setBlendAdditive(true);
    burst->setStartSpin(360);
    burst->setTangentialAccel(100);
    burst->setPosVar({30, 10});
    burst->setSpeed(100);
    burst->setSpeedVar(150);
    burst->setLife(0.8f);
    // The burst takes itself off the layer when it is over, so repeated taps do not pile up nodes.
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 0);
}

void SceneMenu::bTitleFinish() { _titleReady = true; }

void SceneMenu::playtheme() { ZelvoAudio::playMainTheme(); }

void SceneMenu::stopPendingTitleStep() {
    // The pointer is null until the title has animated once. Only the return of _titleReady is
    // cancelled; the scaling already under way goes on.
    if (_titleReadyAction) _title->stopAction(_titleReadyAction.get());
}

// --- main panel ---------------------------------------------------------------------------------

void SceneMenu::ButtonMusikCallback(engine::RefCounted*) {
    // The toggle is a menu item and calls here whatever panel is active, so the panel and the
    // hand-over are checked here and not by the touch handler.
    if (_activePanel != kMainPanel || _handOver.begun()) {
        // The toggle switched its image already; it goes back to the stored setting's.
        _musicToggle->setSelectedIndex(ZelvoAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    playOneShot("sfx/touch");
    if (_musicToggle->getSelectedIndex() == 1) {
        ZelvoAudio::setMusicEnabled(false);
        if (ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::stopBackgroundMusic();
    } else {
        // The setting is switched on before playback is asked for, and the theme is started only
        // when no music is running, so it does not begin again from the top.
        ZelvoAudio::setMusicEnabled(true);
        if (!ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    }
}

void SceneMenu::UntukOrangTua() {
    // A story or a game chosen before the parents button may have handed over first.
    if (_activePanel != kMainPanel || !handOverOnce()) return;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5, ScenePersetujuan::scene()));
}

void SceneMenu::changeBtnAktif(int panel) {
    // Values outside the range from the main to the exit panel are ignored and the active panel
    // stays.
    if (panel >= kMainPanel && panel <= kExitPanel) _activePanel = panel;
}

void SceneMenu::changeSelectedStory(int index) {
    // Nine previews, 0 to 8; any other index leaves the selection as it was.
    if (index < 0 || index > 8) return;
    _selectedStory = index;
    for (int i = 0; i < std::min(CustomVar::numScene, 9); ++i) {
        // The old pulse runs forever, so it has to be stopped before the scale is reset; otherwise
        // each preview once chosen would go on pulsing beside the new one.
        _previews[i]->stopAllActions();
        _previews[i]->setScale(0.9f);
    }
    _previews[index]->runAction(engine::Forever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.5, 0.75f),
        engine::ScaleTo::create(0.5, 0.9f),
    })));
    _glowA->setPosition(_previews[index]->getPosition());
    _glowB->setPosition(_previews[index]->getPosition());
}

// --- touches and the back key -------------------------------------------------------------------

bool SceneMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Stored even while locked. startBurst reads it later to place the title's burst.
    _lastTouchPoint = touch->getLocation();
    if (_locked) return false;
    switch (_activePanel) {
        case kMainPanel: pressMain(_lastTouchPoint); break;
        case kGameChooser: pressGameChooser(_lastTouchPoint); break;
        case kPageChooser: pressPageChooser(_lastTouchPoint); break;
        case kExitPanel: pressExitPanel(_lastTouchPoint); break;
        default: break;
    }
    return true;
}

void SceneMenu::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneMenu::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A press made before the menu began to leave acts on no row afterwards.
    if (!_pressPending || _locked) return;
    // What happens depends on where the finger lifts, not on where it went down: a press on the
    // play button released over the story button opens the page chooser.
    releaseRows(touch->getLocation());
}

void SceneMenu::pressMain(const Vec2& point) {
    if (hits(_playButton, point)) {
        // Sounds are stopped first, so that the touch sound and the spoken title that follow are
        // heard in full.
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        playOneShot("sfx/title_pilih_bermain");
        // The title stays untappable while a chooser is open; the close button or the back key
        // makes it ready again through bTitleFinish.
        stopPendingTitleStep();
        _playButton->runAction(pressBounce());
        _pressPending = true;
    } else if (hits(_storyButton, point)) {
        // The page chooser always opens on the first page, whatever was selected before.
        changeSelectedStory(0);
        stopPendingTitleStep();
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        _storyButton->runAction(pressBounce());
        _pressPending = true;
    } else if (hits(_parentsButton, point)) {
        // Locks the menu at once, since the scene changes only after the 0.5 s bounce and no other
        // touch or key may act in between.
        beginLeaving();
        ZelvoAudio::stopAllEffects();
        stopPendingTitleStep();
        playOneShot("sfx/touch");
        _parentsButton->runAction(
            engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneMenu::UntukOrangTua)}));
    } else if (_titleReady && hits(_title, point)) {
        playAnimTitle();
        _pressPending = true;
    }
}

void SceneMenu::pressGameChooser(const Vec2& point) {
    if (hits(_gameClose, point)) {
        // Opening the chooser cancelled the pending title step, so the title is made ready here
        // for the return to the main panel.
        bTitleFinish();
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        _gameClose->runAction(pressBounce());
        _pressPending = true;
    }
    for (int game = 0; game < 4; ++game) {
        if (!hits(_gameButtons[game], point)) continue;
        _selectedGame = game;
        playOneShot("sfx/touch");
        // The press bounce fitted to buttons that rest at 0.75: it takes 0.5 s and must end on
        // that scale.
        _gameButtons[game]->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.15, 1.15f),
            engine::ScaleTo::create(0.1, 0.35f),
            engine::ScaleTo::create(0.1, 0.85f),
            engine::ScaleTo::create(0.075, 0.55f),
            engine::ScaleTo::create(0.075, 0.75f),
        }));
        _playMode = kPlayGame;
        // The game opens 0.5 s after the press, when the bounce is done, and the menu is not
        // locked until then. If game 1 is tapped and game 3 follows 0.3 s later, the first timer
        // opens game 3, because _selectedGame is read only when it fires.
        _playButton->runAction(engine::Sequence::create({
            engine::Wait::create(0.5),
            engine::Call::create(this, &SceneMenu::afterClosing),
        }));
        break;
    }
}

void SceneMenu::pressPageChooser(const Vec2& point) {
    for (Sprite* button : {_pageClose, _autoButton, _readButton}) {
        if (!hits(button, point)) continue;
        if (button == _pageClose) {
            bTitleFinish();
            ZelvoAudio::stopAllEffects();
        }
        playOneShot("sfx/touch");
        button->runAction(pressBounce());
        _pressPending = true;
        return;
    }
    for (int page = 0; page < 9; ++page) {
        if (!hits(_previews[page], point)) continue;
        // A preview is only selected here; the story starts with one of the two mode buttons.
        changeSelectedStory(page);
        playOneShot("sfx/touch");
        _pressPending = true;
    }
}

void SceneMenu::pressExitPanel(const Vec2& point) {
    for (Sprite* button : {_exitClose, _reviewButton, _exitButton}) {
        if (!hits(button, point)) continue;
        playOneShot("sfx/touch");
        button->runAction(pressBounce());
        _pressPending = true;
        return;
    }
}

void SceneMenu::releaseRows(const Vec2& point) {
    switch (_activePanel) {
        case kMainPanel:
            if (hits(_playButton, point)) openGameChooser();
            if (hits(_storyButton, point)) openPageChooser();
            break;
        case kGameChooser:
            if (hits(_gameClose, point)) {
                closeGameChooser();
                _pressPending = false;
            }
            break;
        case kPageChooser:
            // The mode buttons are tested as a pair, so one release starts at most one story.
            if (hits(_pageClose, point)) closePageChooser(true);
            if (hits(_autoButton, point)) startStory(true);
            else if (hits(_readButton, point)) startStory(false);
            break;
        case kExitPanel:
            if (hits(_exitClose, point)) {
                closeExitPanel();
                _pressPending = false;
            }
            if (hits(_reviewButton, point)) {
                rate();
                _pressPending = false;
            }
            if (hits(_exitButton, point)) {
                _pressPending = false;
                exit();
            }
            break;
        default: break;
    }
}

void SceneMenu::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || _locked) return;
    // Back is ignored while the exit panel slides or its button bar moves. After opening that
    // lasts 1.3 s, as the bar waits 0.8 s and then moves for 0.5 s.
    if (_exitPanel->getNumberOfRunningActions() > 0 || _buttonBar->getNumberOfRunningActions() > 0) return;
    ZelvoAudio::stopAllEffects();
    playOneShot("sfx/touch");
    // The pending step is replaced by an immediate bTitleFinish, so the title can be tapped as
    // soon as the main panel is back.
    stopPendingTitleStep();
    bTitleFinish();
    switch (_activePanel) {
        case kMainPanel: openExitPanel(); break;
        case kGameChooser: closeGameChooser(); break;
        case kPageChooser: closePageChooser(false); break;
        case kExitPanel: closeExitPanel(); break;
        default: break;
    }
}

// --- slides -------------------------------------------------------------------------------------

namespace {
// Both slides are relative and of equal length, so a full slide in and a full slide out bring a
// panel back to its waiting place.
engine::TimedAction* slideIn() { return Eased::create(engine::MoveBy::create(1.0, {0, -kSlide}), Easing::bounceOut()); }
engine::TimedAction* slideOut() { return Eased::create(engine::MoveBy::create(0.8, {0, kSlide}), Easing::out(0.5f)); }
engine::TimedAction* after(double seconds, engine::TimedAction* action) {
    return engine::Sequence::create({engine::Wait::create(seconds), action});
}
}  // namespace

void SceneMenu::openGameChooser() {
    changeBtnAktif(kGameChooser);
    _gamePanel->runAction(slideIn());
    // Opacity and tilt are put back first, because the last opening left the title visible and
    // upright. It then turns from 0.6 s to 1.2 s and settles just after the panel has landed.
    _gameTitle->setOpacity(0);
    _gameTitle->setRotation(-50);
    _gameTitle->runAction(after(0.6, engine::Together::create({
                                         engine::FadeIn::create(0.5),
                                         Eased::create(engine::RotateTo::create(0.6, 0), Easing::bounceOut()),
                                     })));
    _pressPending = false;
}

void SceneMenu::openPageChooser() {
    changeBtnAktif(kPageChooser);
    _pagePanel->runAction(slideIn());
    // The buttons are hidden again on each opening, since the back key closes the panel without
    // fading them. They fade in from 0.7 s to 1.0 s, as the slide ends.
    _autoButton->setOpacity(0);
    _readButton->setOpacity(0);
    // Only the width starts at zero, so the title unfolds sideways while its height stays at 1.
    _pageTitle->setScaleX(0);
    _autoButton->runAction(after(0.7, engine::FadeIn::create(0.3)));
    _readButton->runAction(after(0.7, engine::FadeIn::create(0.3)));
    _pageTitle->runAction(after(0.8, Eased::create(engine::ScaleTo::create(0.5, 1.0f), Easing::backOut())));
    _pressPending = false;
}

void SceneMenu::openExitPanel() {
    changeBtnAktif(kExitPanel);
    _exitPanel->runAction(slideIn());
    // Bar and exit button return to their hidden state, so they make their entrance on every
    // opening and not just on the first.
    _buttonBar->setPosition(-255, 715);
    _exitButton->setScale(0);
    _buttonBar->runAction(after(0.8, Eased::create(engine::MoveTo::create(0.5, {-5, 715}), Easing::backOut())));
    _exitButton->runAction(after(0.9, engine::ScaleTo::create(0.5, 1.0f)));
}

void SceneMenu::closeGameChooser() {
    changeBtnAktif(kMainPanel);
    _gamePanel->runAction(slideOut());
}

void SceneMenu::closePageChooser(bool fadeModeButtons) {
    changeBtnAktif(kMainPanel);
    _pagePanel->runAction(slideOut());
    // The close button fades the mode buttons from 0.5 s to 0.8 s, so they are gone just as the
    // slide out ends. The back key passes false and skips this.
    if (fadeModeButtons) {
        _autoButton->runAction(after(0.5, engine::FadeOut::create(0.3)));
        _readButton->runAction(after(0.5, engine::FadeOut::create(0.3)));
        _pressPending = false;
    }
}

void SceneMenu::closeExitPanel() {
    changeBtnAktif(kMainPanel);
    _exitPanel->runAction(slideOut());
}

// --- the hand-over ------------------------------------------------------------------------------

void SceneMenu::beginLeaving() {
    // Marks that leaving has begun without taking the hand-over; UntukOrangTua still has to win it
    // once the bounce is over.
    _handOver.begin();
    _locked = true;
}

bool SceneMenu::handOverOnce() {
    // Only a caller that gets true may replace the scene. The lock then stays on for the rest of
    // the menu's life.
    if (!_handOver.take()) return false;
    _locked = true;
    return true;
}

void SceneMenu::startStory(bool automatic) {
    _playMode = kPlayStory;
    _pressPending = false;
    CustomVar::setStoryMode(automatic);
    // The wait leaves time for the bounce. The menu stays open to touches meanwhile, and a second
    // start within it overwrites the story mode, which then counts for the scene that opens.
    _storyButton->runAction(after(0.5, engine::Call::create(this, &SceneMenu::afterClosing)));
}

void SceneMenu::afterClosing() {
    // Every story start and game choice schedules one; the first to run opens what is selected
    // then, unless another hand-over has run before it.
    if (!handOverOnce()) return;
    // Ends the layer's own waiting steps, above all a theme start from playAnimTitle, which could
    // otherwise bring the music back after the stop below.
    stopAllActions();
    ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::stopAllEffects();
    // Undoes the hiding done by init, before the story or game scene is built.
    ZelvoAds::showBanner();
    if (_playMode == kPlayGame) playGames();
    else if (_playMode == kPlayStory) playStory();
}

void SceneMenu::playStory() {
    // The table holds the factories, not scenes, so only the chosen page is built: index 4 calls
    // SceneRead05::scene.
    engine::Scene* (*const pages[])() = {
        SceneRead01::scene, SceneRead02::scene, SceneRead03::scene, SceneRead04::scene, SceneRead05::scene,
        SceneRead06::scene, SceneRead07::scene, SceneRead08::scene, SceneRead09::scene,
    };
    if (_selectedStory < 0 || _selectedStory > 8) return;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(1.0, pages[_selectedStory]()));
}

void SceneMenu::playGames() {
    struct Game {
        int resultsGame;
        int resultsType;
        engine::Scene* (*scene)();
    };
    const Game games[] = {
        {1, 0, SceneGame01::scene},
        {2, 0, SceneGame02::scene},
        {3, 0, SceneGame03::scene},
        {4, 1, SceneGame04::scene},
    };
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    if (_selectedGame < 0 || _selectedGame > 3) return;
    const Game& game = games[_selectedGame];
    // Both values are set before game.scene() builds the game on the last line. Index 3, for
    // example, gives type 1 and game 4.
    GlobalVar::resultsType = game.resultsType;
    GlobalVar::resultsGame = game.resultsGame;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(1.0, game.scene()));
}

void SceneMenu::rate() { GlobalVar::jniShowRate(); }

void SceneMenu::exit() {
    // Shares the hand-over with the other ways out, so a story or game timer still waiting finds
    // it taken and does nothing. The goodbye scene comes without a fade.
    if (!handOverOnce()) return;
    ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::stopAllEffects();
    engine::Director::getInstance()->replaceScene(SceneBye::scene());
}

// --- members nothing calls ----------------------------------------------------------------------

void SceneMenu::sBg() { ZelvoAudio::playMainTheme(); }

void SceneMenu::sTitle() { playOneShot("sfx/title"); }

void SceneMenu::sTitleSub() {
    _titleReady = false;
    const int draw = GlobalVar::getRandom(1, 2);
    // On the main panel a draw of 1 gives 4.2 s and otherwise 4.1 s; on the other panels the draw
    // has no effect and the wait is 1 s.
    const double delay = _activePanel == kMainPanel ? (draw == 1 ? 4.2 : 4.1) : 1.0;
    runAction(after(delay, engine::Call::create(this, &SceneMenu::bTitleFinish)));
}

void SceneMenu::setAnchor(Sprite* sprite, const Vec2& anchor) {
    if (!sprite) return;
    const engine::Size size = sprite->getContentSize();
    // The difference has to be taken before the new anchor is set. Moving the anchor of a 200 by
    // 100 picture from the centre to 0, 0 gives -0.5 each way, so the position shifts by -100, -50
    // and the picture stays where it was. The size is the unscaled one, so this holds at scale 1
    // without rotation.
    const Vec2 change = anchor - sprite->getAnchorPoint();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(sprite->getPosition() + Vec2(size.width * change.x, size.height * change.y));
}
