// Two mini-games played to their end by a script through the storybook command on the demo assets:
// the counting game's nine taps, and the jigsaw's first level dragged piece by piece; both reach
// the result scene, whose five stars pop in with their sounds, and the snapshots are drawn.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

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

// How many of the wanted lines come in this order, others allowed between them.
std::size_t foundInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    std::size_t found = 0, at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) break;
        ++found;
        ++at;
    }
    return found;
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

// The result scene's five stars from the moment it is built: four star sounds, the one for all
// stars, then the five-star result.
std::vector<std::string> fiveStarsFrom(double builtAt) {
    std::vector<std::string> lines;
    char line[96];
    for (int k = 1; k <= 5; ++k) {
        std::snprintf(line, sizeof line, "%8.3f effect play sfx/%s.ogg", builtAt + 1.0 + 0.5 * (k - 1),
                      k == 5 ? "starall" : "star");
        lines.push_back(line);
    }
    std::snprintf(line, sizeof line, "%8.3f effect play sfx/result5.ogg", builtAt + 3.5);
    lines.push_back(line);
    return lines;
}

}  // namespace

TEST(GamesRoad, CountingGamePlayedByScriptEndsOnFiveStars) {
    support::TempFolder folder;
    {
        std::ofstream script(folder.file("counting.txt"));
        script << "# the nine characters, each once its previous tap has run its 2.2 s\n";
        const int points[9][2] = {{276, 525}, {426, 511}, {600, 521}, {788, 515}, {194, 228},
                                  {361, 207}, {518, 206}, {665, 196}, {823, 223}};
        for (int i = 0; i < 9; ++i) script << 3.0 + 2.3 * i << " tap " << points[i][0] << " " << points[i][1] << "\n";
    }
    const CommandRun run =
        runStorybook("--no-host --scene SceneGame01 --until 30 --snapshot 2.0,29.5 --snapshots " + folder.path() +
                     " --script " + folder.file("counting.txt") + " --data " + folder.path() + "data");
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> lines = withoutIds(run.lines);
    std::vector<std::string> wanted = {
        "   0.000 music play sfx/theme.ogg loop",
        "   0.000 scene run SceneGame01",
        "   3.017 effect play sfx/Shared/Scene3Rore.ogg",
        "   5.217 effect play sfx/game/1.ogg",
        "  23.617 effect play sfx/game/9.ogg",
        "  24.617 music stop",
        "  24.617 effect play sfx/timering.ogg",
        "  24.617 scene replace SceneResult via fade-tiles-bl 1.000",
    };
    for (const std::string& line : fiveStarsFrom(24.617)) wanted.push_back(line);
    EXPECT_EQ(foundInOrder(lines, wanted), wanted.size()) << joined(run.lines);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("HILANG"), std::string::npos) << line;
    EXPECT_TRUE(exists(folder.file("t0002.000.png")));
    EXPECT_TRUE(exists(folder.file("t0029.500.png")));
}

TEST(GamesRoad, JigsawFirstLevelPlayedByScriptEndsOnFiveStars) {
    support::TempFolder folder;
    {
        // The command's fixed seed deals piece 1 to the left spot and piece 2 to the right one.
        std::ofstream script(folder.file("jigsaw.txt"));
        script << "2.0 tap 954 588\n"
                  "4.0 drag 100 420 398 441 0.5\n"
                  "5.0 drag 924 420 662 441 0.5\n";
    }
    const CommandRun run =
        runStorybook("--no-host --scene SceneGame02 --until 12 --snapshot 1.6,3.5,11.5 --snapshots " + folder.path() +
                     " --script " + folder.file("jigsaw.txt") + " --data " + folder.path() + "data");
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> lines = withoutIds(run.lines);
    std::vector<std::string> wanted = {
        "   0.000 scene run SceneGame02",
        "   2.033 effect play sfx/touch.ogg",
        "   4.017 effect play sfx/touch.ogg",
        "   4.533 effect play sfx/star.ogg",
        "   5.017 effect play sfx/touch.ogg",
        "   5.533 effect play sfx/star.ogg",
        "   6.233 effect play sfx/starall.ogg",
        "   7.733 effect play sfx/timering.ogg",
        "   7.733 scene replace SceneResult via fade-tiles-tr 0.500",
    };
    for (const std::string& line : fiveStarsFrom(7.733)) wanted.push_back(line);
    EXPECT_EQ(foundInOrder(lines, wanted), wanted.size()) << joined(run.lines);
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.find("sfx/wrong"), std::string::npos) << line;
        EXPECT_EQ(line.find("HILANG"), std::string::npos) << line;
    }
    for (const char* snapshot : {"t0001.600.png", "t0003.500.png", "t0011.500.png"})
        EXPECT_TRUE(exists(folder.file(snapshot))) << snapshot;
}
