#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/base/Recorder.h"
#include "engine/services/Files.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <string>

using engine::Recorder;

TEST(MessageBox, IsRecordedOnOneLineAndLogged) {
    engine::LogCapture logs;
    engine::messageBox("Connection Failed", "Could not connect to server.\nCheck your internet connection");
    auto records = Recorder::ofKind("message");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].detail, "Could not connect to server.\\nCheck your internet connection | Connection Failed");
    EXPECT_TRUE(logs.contains("Could not connect to server.\\nCheck your internet connection | Connection Failed"));
    auto shown = engine::messageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Could not connect to server.\nCheck your internet connection");
    EXPECT_EQ(shown[0].text, "Connection Failed");
}

TEST(OpenURL, IsRecordedAndLoggedAndNeverReachesAShell) {
    support::TempFolder folder;
    const std::string marker = folder.file("ran");
    struct Case {
        std::string url, recorded;
        bool result;
    } cases[] = {
        {"https://example.test/brand/tazu?lang=id", "open https://example.test/brand/tazu?lang=id", true},
        {"https://x.test/\";touch " + marker + ";\"", "open https://x.test/\";touch " + marker + ";\"", true},
        {"https://x.test/$(touch " + marker + ")`touch " + marker + "`",
         "open https://x.test/$(touch " + marker + ")`touch " + marker + "`", true},
        {"https://x.test/a\nb", "open https://x.test/a\\nb", true},
        {"", "open ", false},
    };
    for (const Case& c : cases) {
        Recorder::clear();
        engine::LogCapture logs;
        EXPECT_EQ(engine::openURL(c.url), c.result) << c.url;
        auto records = Recorder::ofKind("url");
        ASSERT_EQ(records.size(), 1u) << c.url;
        EXPECT_EQ(records[0].detail, c.recorded);
        EXPECT_EQ(logs.count("open URL: "), 1u) << c.url;
    }
    EXPECT_FALSE(engine::Files::exists(marker));
    EXPECT_EQ(engine::urlsOpened().size(), std::size(cases));
}

TEST(OneLine, EscapesControlBytesOnly) {
    struct Case {
        std::string text, line;
    } cases[] = {
        {"plain text, ünïcode", "plain text, ünïcode"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::oneLine(c.text), c.line);
}
