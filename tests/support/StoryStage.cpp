/*
 * Sets up the global state a story page reads, runs the page's scene on the harness and answers
 * questions about it. The constructor must finish before the page is made, since the folders, user
 * data and mode flags are global. Sprites and labels are looked up afresh in the running scene's
 * first child at each call, and effects are parsed from the harness's journal. The returned nodes
 * are plain pointers that the scene keeps alive.
 */
#include "support/StoryStage.h"

#include "core/CustomVar.h"
#include "library/ZelvoUserData.h"

#include "engine/base/RefCounted.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <algorithm>

namespace support {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Half a frame: times of one frame are within it of each other.
constexpr double kSameTime = 1.0 / 120;

}  // namespace

StoryStage::StoryStage(Mode mode) {
    // Lets go of a store left by an earlier stage before the writable folder changes; the user
    // data is set up only once both folders are in place.
    engine::KeyValueStore::destroyInstance();
    engine::Files::setResourceRoot(STORYBOOK_DEMO_ASSETS);
    engine::Files::setWritableFolder(_writable.path());
    ZelvoUserData::init();
    // As the menu's buttons leave the story mode.
    CustomVar::autoPlay = mode == Mode::Automatic;
    // Exactly one of the two flags is set: Automatic plays by itself without narration text, Read
    // shows the text and waits.
    CustomVar::showNaration = mode == Mode::Read;
    CustomVar::playVoice = true;
}

StoryStage::~StoryStage() {
    // This body runs before the members are destroyed, so the pool and the store are emptied while
    // the harness and the writable folder still exist.
    engine::AutoreleasePool::drain();
    engine::KeyValueStore::destroyInstance();
}

void StoryStage::open(engine::Scene* scene) { _harness.runScene(scene); }

engine::Layer* StoryStage::page() const {
    engine::Scene* scene = _harness.scene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    // The page is the scene's first child; null when that child is not a layer.
    return dynamic_cast<engine::Layer*>(scene->getChildren().front());
}

std::vector<engine::Sprite*> StoryStage::sprites(const std::string& picture) const {
    std::vector<engine::Sprite*> found;
    engine::Layer* layer = page();
    if (!layer) return found;
    // The leading slash makes the match start at a whole folder name.
    const std::string tail = "/gfx/" + picture;
    for (engine::Node* child : layer->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite && sprite->getTexture() && endsWith(sprite->getTexture()->getPath(), tail)) found.push_back(sprite);
    }
    return found;
}

engine::Sprite* StoryStage::sprite(const std::string& picture) const {
    std::vector<engine::Sprite*> found = sprites(picture);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::LabelTTF*> StoryStage::lines() const {
    std::vector<engine::LabelTTF*> found;
    if (engine::Layer* layer = page())
        for (engine::Node* child : layer->getChildren())
            if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) found.push_back(label);
    // Highest y first, as y counts upwards; labels at the same height keep their child order.
    std::stable_sort(found.begin(), found.end(),
                     [](engine::LabelTTF* a, engine::LabelTTF* b) { return a->getPosition().y > b->getPosition().y; });
    return found;
}

std::vector<StoryStage::Sound> StoryStage::effects() const {
    std::vector<Sound> sounds;
    const std::string root = STORYBOOK_DEMO_ASSETS;
    for (const engine::Record& record : _harness.records("effect")) {
        // "play PATH id=N"; stops and pauses are not sounds.
        if (record.detail.rfind("play ", 0) != 0) continue;
        // For "play ROOT/sfx/Shared/Cling2.ogg id=7" the 5 skips "play " and the length stops
        // before the last " id=". Cutting the root and then the four characters of ".ogg" leaves
        // the short name.
        std::string name = record.detail.substr(5, record.detail.rfind(" id=") - 5);
        if (name.rfind(root, 0) == 0) name = name.substr(root.size());
        if (endsWith(name, ".ogg")) name.resize(name.size() - 4);
        sounds.push_back({record.time, name});
    }
    return sounds;
}

std::vector<StoryStage::Sound> StoryStage::effectsBetween(double from, double to) const {
    std::vector<Sound> sounds;
    // Both ends are widened by half a frame, so a sound in the same frame as a limit counts: from
    // 2.0 reaches back to about 1.992.
    for (const Sound& sound : effects())
        if (sound.time >= from - kSameTime && sound.time <= to + kSameTime) sounds.push_back(sound);
    return sounds;
}

}  // namespace support
