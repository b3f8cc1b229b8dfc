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

bool hits(engine::Node* node, const Vec2& point) { return node && node->getBoundingBox().containsPoint(point); }

// Stops the actions of a node's children and of the nodes up to `depth` levels below them.
void stopActionsBelow(engine::Node* node, int depth) {
    if (depth == 0) return;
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

    activePanel = kMainPanel;
    locked = true;
    burstPlace = 1;

    buildMainPanel();
    buildPageChooser();
    buildGameChooser();
    buildExitPanel();

    for (engine::Node* node :
         std::initializer_list<engine::Node*>{background, title, playButton, storyButton, logo, parentsButton, menu})
        addChild(node, 0);
    for (engine::Node* node : {gamePanel, pagePanel, exitPanel}) addChild(node, 2);

    changeBtnAktif(kMainPanel);
    titleReady = true;
    changeSelectedStory(0);
    playMode = kPlayGame;

    buildMoreAppsButton();
    playOpening();
    return true;
}

void SceneMenu::buildMainPanel() {
    struct Row {
        Sprite* SceneMenu::*member;
        const char* picture;
        Vec2 position;
    };
    const Row rows[] = {
        // clang-format off
        // member                       picture                          position
        {&SceneMenu::background,        "BackgroundMenu.jpg",            {512, 384}},
        {&SceneMenu::title,             "Title.png",                     {517, 630}},
        {&SceneMenu::storyButton,       "ButtonCerita.png",              {400, 310}},
        {&SceneMenu::playButton,        "ButtonBermain.png",             {628, 310}},
        {&SceneMenu::logo,              "LogoTazu.png",                  {105, 715}},
        {&SceneMenu::parentsButton,     "ButtonKhususOrangTua.png",      {915, 815}},
        // clang-format on
    };
    for (const Row& row : rows) {
        Sprite* sprite = ZelvoRes::createSprite(row.picture, false);
        sprite->setPosition(row.position);
        this->*row.member = sprite;
    }
    parentsButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::MoveBy::create(0.5, {0, -100}), Easing::bounceOut()),
    }));

    engine::ButtonItem* on = ZelvoRes::createButton("ButtonMusicOn.png", 0, false);
    engine::ButtonItem* off = ZelvoRes::createButton("ButtonMusicOff.png", 0, false);
    musicToggle = engine::ToggleItem::createWithCallback(
        [this](engine::RefCounted* sender) { ButtonMusikCallback(sender); }, on, off);
    if (!ZelvoAudio::isMusicEnabled()) musicToggle->setSelectedIndex(1);
    musicToggle->setPosition(765, 715);
    musicToggle->setScale(0);
    musicToggle->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::ScaleTo::create(0.5, 0.75f), Easing::backOut()),
    }));
    menu = engine::Menu::create(musicToggle);
    menu->setPosition(0, 0);
}

Sprite* SceneMenu::subPanel() {
    Sprite* panel = ZelvoRes::createSprite("BackgroundNotif.jpg", false);
    panel->setPosition(512, engine::Director::getInstance()->getShownSize().height * 1.5f);
    return panel;
}

void SceneMenu::addPictures(Sprite* panel, std::initializer_list<PanelPicture> rows) {
    for (const PanelPicture& row : rows) {
        Sprite* sprite = row.fullPath ? ScenePictures::sprite(row.picture) : ZelvoRes::createSprite(row.picture, false);
        sprite->setPosition(row.position);
        sprite->setScale(row.scale.x, row.scale.y);
        sprite->setOpacity(row.opacity);
        panel->addChild(sprite, row.z);
        *row.member = sprite;
    }
}

