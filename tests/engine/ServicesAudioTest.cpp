/*
 * Checks the sound engine by its bookkeeping, not by what can be heard. The fixture writes small
 * Ogg files into a temporary folder and makes it the resource root; the tests then start, pause
 * and stop tracks while moving FrameClock by hand. Whether a track is over follows from its length
 * and the clock time it has played, so no test waits in real time. The calls also leave entries in
 * Recorder, which two tests compare with the exact text and time expected.
 */
#include "support/OggFixture.h"
#include "support/TempFolder.h"

#include "engine/base/FrameClock.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Files;
using engine::FrameClock;
using engine::Recorder;
using engine::SoundEngine;

namespace {
// SetUp resets the clock and the recorder but makes no call on the SoundEngine itself. Tests that
// expect the first id to be 1 therefore need an engine that has handed out none before.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setResourceRoot(assets.path());
        // Comes before the files because they are written into sfx and sfx/Shared. A failed ASSERT
        // here also keeps gtest from running the test body on missing assets.
        ASSERT_TRUE(Files::makeFolder(assets.file("sfx/Shared")));
        ASSERT_TRUE(support::writeSilentOgg(assets.file("sfx/one.ogg"), 1.0));
        ASSERT_TRUE(support::writeSilentOgg(assets.file("sfx/half.ogg"), 0.5, 8000));
        ASSERT_TRUE(support::writeSilentOgg(assets.file("sfx/Shared/BS1.ogg"), 2.5, 44100));
        // Begins with the four bytes that open an Ogg page, so a look at the file's start is not
        // enough to find out that it does not decode.
        ASSERT_TRUE(Files::writeText("OggS but not really a vorbis stream", assets.file("sfx/broken.ogg")));
        FrameClock::reset();
        Recorder::clear();
    }
    // The clock moves as the director moves it: in frames of 1/60 s.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) FrameClock::advance(1.0 / 60.0);
    }
    // Lists the ids in the order the effects were started, which the comparisons with whole
    // vectors rely on.
    static std::vector<unsigned> liveIds() {
        std::vector<unsigned> ids;
        for (const auto& e : audio()->effects()) ids.push_back(e.id);
        return ids;
    }
    static SoundEngine* audio() { return SoundEngine::getInstance(); }

    support::TempFolder assets;
};
}  // namespace

TEST_F(AudioTest, TrackLengthsComeFromTheOggFiles) {
    struct Case {
        std::string path;
        // A file that is broken, missing or a folder has length 0 and raises no error. Paths may
        // be relative to the resource root or absolute.
        double seconds;
    } cases[] = {
        // clang-format off
        {"sfx/one.ogg",                     1.0},
        {"sfx/half.ogg",                    0.5},
        {assets.file("sfx/Shared/BS1.ogg"), 2.5},
        {"sfx/broken.ogg",                  0.0},
        {"sfx/missing.ogg",                 0.0},
        {"sfx",                             0.0},
        // clang-format on
    };
    for (const Case& c : cases) EXPECT_NEAR(audio()->getTrackLength(c.path), c.seconds, 1e-9) << c.path;
}

TEST_F(AudioTest, AOneShotEffectStopsAtItsLengthAndALoopGoesOn) {
    unsigned once = audio()->playEffect("sfx/one.ogg");
    unsigned loop = audio()->playEffect("sfx/half.ogg", true);
    // 59 frames make about 0.983 s, just short of the one-second track, while the half-second loop
    // has already come round once.
    frames(59);
    EXPECT_EQ(liveIds(), (std::vector<unsigned>{once, loop}));
    frames(1);  // the clock is now 60 sums of 1/60: the one-second track has ended
    EXPECT_EQ(liveIds(), std::vector<unsigned>{loop});
    EXPECT_FALSE(audio()->isEffectLive(once));
    FrameClock::advance(1000);
    EXPECT_EQ(liveIds(), std::vector<unsigned>{loop});
}

