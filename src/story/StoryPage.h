// The narration panel, the five page controls and the voice schedule that every story page shares.
// A page supplies its pictures, tap regions and tap animations as tables; this class builds them,
// dispatches the taps, runs the ring of automatic mode and turns the page.
#pragma once

#include "scenekit/HandOver.h"
#include "scenekit/SceneOf.h"

#include "engine/base/Geometry.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace engine {
class ButtonItem;
class LabelTTF;
class Menu;
class RefCounted;
class Sprite;
class TimedAction;
class ToggleItem;
class Touch;
}  // namespace engine

// How a page sprite starts, where its row says so. Outside the page class, so that a row's default
// look can be made while the class is still being declared.
struct PageSpriteLook {
    float scale = 1;
    uint8_t opacity = 255;
    bool visible = true;
};

class StoryPage : public engine::Layer {
public:
    using Look = PageSpriteLook;
    // A rectangle of a sheet that the page loads by its full path (with "gfx/"), measured from the
    // sheet's top-left corner.
    struct SheetFrame {
        const char* sheet;
        engine::Rect rect;
    };
    static constexpr engine::Vec2 kCentre{0.5f, 0.5f};

    // One row of a page's sprite table: the member that holds the sprite, its picture under "gfx/"
    // (or a frame of a sheet), where its anchor sits, the anchor and its look at build.
    struct PageSprite {
        template <class Page>
        PageSprite(engine::Sprite* Page::*member, const char* picture, engine::Vec2 position,
                   engine::Vec2 anchor = kCentre, Look look = {})
            : member(static_cast<engine::Sprite * StoryPage::*>(member)),
              picture(picture),
              frame{nullptr, {}},
              position(position),
              anchor(anchor),
              look(look) {}
        template <class Page>
        PageSprite(engine::Sprite* Page::*member, SheetFrame frame, engine::Vec2 position,
                   engine::Vec2 anchor = kCentre, Look look = {})
            : member(static_cast<engine::Sprite * StoryPage::*>(member)),
              picture(nullptr),
              frame(frame),
              position(position),
              anchor(anchor),
              look(look) {}

        engine::Sprite* StoryPage::*member;
        const char* picture;  // null for a sheet frame
        SheetFrame frame;
        engine::Vec2 position;
        engine::Vec2 anchor;
        Look look;
    };

    // One tap region, in test order, with the tap animation it starts.
    struct TapRegion {
        template <class Page>
        TapRegion(engine::Rect zone, void (Page::*play)())
            : zone(zone), play(static_cast<void (StoryPage::*)()>(play)) {}

        engine::Rect zone;
        void (StoryPage::*play)();
    };

    // Everything a page's own tables give the skeleton.
    struct Content {
        // In drawing order. Pictures are made first, then the sheet frames.
        std::span<const PageSprite> sprites;
        // Rows (counted from 1) in the order they are made, where that differs from the table.
        std::span<const int> creationOrder;
        // In test order; the ring of automatic mode follows it from `ringStart` (counted from 0).
        std::span<const TapRegion> taps;
        int ringStart = 0;
        std::array<const char*, 4> lines{};
        std::array<const char*, 4> voices{};
        // The waits after lines 1 to 4, in seconds.
        std::array<double, 4> delays{};
        const char* music = nullptr;
        engine::Scene* (*previous)() = nullptr;
        engine::Scene* (*next)() = nullptr;
    };

    bool init() override;

    void playOpening();
    void sVoice();
    void sVoice1();
    void sVoice2();
    void sVoice3();
    void sVoice4();
    void cekOtomatis();
    void defaultButtonCallback(engine::RefCounted* sender);
    void afterClosing();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

protected:
    // The page's tables.
    virtual const Content& content() const = 0;
    // The page's own steps: at the start of the opening, and between placing the controls and
    // making the menu.
    virtual void openingSteps() {}
    virtual void beforeMenu() {}

    // Every tap animation begins here: its region is busy and its effect plays.
    void startTap(int index, const char* effect);
    // Every finish step ends here: the region is ready again and the ring goes on.
    void finishTap(int index);
    void continueRing(int index);
    // The sound callbacks' effect; a page that is leaving plays none.
    void playSound(const char* name);

    // Actions the tap animations are made of.
    static engine::TimedAction* jump(double seconds, float height, int jumps);
    // Rotate-bys one after another, each taking the same time.
    static engine::TimedAction* turns(double each, std::initializer_list<float> angles);
    // A frame animation over rectangles of a sheet loaded by full path; a wait of the same length
    // when the sheet is missing.
    static engine::TimedAction* sheetFrames(const char* sheet, std::initializer_list<engine::Rect> frames, float delay);

    engine::Menu* _menu = nullptr;
    engine::Sprite* _panelStory = nullptr;
    engine::LabelTTF* _labelNaration1 = nullptr;
    engine::LabelTTF* _labelNaration2 = nullptr;
    engine::LabelTTF* _labelNaration3 = nullptr;
    engine::LabelTTF* _labelNaration4 = nullptr;
    engine::ButtonItem* _buttonHome = nullptr;
    engine::ButtonItem* _buttonNext = nullptr;
    engine::ButtonItem* _buttonPrev = nullptr;
    engine::ToggleItem* _buttonVoice = nullptr;
    engine::ToggleItem* _buttonNaration = nullptr;
    int _voiceId[4] = {0, 0, 0, 0};
    std::vector<bool> _ready;
    std::vector<engine::Rect> _zone;
    // Where `afterClosing` leaves the page for: one of the values below.
    enum NavTarget : int { kToMenu = 0, kToPrevious = 1, kToNext = 2 };
    int _navTarget = kToMenu;

private:
    void buildSprites(const Content& page);
    void buildNarration(const Content& page);
    void buildControls();
    void voiceLine(int line);
    void slideNarration(bool shown);
    std::array<engine::LabelTTF*, 4> labels() const;

    // Begun once the page hands over: it hands over to one scene only and plays nothing more.
    HandOver _handOver;
};
