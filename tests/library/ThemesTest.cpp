/*
 * Drives ZelvoAudio's fades, themes, button melody and effects against a folder of small sound
 * files, and judges them by what engine::Recorder logged, not by listening. The fixture runs a
 * scene with one layer, since a fade advances only while the harness runs frames and only as long
 * as that layer stays in the scene. Each test makes calls, advances the clock if needed, then
 * compares the records and ZelvoAudio's static fields. The two JVM tests at the end ask the host
 * for a sound's length, once with a scripted answer and once with a bare profile.
 */
#include "support/BookFolders.h"
#include "support/Harness.h"
#include "support/JvmFixture.h"

#include "library/ZelvoAudio.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Recorder.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::SoundEngine;

namespace {

// Returns the detail texts of one kind, oldest order kept as the recorder gives it. rfind(prefix,
// 0) can match only at position 0, so it means "starts with"; the default empty prefix therefore
// lets everything through.
std::vector<std::string> details(const char* kind, const char* prefix = "") {
    std::vector<std::string> out;
    for (const engine::Record& r : engine::Recorder::ofKind(kind))
        if (r.detail.rfind(prefix, 0) == 0) out.push_back(r.detail);
    return out;
}

// Members are destroyed in reverse order, so the harness goes before the folders whose files its
// scene may use.
class SoundLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"sfx/gameplay.ogg", "sfx/gameplay1.ogg", "sfx/gameplay2.ogg", "sfx/gameplay3.ogg",
                                 "sfx/touch.ogg", "sfx/melodi/1.ogg", "sfx/melodi/2.ogg", "sfx/melodi/3.ogg",
                                 "sfx/voices_id/melodi/5.ogg", "sfx/Shared/BS1.ogg"})
            ASSERT_TRUE(folders.addSound(name, 1.0));
        ASSERT_TRUE(folders.addFile("sfx/melodi/4.mp3", "not played"));
        ASSERT_TRUE(folders.addFile("sfx/melodi/4.aac", "not played"));
        support::BookFolders::initStore();
        engine::Scene* scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        harness.runScene(scene);
        harness.frames(1);
        // One frame has run with the scene in place; whatever that recorded is dropped, so tests
        // count only their own calls.
        engine::Recorder::clear();
    }
    // Gives whole records where details() gives only texts, because the fade tests also need the
    // time of each step.
    std::vector<engine::Record> volumes() const {
        std::vector<engine::Record> out;
        for (const engine::Record& r : engine::Recorder::ofKind("music"))
            if (r.detail.rfind("volume", 0) == 0) out.push_back(r);
        return out;
    }
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> out;
        // Cuts the path out of a text such as "play sfx/touch.ogg id=3": "play " is 5 characters
        // and " id=" starts at 18, so 13 characters from position 5 remain.
        for (const std::string& d : details("effect", "play ")) out.push_back(d.substr(5, d.find(" id=") - 5));
        return out;
    }
    void melody(const std::string& json) {
        // Each call overwrites the same melody.json. A failing ASSERT here leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(folders.addFile("melody.json", json));
        ZelvoAudio::setButtonMelodyData(folders.assets() + "melody.json");
    }

    support::BookFolders folders;
    support::Harness harness;
    engine::Layer* layer = nullptr;
};

}  // namespace

TEST_F(SoundLibrary, AFadeStepsOnTheFrameClockToItsTarget) {
    const double start = harness.now();
    // With steps of 0.06 s, 1.0 / 0.06 is 16.67, cut down to 16 steps; going from 1 to 0 in 16
    // steps takes 1 / 16 = 0.0625 each.
    ZelvoAudio::setVolume(layer, 1.0f, 0.0f);
    EXPECT_EQ(ZelvoAudio::totalUpdate, 16);
    EXPECT_FLOAT_EQ(ZelvoAudio::difPerUpdate, 0.0625f);
    // The fade needs 16 * 0.06 = 0.96 s. Running for 2 s would reveal a seventeenth step.
    harness.advance(2.0);
    const auto steps = volumes();
    ASSERT_EQ(steps.size(), 16u);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Each step falls in the first frame at or after its 0.06 s.
        const double due = start + 0.06 * double(k + 1);
        EXPECT_GE(steps[k].time, due - 1e-6) << k;
        EXPECT_LT(steps[k].time, due + harness.step()) << k;
        char expected[32];
        // The recorded text has two decimals, so the first step, 0.9375, is expected as "volume
        // 0.94".
        std::snprintf(expected, sizeof expected, "volume %.2f", 1.0 - 0.0625 * double(k + 1));
        EXPECT_EQ(steps[k].detail, expected) << k;
    }
    EXPECT_FLOAT_EQ(SoundEngine::getInstance()->getMusicVolume(), 0.0f);
}

