/*
 * Opens a story page in a harness, finds its parts by picture name, taps them and checks the
 * sounds and sprites that result. The lookups start from page(), the running scene's first child,
 * or from the harness's menu items. The checks share the harness clock and its list of played
 * sounds, so each one moves time on for whatever follows. checkTaps() watches the sprites frame by
 * frame and reads new rest poses for each case, while checkFinishes() compares every case with one
 * reading made at the beginning. checkPivot() measures a turning part on screen, and
 * drawnPictures() gives the paint order.
 */
#include "story/PageFixture.h"

#include "support/RecordingCanvas.h"

#include "core/CustomVar.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Recorder.h"
#include "engine/director/Director.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/ButtonItem.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/scene/ToggleItem.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>

namespace storytest {

namespace {
const std::string kGfx = "gfx/";

// A toggle is known by its first sub-item, whichever state it shows now, so its lookup name stays
// the same after it is switched. An empty toggle, or an item that is not a button, gives null.
engine::Sprite* normalImageOf(engine::MenuItem* item) {
    if (auto* toggle = dynamic_cast<engine::ToggleItem*>(item))
        item = toggle->getSubItems().empty() ? nullptr : toggle->getSubItems().front().get();
    auto* button = dynamic_cast<engine::ButtonItem*>(item);
    return button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
}
}  // namespace

// Names are relative to the last "gfx/" in the path: "/a/gfx/SceneRead06/Cermin.png" becomes
// "SceneRead06/Cermin.png". A path without that folder is returned whole, and a missing sprite or
// texture gives an empty name.
std::string pictureOf(const engine::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return "";
    const std::string& path = sprite->getTexture()->getPath();
    const std::size_t at = path.rfind(kGfx);
    return at == std::string::npos ? path : path.substr(at + kGfx.size());
}

Pose poseOf(const engine::Sprite* sprite) {
    Pose pose;
    pose.position = sprite->getPosition();
    pose.rotation = sprite->getRotation();
    pose.scaleX = sprite->getScaleX();
    pose.scaleY = sprite->getScaleY();
    pose.opacity = sprite->getOpacity();
    pose.visible = sprite->isVisible();
    pose.flipped = sprite->isFlippedX();
    pose.frame = sprite->getTextureRect();
    return pose;
}

// The order counts: the old key-value store is dropped first, and init() runs last, when the
// resource root and the test's own writable folder are already set.
PageFixture::PageFixture() {
    engine::KeyValueStore::destroyInstance();
    engine::Files::setResourceRoot(STORYBOOK_DEMO_ASSETS);
    engine::Files::setWritableFolder(writable.path());
    ZelvoUserData::init();
}

void PageFixture::setMode(bool autoPlay, bool showNaration, bool playVoice) {
    CustomVar::autoPlay = autoPlay;
    CustomVar::showNaration = showNaration;
    CustomVar::playVoice = playVoice;
}

void PageFixture::open(engine::Scene* (*factory)()) { harness.runScene(factory()); }

// Ends the old harness before building the new one in the same storage, so the two never exist
// together and the member keeps its address. Nodes taken from the old harness must not be used
// afterwards.
void PageFixture::restart() {
    std::destroy_at(&harness);
    std::construct_at(&harness);
}

// Null when no scene runs or the scene has no children; the lookups below turn that into an empty
// result.
engine::Node* PageFixture::page() const {
    engine::Scene* scene = harness.scene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

std::string PageFixture::sceneName() const {
    engine::Node* layer = page();
    return layer ? layer->describe() : "";
}

// Takes direct children in the order the page holds them; a sprite nested inside another node is
// not found.
std::vector<engine::Sprite*> PageFixture::pageSprites() const {
    std::vector<engine::Sprite*> found;
    if (engine::Node* layer = page())
        for (engine::Node* child : layer->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) found.push_back(sprite);
    return found;
}

std::vector<engine::Sprite*> PageFixture::sprites(const std::string& picture) const {
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* sprite : pageSprites())
        if (pictureOf(sprite) == picture) found.push_back(sprite);
    return found;
}

engine::Sprite* PageFixture::sprite(const std::string& picture) const {
    std::vector<engine::Sprite*> found = sprites(picture);
    return found.empty() ? nullptr : found.front();
}

engine::MenuItem* PageFixture::button(const std::string& picture) const {
    // The parent must be a Menu, so an item held by some other node is passed over even if its
    // image matches.
    for (engine::MenuItem* item : harness.findAllOf<engine::MenuItem>())
        if (dynamic_cast<engine::Menu*>(item->getParent()) && pictureOf(normalImageOf(item)) == picture) return item;
    return nullptr;
}

// Null both when no such button exists and when the one found is not a toggle.
engine::ToggleItem* PageFixture::voiceToggle() const {
    return dynamic_cast<engine::ToggleItem*>(button("ButtonVoice1.png"));
}

engine::ToggleItem* PageFixture::narationToggle() const {
    return dynamic_cast<engine::ToggleItem*>(button("ButtonNaration1.png"));
}

std::vector<engine::LabelTTF*> PageFixture::lines() const {
    std::vector<engine::LabelTTF*> found;
    if (engine::Node* layer = page())
        for (engine::Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) found.push_back(label);
    return found;
}

int PageFixture::redLine() const {
    int red = 0;
    const std::vector<engine::LabelTTF*> all = lines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const engine::Rgb colour = all[i]->getColor();
        if (colour == engine::Rgb{255, 0, 0}) red = red ? -1 : int(i) + 1;
        else if (!(colour == engine::Rgb::BLACK)) return -2;
    }
    return red;
}

