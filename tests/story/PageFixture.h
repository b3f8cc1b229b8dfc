// A story page driven as the phone drives it: the build's demo assets as the package, a fresh
// writable folder and store, the story mode set as the menu sets it, touches and keys at design
// points on the frame clock, and finders for what a person sees and hears on the page: its
// sprites by picture, its lines, the effects played, the drawing order and where a turning
// sprite's pivot stands on screen. Every page's test uses it.
#pragma once

#include "support/Harness.h"
#include "support/TempFolder.h"

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
class LabelTTF;
class MenuItem;
class Scene;
class Sprite;
class ToggleItem;
}  // namespace engine

namespace storytest {

// An effect as the page played it: when, and its name without ".ogg".
using Sound = support::PlayedSound;

constexpr double kFrame = 1.0 / 60;

class PageFixture : public ::testing::Test {
protected:
    PageFixture();

    // The menu's two story buttons, and any other mix of the three flags.
    void readMode() { setMode(false, true, true); }
    void automaticMode() { setMode(true, false, true); }
    void setMode(bool autoPlay, bool showNaration, bool playVoice);

    // Runs the page as the first scene, at clock 0.
    void open(engine::Scene* (*factory)());
    // A fresh director, clock and journal, for a test that opens pages one after another.
    void restart();
    // The layer of the running scene (during a transition, of the incoming one).
    engine::Node* page() const;
    std::string sceneName() const;

    // Sprites of the page showing a picture (its path under "gfx/"), in drawing order.
    std::vector<engine::Sprite*> sprites(const std::string& picture) const;
    engine::Sprite* sprite(const std::string& picture) const;
    // Every sprite that is a direct child of the page layer.
    std::vector<engine::Sprite*> pageSprites() const;
    // The controls, by the picture they show first.
    engine::MenuItem* button(const std::string& picture) const;
    engine::ToggleItem* voiceToggle() const;
    engine::ToggleItem* narationToggle() const;
    std::vector<engine::LabelTTF*> lines() const;
    // The line drawn red, from 1, or 0 when every line is black.
    int redLine() const;

    // The finger comes down at the time (a frame boundary), and up one frame later.
    void tapAt(double time, engine::Vec2 point);
    // A tap on a control where it stands now.
    void tapOn(engine::Node* control);
    // The finger down at the point in the next frame, which starts what it starts, and up in the
    // frame after; the time of the frame that took the touch.
    double startTap(engine::Vec2 point);
    void backKey();
    double frame() const { return harness.step(); }

    // Effects played between the two times.
    std::vector<Sound> played(double from = 0, double to = std::numeric_limits<double>::max()) const;
    std::vector<std::string> playedNames(double from = 0, double to = std::numeric_limits<double>::max()) const;
    // Scene changes after the first run, as the timeline writes them ("replace SceneRead02 via page-turn 1.000").
    std::vector<engine::Record> sceneChanges() const;

    // One tap animation as a person meets it: a point inside its region only, the sounds it
    // plays (seconds after the tap), the pictures it moves, when its region is ready again and
    // when every sprite is back where it was.
    struct TapCase {
        const char* animation;
        engine::Vec2 point;
        std::vector<Sound> sounds;
        std::vector<std::string> moved;
        double finish;
        double settled;
    };
    // Plays each case in turn on the open page: the region starts its animation with its sounds,
    // a tap a frame before the finish starts nothing, a tap a frame after starts it again, and the
    // page comes back to rest. Sprites showing an ambient picture move anyway and are not counted.
    void checkTaps(const std::vector<TapCase>& cases, const std::vector<std::string>& ambient = {});
    // The effects of the ring, voices left out, from the opening until the time.
    void checkRing(const std::vector<Sound>& expected, double until);

    // A tap inside one region only, the sounds its animation plays (seconds after its start), and
    // when its finish step runs.
    struct FinishCase {
        engine::Vec2 point;
        std::vector<Sound> sounds;
        double finish;
    };
    // Each case in turn, on a page whose voice is off so that no line sounds between them: the
    // tap starts the sounds on time, a second tap one frame before the finish step starts
    // nothing, a tap just after it starts the animation again, and every still sprite is back
    // where it was built once the animation is over.
    void checkFinishes(const std::vector<FinishCase>& cases);
    // The effects between the two clock times are exactly these, each within a frame of its time.
    void expectSounds(double from, double to, const std::vector<Sound>& expected) const;

    // A sprite that runs no endless loop, as it stands now.
    struct StillSprite {
        engine::RefPtr<engine::Sprite> sprite;  // kept even when a fault drops the page
        engine::Vec2 position;
        float rotation, scale;
        int opacity;
        bool visible;
    };
    std::vector<StillSprite> stillSprites() const;
    // Each sprite stands as it stood; `what` names the case in failures.
    void expectStill(const std::vector<StillSprite>& before, const std::string& what) const;

    // The pictures the running scene draws, back to front, as pictureOf names them.
    std::vector<std::string> drawnPictures() const;
    // Taps the point and watches the sprite showing the picture for the seconds given: the pivot,
    // a point of its picture given as a fraction of its size from the bottom-left corner, stays
    // where it stood on screen (carried only by the sprite's own moves) through at least three
    // different angles.
    void checkPivot(engine::Vec2 tap, const std::string& picture, engine::Vec2 pivot, double seconds);

    support::TempFolder writable;
    support::Harness harness;
};

// A sprite's visible state, to tell whether anything moved it.
struct Pose {
    engine::Vec2 position;
    float rotation = 0, scaleX = 1, scaleY = 1;
    int opacity = 255;
    bool visible = true, flipped = false;
    engine::Rect frame;
    bool operator==(const Pose&) const = default;
};
Pose poseOf(const engine::Sprite* sprite);
// The picture a sprite shows, under "gfx/"; "" for an empty sprite.
std::string pictureOf(const engine::Sprite* sprite);

}  // namespace storytest