TEST_F(AudioTest, MusicPlaysForItsLengthOrForEverWhenLooped) {
    struct Case {
        std::string path;
        bool loop;
        // Expected isMusicPlaying() at clock times 0, 2.4, 2.5 and 100. The track lasts 2.5 s, so
        // without a loop it is over at 2.5 exactly, not a frame later.
        bool at0, at24, at25, at100;
    } cases[] = {
        {"sfx/Shared/BS1.ogg", false, true, true, false, false},
        {"sfx/Shared/BS1.ogg", true, true, true, true, true},
        // Nothing to hear in a file that does not decode, looped or not.
        {"sfx/broken.ogg", true, false, false, false, false},
        {"sfx/missing.ogg", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        FrameClock::reset();
        // Replaces whatever the case before left behind, including a loop still playing, so no
        // stopMusic is needed between cases.
        audio()->playMusic(c.path, c.loop);
        EXPECT_EQ(audio()->isMusicPlaying(), c.at0) << c.path << c.loop;
        FrameClock::advance(2.4);
        EXPECT_EQ(audio()->isMusicPlaying(), c.at24) << c.path << c.loop;
        FrameClock::advance(0.1);
        EXPECT_EQ(audio()->isMusicPlaying(), c.at25) << c.path << c.loop;
        FrameClock::advance(97.5);
        EXPECT_EQ(audio()->isMusicPlaying(), c.at100) << c.path << c.loop;
        // music() goes on naming the last track asked for, even when that track is over or could
        // not be decoded. Only stopMusic below empties the path.
        EXPECT_EQ(audio()->music().path, c.path);
        EXPECT_EQ(audio()->music().loop, c.loop);
    }
    audio()->stopMusic();
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_EQ(audio()->music().path, "");
}

TEST_F(AudioTest, IdsCountFromOneAndStoppingAnUnknownIdDoesNothing) {
    EXPECT_EQ(audio()->playEffect("sfx/one.ogg", true), 1u);
    EXPECT_EQ(audio()->playEffect("sfx/broken.ogg"), 2u);  // handed out, over at once
    EXPECT_EQ(audio()->playEffect("sfx/half.ogg", true), 3u);
    EXPECT_EQ(liveIds(), (std::vector<unsigned>{1, 3}));
    // 2 is already over, 4 has not been handed out yet, 99 is far ahead and kNoEffect is no effect
    // at all; none of them may disturb 1 and 3.
    for (unsigned unknown : {2u, 4u, 99u, SoundEngine::kNoEffect}) audio()->stopEffect(unknown);
    EXPECT_EQ(liveIds(), (std::vector<unsigned>{1, 3}));
    audio()->stopEffect(1);
    EXPECT_EQ(liveIds(), std::vector<unsigned>{3});
    audio()->stopEffects();
    EXPECT_TRUE(liveIds().empty());
    // Stopping everything does not start the count again: 1 to 3 are used up, so the next id is 4.
    EXPECT_EQ(audio()->playEffect("sfx/one.ogg"), 4u);
}

TEST_F(AudioTest, IdsSkipAllBitsSetZeroAndIdsStillInUseWhenTheyWrap) {
    // Looped so that id 1 is still live when the counter comes round to it.
    ASSERT_EQ(audio()->playEffect("sfx/one.ogg", true), 1u);
    audio()->setNextEffectIdForTesting(SoundEngine::kNoEffect - 1);
    EXPECT_EQ(audio()->playEffect("sfx/one.ogg", true), SoundEngine::kNoEffect - 1);
    // After kNoEffect - 1 the counter meets kNoEffect, then 0, then 1. The first two are reserved
    // and 1 is in use, so 2 is the first id it can give.
    EXPECT_EQ(audio()->playEffect("sfx/one.ogg", true), 2u);
}

TEST_F(AudioTest, PausingStopsATracksClockAndResumingGoesOnFromThere) {
    using Pause = void (*)(unsigned);
    struct Case {
        const char* how;
        // audio() is static, so the lambdas need no captures and convert to plain function
        // pointers. The "all" pair ignores the id.
        Pause pause, resume;
    } cases[] = {
        {"one", [](unsigned id) { audio()->pauseEffect(id); }, [](unsigned id) { audio()->resumeEffect(id); }},
        {"all", [](unsigned) { audio()->pauseEffects(); }, [](unsigned) { audio()->resumeEffects(); }},
    };
    for (const Case& c : cases) {
        audio()->stopEffects();
        FrameClock::reset();
        unsigned id = audio()->playEffect("sfx/one.ogg");
        FrameClock::advance(0.5);
        c.pause(id);
        // Far longer than the track itself: if the pause did not hold its clock, the effect would
        // be gone here.
        FrameClock::advance(10);
        ASSERT_EQ(liveIds(), std::vector<unsigned>{id}) << c.how;
        EXPECT_TRUE(audio()->effects()[0].paused) << c.how;
        c.resume(id);
        EXPECT_FALSE(audio()->effects()[0].paused) << c.how;
        // 0.5 s before the pause and 0.49 s after make 0.99 s played, still live; the next 0.01 s
        // completes the one second.
        FrameClock::advance(0.49);
        EXPECT_TRUE(audio()->isEffectLive(id)) << c.how;
        FrameClock::advance(0.01);
        EXPECT_FALSE(audio()->isEffectLive(id)) << c.how;
    }

    FrameClock::reset();
    audio()->playMusic("sfx/one.ogg", false);
    FrameClock::advance(0.75);
    audio()->pauseMusic();
    // Paused music does not count as playing, whereas a paused effect stays in the list of live
    // ones.
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(audio()->music().paused);
    FrameClock::advance(30);
    audio()->resumeMusic();
    FrameClock::advance(0.24);
    EXPECT_TRUE(audio()->isMusicPlaying());
    FrameClock::advance(0.01);
    EXPECT_FALSE(audio()->isMusicPlaying());
}

TEST_F(AudioTest, EveryCallIsRecordedWithItsFrameTime) {
    struct Step {
        // Must not decrease from row to row, since the loop moves the clock by the difference to
        // now. The times are exact binary fractions, so the sums stay exact.
        double at;
        std::function<void()> call;
        const char* kind;
        // A path under the resource root is recorded relative to it, any other as given. kNoEffect
        // appears as -1, and a volume of 3.0 as the 1.00 it is limited to. Calls on ids that are
        // not live are recorded as well.
        std::string detail;
    } steps[] = {
        {0.0, [] { audio()->playMusic("sfx/Shared/BS1.ogg", true); }, "music", "play sfx/Shared/BS1.ogg loop"},
        {0.5, [&] { audio()->playEffect(assets.file("sfx/one.ogg")); }, "effect", "play sfx/one.ogg id=1"},
        {1.0, [] { audio()->playEffect("/elsewhere/x.ogg"); }, "effect", "play /elsewhere/x.ogg id=2"},
        {1.0, [] { audio()->stopEffect(1); }, "effect", "stop id=1"},
        {1.5, [] { audio()->stopEffect(SoundEngine::kNoEffect); }, "effect", "stop id=-1"},
        {1.5, [] { audio()->pauseEffect(7); }, "effect", "pause id=7"},
        {1.5, [] { audio()->resumeEffect(7); }, "effect", "resume id=7"},
        {2.0, [] { audio()->pauseEffects(); }, "effect", "pause all"},
        {2.0, [] { audio()->pauseMusic(); }, "music", "pause"},
        {3.0, [] { audio()->resumeEffects(); }, "effect", "resume all"},
        {3.0, [] { audio()->resumeMusic(); }, "music", "resume"},
        {3.0, [] { audio()->stopEffects(); }, "effect", "stop all"},
        {4.0, [] { audio()->preload("sfx/half.ogg"); }, "effect", "preload sfx/half.ogg"},
        {4.0, [] { audio()->unload("sfx/half.ogg"); }, "effect", "unload sfx/half.ogg"},
        {4.0, [] { audio()->setMusicVolume(0.5f); }, "music", "volume 0.50"},
        {4.0, [] { audio()->setEffectVolume(3.0f); }, "effect", "volume 1.00"},
        {4.0, [] { audio()->stopMusic(); }, "music", "stop"},
        {5.25, [] { audio()->playMusic("sfx/tamat.ogg", false); }, "music", "play sfx/tamat.ogg once"},
    };
    for (Step& s : steps) {
        FrameClock::advance(s.at - FrameClock::now());
        s.call();
    }
    std::vector<engine::Record> records;
    // Keeps the two kinds the sound engine writes, so entries of other kinds cannot shift the
    // indexes used below.
    for (const auto& r : Recorder::all())
        if (r.kind == "music" || r.kind == "effect") records.push_back(r);
    ASSERT_EQ(records.size(), std::size(steps));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_DOUBLE_EQ(records[i].time, steps[i].at) << i;
        EXPECT_EQ(records[i].kind, steps[i].kind) << i;
        EXPECT_EQ(records[i].detail, steps[i].detail) << i;
    }
    EXPECT_EQ(audio()->getMusicVolume(), 0.5f);
    EXPECT_EQ(audio()->getEffectVolume(), 1.0f);
}

