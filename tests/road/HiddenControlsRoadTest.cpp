// Controls hidden at scale 0 tapped at their exact centres through the storybook command, as a
// person's finger may land: a box without area holds no point, so none of them acts, while the same
// control acts once it has begun to grow.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using support::CommandRun;
using support::joined;
using support::runStorybook;

struct Case {
    const char* what;
    const char* options;
    std::vector<std::string> script;
    const char* tapLine;  // the timeline's line of the tap that should reach nothing
    const char* action;   // what the control does when it takes the tap
    bool acts;
};

// Lines from the tap on that hold the control's action.
std::size_t actionsAfterTap(const std::vector<std::string>& lines, const Case& c) {
    bool tapped = false;
    std::size_t found = 0;
    for (const std::string& line : lines) {
        if (line == c.tapLine) tapped = true;
        else if (tapped && line.find(c.action) != std::string::npos) ++found;
    }
    return found;
}

}  // namespace

TEST(HiddenControlsRoad, AControlAtScaleZeroTakesNoTapAtItsCentre) {
    const Case cases[] = {
        {"the gate's open button",
         "--scene ScenePersetujuan --until 3",
         {"1.0 tap 512 250"},
         "   1.000 input tap 512 250",
         "scene replace SceneSetting",
         false},
        {"the gate's open button, reached from the menu's parents button",
         "--scene SceneMenu --until 5",
         {"1.0 tap 915 715", "2.5 tap 512 250"},
         "   2.500 input tap 512 250",
         "scene replace SceneSetting",
         false},
        {"the gate's undo button with nothing picked",
         "--scene ScenePersetujuan --until 3",
         {"1.0 tap 885 425"},
         "   1.000 input tap 885 425",
         "effect play sfx/touch.ogg",
         false},
        {"a quiz option before its wait ends",
         "--scene SceneGame04 --seed 5 --until 1",
         {"0.3 tap 512 445"},
         "   0.300 input tap 512 445",
         "effect play sfx/game/false",
         false},
        {"the same option once it grows",
         "--scene SceneGame04 --seed 5 --until 1",
         {"0.45 tap 512 445"},
         "   0.450 input tap 512 445",
         "effect play sfx/game/false",
         true},
        {"the menu's exit button before it grows",
         "--scene SceneMenu --until 5",
         {"2.0 key back", "2.3 tap 125 715"},
         "   2.300 input tap 125 715",
         "scene replace SceneBye",
         false},
        {"the menu's exit button once it grows",
         "--scene SceneMenu --until 5",
         {"2.0 key back", "3.5 tap 125 715"},
         "   3.500 input tap 125 715",
         "scene replace SceneBye",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder;
        {
            std::ofstream script(folder.file("script.txt"));
            for (const std::string& line : c.script) script << line << "\n";
        }
        const CommandRun run = runStorybook(std::string("--no-host ") + c.options + " --script " +
                                            folder.file("script.txt") + " --data " + folder.path() + "data");
        ASSERT_EQ(run.status, 0) << joined(run.lines);
        ASSERT_NE(std::find(run.lines.begin(), run.lines.end(), c.tapLine), run.lines.end()) << joined(run.lines);
        EXPECT_EQ(actionsAfterTap(run.lines, c), c.acts ? 1u : 0u) << joined(run.lines);
    }
}
