// The whole book as the storybook command plays it on the demo assets: read in automatic mode from
// page 1 to the closing scene on the frame clock, and turned by hand forwards and back in read mode.
#include "support/StorybookTimeline.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using support::StorybookTimeline;

namespace {

// Every page's voice schedule (the waits after lines 1 to 4) and music loop.
struct Page {
    const char* scene;
    double delays[4];
    const char* music;
    // From the page's start to the end of its reading, when it turns in automatic mode.
    double length() const { return 1 + delays[0] + delays[1] + delays[2] + delays[3]; }
    std::string voice(int line) const { return std::string("sfx/vid0") + scene[10] + char('a' + line) + ".ogg"; }
};
const Page kPages[] = {
    {"SceneRead01", {4, 6, 6, 5}, "sfx/Shared/BS1"},     {"SceneRead02", {4.1, 6, 6, 5}, "sfx/Shared/BS2"},
    {"SceneRead03", {5, 4, 5, 5}, "sfx/Shared/BS3"},     {"SceneRead04", {5, 5, 5.9, 6}, "sfx/Shared/BS3"},
    {"SceneRead05", {5, 6, 4, 4}, "sfx/Shared/BS4"},     {"SceneRead06", {3, 6, 5, 7}, "sfx/Shared/BS5"},
    {"SceneRead07", {6, 5, 6, 7}, "sfx/Shared/BS4"},     {"SceneRead08", {5, 5, 5, 7}, "sfx/Shared/BS3"},
    {"SceneRead09", {5, 5.9, 5.9, 5}, "sfx/Shared/BS6"},
};
constexpr int kPageCount = 9;
// The timeline prints thousandths.
constexpr double kPrinted = 0.0015;

// An effect played: its sound's path without the id.
struct Played {
    double time;
    std::string sound;
};
std::vector<Played> played(const StorybookTimeline& run, double from, double to) {
    std::vector<Played> sounds;
    for (const engine::Record& record : run.of("effect", "play "))
        if (record.time >= from - kPrinted && record.time < to - kPrinted)
            sounds.push_back({record.time, record.detail.substr(5, record.detail.rfind(" id=") - 5)});
    return sounds;
}

bool isVoice(const std::string& sound) { return sound.rfind("sfx/vid", 0) == 0; }

std::string listed(const std::vector<Played>& sounds) {
    std::string text;
    for (const Played& p : sounds) text += "  " + std::to_string(p.time) + " " + p.sound + "\n";
    return text;
}

}  // namespace

TEST(WholeBookRoad, AutomaticReadingTurnsEveryPageAtTheEndOfItsVoiceSchedule) {
    support::TempFolder data;
    const StorybookTimeline book =
        support::runTimeline("--no-host --scene SceneRead01 --story auto --until 215 --data " + data.path());
    ASSERT_EQ(book.status, 0) << book.text();

    // When each page starts: the sum of the schedules before it (22, 44.1, 64.1 ... 199.8 s).
    double starts[kPageCount + 1] = {0};
    for (int i = 0; i < kPageCount; ++i) starts[i + 1] = starts[i] + kPages[i].length();

    // Each scene is handed over once, with the forward page turn, at the end of the page before.
    const std::vector<engine::Record> scenes = book.of("scene");
    ASSERT_EQ(scenes.size(), std::size_t(kPageCount + 1)) << book.text();
    EXPECT_EQ(scenes[0].detail, "run SceneRead01");
    for (int i = 1; i <= kPageCount; ++i) {
        const std::string next = i < kPageCount ? kPages[i].scene : "SceneTamat";
        EXPECT_EQ(scenes[std::size_t(i)].detail, "replace " + next + " via page-turn 1.000");
        EXPECT_NEAR(scenes[std::size_t(i)].time, starts[i], kPrinted) << next;
    }
    EXPECT_NEAR(starts[kPageCount], 199.8, 1e-9);

    for (int i = 0; i < kPageCount; ++i) {
        const Page& page = kPages[i];
        const std::vector<Played> sounds = played(book, starts[i], starts[i + 1]);
        // The four lines at 1, 1 + d1, ... seconds into the page, and no voice of another page.
        double at = starts[i] + 1;
        std::vector<Played> voices;
        for (const Played& p : sounds)
            if (isVoice(p.sound)) voices.push_back(p);
        ASSERT_EQ(voices.size(), 4u) << page.scene << "\n" << listed(sounds);
        for (int line = 0; line < 4; ++line) {
            EXPECT_EQ(voices[std::size_t(line)].sound, page.voice(line)) << page.scene;
            EXPECT_NEAR(voices[std::size_t(line)].time, at, kPrinted) << page.voice(line);
            at += page.delays[line];
        }
        // The ring runs from the start to the end of the page: its sounds fill every third of it.
        for (int third = 0; third < 3; ++third) {
            const double from = starts[i] + page.length() * third / 3, to = starts[i] + page.length() * (third + 1) / 3;
            bool ring = false;
            for (const Played& p : played(book, from, to)) ring = ring || !isVoice(p.sound);
            EXPECT_TRUE(ring) << page.scene << " plays no tap animation's sound from " << from << " to " << to;
        }
        // The page's loop starts with it and stops when it leaves.
        const std::vector<engine::Record> music = book.of("music");
        bool started = false, stopped = false;
        for (const engine::Record& m : music) {
            started = started || (std::abs(m.time - starts[i]) < kPrinted &&
                                  m.detail == "play " + std::string(page.music) + ".ogg loop");
            stopped = stopped || (std::abs(m.time - starts[i + 1]) < kPrinted && m.detail == "stop");
        }
        EXPECT_TRUE(started && stopped) << page.scene;
    }
}

