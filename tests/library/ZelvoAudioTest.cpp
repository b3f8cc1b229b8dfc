/*
 * Checks which sound file, if any, reaches the engine for a given name, language and set of
 * switches. The fixture lays out a small asset folder and opens the store, then a test calls
 * ZelvoAudio and compares the engine's records, its live state or the log with what it expects.
 * Names are passed without an extension to the playing calls and with ".ogg" to the path lookups.
 * The language, the switches and the stored resource root are shared state that the lookups read,
 * so a test sets them before it plays.
 */
#include "library/ZelvoAudio.h"

#include "support/BookFolders.h"

#include "core/GlobalVar.h"
#include "library/ZelvoUserData.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

namespace {

// Keeps effects and music in one list in the order they were recorded, so a test can compare the
// order across both kinds. Other kinds of record are dropped.
std::vector<std::string> soundRecords() {
    std::vector<std::string> out;
    for (const engine::Record& r : engine::Recorder::all())
        if (r.kind == "effect" || r.kind == "music") out.push_back(r.kind + " " + r.detail);
    return out;
}

// Assets with one sound in the root, one only in the Indonesian voice folder and one only in the
// English one; the store set up as at launch.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.5));
        ASSERT_TRUE(folders.addSound("sfx/voices_id/vid01a.ogg", 2.0));
        ASSERT_TRUE(folders.addSound("sfx/voices_en/vid01b.ogg", 2.0));
        ASSERT_TRUE(folders.addSound("sfx/Shared/BS1.ogg", 3.0));
        support::BookFolders::initStore();
        // Cleared last, so that the records a test reads begin with its own calls.
        engine::Recorder::clear();
    }
    support::BookFolders folders;
};

}  // namespace

TEST_F(SoundTest, EffectsResolveFromTheRootTheVoiceFolderOrNowhere) {
    // Rows with effects off show that the lookup comes before the switch: a missing file is still
    // logged, a present one is silent. A raw name skips both, so it plays with effects off and
    // even when no such file exists.
    struct Case {
        const char* name;
        bool effects;
        bool raw;
        const char* played;  // null: -1 and nothing played
        bool logged;         // "path/format SALAH!"
    } cases[] = {
        {"sfx/touch", true, false, "sfx/touch.ogg", false},
        {"sfx/vid01a", true, false, "sfx/voices_id/vid01a.ogg", false},
        {"sfx/nothing", true, false, nullptr, true},
        {"sfx/touch", false, false, nullptr, false},
        {"sfx/vid01a", false, false, nullptr, false},
        {"sfx/nothing", false, false, nullptr, true},
        {"sfx/vid01b", true, false, nullptr, true},  // only in the English folder
        {"sfx/touch", false, true, "sfx/touch.ogg", false},
        {"sfx/nothing", false, true, "sfx/nothing.ogg", false},
        {"sfx/vid01a", true, true, "sfx/vid01a.ogg", false},  // raw: no fallback
    };
    for (const Case& c : cases) {
        ZelvoAudio::setEffectEnabled(c.effects);
        // Records and log start empty for each row, so the counts below belong to this row alone.
        engine::Recorder::clear();
        engine::LogCapture log;
        const unsigned id = ZelvoAudio::playEffect(c.name, 1.0f, false, c.raw);
        const std::string label = std::string(c.name) + (c.effects ? " on" : " off") + (c.raw ? " raw" : "");
        if (c.played) {
            EXPECT_NE(id, ZelvoAudio::kNoEffect) << label;
            // The id in the record must be the one returned, which ties the caller's handle to the
            // sound that was started.
            EXPECT_EQ(soundRecords(),
                      std::vector<std::string>{"effect play " + std::string(c.played) + " id=" + std::to_string(id)})
                << label;
        } else {
            EXPECT_EQ(id, ZelvoAudio::kNoEffect) << label;
            EXPECT_TRUE(soundRecords().empty()) << label;
        }
        EXPECT_EQ(log.count("path/format SALAH!"), c.logged ? 1u : 0u) << label;
    }
}

TEST_F(SoundTest, EnglishTakesItsOwnVoiceFolder) {
    GlobalVar::language = LANG_EN;
    const unsigned id = ZelvoAudio::playEffect("sfx/vid01b", 1.0f, false, false);
    EXPECT_EQ(soundRecords(),
              std::vector<std::string>{"effect play sfx/voices_en/vid01b.ogg id=" + std::to_string(id)});
    // The lookup does not try the Indonesian folder when the English one lacks the file.
    EXPECT_EQ(ZelvoAudio::playEffect("sfx/vid01a", 1.0f, false, false), ZelvoAudio::kNoEffect);
}

