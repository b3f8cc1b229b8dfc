// The sticker game and the quiz played to their end by a script through the storybook command on
// the demo assets. Both games draw from the shared random engine, so the test seeds its own copy of
// the engine with the command's seed, foresees every deal and question, and writes the script that
// plays them; each run ends on the result scene with the stars that its play earned.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using support::CommandRun;
using support::joined;
using support::runStorybook;
using support::withoutIds;

// Lines without their clock times and effect ids: "effect play sfx/star.ogg".
std::vector<std::string> events(const std::vector<std::string>& lines) {
    std::vector<std::string> stripped;
    for (std::string line : lines) {
        if (line.size() > 9) line.erase(0, 9);
        const std::size_t id = line.find(" id=");
        if (id != std::string::npos) line.erase(id);
        stripped.push_back(line);
    }
    return stripped;
}

std::size_t countOf(const std::vector<std::string>& lines, const std::string& line) {
    std::size_t n = 0;
    for (const std::string& l : lines) n += l == line;
    return n;
}

// The clock time of the first line that ends with the text; -1 when there is none.
double timeOf(const std::vector<std::string>& lines, const std::string& tail) {
    for (const std::string& line : lines)
        if (line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            return std::stod(line.substr(0, 8));
    return -1;
}

// What the result scene plays for n stars (1 to 4) from the moment it is built: a star sound each
// half second from 1 s on, and the result of n stars half a second after the last.
std::vector<std::string> resultSounds(double builtAt, int stars) {
    std::vector<std::string> lines;
    char line[96];
    for (int k = 1; k <= stars; ++k) {
        std::snprintf(line, sizeof line, "%8.3f effect play sfx/star.ogg", builtAt + 1.0 + 0.5 * (k - 1));
        lines.push_back(line);
    }
    std::snprintf(line, sizeof line, "%8.3f effect play sfx/result%d.ogg", builtAt + 1.0 + 0.5 * stars, stars);
    lines.push_back(line);
    return lines;
}

bool containsAll(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) return false;
        ++at;
    }
    return true;
}

constexpr uint32_t kSeed = 20240519;

const char* const kVoices[10] = {"benda1_bebek",    "benda2_burung", "benda3_domba", "benda4_jerapah", "benda5_kuda",
                                 "benda6_kurakura", "benda7_sapi",   "benda8_singa", "benda9_tikus",   "benda10_unta"};
const int kOptionX[3] = {164, 512, 860};

struct Question {
    int shown[3];
    int answer;  // 0, 1 or 2: which option names the animal
};

// The next question as the quiz draws it from the shared random engine.
Question drawQuestion() {
    Question q{};
    const int a = engine::Random::nextInt(0, 9);
    int b = engine::Random::nextInt(0, 9);
    while (b == a) b = engine::Random::nextInt(0, 9);
    int c = engine::Random::nextInt(0, 9);
    while (c == b || c == a) c = engine::Random::nextInt(0, 9);
    q.shown[0] = a;
    q.shown[1] = b;
    q.shown[2] = c;
    q.answer = engine::Random::nextInt(0, 2);
    return q;
}

}  // namespace

TEST(StickerAndQuizRoad, QuizPlayedForItsWholeMinuteEndsOnTheStarsOfItsScore) {
    // 32 right answers and 2 wrong ones: 316 points, which the ladder's gap gives 4 stars.
    engine::Random::seed(kSeed);
    support::TempFolder folder;
    std::vector<std::string> voices;
    int rights = 0, wrongs = 0;
    {
        std::ofstream script(folder.file("quiz.txt"));
        script << "# each question answered once the named option has begun to grow\n";
        double shownAt = 0;
        while (rights < 32) {
            const Question q = drawQuestion();
            voices.push_back(std::string("effect play sfx/game/") + kVoices[q.shown[q.answer]] + ".ogg");
            if (rights == 5 || rights == 20) {
                // A wrong tap first: the same question stays, and the quiz takes taps 0.6 s later.
                const int wrong = q.answer == 0 ? 1 : 0;
                script << shownAt + 0.3 + 0.2 * wrong << " tap " << kOptionX[wrong] << " 445\n";
                shownAt += 0.3 + 0.2 * wrong + 0.7;
                ++wrongs;
            }
            const double tapAt = shownAt + 0.3 + 0.2 * q.answer;
            script << tapAt << " tap " << kOptionX[q.answer] << " 445\n";
            engine::Random::nextInt(1, 4);  // the right answer's sound
            ++rights;
            shownAt = tapAt + 1.1;
        }
        ASSERT_LT(shownAt, 59.0);
    }
    const CommandRun run =
        runStorybook("--no-host --seed " + std::to_string(kSeed) +
                     " --scene SceneGame04 --until 64.5 --snapshot 30,64.2 --snapshots " + folder.path() +
                     " --script " + folder.file("quiz.txt") + " --data " + folder.path() + "data");
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> played = events(run.lines);

    // Every question named the animal foreseen, and each answer was judged as the script meant it.
    std::vector<std::string> named;
    for (const std::string& line : played)
        if (line.rfind("effect play sfx/game/benda", 0) == 0) named.push_back(line);
    ASSERT_GE(named.size(), voices.size()) << joined(run.lines);
    named.resize(voices.size());
    EXPECT_EQ(named, voices) << joined(run.lines);
    std::size_t trues = 0;
    for (int n = 1; n <= 4; ++n) trues += countOf(played, "effect play sfx/game/true" + std::to_string(n) + ".ogg");
    EXPECT_EQ(trues, std::size_t(rights));
    EXPECT_EQ(countOf(played, "effect play sfx/game/false.ogg"), std::size_t(wrongs));
    EXPECT_EQ(countOf(played, "effect play sfx/timetick.ogg"), 9u);

    std::vector<std::string> wanted = {
        "   0.000 music play sfx/theme.ogg loop",
        "   0.000 scene run SceneGame04",
        "  51.000 effect play sfx/timetick.ogg",
        "  60.500 effect stop all",
        "  60.500 music stop",
        "  60.500 effect play sfx/timering.ogg",
        "  60.500 scene replace SceneResult via fade-tiles-bl 1.000",
    };
    for (const std::string& line : resultSounds(60.5, 4)) wanted.push_back(line);
    EXPECT_TRUE(containsAll(withoutIds(run.lines), wanted)) << joined(run.lines);
    EXPECT_EQ(countOf(played, "effect play sfx/result5.ogg"), 0u);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("HILANG"), std::string::npos) << line;
    EXPECT_TRUE(std::ifstream(folder.file("t0064.200.png")).good());
}

