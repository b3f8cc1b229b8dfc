// The whole application end to end through the storybook command and a script, on the demo
// assets, from a plain launch: the typical road from the splash through a page, a game, the gate
// and the parents' page to the goodbye scene; the book read automatically from the menu's
// automatic button to the more-apps scene; the back key on every panel of the menu; and the
// choosers taking presses between a choice and the hand-over.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using support::CommandRun;
using support::joined;
using support::runStorybook;

// The scene changes and the end of a run, each with its clock time.
struct Change {
    double time;
    std::string what;
};
std::vector<Change> changes(const std::vector<std::string>& lines) {
    std::vector<Change> found;
    for (const std::string& line : lines) {
        if (line.size() < 10) continue;
        const std::string what = line.substr(9);
        if (what.rfind("scene ", 0) == 0 || what.rfind("end ", 0) == 0) found.push_back({std::stod(line), what});
    }
    return found;
}

std::vector<std::string> whats(const std::vector<Change>& found) {
    std::vector<std::string> out;
    for (const Change& c : found) out.push_back(c.what);
    return out;
}

std::size_t count(const std::vector<std::string>& lines, const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

void writeScript(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& line : lines) out << line << "\n";
}

// The typical road up to the moment the parental gate shows its three prompts (on a 1024 x 768
// frame, so design points are pixels).
const std::vector<std::string> kToTheGate = {
    "# the menu fades in at 9.4 s and takes touches from 9.9 s",
    "11.0 tap 400 310",  // story
    "12.5 tap 732 80",   // read it myself: page 1 from 13.033 s
    "19.0 tap 50 718",   // home
    "22.0 tap 628 310",  // play
    "23.5 tap 128 384",  // the counting game from 24.017 s
    "27.1 tap 276 525",
    "29.4 tap 426 511",
    "31.7 tap 600 521",
    "34.0 tap 788 515",
    "36.3 tap 194 228",
    "38.6 tap 361 207",
    "40.9 tap 518 206",
    "43.2 tap 665 196",
    "45.5 tap 823 223",
    "54.0 tap 960 80",   // the result scene's home, once its stars are in
    "56.0 tap 915 715",  // the parents button: the gate from 56.517 s
};
constexpr double kPromptsShown = 59.5;
constexpr int kPromptX[] = {292, 512, 732};

// The pixel at column x, row y (from the top).
engine::Rgba pixel(const engine::Image& image, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}
int distance(engine::Rgba a, engine::Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Which object each prompt names, as an adult reads it off the screen: each demo prompt picture
// has a colour of its own, sampled near its top-left corner, inside its border.
std::vector<int> readPrompts(const std::string& snapshot) {
    engine::Image shot;
    std::string error;
    if (!engine::Texture::decodeFile(snapshot, shot, error)) return {};
    std::vector<engine::Rgba> colours;
    for (int k = 1; k <= 5; ++k) {
        engine::Image picture;
        char path[64];
        std::snprintf(path, sizeof path, "gfx/PersetujuanTeks%d.png", k);
        if (!engine::Texture::decodeFile(std::string(STORYBOOK_DEMO_ASSETS) + path, picture, error)) return {};
        colours.push_back(pixel(picture, 12, 12));
    }
    std::vector<int> targets;
    for (int x : kPromptX) {
        // A 180 x 60 prompt centred at (x, 575): its corner is at (x - 90, 768 - 605) from the top.
        const engine::Rgba seen = pixel(shot, x - 90 + 12, 768 - 605 + 12);
        int best = 0;
        for (int k = 1; k < 5; ++k)
            if (distance(colours[std::size_t(k)], seen) < distance(colours[std::size_t(best)], seen)) best = k;
        targets.push_back(best + 1);
    }
    return targets;
}

}  // namespace