void SceneMenu::buildPageChooser() {
    pagePanel = subPanel();
    // clang-format off
    addPictures(pagePanel, {
        // member            picture                     full path  position      z  scale     opacity
        {&pagePanelPicture,  "PanelPilihHalaman.png",    false,     {512, 384}},
        {&pageTitle,         "TitlePilihHalaman.png",    false,     {512, 705},   0, {0, 1}},
        {&pageClose,         "ButtonClose.png",          false,     {970, 714}},
        // The glows stand on the selected preview once the opening starts.
        {&glowA,             "GlowPreviewScene.png",     false,     {0, 0}},
        {&glowB,             "GlowPreviewScene.png",     false,     {0, 0}},
        {&autoButton,        "ButtonOtomatis.png",       false,     {292, 80},    0, {1, 1},   0},
        {&readButton,        "ButtonBacaSendiri.png",    false,     {732, 80},    0, {1, 1},   0},
    });
    // clang-format on
    // After the glows, so that they turn behind the selected preview.
    for (int page = 0; page < 9; ++page) {
        char path[40];
        std::snprintf(path, sizeof path, "gfx/PreviewScene%d.jpg", page + 1);
        previews[page] = ScenePictures::sprite(path);
        previews[page]->setPosition(kPreviewColumns[page % 3], kPreviewRows[page / 3]);
        pagePanel->addChild(previews[page]);
    }
}

void SceneMenu::buildGameChooser() {
    gamePanel = subPanel();
    // clang-format off
    addPictures(gamePanel, {
        // member            picture                                 full path  position     z  scale          opacity
        {&gamePanelPicture,  "PanelPilihHalaman.png",                false,     {512, 384}},
        {&gameTitle,         "TitlePilihPermainan.png",              false,     {280, 680},  0, {1, 1},        0},
        {&gameButtons[0],    "gfx/ButtonPilihanPermainan1.png",      true,      {128, 384},  6, {0.75f, 0.75f}},
        {&gameButtons[1],    "gfx/ButtonPilihanPermainan2.png",      true,      {384, 384},  6, {0.75f, 0.75f}},
        {&gameButtons[2],    "gfx/ButtonPilihanPermainan3.png",      true,      {640, 384},  6, {0.75f, 0.75f}},
        {&gameButtons[3],    "gfx/ButtonPilihanPermainan4.png",      true,      {896, 384},  6, {0.75f, 0.75f}},
        {&gameClose,         "ButtonClose.png",                      false,     {970, 714}},
    });
    // clang-format on
    // The title turns upright about its lower left as the panel comes down.
    gameTitle->setAnchorPoint({0.1f, 0.1f});
    gameTitle->setRotation(-50);
}

void SceneMenu::buildExitPanel() {
    exitPanel = subPanel();
    // clang-format off
    addPictures(exitPanel, {
        // member            picture                     full path  position      z  scale          opacity
        {&dialogPicture,     "PanelDialog.png",          false,     {512, 370}},
        {&buttonBar,         "PanelButtonSetting.png",   false,     {-255, 715},  0, {0.85f, 0.85f}},
        {&reviewText,        "TeksReview.png",           false,     {512, 420}},
        {&exitClose,         "ButtonClose.png",          false,     {970, 714}},
        {&reviewButton,      "ButtonReview.png",         false,     {512, 180}},
        {&exitButton,        "ButtonKeluar.png",         false,     {125, 715},   0, {0, 0}},
    });
    // clang-format on
    reviewButton->runAction(engine::Forever::create(engine::Sequence::create({
        engine::ScaleTo::create(1.0, 0.95f, 1.0f),
        engine::ScaleTo::create(1.0, 1.0f, 1.0f),
    })));

    // The badge's top-right corner meets the review button's.
    Sprite* badge = ScenePictures::sprite("internal/AdColor.png");
    badge->setLocalZOrder(100);
    badge->setScale(0.65f);
    const engine::Size button = reviewButton->getBoundingBox().size;
    const engine::Size small = badge->getBoundingBox().size;
    GlobalVar::addChildFromParent(badge, reviewButton, (button.width - small.width) / 2,
                                  (button.height - small.height) / 2);
    reviewButton->setColorCascades(true);
    reviewButton->setOpacityCascades(true);
}