TEST(WholeBookRoad, EachPageSoundsAsItDoesAloneAndFallsSilentOnceItLeaves) {
    // A page read on its own plays exactly what it plays inside the book; anything more inside the
    // book would come from the page before, which is leaving during the first second of its turn.
    support::TempFolder data;
    const StorybookTimeline book =
        support::runTimeline("--no-host --scene SceneRead01 --story auto --until 215 --data " + data.path());
    ASSERT_EQ(book.status, 0) << book.text();
    double start = 0;
    for (const Page& page : kPages) {
        support::TempFolder own;
        const StorybookTimeline alone = support::runTimeline("--no-host --scene " + std::string(page.scene) +
                                                             " --story auto --until 30 --data " + own.path());
        ASSERT_EQ(alone.status, 0) << alone.text();
        const std::vector<Played> expected = played(alone, 0, page.length());
        const std::vector<Played> inBook = played(book, start, start + page.length());
        ASSERT_EQ(inBook.size(), expected.size()) << page.scene << " alone:\n"
                                                  << listed(expected) << "in the book:\n"
                                                  << listed(inBook);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(inBook[k].sound, expected[k].sound) << page.scene << " sound " << k;
            EXPECT_NEAR(inBook[k].time - start, expected[k].time, kPrinted) << page.scene << " " << expected[k].sound;
        }
        start += page.length();
    }
    // The closing scene comes in silent of effects while page 9 leaves.
    EXPECT_TRUE(played(book, start, 215).empty()) << listed(played(book, start, 215));
}

TEST(WholeBookRoad, TurningByHandForwardsAndBackGoesToEachNeighbourWithItsPageTurn) {
    support::TempFolder data;
    // Next on pages 1 to 8, then previous on pages 9 to 1, one press every 3 s: the press bounce
    // lasts 0.5 s and the turn 1 s, during which no touch is handled.
    constexpr double kFirst = 2, kEvery = 3;
    std::ofstream script(data.file("turns.txt"));
    std::vector<std::string> expected;
    double at = kFirst;
    for (int i = 1; i < kPageCount; ++i, at += kEvery) {
        script << at << " tap 964 170\n";
        expected.push_back(std::string("replace ") + kPages[i].scene + " via page-turn 1.000");
    }
    for (int i = kPageCount - 2; i >= -1; --i, at += kEvery) {
        script << at << " tap 60 170\n";
        expected.push_back(std::string("replace ") + (i >= 0 ? kPages[i].scene : "SceneMenu") +
                           " via page-turn-back 1.000");
    }
    script.close();
    const StorybookTimeline run =
        support::runTimeline("--no-host --scene SceneRead01 --story read --until " + std::to_string(at + 1) +
                             " --script " + data.file("turns.txt") + " --data " + data.file(""));
    ASSERT_EQ(run.status, 0) << run.text();
    const std::vector<engine::Record> scenes = run.of("scene");
    ASSERT_EQ(scenes.size(), expected.size() + 1) << run.text();
    EXPECT_EQ(scenes[0].detail, "run SceneRead01");
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const engine::Record& handOver = scenes[k + 1];
        EXPECT_EQ(handOver.detail, expected[k]) << k;
        // After the press bounce of the button tapped.
        const double tapped = kFirst + kEvery * double(k);
        EXPECT_GE(handOver.time, tapped + 0.5) << handOver.detail;
        EXPECT_LE(handOver.time, tapped + 0.5 + 3.0 / 60) << handOver.detail;
    }
}