TEST_F(AudioTest, CallsAfterTheEndAreRecordedAndDoNothing) {
    audio()->playMusic("sfx/one.ogg", true);
    audio()->playEffect("sfx/one.ogg", true);
    SoundEngine::end();
    EXPECT_TRUE(audio()->isEnded());
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(liveIds().empty());
    // Drops the entries from before the end, so that the list compared below holds just the calls
    // that follow.
    Recorder::clear();

    EXPECT_EQ(audio()->playEffect("sfx/one.ogg", true), SoundEngine::kNoEffect);
    audio()->playMusic("sfx/one.ogg", true);
    audio()->resumeEffects();
    audio()->stopEffects();
    audio()->setMusicVolume(0.25f);
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(liveIds().empty());
    // The 0.25 set above appears in the record but does not take effect.
    EXPECT_EQ(audio()->getMusicVolume(), 1.0f);

    std::vector<std::string> details;
    for (const auto& r : Recorder::all()) details.push_back(r.kind + " " + r.detail);
    // The play call shows the kNoEffect it returned as id=-1. The queries made in between, such as
    // isMusicPlaying(), leave no entry.
    EXPECT_EQ(details, (std::vector<std::string>{"effect play sfx/one.ogg id=-1 (ended)",
                                                 "music play sfx/one.ogg loop (ended)", "effect resume all (ended)",
                                                 "effect stop all (ended)", "music volume 0.25 (ended)"}));
}