void SceneMenu::buildMoreAppsButton() {
    moreButton = ZelvoRes::createButton("internal/MoreApps/ButtonMore.png", 0, true);
    moreButton->setPosition(924, 110);
    moreButton->setScale(0);
    moreButton->runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        Eased::create(engine::ScaleTo::create(0.5, 1.0f), Easing::elasticOut(0.3f)),
    }));

    moreIcon = ScenePictures::sprite(kMoreIcons[0]);
    if (moreIcon->getContentSize().width > 0) moreIcon->setScale(103 / moreIcon->getContentSize().width);
    GlobalVar::addChildNodeToButton(moreIcon, moreButton, false, 0, 10);
    // Only the icon on the normal image changes; the copies keep the first picture.
    Sprite* icon = moreIcon;
    auto show = [icon](const char* path) {
        return engine::Call::create([icon, path] {
            if (engine::Texture* texture = ScenePictures::byPath(path)) icon->setTexture(texture);
        });
    };
    moreIcon->runAction(engine::Forever::create(engine::Sequence::create({
        engine::Wait::create(1.0),
        show(kMoreIcons[1]),
        engine::Wait::create(1.0),
        show(kMoreIcons[2]),
        engine::Wait::create(1.0),
        show(kMoreIcons[0]),
    })));

    moreButton->setCallback([this](engine::RefCounted*) {
        if (handOver.begun() || !handOverOnce()) return;
        menu->setEnabled(false);
        engine::Director::getInstance()->getInputDispatcher()->removeListenersOf(this);
        stopActionsBelow(this, 4);
        ZelvoAudio::stopAllEffects();
        ZelvoAudio::playMainTheme();
        engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.35, SceneMore::scene()));
        playOneShot("sfx/touch");
    });
    menu->addChild(moreButton);
}

// --- opening and title --------------------------------------------------------------------------

void SceneMenu::playOpening() {
    runAction(engine::Sequence::create({
        engine::Wait::create(0.5),
        engine::Call::create(this, &SceneMenu::afterOpening),
        engine::Call::create(this, &SceneMenu::playAnimTitle),
    }));
    glowA->setPosition(previews[selectedStory]->getPosition());
    glowB->setPosition(previews[selectedStory]->getPosition());
    glowA->runAction(engine::Forever::create(engine::RotateBy::create(10, 360)));
    glowB->runAction(engine::Forever::create(engine::RotateBy::create(5, -360)));
}

void SceneMenu::afterOpening() {
    locked = handOver.begun();
    title->runAction(engine::Forever::create(engine::Sequence::create({
        engine::MoveBy::create(2.5, {50, -40}),
        engine::MoveBy::create(5.0, {-100, 0}),
        engine::MoveBy::create(2.5, {50, 40}),
    })));
    ZelvoAds::showInterstitial(true);
}

void SceneMenu::playAnimTitle() {
    if (!titleReady) return;
    titleReady = false;
    title->runAction(engine::Sequence::create({
        engine::ScaleTo::create(1.0, 1.2f),
        Eased::create(engine::ScaleTo::create(0.75, 1.0f), Easing::bounceOut()),
    }));
    playOneShot("sfx/title");
    // The layer keeps this action, so its call must not keep the layer: that would be a cycle.
    titleReadyAction = engine::Sequence::create({
        engine::Wait::create(2.7),
        engine::Call::create([this] { bTitleFinish(); }),
    });
    title->runAction(titleReadyAction.get());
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
    if (burstPlace == 1) {
        burst->setPosition(title->getPosition());
        burstPlace = 2;
    } else {
        burst->setPosition(lastTouchPoint);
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
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, 0);
}

void SceneMenu::bTitleFinish() { titleReady = true; }

void SceneMenu::playtheme() { ZelvoAudio::playMainTheme(); }

void SceneMenu::stopPendingTitleStep() {
    if (titleReadyAction) title->stopAction(titleReadyAction.get());
}

// --- main panel ---------------------------------------------------------------------------------

void SceneMenu::ButtonMusikCallback(engine::RefCounted*) {
    if (activePanel != kMainPanel || handOver.begun()) {
        // The toggle switched its image already; it goes back to the stored setting's.
        musicToggle->setSelectedIndex(ZelvoAudio::isMusicEnabled() ? 0 : 1);
        return;
    }
    playOneShot("sfx/touch");
    if (musicToggle->getSelectedIndex() == 1) {
        ZelvoAudio::setMusicEnabled(false);
        if (ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::stopBackgroundMusic();
    } else {
        ZelvoAudio::setMusicEnabled(true);
        if (!ZelvoAudio::isBackgroundMusicPlaying()) ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    }
}

void SceneMenu::UntukOrangTua() {
    // A story or a game chosen before the parents button may have handed over first.
    if (activePanel != kMainPanel || !handOverOnce()) return;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(0.5, ScenePersetujuan::scene()));
}