TEST_F(SoundLibrary, FadesOfEveryLengthAndDirectionEndWhereTheyShould) {
    struct Case {
        float from, duration, target;
        std::size_t steps;
        float end;
    } cases[] = {
        {1.0f, 0.03f, 0.5f, 1, 0.5f},   // shorter than a step: one step straight to the target
        {0.5f, 0.13f, 1.5f, 2, 1.0f},   // above 1: the volume stops at 1
        {0.2f, -3.0f, 0.8f, 1, 0.8f},   // a negative duration is one step
        {0.4f, 0.3f, 0.4f, 5, 0.4f},    // already there: the steps change nothing
        {0.3f, 0.13f, -1.0f, 2, 0.0f},  // below 0: the volume stops at 0
    };
    // The step count is the duration over 0.06, cut to a whole number but at least 1: 0.03 gives 0
    // and so becomes 1, 0.13 gives 2. From 0.5 to 1.5 in two steps of 0.5, the first reaches 1.0
    // and the second is held there, yet both are recorded.
    for (const auto& c : cases) {
        SoundEngine::getInstance()->setMusicVolume(c.from);
        engine::Recorder::clear();
        ZelvoAudio::setVolume(layer, c.duration, c.target);
        harness.advance(1.0);
        EXPECT_EQ(volumes().size(), c.steps) << c.duration << " to " << c.target;
        EXPECT_NEAR(SoundEngine::getInstance()->getMusicVolume(), c.end, 1e-5) << c.duration << " to " << c.target;
    }
}

TEST_F(SoundLibrary, AFadeStopsWithItsLayer) {
    ZelvoAudio::setVolume(layer, 1.0f, 0.0f);
    harness.advance(0.3);
    const std::size_t done = volumes().size();
    ASSERT_GT(done, 0u);
    layer->removeFromParent();
    harness.advance(1.0);
    EXPECT_EQ(volumes().size(), done);
    // The volume must rest where the last step left it, neither jumping to the target nor
    // returning to 1. The count is read back rather than fixed, since it depends on how frames
    // fall within 0.3 s.
    EXPECT_NEAR(SoundEngine::getInstance()->getMusicVolume(), 1.0f - 0.0625f * float(done), 1e-5);
    ZelvoAudio::setVolume(nullptr, 1.0f, 0.0f);  // no layer, no fade
}

TEST_F(SoundLibrary, GameThemesNeverRepeatTheLastOne) {
    // The six draws serve three calls: 2 is taken; then 2 and 2 are refused as the last theme and
    // 3 is taken; then 3 is refused and 1 is taken.
    engine::Random::script({2, 2, 2, 3, 3, 1});
    ZelvoAudio::playGameTheme(1, 3);
    ZelvoAudio::playGameTheme(1, 3);
    ZelvoAudio::playGameTheme(1, 3);
    EXPECT_EQ(details("music", "play"),
              (std::vector<std::string>{"play sfx/gameplay2.ogg loop", "play sfx/gameplay3.ogg loop",
                                        "play sfx/gameplay1.ogg loop"}));
    EXPECT_EQ(ZelvoAudio::_LAST_MUSIC, 1);
    // The music playing is stopped before each new theme.
    EXPECT_EQ(details("music", "stop").size(), 2u);

    engine::Recorder::clear();
    int last = ZelvoAudio::_LAST_MUSIC;
    // From here the draws are not scripted; 200 rounds check the same rule and the bounds, both
    // ends included.
    for (int i = 0; i < 200; ++i) {
        ZelvoAudio::playGameTheme(1, 3);
        EXPECT_NE(ZelvoAudio::_LAST_MUSIC, last) << i;
        EXPECT_GE(ZelvoAudio::_LAST_MUSIC, 1);
        EXPECT_LE(ZelvoAudio::_LAST_MUSIC, 3);
        last = ZelvoAudio::_LAST_MUSIC;
    }
}

