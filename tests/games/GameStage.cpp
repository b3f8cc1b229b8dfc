/*
 * Builds the asset folder a mini-game test runs on, then answers questions about the running scene
 * from the harness. The constructor writes the pictures and sounds before it sets up the store, so
 * a test runs its scene only afterwards. Node finders search the live scene on each call and
 * compare full texture paths, while the sound, host and scene queries filter what the harness has
 * recorded so far. Nothing is cached here except the list of sound names.
 */
#include "games/GameStage.h"

#include "engine/scene/ButtonItem.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

namespace games {

namespace {
// A button's images are its children, so the parent's type tells them from free-standing sprites.
bool isButtonImage(engine::Node* node) {
    return node->getParent() && dynamic_cast<engine::ButtonItem*>(node->getParent()) != nullptr;
}
}  // namespace

// Built once on first use and shared by reference; names carry no extension, which the constructor
// appends.
const std::vector<std::string>& gameSounds() {
    static const std::vector<std::string> sounds = [] {
        std::vector<std::string> names = {
            "sfx/theme",
            "sfx/touch",
            "sfx/star",
            "sfx/starall",
            "sfx/wrong",
            "sfx/timering",
            "sfx/applause",
            "sfx/Shared/Scene3Rore",
            "sfx/Shared/Scene1BapakTertawa2",
            "sfx/Shared/Scene1BapakTertawa3",
            "sfx/Shared/Scene2Bapak2",
            "sfx/Shared/Scene2Bapak4",
            "sfx/Shared/Scene2Bapak3",
            "sfx/Shared/Scene3BapakMarah2",
            "sfx/Shared/Scene3BapakMarah1",
            "sfx/Shared/Scene1BapakTertawa1",
        };
        for (int n = 1; n <= 5; ++n) names.push_back("sfx/result" + std::to_string(n));
        for (int n = 1; n <= 9; ++n) names.push_back("sfx/game/" + std::to_string(n));
        return names;
    }();
    return sounds;
}

GameStage::GameStage(const std::vector<Picture>& pictures) {
    // EXPECT, because ASSERT returns from the function and cannot be used in a constructor; a
    // failed file is reported and the rest are still written.
    for (const Picture& p : pictures) EXPECT_TRUE(folders.addPicture(p.path, p.width, p.height)) << p.path;
    for (const std::string& sound : gameSounds())
        EXPECT_TRUE(folders.addSound(sound + ".ogg", sound == "sfx/theme" ? 60.0 : 0.5)) << sound;
    support::BookFolders::initStore();
}

std::vector<engine::Sprite*> GameStage::sprites(const std::string& picture) const {
    const std::string path = folders.assets() + picture;
    std::vector<engine::Sprite*> found;
    for (engine::Sprite* sprite : harness.findAllOf<engine::Sprite>())
        if (sprite->getTexture() && sprite->getTexture()->getPath() == path && !isButtonImage(sprite))
            found.push_back(sprite);
    return found;
}

engine::Sprite* GameStage::sprite(const std::string& picture, std::size_t index) const {
    std::vector<engine::Sprite*> found = sprites(picture);
    // Null when too few match: with two matches, index 2 gives null.
    return index < found.size() ? found[index] : nullptr;
}

engine::ButtonItem* GameStage::button(const std::string& picture) const {
    const std::string path = folders.assets() + picture;
    for (engine::ButtonItem* item : harness.findAllOf<engine::ButtonItem>()) {
        // Null when the normal image is absent or is not a Sprite, and the item is then passed
        // over.
        auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        if (normal && normal->getTexture() && normal->getTexture()->getPath() == path) return item;
    }
    return nullptr;
}

std::vector<engine::ParticleSystem*> GameStage::bursts() const { return harness.findAllOf<engine::ParticleSystem>(); }

std::vector<support::PlayedSound> GameStage::effects() const { return harness.playedSounds(); }

std::vector<std::string> GameStage::effectNames() const {
    std::vector<std::string> names;
    for (const support::PlayedSound& sound : effects()) names.push_back(sound.name);
    return names;
}

std::vector<std::string> GameStage::effectNamesBetween(double from, double to) const {
    std::vector<std::string> names;
    // Both ends move back by 1e-9 to absorb rounding in summed times. For the range 3 to 5, a
    // sound at 2.9999999995 counts and one at 4.9999999995 falls to the next range, so adjoining
    // ranges never share a sound.
    for (const support::PlayedSound& sound : effects())
        if (sound.time >= from - 1e-9 && sound.time < to - 1e-9) names.push_back(sound.name);
    return names;
}

std::size_t GameStage::hostCalls(const std::string& part) const {
    std::size_t count = 0;
    // Adds one per matching call, however often the text occurs in it.
    for (const std::string& call : harness.details("host")) count += call.find(part) != std::string::npos;
    return count;
}

std::vector<std::string> GameStage::sceneChanges() const {
    std::vector<std::string> changes;
    // rfind with position 0 matches only at the start, so this drops "run " entries and keeps
    // "replace ..." ones.
    for (const std::string& change : harness.details("scene"))
        if (change.rfind("run ", 0) != 0) changes.push_back(change);
    return changes;
}

}  // namespace games