void SceneMenu::changeBtnAktif(int panel) {
    if (panel >= kMainPanel && panel <= kExitPanel) activePanel = panel;
}

void SceneMenu::changeSelectedStory(int index) {
    if (index < 0 || index > 8) return;
    selectedStory = index;
    for (int i = 0; i < std::min(CustomVar::numScene, 9); ++i) {
        previews[i]->stopAllActions();
        previews[i]->setScale(0.9f);
    }
    previews[index]->runAction(engine::Forever::create(engine::Sequence::create({
        engine::ScaleTo::create(0.5, 0.75f),
        engine::ScaleTo::create(0.5, 0.9f),
    })));
    glowA->setPosition(previews[index]->getPosition());
    glowB->setPosition(previews[index]->getPosition());
}

// --- touches and the back key -------------------------------------------------------------------

bool SceneMenu::onTouchBegan(engine::Touch* touch, engine::Event*) {
    lastTouchPoint = touch->getLocation();
    if (locked) return false;
    switch (activePanel) {
        case kMainPanel: pressMain(lastTouchPoint); break;
        case kGameChooser: pressGameChooser(lastTouchPoint); break;
        case kPageChooser: pressPageChooser(lastTouchPoint); break;
        case kExitPanel: pressExitPanel(lastTouchPoint); break;
        default: break;
    }
    return true;
}

void SceneMenu::onTouchMoved(engine::Touch*, engine::Event*) {}

void SceneMenu::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A press made before the menu began to leave acts on no row afterwards.
    if (!pressPending || locked) return;
    releaseRows(touch->getLocation());
}

void SceneMenu::pressMain(const Vec2& point) {
    if (hits(playButton, point)) {
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        playOneShot("sfx/title_pilih_bermain");
        stopPendingTitleStep();
        playButton->runAction(pressBounce());
        pressPending = true;
    } else if (hits(storyButton, point)) {
        changeSelectedStory(0);
        stopPendingTitleStep();
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        storyButton->runAction(pressBounce());
        pressPending = true;
    } else if (hits(parentsButton, point)) {
        beginLeaving();
        ZelvoAudio::stopAllEffects();
        stopPendingTitleStep();
        playOneShot("sfx/touch");
        parentsButton->runAction(
            engine::Sequence::create({pressBounce(), engine::Call::create(this, &SceneMenu::UntukOrangTua)}));
    } else if (titleReady && hits(title, point)) {
        playAnimTitle();
        pressPending = true;
    }
}

void SceneMenu::pressGameChooser(const Vec2& point) {
    if (hits(gameClose, point)) {
        bTitleFinish();
        ZelvoAudio::stopAllEffects();
        playOneShot("sfx/touch");
        gameClose->runAction(pressBounce());
        pressPending = true;
    }
    for (int game = 0; game < 4; ++game) {
        if (!hits(gameButtons[game], point)) continue;
        selectedGame = game;
        playOneShot("sfx/touch");
        gameButtons[game]->runAction(engine::Sequence::create({
            engine::ScaleTo::create(0.15, 1.15f),
            engine::ScaleTo::create(0.1, 0.35f),
            engine::ScaleTo::create(0.1, 0.85f),
            engine::ScaleTo::create(0.075, 0.55f),
            engine::ScaleTo::create(0.075, 0.75f),
        }));
        playMode = kPlayGame;
        playButton->runAction(engine::Sequence::create({
            engine::Wait::create(0.5),
            engine::Call::create(this, &SceneMenu::afterClosing),
        }));
        break;
    }
}