void PageFixture::tapAt(double time, engine::Vec2 point) {
    // Stops one frame early because a touch is handled in the frame after it is made, which puts
    // the handling at the given time.
    harness.advanceTo(time - frame());
    harness.tap(point.x, point.y);
}

void PageFixture::tapOn(engine::Node* control) {
    // The position is in the parent's coordinates, so the parent converts it; the control must
    // have a parent.
    const engine::Vec2 at = control->getParent()->toWorld(control->getPosition());
    harness.tap(at.x, at.y);
}

// Returns the clock time of the frame that handled the press, the zero point for an animation's
// cues. The release comes after that reading and so does not shift it.
double PageFixture::startTap(engine::Vec2 point) {
    harness.press(point.x, point.y);
    harness.frames(1);
    const double start = harness.now();
    harness.release(point.x, point.y);
    return start;
}

void PageFixture::backKey() { harness.key(engine::KeyCode::BACK); }

std::vector<Sound> PageFixture::played(double from, double to) const {
    std::vector<Sound> sounds;
    // Both ends are included, with a small margin because frame times are rounded sums.
    for (const Sound& sound : harness.playedSounds())
        if (sound.time >= from - 1e-6 && sound.time <= to + 1e-6) sounds.push_back(sound);
    return sounds;
}

std::vector<std::string> PageFixture::playedNames(double from, double to) const {
    std::vector<std::string> names;
    for (const Sound& sound : played(from, to)) names.push_back(sound.name);
    return names;
}

std::vector<engine::Record> PageFixture::sceneChanges() const {
    std::vector<engine::Record> changes;
    // Drops the records whose detail starts with "run "; the same text further inside a detail
    // does not count.
    for (const engine::Record& record : harness.records("scene"))
        if (record.detail.rfind("run ", 0) != 0) changes.push_back(record);
    return changes;
}

namespace {
bool isAmbient(const std::string& picture, const std::vector<std::string>& ambient) {
    return std::find(ambient.begin(), ambient.end(), picture) != ambient.end();
}

// At rest: where it was, up to the rounding of the sums of its moves; the frame shown may differ,
// and so may the opacity by one frame of a half-second fade, which a finish step that stops its
// neighbours' actions (the flock's) can cut short.
bool atRest(const Pose& now, const Pose& rest) {
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // One frame of a half-second fade is 255 / 30 = 8.5 steps of opacity, which the limit of 9
    // covers. The texture frame is left out on purpose, while the flip must match.
    return near(now.position.x, rest.position.x) && near(now.position.y, rest.position.y) &&
           near(now.rotation, rest.rotation) && near(now.scaleX, rest.scaleX) && near(now.scaleY, rest.scaleY) &&
           std::abs(now.opacity - rest.opacity) <= 9 && now.visible == rest.visible && now.flipped == rest.flipped;
}

// The narration voices run beside the tap animations on their own schedule.
std::vector<Sound> withoutVoices(const std::vector<Sound>& sounds) {
    std::vector<Sound> kept;
    for (const Sound& sound : sounds)
        if (sound.name.rfind("sfx/vid", 0) != 0) kept.push_back(sound);
    return kept;
}

// Times are printed from the given start, so a failure's list can be set beside the expected cues.
std::string describeSounds(const std::vector<Sound>& sounds, double from) {
    std::string text;
    for (const Sound& sound : sounds) text += "  " + std::to_string(sound.time - from) + " " + sound.name + "\n";
    return text;
}
}  // namespace