TEST(MenuRoad, TheTypicalRoadFromTheSplashToTheGoodbyeScene) {
    support::TempFolder folder;
    const std::string common = "--no-host --frame 1024x768 --data " + folder.path() + "data";

    // The gate draws its prompts from the shared random engine, which the run before it has used;
    // the same options and script give the same draws, so a first run shows them.
    writeScript(folder.file("to-gate.txt"), kToTheGate);
    const CommandRun first = runStorybook(common + " --script " + folder.file("to-gate.txt") + " --until 59.6" +
                                          " --snapshot 59.5 --snapshots " + folder.path());
    ASSERT_EQ(first.status, 0) << joined(first.lines);
    const std::vector<int> targets = readPrompts(folder.file("t0059.500.png"));
    ASSERT_EQ(targets.size(), 3u);

    std::vector<std::string> script = kToTheGate;
    const double pickAt[] = {kPromptsShown + 0.1, kPromptsShown + 0.7, kPromptsShown + 1.3};
    for (int i = 0; i < 3; ++i) {
        char line[48];
        std::snprintf(line, sizeof line, "%.1f tap %d 260", pickAt[i], 232 + 140 * (targets[std::size_t(i)] - 1));
        script.push_back(line);
    }
    script.insert(script.end(), {
                                    "61.6 tap 512 250",  // open: the parents' page
                                    "64.5 tap 960 710",  // its close button: the menu
                                    "67.0 key back",     // the exit panel
                                    "69.0 tap 125 715",  // exit: goodbye
                                });
    writeScript(folder.file("road.txt"), script);
    const CommandRun run = runStorybook(common + " --script " + folder.file("road.txt"));
    ASSERT_EQ(run.status, 0) << joined(run.lines);

    EXPECT_EQ(whats(changes(run.lines)), (std::vector<std::string>{
                                             "scene run SceneSplash",
                                             "scene replace SceneMenu via fade 1.000",
                                             "scene replace SceneRead01 via fade 1.000",
                                             "scene replace SceneMenu via fade 1.000",
                                             "scene replace SceneGame01 via fade 1.000",
                                             "scene replace SceneResult via fade-tiles-bl 1.000",
                                             "scene replace SceneMenu via fade 0.250",
                                             "scene replace ScenePersetujuan via fade 0.500",
                                             "scene replace SceneSetting via fade 0.500",
                                             "scene replace SceneMenu via fade 0.500",
                                             "scene replace SceneBye via none",
                                             "end exit",
                                         }))
        << joined(run.lines);
    const std::vector<Change> found = changes(run.lines);
    ASSERT_EQ(found.size(), 12u);
    EXPECT_NEAR(found[1].time, 9.4, 1e-3);
    // The goodbye scene ends the application 2 s after it is built.
    EXPECT_NEAR(found[11].time - found[10].time, 2.0, 2.0 / 60);
    // Page 1, opened by the read button, reads its first two lines aloud before home is tapped.
    std::vector<std::string> voices;
    for (const std::string& line : run.lines)
        if (line.find(" effect play sfx/vid") != std::string::npos)
            voices.push_back(line.substr(0, line.rfind(" id=")));
    EXPECT_EQ(voices,
              (std::vector<std::string>{"  14.033 effect play sfx/vid01a.ogg", "  18.033 effect play sfx/vid01b.ogg"}))
        << joined(run.lines);
    // The counting game ended on five stars; nothing was missing.
    EXPECT_EQ(count(run.lines, "effect play sfx/result5.ogg"), 1u);
    EXPECT_EQ(count(run.lines, "HILANG"), 0u);
}

TEST(MenuRoad, TheAutomaticButtonReadsTheWholeBookToTheMoreAppsScene) {
    support::TempFolder folder;
    writeScript(folder.file("auto.txt"), {"11.0 tap 400 310", "12.5 tap 292 80"});
    const CommandRun run =
        runStorybook("--no-host --until 295 --data " + folder.path() + "data --script " + folder.file("auto.txt"));
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<Change> found = changes(run.lines);
    std::vector<std::string> expected = {"scene run SceneSplash", "scene replace SceneMenu via fade 1.000",
                                         "scene replace SceneRead01 via fade 1.000"};
    for (int page = 2; page <= 9; ++page)
        expected.push_back("scene replace SceneRead0" + std::to_string(page) + " via page-turn 1.000");
    expected.insert(expected.end(), {"scene replace SceneTamat via page-turn 1.000",
                                     "scene replace SceneMore via fade 0.250", "end time"});
    ASSERT_EQ(whats(found), expected) << joined(run.lines);

    // Each page turns when its four lines have been read: the sums of the pages' schedules.
    const double pageOne = found[2].time;
    const double turns[] = {22, 44.1, 64.1, 87, 107, 129, 154, 177, 199.8};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(found[std::size_t(3 + i)].time - pageOne, turns[i], 2.0 / 60) << i;
    // The closing scene waits 77.5 s, then leaves by itself in automatic mode.
    EXPECT_NEAR(found[12].time - found[11].time, 77.5, 2.0 / 60);
    for (int page = 1; page <= 9; ++page)
        EXPECT_EQ(count(run.lines, "effect play sfx/vid0" + std::to_string(page) + "a.ogg"), 1u) << page;
}

