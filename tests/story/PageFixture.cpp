#include "story/PageFixture.h"

#include "core/CustomVar.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Recorder.h"
#include "engine/director/Director.h"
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

namespace storytest {

namespace {
const std::string kGfx = "gfx/";

engine::Sprite* normalImageOf(engine::MenuItem* item) {
    if (auto* toggle = dynamic_cast<engine::ToggleItem*>(item))
        item = toggle->getSubItems().empty() ? nullptr : toggle->getSubItems().front().get();
    auto* button = dynamic_cast<engine::ButtonItem*>(item);
    return button ? dynamic_cast<engine::Sprite*>(button->getNormalImage()) : nullptr;
}
}  // namespace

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

void PageFixture::restart() {
    std::destroy_at(&harness);
    std::construct_at(&harness);
}

engine::Node* PageFixture::page() const {
    engine::Scene* scene = harness.scene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

std::string PageFixture::sceneName() const {
    engine::Node* layer = page();
    return layer ? layer->describe() : "";
}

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
    for (engine::MenuItem* item : harness.findAllOf<engine::MenuItem>())
        if (dynamic_cast<engine::Menu*>(item->getParent()) && pictureOf(normalImageOf(item)) == picture) return item;
    return nullptr;
}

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
    harness.advanceTo(time - frame());
    harness.tap(point.x, point.y);
}

void PageFixture::tapOn(engine::Node* control) {
    const engine::Vec2 at = control->getParent()->toWorld(control->getPosition());
    harness.tap(at.x, at.y);
}

void PageFixture::backKey() { harness.key(engine::KeyCode::BACK); }

std::vector<Sound> PageFixture::played(double from, double to) const {
    std::vector<Sound> sounds;
    const std::string play = "play ";
    for (const engine::Record& record : harness.records("effect")) {
        if (record.detail.rfind(play, 0) != 0 || record.time < from - 1e-6 || record.time > to + 1e-6) continue;
        std::string name = record.detail.substr(play.size());
        name = name.substr(0, name.find(' '));
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0) name.resize(name.size() - 4);
        sounds.push_back({record.time, name});
    }
    return sounds;
}

std::vector<std::string> PageFixture::playedNames(double from, double to) const {
    std::vector<std::string> names;
    for (const Sound& sound : played(from, to)) names.push_back(sound.name);
    return names;
}

std::vector<engine::Record> PageFixture::sceneChanges() const {
    std::vector<engine::Record> changes;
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

std::string describeSounds(const std::vector<Sound>& sounds, double from) {
    std::string text;
    for (const Sound& sound : sounds) text += "  " + std::to_string(sound.time - from) + " " + sound.name + "\n";
    return text;
}
}  // namespace

void PageFixture::checkTaps(const std::vector<TapCase>& cases, const std::vector<std::string>& ambient) {
    const double f = frame();
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.animation);
        ASSERT_FALSE(c.sounds.empty());
        const double start = harness.now() + 2 * f;
        harness.advanceTo(start - f);
        const std::vector<engine::Sprite*> all = pageSprites();
        std::vector<Pose> rest;
        for (engine::Sprite* sprite : all) rest.push_back(poseOf(sprite));
        std::vector<bool> moved(all.size(), false);
        auto watchTo = [&](double until) {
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
        watchTo(again + c.settled + f);

        const std::vector<Sound> heard = withoutVoices(played(start, start + c.finish + 0.5 * f));
        ASSERT_EQ(heard.size(), c.sounds.size()) << describeSounds(heard, start);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].name, c.sounds[i].name) << i;
            EXPECT_NEAR(heard[i].time - start, c.sounds[i].time, 1.5 * f) << heard[i].name;
        }
        const std::vector<Sound> restart =
            withoutVoices(played(start + c.finish + 0.5 * f, again + c.sounds[0].time + 1.5 * f));
        ASSERT_FALSE(restart.empty()) << "not started again a frame after its finish step";
        EXPECT_EQ(restart.front().name, c.sounds[0].name);

        std::vector<std::string> movedPictures;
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

void PageFixture::checkRing(const std::vector<Sound>& expected, double until) {
    harness.advanceTo(until);
    const std::vector<Sound> heard = withoutVoices(played(0, until));
    ASSERT_EQ(heard.size(), expected.size()) << describeSounds(heard, 0);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].name, expected[i].name) << i;
        EXPECT_NEAR(heard[i].time, expected[i].time, 1.5 * frame()) << i << " " << heard[i].name;
    }
}

}  // namespace storytest