// Cues must be listed in the order they are played, since they are compared by index. The named
// ambient pictures may move freely: they are excluded from both the moved list and the rest check.
void PageFixture::checkTaps(const std::vector<TapCase>& cases, const std::vector<std::string>& ambient) {
    const double f = frame();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.animation);
        ASSERT_FALSE(c.sounds.empty());
        // Two frames ahead: one passes before the rest poses are read, and the tap is handled in
        // the other. The poses are thus those of the last frame before the animation.
        const double start = harness.now() + 2 * f;
        harness.advanceTo(start - f);
        const std::vector<engine::Sprite*> all = pageSprites();
        std::vector<Pose> rest;
        for (engine::Sprite* sprite : all) rest.push_back(poseOf(sprite));
        std::vector<bool> moved(all.size(), false);
        // A flag stays set once its sprite has differed from its rest pose, so a part that moves
        // and returns still counts as moved.
        auto watchTo = [&](double until) {
            // The margin keeps rounding from adding a frame when the clock has in effect reached
            // the limit.
            while (harness.now() + 1e-6 < until) {
                harness.frames(1);
                for (std::size_t i = 0; i < all.size(); ++i)
                    if (!(poseOf(all[i]) == rest[i])) moved[i] = true;
            }
        };

        tapAt(start, c.point);
        // A frame before the finish step the region is still busy; a frame after it, ready again.
        const double again = start + c.finish + f;
        watchTo(start + c.finish - 2 * f);
        harness.tap(c.point.x, c.point.y);
        harness.tap(c.point.x, c.point.y);
        // Lets the second run play out and settle, so that the rest check below and the next case
        // meet a quiet page.
        watchTo(again + c.settled + f);

        // The window closes half a frame after the finish step, before the restart a full frame
        // after it. With a finish of 2 seconds it ends at 2.008 and the restart is at 2.017.
        const std::vector<Sound> heard = withoutVoices(played(start, start + c.finish + 0.5 * f));
        ASSERT_EQ(heard.size(), c.sounds.size()) << describeSounds(heard, start);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].name, c.sounds[i].name) << i;
            EXPECT_NEAR(heard[i].time - start, c.sounds[i].time, 1.5 * f) << heard[i].name;
        }
        // Begins where the first window ended and reaches the restarted run's first cue plus its
        // tolerance. With a finish of 2 and a first cue at 0.5, it runs from 2.008 to 2.542.
        const std::vector<Sound> restart =
            withoutVoices(played(start + c.finish + 0.5 * f, again + c.sounds[0].time + 1.5 * f));
        ASSERT_FALSE(restart.empty()) << "not started again a frame after its finish step";
        EXPECT_EQ(restart.front().name, c.sounds[0].name);

        std::vector<std::string> movedPictures;
        // One entry is made per sprite, so two moving sprites with the same picture must be named
        // twice in the case. Sorting both lists makes their order irrelevant.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (moved[i] && !isAmbient(pictureOf(all[i]), ambient)) movedPictures.push_back(pictureOf(all[i]));
        std::vector<std::string> wantedMoved = c.moved;
        std::sort(movedPictures.begin(), movedPictures.end());
        std::sort(wantedMoved.begin(), wantedMoved.end());
        EXPECT_EQ(movedPictures, wantedMoved);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!isAmbient(pictureOf(all[i]), ambient)) {
                EXPECT_TRUE(atRest(poseOf(all[i]), rest[i])) << pictureOf(all[i]) << " is not back at rest";
            }
        }
    }
}

