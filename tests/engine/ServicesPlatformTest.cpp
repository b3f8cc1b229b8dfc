/*
 * Checks the platform calls that would show something to a user or leave the program, and the text
 * helpers that put their data on one line. Message boxes and URLs are kept in lists, recorded and
 * logged, so the tests compare those traces. The OneLine tests fix how control bytes are escaped
 * and where a long text is cut.
 */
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
    // The record puts the title, which is the second argument, before the text. The newline is
    // escaped here, while the list of shown boxes below keeps it as it was.
    EXPECT_EQ(records[0].detail, "Could not connect to server.\\nCheck your internet connection | Connection Failed");
    EXPECT_TRUE(logs.contains("Could not connect to server.\\nCheck your internet connection | Connection Failed"));
    auto shown = engine::messageBoxesShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Could not connect to server.\nCheck your internet connection");
    EXPECT_EQ(shown[0].text, "Connection Failed");
}

TEST(OpenURL, IsRecordedAndLoggedAndNeverReachesAShell) {
    support::TempFolder folder;
    // The URLs below carry a touch of this file behind a closing quote, in $( ) and in backticks.
    // If a shell were to read one of them, the file would appear.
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
        // Leaves only this case's entry for ofKind("url"). The list behind urlsOpened() is not
        // emptied by it, which the count at the end relies on.
        Recorder::clear();
        engine::LogCapture logs;
        EXPECT_EQ(engine::openURL(c.url), c.result) << c.url;
        auto records = Recorder::ofKind("url");
        ASSERT_EQ(records.size(), 1u) << c.url;
        EXPECT_EQ(records[0].detail, c.recorded);
        EXPECT_EQ(logs.count("open URL: "), 1u) << c.url;
    }
    EXPECT_FALSE(engine::Files::exists(marker));
    // The empty URL is counted too, although openURL returned false for it.
    EXPECT_EQ(engine::urlsOpened().size(), std::size(cases));
}

TEST(OneLine, EscapesControlBytesOnly) {
    struct Case {
        // Newline, return and tab get short escapes, other control bytes \xNN. The bytes c2 9b are
        // valid UTF-8 but encode a control character, so both are escaped, while accented letters
        // and emoji pass through. The text with a zero byte is built with its length, or it would
        // end there.
        std::string text, line;
    } cases[] = {
        {"plain text, ünïcode", "plain text, ünïcode"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        // A terminal's title, its 8-bit CSI, and bytes that are no UTF-8 (cut, overlong, stray).
        {"\x1b]0;title\x07\x1b[31mred\x7f", "\\x1b]0;title\\x07\\x1b[31mred\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x90\xa2", "caf\xc3\xa9 \xe2\x80\xa6 \xf0\x9f\x90\xa2"},
        {"cut \xe2\x80", "cut \\xe2\\x80"},
        {"\xc0\xaf\xed\xa0\x80\xff", "\\xc0\\xaf\\xed\\xa0\\x80\\xff"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::oneLine(c.text), c.line);
}

TEST(OneLine, AnExcerptIsQuotedOnOneLineAndCutNamingItsSize) {
    const std::string a199(199, 'a'), a200(200, 'a');
    struct Case {
        std::string text;
        // Put on both sides of the text; an empty one leaves the quotes off.
        const char* quote;
        // Up to 200 bytes are shown, counted after escaping, and the size at the end is that of
        // the original text. After 199 letters a two-byte character or a four-byte escape no
        // longer fits, so it is dropped whole.
        std::string shown;
    } cases[] = {
        {"abc", "\"", "\"abc\""},
        {"--bogus", "", "--bogus"},
        {std::string("a\0\x1b", 3), "\"", "\"a\\x00\\x1b\""},
        {a200, "\"", "\"" + a200 + "\""},
        {a200 + "b", "\"", "\"" + a200 + "\xe2\x80\xa6\" (201 bytes)"},
        {a200 + "b", "", a200 + "\xe2\x80\xa6 (201 bytes)"},
        // Cut at a whole character, and never inside an escape.
        {a199 + "\xc3\xa9", "\"", "\"" + a199 + "\xe2\x80\xa6\" (201 bytes)"},
        {a199 + "\x1b", "\"", "\"" + a199 + "\xe2\x80\xa6\" (200 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::excerpt(c.text, c.quote), c.shown) << c.text.substr(0, 20);

    std::string escapes;
    // Each escape takes four bytes, so exactly 50 of them fill the 200.
    for (int i = 0; i < 50; ++i) escapes += "\\x1b";
    EXPECT_EQ(engine::excerpt(std::string(100000, '\x1b')), "\"" + escapes + "\xe2\x80\xa6\" (100000 bytes)");
}
