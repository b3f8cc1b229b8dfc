// The book's first road, as the storybook command plays it on the demo assets: the load entry and
// start hook, the launch with its host calls, the splash's jingle and mascot sound, the fade to the
// menu at 9.4 s, and a clean end at the time asked for.
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include "monetisation/CrossAdsSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::CommandRun;
using support::joined;
using support::runStorybook;

// The lines in this order, others allowed between them; the index of each found line.
std::vector<std::size_t> positionsInOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& wanted) {
    std::vector<std::size_t> found;
    std::size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line) ++at;
        if (at == lines.size()) break;
        found.push_back(at++);
    }
    return found;
}

// The command's default server: a reserved name that never resolves, so the list download fails.
const std::string kServer = CrossAdsSettings::kDefaultServerBase;

}  // namespace

#ifdef STORYBOOK_WITH_JVM
TEST(LaunchRoad, CommandPlaysTheLaunchTheSplashAndTheHandOverOnTheHost) {
    support::TempFolder data;
    const CommandRun run = runStorybook("--until 12 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> wanted = {
        "   0.000 log storybookStartHook: creating StoryBookApp",
        "   0.000 host com/zelvoworks/wrapper/RozediviWrapper.getPackageName ()Ljava/lang/String; -> "
        "\"com.example.book\"",
        "   0.000 download start " + kServer + "/cross/v2/ads_request/com.example.book/android -> internal/ZELAds.json",
        "   0.000 host com/zelvoworks/library/AdMobBannerWrapper.hideBanner ()V",
        "   0.000 effect play sfx/zelvoworks.ogg id=1",
        "   0.000 scene run SceneSplash",
        "   4.000 effect play sfx/tazu.ogg id=2",
        "   9.400 scene replace SceneMenu via fade 1.000",
        "  12.000 end time",
    };
    EXPECT_EQ(positionsInOrder(run.lines, wanted).size(), wanted.size()) << joined(run.lines);
    EXPECT_EQ(run.lines.back(), "  12.000 end time");
    for (const std::string& line : run.lines) {
        EXPECT_EQ(line.find("HILANG"), std::string::npos) << line;
        EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
}
#endif

TEST(LaunchRoad, CommandWithoutTheHostStillLaunchesThroughTheSplash) {
    support::TempFolder data;
    const CommandRun run = runStorybook("--no-host --until 10.5 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> wanted = {
        "   0.000 effect play sfx/zelvoworks.ogg id=1",
        "   0.000 scene run SceneSplash",
        "   4.000 effect play sfx/tazu.ogg id=2",
        "   9.400 scene replace SceneMenu via fade 1.000",
        "  10.500 end time",
    };
    EXPECT_EQ(positionsInOrder(run.lines, wanted).size(), wanted.size()) << joined(run.lines);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find(" download "), std::string::npos) << line;
}

#ifdef STORYBOOK_WITH_JVM
TEST(LaunchRoad, CommandAsksTheServerItIsGiven) {
    support::TempFolder data;
    // Nothing listens on port 9, so the list download fails at once; only the address matters here.
    const CommandRun run = runStorybook("--until 0.5 --server https://127.0.0.1:9 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> wanted = {
        "   0.000 download start https://127.0.0.1:9/cross/v2/ads_request/com.example.book/android -> "
        "internal/ZELAds.json",
        "   0.500 end time",
    };
    EXPECT_EQ(positionsInOrder(run.lines, wanted).size(), wanted.size()) << joined(run.lines);
}
#endif

TEST(LaunchRoad, NamedSceneOpensInsteadOfTheSplashAfterTheLaunch) {
    support::TempFolder data;
    const CommandRun run = runStorybook("--no-host --scene SceneMenu --until 1 --data " + data.path());
    ASSERT_EQ(run.status, 0) << joined(run.lines);
    const std::vector<std::string> wanted = {
        "   0.000 log storybookStartHook: creating StoryBookApp",
        "   0.000 scene run SceneMenu",
        "   1.000 end time",
    };
    EXPECT_EQ(positionsInOrder(run.lines, wanted).size(), wanted.size()) << joined(run.lines);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("SceneSplash"), std::string::npos) << line;
    for (const std::string& line : run.lines) EXPECT_EQ(line.find("zelvoworks.ogg"), std::string::npos) << line;
}
