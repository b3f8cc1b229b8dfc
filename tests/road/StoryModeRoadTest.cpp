// The story pages as the storybook command plays them on the demo assets in the two story modes
// that --story sets: read mode voices page 1 and waits for the child; automatic mode reads pages
// 1 to 3 and turns them by itself.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The timeline's lines that hold any of the fragments, in order.
std::vector<std::string> linesOf(const support::CommandRun& run, const std::vector<std::string>& fragments) {
    std::vector<std::string> kept;
    for (const std::string& line : run.lines)
        for (const std::string& fragment : fragments)
            if (line.find(fragment) != std::string::npos) {
                // A line is kept whole, clock time included, so the callers' comparisons check the
                // times as well as the order of events.
                kept.push_back(line);
                // One match is enough: without the break, a line holding two of the fragments
                // would be listed twice and upset the exact comparisons below.
                break;
            }
    return kept;
}

using support::joined;

}  // namespace

TEST(StoryModeRoad, ReadModeVoicesPageOneAndNothingTurnsThePage) {
    support::TempFolder data;
    // Automatic mode turns page 1 at 22 s, so a run to 25 s goes on long enough to show that no
    // such turn comes in read mode.
    const support::CommandRun run =
        support::runStorybook("--no-host --scene SceneRead01 --story read --until 25 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    // The whole list must be equal, so a "scene replace" line or a fifth voice would fail it. The
    // ids are compared too: the four voices must be numbered 1 to 4.
    EXPECT_EQ(linesOf(run, {"effect play sfx/vid", "scene "}), (std::vector<std::string>{
                                                                   "   0.000 scene run SceneRead01",
                                                                   "   1.000 effect play sfx/vid01a.ogg id=1",
                                                                   "   5.000 effect play sfx/vid01b.ogg id=2",
                                                                   "  11.000 effect play sfx/vid01c.ogg id=3",
                                                                   "  17.000 effect play sfx/vid01d.ogg id=4",
                                                               }))
        << joined(run.lines);
}

TEST(StoryModeRoad, WithoutAModeThePageKeepsTheFlagsDefaultsAndReadsNothing) {
    support::TempFolder data;
    const support::CommandRun run =
        support::runStorybook("--no-host --scene SceneRead01 --until 25 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    // An empty list would also come from a run that never opened the page, so the next check
    // proves that the page did open, and that it stayed.
    EXPECT_TRUE(linesOf(run, {"effect play sfx/vid"}).empty()) << joined(run.lines);
    EXPECT_EQ(linesOf(run, {"scene "}), std::vector<std::string>{"   0.000 scene run SceneRead01"});
}

TEST(StoryModeRoad, AutomaticModeReadsAndTurnsPagesOneToThree) {
    support::TempFolder data;
    // The limit falls between the third turn at 64.1 s and the moment page 4 would turn, so
    // exactly three turns are seen.
    const support::CommandRun run =
        support::runStorybook("--no-host --scene SceneRead01 --story auto --until 70 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    // At each turn the new page's music line comes before the scene line of the same time. Pages 1
    // to 3 last 22, 22.1 and 20 s, giving turns at 22, 44.1 and 64.1 s.
    EXPECT_EQ(linesOf(run, {"scene ", "music play"}), (std::vector<std::string>{
                                                          "   0.000 music play sfx/Shared/BS1.ogg loop",
                                                          "   0.000 scene run SceneRead01",
                                                          "  22.000 music play sfx/Shared/BS2.ogg loop",
                                                          "  22.000 scene replace SceneRead02 via page-turn 1.000",
                                                          "  44.100 music play sfx/Shared/BS3.ogg loop",
                                                          "  44.100 scene replace SceneRead03 via page-turn 1.000",
                                                          "  64.100 music play sfx/Shared/BS3.ogg loop",
                                                          "  64.100 scene replace SceneRead04 via page-turn 1.000",
                                                      }))
        << joined(run.lines);
    const std::vector<std::string> firstLines = linesOf(run, {"sfx/vid01a", "sfx/vid02a", "sfx/vid03a"});
    // This must stop the test on a wrong count, since the checks below index three entries.
    ASSERT_EQ(firstLines.size(), 3u) << joined(run.lines);
    EXPECT_EQ(firstLines[0].substr(0, 8), "   1.000");
    // Each page starts reading 1 s after it opens: 22 + 1 = 23 here, and 44.1 + 1 = 45.1 for page
    // 3. The first eight characters hold the padded clock time, compared as text to the
    // millisecond.
    EXPECT_EQ(firstLines[1].substr(0, 8), "  23.000");
    EXPECT_EQ(firstLines[2].substr(0, 8), "  45.100");
    EXPECT_EQ(run.lines.back(), "  70.000 end time");
}