TEST_F(SoundTest, LanguageWithoutAVoiceFolderGetsNoFallbackPath) {
    // A root of its own, holding a file where a folder-less fallback would point.
    ZelvoUserData::SaveStringData("resourcespath", folders.assets());
    ASSERT_TRUE(folders.addSound("vid01a.ogg", 1.0));
    GlobalVar::language = LANG_FR;
    // An empty path stands for no fallback; playEffect then treats the sound as missing, logs it
    // and returns kNoEffect.
    EXPECT_EQ(ZelvoAudio::getNewPath("sfx/vid01a.ogg"), "");
    engine::LogCapture log;
    EXPECT_EQ(ZelvoAudio::playEffect("sfx/vid01a", 1.0f, false, false), ZelvoAudio::kNoEffect);
    EXPECT_TRUE(log.contains("path/format SALAH!"));
    EXPECT_TRUE(soundRecords().empty());
}

TEST_F(SoundTest, StoredResourceRootPrefixesEveryPath) {
    ZelvoUserData::SaveStringData("resourcespath", folders.assets());
    // The root is put straight in front of the name, so the stored text has to end with a slash.
    // The voice folder goes between "sfx/" and the file name.
    EXPECT_EQ(ZelvoAudio::getNewPath("sfx/vid01a.ogg"), folders.assets() + "sfx/voices_id/vid01a.ogg");
    ZelvoAudio::playEffect("sfx/vid01a", 1.0f, false, false);
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    // The engine shows paths under the package's assets relative to them.
    EXPECT_EQ(soundRecords(),
              (std::vector<std::string>{"effect play sfx/voices_id/vid01a.ogg id=1", "effect play sfx/touch.ogg id=2",
                                        "music play sfx/Shared/BS1.ogg loop"}));
}

TEST_F(SoundTest, WithoutAutoLanguageEffectsPlayFromTheRootUntested) {
    ZelvoAudio::_autoLanguage = false;
    engine::LogCapture log;
    // With the lookup off the name is taken as found in the root, so a missing file still gets an
    // id and isSFXExist answers 1.
    EXPECT_NE(ZelvoAudio::playEffect("sfx/nothing", 1.0f, false, false), ZelvoAudio::kNoEffect);
    EXPECT_EQ(ZelvoAudio::isSFXExist("sfx/nothing.ogg"), 1);
    EXPECT_FALSE(log.contains("path/format SALAH!"));
    // With the lookup on again the answer tells where the file is: 1 in the root, 2 in the voice
    // folder, 0 nowhere.
    ZelvoAudio::_autoLanguage = true;
    EXPECT_EQ(ZelvoAudio::isSFXExist("sfx/touch.ogg"), 1);
    EXPECT_EQ(ZelvoAudio::isSFXExist("sfx/vid01a.ogg"), 2);
    EXPECT_EQ(ZelvoAudio::isSFXExist("sfx/nothing.ogg"), 0);
}

TEST_F(SoundTest, PathsThatDoNotFitTheBufferAreRefusedWhole) {
    // 1023 characters fit the buffer with its end; 1024 do not.
    const std::string fits = "sfx/" + std::string(1023 - 4 - 4, 'a');
    // The extension counts too: 4 for "sfx/", 1015 letters and 4 for ".ogg" make 1023, and the
    // added letter makes 1024.
    const std::string tooLong = fits + "b";
    engine::LogCapture log;
    // Played raw, so no file of that name has to exist.
    EXPECT_NE(ZelvoAudio::playEffect(fits, 1.0f, false, true), ZelvoAudio::kNoEffect);
    EXPECT_EQ(ZelvoAudio::playEffect(tooLong, 1.0f, false, true), ZelvoAudio::kNoEffect);
    ZelvoAudio::playBackgroundMusic(tooLong, true);
    ZelvoAudio::preloadEffect(tooLong, true);
    EXPECT_EQ(soundRecords().size(), 1u);
    // One refusal each from the effect, the music and the preload call. The path is not cut short,
    // which could name another file.
    EXPECT_EQ(log.count("path of 1024 characters refused"), 3u);
}