// Times are on the harness clock and the window opens at 0, so everything played since the clock
// began is included, apart from the narration voices.
void PageFixture::checkRing(const std::vector<Sound>& expected, double until) {
    harness.advanceTo(until);
    const std::vector<Sound> heard = withoutVoices(played(0, until));
    ASSERT_EQ(heard.size(), expected.size()) << describeSounds(heard, 0);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].name, expected[i].name) << i;
        EXPECT_NEAR(heard[i].time, expected[i].time, 1.5 * frame()) << i << " " << heard[i].name;
    }
}

namespace {
// Half a frame: times of one frame are within it of each other.
constexpr double kSameTime = kFrame / 2;

std::size_t count(const std::vector<Sound>& sounds, const std::string& name) {
    std::size_t n = 0;
    for (const Sound& sound : sounds) n += sound.name == name;
    return n;
}

std::string listed(const std::vector<Sound>& sounds) {
    std::ostringstream text;
    for (const Sound& sound : sounds) text << "  " << sound.time << " " << sound.name << "\n";
    return text.str();
}
}  // namespace

void PageFixture::checkFinishes(const std::vector<FinishCase>& cases) {
    harness.advance(0.5);
    // Read once for all cases, so a small shift left by each animation adds up and is caught.
    const std::vector<StillSprite> built = stillSprites();
    // With no still sprites, expectStill() would compare nothing and pass.
    ASSERT_FALSE(built.empty());
    for (const FinishCase& c : cases) {
        std::ostringstream what;
        what << "tap at (" << c.point.x << ", " << c.point.y << ")";
        // The first sound's name serves as the sign of a new start, so a case without sounds is
        // not allowed.
        const std::string first = c.sounds.front().name;

        // The began touch is handled in the next frame: that frame starts the animation.
        const double start = startTap(c.point);
        harness.advanceTo(start + c.finish - 2 * kFrame);
        const std::size_t before = count(played(), first);
        harness.tap(c.point.x, c.point.y);  // handled one frame before the finish step
        EXPECT_EQ(count(played(), first), before) << what.str() << ": started again before its finish";

        std::vector<Sound> shifted;
        for (const Sound& cue : c.sounds) shifted.push_back({start + cue.time, cue.name});
        // Checked before the next tap, so the second run's sounds cannot appear here as unexpected
        // ones.
        expectSounds(start - kFrame / 2, start + c.finish + kFrame / 2, shifted);

        harness.tap(c.point.x, c.point.y);  // handled in the frame after the finish step
        harness.frames(1);
        EXPECT_EQ(count(played(), first), before + 1) << what.str() << ": not ready again after its finish";

        // The second run has to be over before the sprites are compared and the next region is
        // tapped.
        harness.advance(c.finish + 0.1);
        expectStill(built, what.str());
    }
}

void PageFixture::expectSounds(double from, double to, const std::vector<Sound>& expected) const {
    // Widens the window by half a frame at each end. checkFinishes() already adds half a frame, so
    // from there it reaches a whole frame beyond the start and the finish.
    const std::vector<Sound> actual = played(from - kSameTime, to + kSameTime);
    // Pairs cues and sounds one to one: if a name is expected twice but played once, the second
    // cue fails. Unlike checkTaps(), this does not depend on the order of the cues.
    std::vector<bool> matched(actual.size(), false);
    for (const Sound& cue : expected) {
        bool found = false;
        for (std::size_t i = 0; i < actual.size() && !found; ++i)
            if (!matched[i] && actual[i].name == cue.name && std::abs(actual[i].time - cue.time) <= kFrame + 1e-6)
                matched[i] = found = true;
        EXPECT_TRUE(found) << cue.name << " at " << cue.time << "; played:\n" << listed(actual);
    }
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(matched[i]) << "unexpected " << actual[i].name << " at " << actual[i].time;
}

// Sprites with running actions are left out, so this must be called while no tap animation is
// under way, or its parts would be missing from the later comparison.
std::vector<PageFixture::StillSprite> PageFixture::stillSprites() const {
    std::vector<StillSprite> still;
    for (engine::Sprite* sprite : pageSprites()) {
        if (sprite->getNumberOfRunningActions() > 0) continue;
        still.push_back({sprite, sprite->getPosition(), sprite->getRotation(), sprite->getScale(), sprite->getOpacity(),
                         sprite->isVisible()});
    }
    return still;
}