TEST(StickerAndQuizRoad, StickerGamePlayedByScriptEndsOnTheStarsOfItsDrops) {
    // The deck as the shuffle draws it: for m from 14 down to 2, place m - 1 trades with a draw.
    engine::Random::seed(kSeed);
    int deck[14];
    for (int i = 0; i < 14; ++i) deck[i] = i;
    for (int m = 14; m >= 2; --m) std::swap(deck[m - 1], deck[engine::Random::nextInt(0, m - 1)]);

    const int places[14][2] = {{47, 456},  {328, 264}, {52, 317},  {814, 274}, {209, 158}, {180, 385}, {923, 548},
                               {556, 426}, {935, 334}, {334, 391}, {320, 179}, {91, 133},  {481, 264}, {679, 224}};
    const int slotX[4] = {221, 415, 609, 803};
    // Slot 1 takes the first of the deck and every one dealt after it, as the script empties it
    // first; the other three keep the one each was dealt at the start.
    std::vector<std::pair<int, int>> order;  // sticker, slot
    order.push_back({deck[0], 0});
    for (int i = 4; i < 14; ++i) order.push_back({deck[i], 0});
    for (int k = 1; k < 4; ++k) order.push_back({deck[k], k});

    support::TempFolder folder;
    {
        std::ofstream script(folder.file("sticker.txt"));
        script << "# three taps on dealt stickers (drops that miss), then every sticker onto its place\n";
        double at = 3.0;
        for (int miss = 0; miss < 3; ++miss, at += 0.5) script << at << " tap " << slotX[1] << " 671\n";
        for (const auto& [sticker, slot] : order) {
            script << at << " drag " << slotX[slot] << " 671 " << places[sticker][0] << " " << places[sticker][1]
                   << " 0.3\n";
            at += 0.8;
        }
    }
    const CommandRun run = runStorybook(
        "--no-host --seed " + std::to_string(kSeed) + " --scene SceneGame03 --until 24 --snapshot 1,23.5 --snapshots " +
        folder.path() + " --script " + folder.file("sticker.txt") + " --data " + folder.path() + "data");
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> played = events(run.lines);
    EXPECT_EQ(countOf(played, "effect play sfx/wrong.ogg"), 3u) << joined(run.lines);
    // A star for each of the 14 places, and four more in the result scene.
    EXPECT_EQ(countOf(played, "effect play sfx/star.ogg"), 18u) << joined(run.lines);

    // 17 drops: 14 / 16 x 5 gives 4 stars.
    const double builtAt = timeOf(run.lines, "scene replace SceneResult via fade-tiles-bl 1.000");
    ASSERT_GT(builtAt, 0) << joined(run.lines);
    std::vector<std::string> wanted = {"   0.000 music play sfx/theme.ogg loop", "   0.000 scene run SceneGame03"};
    char line[96];
    std::snprintf(line, sizeof line, "%8.3f effect play sfx/timering.ogg", builtAt);
    wanted.push_back(line);
    for (const std::string& sound : resultSounds(builtAt, 4)) wanted.push_back(sound);
    EXPECT_TRUE(containsAll(withoutIds(run.lines), wanted)) << joined(run.lines);
    for (const std::string& l : run.lines) EXPECT_EQ(l.find("HILANG"), std::string::npos) << l;
    EXPECT_TRUE(std::ifstream(folder.file("t0023.500.png")).good());
}