TEST_F(SoundTest, MusicFollowsItsCallsAndTheMainThemeWaitsForSilence) {
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    // Ignored while other music plays, so the path checked next is still the first one.
    ZelvoAudio::playMainTheme();
    EXPECT_EQ(engine::SoundEngine::getInstance()->music().path, "sfx/Shared/BS1.ogg");
    ZelvoAudio::stopBackgroundMusic();
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());

    ZelvoAudio::setMusicEnabled(false);
    // Nothing plays at this point, so only the music switch can hold the theme back.
    ZelvoAudio::playMainTheme();
    EXPECT_FALSE(engine::SoundEngine::getInstance()->music().playing);
    ZelvoAudio::setMusicEnabled(true);
    ZelvoAudio::playMainTheme();
    // The two theme calls that were turned down leave no record.
    EXPECT_EQ(soundRecords(), (std::vector<std::string>{"music play sfx/Shared/BS1.ogg loop", "music stop",
                                                        "music play sfx/theme.ogg loop"}));
}

TEST_F(SoundTest, SettingsDefaultToOnAndAreStoredPlain) {
    EXPECT_TRUE(ZelvoAudio::isMusicEnabled());
    EXPECT_TRUE(ZelvoAudio::isEffectEnabled());
    ZelvoAudio::setMusicEnabled(false);
    ZelvoAudio::setEffectEnabled(false);
    // Read under the bare names with true as the default, so an entry that was never written would
    // fail the check.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool("MUSIC", true));
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBool("EFFECT", true));
}

TEST_F(SoundTest, NoEffectIdStopsNothing) {
    const unsigned id = ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    // A caller may hand on the result of a playEffect that played nothing; the effect already
    // running must not be touched.
    ZelvoAudio::stop(ZelvoAudio::kNoEffect);
    ZelvoAudio::pause(ZelvoAudio::kNoEffect);
    EXPECT_TRUE(engine::SoundEngine::getInstance()->isEffectLive(id));
    EXPECT_EQ(soundRecords().size(), 1u);
    ZelvoAudio::stop(id);
    EXPECT_FALSE(engine::SoundEngine::getInstance()->isEffectLive(id));
}

TEST_F(SoundTest, PreloadAndUnloadFollowTheEffectRules) {
    ZelvoAudio::preloadEffect("sfx/touch", false);
    ZelvoAudio::preloadEffect("sfx/nothing", false);
    ZelvoAudio::setEffectEnabled(false);
    // Unloading obeys the effect switch as playing does, so this call leaves no record.
    ZelvoAudio::unloadEffect("sfx/touch", false);
    ZelvoAudio::setEffectEnabled(true);
    // The fallback to the voice folder applies here too, and the sound need not have been
    // preloaded.
    ZelvoAudio::unloadEffect("sfx/vid01a", false);
    EXPECT_EQ(soundRecords(),
              (std::vector<std::string>{"effect preload sfx/touch.ogg", "effect unload sfx/voices_id/vid01a.ogg"}));
}

TEST_F(SoundTest, PausingTwiceResumesOnce) {
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    const unsigned voice = ZelvoAudio::playEffect("sfx/vid01a", 1.0f, false, false);
    ZelvoAudio::pauseAllEffects();
    ZelvoAudio::pauseBackgroundMusic();
    // A second pause of what is already paused must not call for a second resume.
    ZelvoAudio::pauseAllEffects();
    ZelvoAudio::pauseBackgroundMusic();
    EXPECT_FALSE(ZelvoAudio::isBackgroundMusicPlaying());
    ZelvoAudio::resumeAllEffects();
    ZelvoAudio::resumeBackgroundMusic();
    EXPECT_TRUE(ZelvoAudio::isBackgroundMusicPlaying());
    auto effects = engine::SoundEngine::getInstance()->effects();
    ASSERT_EQ(effects.size(), 1u);
    // The same id shows that the voice went on and was not started anew.
    EXPECT_EQ(effects[0].id, voice);
    EXPECT_FALSE(effects[0].paused);
}

TEST_F(SoundTest, RemoveEffectTakesTheFirstEqualEntry) {
    // Only the first 3 goes and the order of the rest stays: {3, 5, 3} becomes {5, 3}. An id not
    // in the list changes nothing.
    ZelvoAudio::_EffectsID = {3, 5, 3};
    ZelvoAudio::removeEffect(3);
    EXPECT_EQ(ZelvoAudio::_EffectsID, (std::vector<int>{5, 3}));
    ZelvoAudio::removeEffect(9);
    EXPECT_EQ(ZelvoAudio::_EffectsID, (std::vector<int>{5, 3}));
}
