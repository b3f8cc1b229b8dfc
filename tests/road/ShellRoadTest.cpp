// The shell's last scenes as the storybook command plays them on the demo assets: the goodbye scene
// ends the run by itself at 2 s whatever is tapped, and the closing scene's close button leads to the
// more-apps scene after its bounce.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using support::CommandRun;
using support::joined;
using support::runStorybook;

bool has(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines)
        if (line == wanted) return true;
    return false;
}

std::string script(const support::TempFolder& folder, const std::string& events) {
    const std::string path = folder.file("events.txt");
    std::ofstream(path) << events;
    return path;
}

}  // namespace

TEST(ShellRoad, TheGoodbyeSceneEndsTheRunAtTwoSecondsWhateverIsTapped) {
    support::TempFolder data;
    const std::string events = script(data, "0.5 tap 512 384\n1.0 key back\n1.5 tap 10 10\n1.9 key back\n");
    const CommandRun run = runStorybook("--no-host --scene SceneBye --data " + data.path() + " --script " + events);
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "   2.000 end exit") << joined(run.lines);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find(" scene replace"), std::string::npos) << line;
    EXPECT_TRUE(has(run.lines, "   0.000 scene run SceneBye")) << joined(run.lines);
}

TEST(ShellRoad, TheClosingScenesCloseButtonLeadsToTheMoreAppsScene) {
    support::TempFolder data;
    const std::string events = script(data, "5 tap 970 714\n");
    const CommandRun run =
        runStorybook("--no-host --scene SceneTamat --until 7 --data " + data.path() + " --script " + events);
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_TRUE(has(run.lines, "   0.000 music play sfx/tamat.ogg once")) << joined(run.lines);
    // The tap reaches the scene in the next frame; its bounce lasts 0.5 s.
    EXPECT_TRUE(has(run.lines, "   5.517 scene replace SceneMore via fade 0.250")) << joined(run.lines);
}