TEST(MenuRoad, TheBackKeyOnEveryPanelOfTheMenu) {
    support::TempFolder folder;
    // Each back key is acted on when released, and each plays the touch sound: 6 keys, 2 taps, exit.
    writeScript(folder.file("back.txt"), {
                                             "11.0 key back",     // main panel: the exit panel opens
                                             "13.0 key back",     // exit panel: closes
                                             "15.0 tap 400 310",  // story: the page chooser
                                             "17.0 key back",     // closes it
                                             "19.0 tap 628 310",  // play: the game chooser
                                             "21.0 key back",     // closes it
                                             "23.0 key back",     // the exit panel again
                                             "25.0 tap 125 715",  // its exit button
                                         });
    const CommandRun run =
        runStorybook("--no-host --frame 1024x768 --data " + folder.path() + "data --script " + folder.file("back.txt"));
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    EXPECT_EQ(count(run.lines, "effect play sfx/touch.ogg"), 8u) << joined(run.lines);
    const std::vector<Change> found = changes(run.lines);
    ASSERT_EQ(found.size(), 4u) << joined(run.lines);
    EXPECT_EQ(found[2].what, "scene replace SceneBye via none");
    EXPECT_NEAR(found[2].time, 25.033, 0.02);
    EXPECT_EQ(found[3].what, "end exit");
}

TEST(MenuRoad, TheChoosersActUntilTheHandOverWhichOpensWhatIsSelectedWhenItRuns) {
    // From the menu itself. What a child hears from `from` on, and the scene that opens: the only
    // one, whatever the presses that came between the choice and the hand-over.
    struct Case {
        const char* what;
        std::vector<std::string> script;
        const char* until;
        double from;
        std::vector<std::string> heardThenOpened;
    } cases[] = {
        {"a preview after a story start changes the page",
         {"1.0 tap 400 310", "2.5 tap 232 385", "3.0 tap 732 80", "3.2 tap 792 225"},
         "6",
         3.1,
         {"   3.217 effect play sfx/touch.ogg", "   3.533 scene replace SceneRead09 via fade 1.000"}},
        {"the close button after a game choice closes the chooser, and the game opens",
         {"1.0 tap 628 310", "2.5 tap 384 384", "2.7 tap 970 714"},
         "5.5",
         2.6,
         {"   2.717 effect stop all", "   2.717 effect play sfx/touch.ogg",
          "   3.017 scene replace SceneGame02 via fade 1.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::TempFolder folder;
        writeScript(folder.file("script.txt"), c.script);
        const CommandRun run = runStorybook("--no-host --scene SceneMenu --until " + std::string(c.until) + " --data " +
                                            folder.path() + "data --script " + folder.file("script.txt"));
        ASSERT_EQ(run.status, 0) << joined(run.lines);
        // The sounds before the hand-over's frame, whose own stops and the new scene's sounds follow.
        const std::vector<std::string> lines = support::withoutIds(run.lines);
        const auto opened = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find(" scene replace ") != std::string::npos;
        });
        ASSERT_NE(opened, lines.end()) << joined(run.lines);
        std::vector<std::string> seen;
        for (const std::string& line : lines) {
            const double time = std::stod(line);
            if (time >= c.from && time < std::stod(*opened) && line.substr(9).rfind("effect ", 0) == 0)
                seen.push_back(line);
        }
        seen.push_back(*opened);
        EXPECT_EQ(seen, c.heardThenOpened) << joined(run.lines);
        EXPECT_EQ(count(run.lines, " scene replace "), 1u) << joined(run.lines);
    }
}