TEST_F(AudioTest, BeyondTheStreamLimitANewEffectEndsTheOldest) {
    // The effects are looped and the clock stands still, so an effect can only disappear here
    // because of the limit.
    audio()->setMaxStream(2);
    unsigned a = audio()->playEffect("sfx/one.ogg", true);
    unsigned b = audio()->playEffect("sfx/one.ogg", true);
    unsigned c = audio()->playEffect("sfx/one.ogg", true);
    EXPECT_EQ(liveIds(), (std::vector<unsigned>{b, c}));
    EXPECT_NE(a, b);
    audio()->setMaxStream(0);
    audio()->playEffect("sfx/one.ogg", true);
    // With the limit at 0 the count is no longer held at two: b, c and the new effect are live
    // together.
    EXPECT_EQ(liveIds().size(), 3u);
}

TEST_F(AudioTest, AnEffectKeepsItsSettingsForListeners) {
    // The arguments after the path are loop, pitch, pan and gain. The three numbers are exact as
    // floats, so they can be compared with ==.
    unsigned id = audio()->playEffect("sfx/half.ogg", false, 1.5f, -0.5f, 0.25f);
    auto effects = audio()->effects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, id);
    EXPECT_EQ(effects[0].path, "sfx/half.ogg");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_EQ(effects[0].pitch, 1.5f);
    EXPECT_EQ(effects[0].pan, -0.5f);
    EXPECT_EQ(effects[0].gain, 0.25f);
}