TEST_F(SoundLibrary, ARangeOfOneNumberPlaysThatNumber) {
    // With one candidate there is nothing else to draw, so the repeat must be allowed; redrawing
    // until the number differs would never end.
    ZelvoAudio::playGameTheme(2, 2);
    ZelvoAudio::playGameTheme(2, 2);
    EXPECT_EQ(details("music", "play"),
              (std::vector<std::string>{"play sfx/gameplay2.ogg loop", "play sfx/gameplay2.ogg loop"}));
    // Bounds the wrong way round draw from the ordered range.
    engine::Random::script({1});
    ZelvoAudio::playGameTheme(3, 1);
    EXPECT_EQ(ZelvoAudio::_LAST_MUSIC, 1);
}

TEST_F(SoundLibrary, ThemesByNumberAndTheMusicSetting) {
    ZelvoAudio::playBackgroundMusic("sfx/Shared/BS1", true);
    ZelvoAudio::setMusicEnabled(false);
    // Music switched off makes all three forms of the call do nothing: the theme already playing
    // goes on, and the last random choice stays unset at -1.
    ZelvoAudio::playGameTheme(2);
    ZelvoAudio::playGameTheme();
    ZelvoAudio::playGameTheme(1, 3);
    EXPECT_EQ(SoundEngine::getInstance()->music().path, "sfx/Shared/BS1.ogg");
    EXPECT_TRUE(SoundEngine::getInstance()->music().playing);
    EXPECT_EQ(ZelvoAudio::_LAST_MUSIC, -1);

    ZelvoAudio::setMusicEnabled(true);
    ZelvoAudio::playGameTheme(2);
    ZelvoAudio::playGameTheme();
    // The full list of music records also proves that the three calls made while music was off
    // left no trace.
    EXPECT_EQ(details("music"),
              (std::vector<std::string>{"play sfx/Shared/BS1.ogg loop", "stop", "play sfx/gameplay2.ogg loop", "stop",
                                        "play sfx/gameplay.ogg loop"}));
    EXPECT_EQ(ZelvoAudio::_LAST_MUSIC, -1);  // only the random choice remembers its theme
}