void SceneMenu::pressPageChooser(const Vec2& point) {
    for (Sprite* button : {pageClose, autoButton, readButton}) {
        if (!hits(button, point)) continue;
        if (button == pageClose) {
            bTitleFinish();
            ZelvoAudio::stopAllEffects();
        }
        playOneShot("sfx/touch");
        button->runAction(pressBounce());
        pressPending = true;
        return;
    }
    for (int page = 0; page < 9; ++page) {
        if (!hits(previews[page], point)) continue;
        changeSelectedStory(page);
        playOneShot("sfx/touch");
        pressPending = true;
    }
}

void SceneMenu::pressExitPanel(const Vec2& point) {
    for (Sprite* button : {exitClose, reviewButton, exitButton}) {
        if (!hits(button, point)) continue;
        playOneShot("sfx/touch");
        button->runAction(pressBounce());
        pressPending = true;
        return;
    }
}

void SceneMenu::releaseRows(const Vec2& point) {
    switch (activePanel) {
        case kMainPanel:
            if (hits(playButton, point)) openGameChooser();
            if (hits(storyButton, point)) openPageChooser();
            break;
        case kGameChooser:
            if (hits(gameClose, point)) {
                closeGameChooser();
                pressPending = false;
            }
            break;
        case kPageChooser:
            if (hits(pageClose, point)) closePageChooser(true);
            if (hits(autoButton, point)) startStory(true);
            else if (hits(readButton, point)) startStory(false);
            break;
        case kExitPanel:
            if (hits(exitClose, point)) {
                closeExitPanel();
                pressPending = false;
            }
            if (hits(reviewButton, point)) {
                rate();
                pressPending = false;
            }
            if (hits(exitButton, point)) {
                pressPending = false;
                exit();
            }
            break;
        default: break;
    }
}

void SceneMenu::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::BACK || locked) return;
    if (exitPanel->getNumberOfRunningActions() > 0 || buttonBar->getNumberOfRunningActions() > 0) return;
    ZelvoAudio::stopAllEffects();
    playOneShot("sfx/touch");
    stopPendingTitleStep();
    bTitleFinish();
    switch (activePanel) {
        case kMainPanel: openExitPanel(); break;
        case kGameChooser: closeGameChooser(); break;
        case kPageChooser: closePageChooser(false); break;
        case kExitPanel: closeExitPanel(); break;
        default: break;
    }
}

// --- slides -------------------------------------------------------------------------------------

namespace {
engine::TimedAction* slideIn() { return Eased::create(engine::MoveBy::create(1.0, {0, -kSlide}), Easing::bounceOut()); }
engine::TimedAction* slideOut() { return Eased::create(engine::MoveBy::create(0.8, {0, kSlide}), Easing::out(0.5f)); }
engine::TimedAction* after(double seconds, engine::TimedAction* action) {
    return engine::Sequence::create({engine::Wait::create(seconds), action});
}
}  // namespace

void SceneMenu::openGameChooser() {
    changeBtnAktif(kGameChooser);
    gamePanel->runAction(slideIn());
    gameTitle->setOpacity(0);
    gameTitle->setRotation(-50);
    gameTitle->runAction(after(0.6, engine::Together::create({
                                        engine::FadeIn::create(0.5),
                                        Eased::create(engine::RotateTo::create(0.6, 0), Easing::bounceOut()),
                                    })));
    pressPending = false;
}

void SceneMenu::openPageChooser() {
    changeBtnAktif(kPageChooser);
    pagePanel->runAction(slideIn());
    autoButton->setOpacity(0);
    readButton->setOpacity(0);
    pageTitle->setScaleX(0);
    autoButton->runAction(after(0.7, engine::FadeIn::create(0.3)));
    readButton->runAction(after(0.7, engine::FadeIn::create(0.3)));
    pageTitle->runAction(after(0.8, Eased::create(engine::ScaleTo::create(0.5, 1.0f), Easing::backOut())));
    pressPending = false;
}

void SceneMenu::openExitPanel() {
    changeBtnAktif(kExitPanel);
    exitPanel->runAction(slideIn());
    buttonBar->setPosition(-255, 715);
    exitButton->setScale(0);
    buttonBar->runAction(after(0.8, Eased::create(engine::MoveTo::create(0.5, {-5, 715}), Easing::backOut())));
    exitButton->runAction(after(0.9, engine::ScaleTo::create(0.5, 1.0f)));
}