// Stricter than atRest(): opacity must match exactly, with no allowance for an interrupted fade.
void PageFixture::expectStill(const std::vector<StillSprite>& before, const std::string& what) const {
    for (const StillSprite& pose : before) {
        engine::Sprite* s = pose.sprite.get();
        EXPECT_NEAR(s->getPosition().x, pose.position.x, 0.01) << what;
        EXPECT_NEAR(s->getPosition().y, pose.position.y, 0.01) << what;
        EXPECT_NEAR(s->getRotation(), pose.rotation, 0.01) << what;
        EXPECT_NEAR(s->getScale(), pose.scale, 0.001) << what;
        EXPECT_EQ(int(s->getOpacity()), pose.opacity) << what;
        EXPECT_EQ(s->isVisible(), pose.visible) << what;
    }
}

// Pictures come in paint order, so a later entry lies over an earlier one. A picture drawn several
// times appears as often, and draw calls without a texture are skipped.
std::vector<std::string> PageFixture::drawnPictures() const {
    support::RecordingCanvas canvas;
    if (engine::Scene* scene = harness.scene()) engine::drawTree(scene, canvas, engine::AffineTransform::identity());
    std::vector<std::string> pictures;
    // The leading slash makes the match a whole folder name, so a folder that merely ends in "gfx"
    // is not cut at.
    const std::string gfx = "/" + kGfx;
    for (const support::DrawCall& call : canvas.calls) {
        if (!call.texture) continue;
        const std::string& path = call.texture->getPath();
        const std::size_t at = path.rfind(gfx);
        pictures.push_back(at == std::string::npos ? path : path.substr(at + gfx.size()));
    }
    return pictures;
}

// The pivot is a fraction of the picture from its bottom-left corner: {0.5, 1} on a 100 by 80
// picture is the point (50, 80), the middle of its top edge.
void PageFixture::checkPivot(engine::Vec2 tap, const std::string& picture, engine::Vec2 pivot, double seconds) {
    SCOPED_TRACE(picture);
    engine::Sprite* part = sprite(picture);
    ASSERT_NE(part, nullptr);
    // The pivot on screen, less the sprite's own place: only a turn about another point moves it.
    auto pivotOnScreen = [&] {
        const engine::Size size = part->getContentSize();
        const engine::Vec2 point = part->toWorld({pivot.x * size.width, pivot.y * size.height});
        // Subtracting the sprite's own place removes any movement of the whole part, which would
        // otherwise look like a shifting hinge.
        const engine::Vec2 place = part->getParent()->toWorld(part->getPosition());
        return engine::Vec2(point.x - place.x, point.y - place.y);
    };
    const engine::Vec2 built = pivotOnScreen();
    const float rest = part->getRotation();
    std::set<int> angles;
    float worst = 0, worstAngle = rest;
    const double start = startTap(tap);
    while (harness.now() < start + seconds - 1e-6) {
        harness.frames(1);
        // Within a degree of rest even a wrong hinge hardly moves, so those frames prove nothing
        // and are not counted as turning.
        if (std::fabs(part->getRotation() - rest) < 1) continue;
        // Whole degrees in a set: a part that stays at one angle adds a single entry, however many
        // frames it lasts.
        angles.insert(int(std::lround(part->getRotation())));
        const engine::Vec2 now = pivotOnScreen();
        const float off = std::max(std::fabs(now.x - built.x), std::fabs(now.y - built.y));
        if (off > worst) worst = off, worstAngle = part->getRotation();
    }
    // Guards the next check, which a sprite that never turned would pass with a worst offset of 0.
    EXPECT_GE(angles.size(), 3u) << "the sprite hardly turned";
    // A hinge 10 points from the true axis already moves about 0.17 points in a turn of one
    // degree, well over this limit.
    EXPECT_LT(worst, 0.05f) << "the pivot moved " << worst << " points at " << worstAngle << " degrees";
}

}  // namespace storytest