TEST_F(SoundLibrary, TheMelodyCyclesThroughItsWholeNumberNotes) {
    ZelvoAudio::playButtonEffect();  // before any melody: the touch sound
    melody(R"({"title": "Twinkle", "song": [1, "2", 2, 2.5, 3, true, null, {"n": 1}, 4294967296]})");
    // Dropped are the string, the fraction, true, null, the object and 4294967296, which is 2 to
    // the 32nd: beyond an int, it would turn into 0 if merely cut to 32 bits.
    EXPECT_EQ(ZelvoAudio::_arrMelody, (std::vector<int>{1, 2, 3}));
    // Three notes and four presses, so the last press wraps round to note 1.
    for (int press = 0; press < 4; ++press) ZelvoAudio::playButtonEffect();
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/melodi/1.ogg", "sfx/melodi/2.ogg",
                                                         "sfx/melodi/3.ogg", "sfx/melodi/1.ogg"}));
    // A second file extends the melody.
    melody(R"({"song": [5]})");
    EXPECT_EQ(ZelvoAudio::_arrMelody, (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(SoundLibrary, ANoteWithoutItsPlayedFileUnderTheRootFallsBackToTheTouchSound) {
    // 4 has only .mp3 and .aac files, which are never played; 5 lives only in the voice folder,
    // where a note is not looked for; 6 is nowhere. Each gives the touch sound, and the melody waits.
    melody(R"({"song": [4, 5, 6]})");
    engine::LogCapture log;
    for (int note = 0; note < 3; ++note) {
        // The index is set by hand because a note that falls back does not advance it; pressing
        // three times would only try note 4 again.
        ZelvoAudio::_idxArrMelody = note;
        ZelvoAudio::playButtonEffect();
        EXPECT_EQ(ZelvoAudio::_idxArrMelody, note) << note;
    }
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sfx/touch.ogg", "sfx/touch.ogg", "sfx/touch.ogg"}));
    EXPECT_FALSE(log.contains("path/format SALAH!"));

    // Nor with the voice folder off.
    engine::Recorder::clear();
    // Index 1 is note 5, whose only file is in the voice folder.
    ZelvoAudio::setAutoLanguage(false);
    ZelvoAudio::_idxArrMelody = 1;
    ZelvoAudio::playButtonEffect();
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sfx/touch.ogg"});
    EXPECT_EQ(ZelvoAudio::_idxArrMelody, 1);
}

TEST_F(SoundLibrary, ABadMelodyFileChangesNothing) {
    // A good melody comes first, so that a bad file which cleared or extended the list would show.
    melody(R"({"song": [7, 8]})");
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"{\"song\": [1, 2", "is not a JSON object"},
        {"[1, 2, 3]", "is not a JSON object"},
        {"{\"tune\": [1]}", "has no array \"song\""},
        {"{\"song\": 3}", "has no array \"song\""},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        melody(c.text);
        EXPECT_EQ(ZelvoAudio::_arrMelody, (std::vector<int>{7, 8})) << c.text;
        EXPECT_TRUE(log.contains(c.fault)) << c.text;
    }
    engine::LogCapture log;
    ZelvoAudio::setButtonMelodyData(folders.assets() + "absent.json");
    EXPECT_TRUE(log.contains("cannot be read"));
    // 200,000 nested brackets would exhaust the stack of a parser that recursed without a limit;
    // the call has to return and keep the notes.
    std::string deep(200000, '[');
    melody("{\"song\": " + deep + "}");
    EXPECT_EQ(ZelvoAudio::_arrMelody, (std::vector<int>{7, 8}));
}

TEST_F(SoundLibrary, LoopedAndFreeEffectVariants) {
    const unsigned looped = ZelvoAudio::playEffectLoop("sfx/touch", false);
    const unsigned once = playEffect("sfx/touch", false, false);
    const unsigned raw = playEffect("sfx/touch", true, true);
    EXPECT_NE(looped, ZelvoAudio::kNoEffect);
    EXPECT_NE(once, ZelvoAudio::kNoEffect);
    auto effects = SoundEngine::getInstance()->effects();
    // The indexes below rely on this count and on the effects being listed in the order they were
    // started.
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_TRUE(effects[0].loop);
    EXPECT_FALSE(effects[1].loop);
    EXPECT_TRUE(effects[2].loop);
    EXPECT_EQ(effects[2].id, raw);
    EXPECT_EQ(playEffect("sfx/none", false, false), ZelvoAudio::kNoEffect);
}

#ifdef STORYBOOK_WITH_JVM

namespace {
class DurationHost : public support::JvmTest {};
class DurationBareHost : public support::JvmTest {
protected:
    support::JvmProfile profile() const override { return support::JvmProfile::bare(); }
};
}  // namespace

TEST_F(DurationHost, TheHostTellsASoundsLength) {
    // The answer is keyed by class and method and given as text. The journal then shows a single
    // call, with ".ogg" already added to the path.
    support::Jvm::answer("com/zelvoworks/wrapper/RozediviWrapper.getSoundDuration", "2.5");
    EXPECT_FLOAT_EQ(ZelvoAudio::getDuration("sfx/theme"), 2.5f);
    EXPECT_EQ(support::Jvm::journal(),
              std::vector<std::string>{"com/zelvoworks/wrapper/RozediviWrapper.getSoundDuration "
                                       "(Ljava/lang/String;)F \"sfx/theme.ogg\""});
}

TEST_F(DurationBareHost, WithoutTheHostALengthIsZero) {
    engine::LogCapture log;
    // A missing answer must not throw or look like a real length: the result is 0 and something is
    // logged.
    EXPECT_FLOAT_EQ(ZelvoAudio::getDuration("sfx/theme"), 0.0f);
    EXPECT_FALSE(log.lines().empty());
}

#endif  // STORYBOOK_WITH_JVM