void SceneMenu::closeGameChooser() {
    changeBtnAktif(kMainPanel);
    gamePanel->runAction(slideOut());
}

void SceneMenu::closePageChooser(bool fadeModeButtons) {
    changeBtnAktif(kMainPanel);
    pagePanel->runAction(slideOut());
    if (fadeModeButtons) {
        autoButton->runAction(after(0.5, engine::FadeOut::create(0.3)));
        readButton->runAction(after(0.5, engine::FadeOut::create(0.3)));
        pressPending = false;
    }
}

void SceneMenu::closeExitPanel() {
    changeBtnAktif(kMainPanel);
    exitPanel->runAction(slideOut());
}

// --- the hand-over ------------------------------------------------------------------------------

void SceneMenu::beginLeaving() {
    handOver.begin();
    locked = true;
}

bool SceneMenu::handOverOnce() {
    if (!handOver.take()) return false;
    locked = true;
    return true;
}

void SceneMenu::startStory(bool automatic) {
    playMode = kPlayStory;
    pressPending = false;
    CustomVar::setStoryMode(automatic);
    storyButton->runAction(after(0.5, engine::Call::create(this, &SceneMenu::afterClosing)));
}

void SceneMenu::afterClosing() {
    // Every story start and game choice schedules one; the first to run opens what is selected
    // then, unless another hand-over has run before it.
    if (!handOverOnce()) return;
    stopAllActions();
    ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::stopAllEffects();
    ZelvoAds::showBanner();
    if (playMode == kPlayGame) playGames();
    else if (playMode == kPlayStory) playStory();
}

void SceneMenu::playStory() {
    engine::Scene* (*const pages[])() = {
        SceneRead01::scene, SceneRead02::scene, SceneRead03::scene, SceneRead04::scene, SceneRead05::scene,
        SceneRead06::scene, SceneRead07::scene, SceneRead08::scene, SceneRead09::scene,
    };
    if (selectedStory < 0 || selectedStory > 8) return;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(1.0, pages[selectedStory]()));
}

void SceneMenu::playGames() {
    struct Game {
        int resultsGame;
        int resultsType;
        engine::Scene* (*scene)();
    };
    const Game games[] = {
        // clang-format off
        {1, 0, SceneGame01::scene},
        {2, 0, SceneGame02::scene},
        {3, 0, SceneGame03::scene},
        {4, 1, SceneGame04::scene},
        // clang-format on
    };
    stopAllActions();
    ZelvoAudio::stopAllEffects();
    if (selectedGame < 0 || selectedGame > 3) return;
    const Game& game = games[selectedGame];
    GlobalVar::resultsType = game.resultsType;
    GlobalVar::resultsGame = game.resultsGame;
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(1.0, game.scene()));
}

void SceneMenu::rate() { GlobalVar::jniShowRate(); }

void SceneMenu::exit() {
    if (!handOverOnce()) return;
    ZelvoAudio::stopBackgroundMusic();
    ZelvoAudio::stopAllEffects();
    engine::Director::getInstance()->replaceScene(SceneBye::scene());
}

// --- members nothing calls ----------------------------------------------------------------------

void SceneMenu::sBg() { ZelvoAudio::playMainTheme(); }

void SceneMenu::sTitle() { playOneShot("sfx/title"); }

void SceneMenu::sTitleSub() {
    titleReady = false;
    const int draw = GlobalVar::getRandom(1, 2);
    const double delay = activePanel == kMainPanel ? (draw == 1 ? 4.2 : 4.1) : 1.0;
    runAction(after(delay, engine::Call::create(this, &SceneMenu::bTitleFinish)));
}

void SceneMenu::setAnchor(Sprite* sprite, const Vec2& anchor) {
    if (!sprite) return;
    const engine::Size size = sprite->getContentSize();
    const Vec2 change = anchor - sprite->getAnchorPoint();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(sprite->getPosition() + Vec2(size.width * change.x, size.height * change.y));
}
