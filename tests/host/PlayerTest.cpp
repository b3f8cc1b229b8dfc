// The storybook command run as a child process: its options and script checks (exit 2 with the
// option or line named, nothing started), a run of the player's test scene on the clock with its
// timeline, script events played at their times, snapshots that decode, and its data folder.
#include "support/ChildProcess.h"
#include "support/LoopbackServer.h"
#include "support/PictureFixture.h"
#include "support/StorybookCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Apart from the crash test, the tests build a command line, let storybook() spawn the built
// binary and wait for its end, and then judge the returned Result: the exit status, the two
// captured streams and standard output split into lines. hasLine compares a line whole, time
// included, while lineOf finds a line by the text behind its time and timeOf reads that time, so
// an event and its moment can be checked apart. The network tests also run a loopback server
// inside the test process and compare what it served with the timeline and the data folder. The
// crash test forks its own child, because it has to signal the command while it is still running.
extern char** environ;

namespace {

// A status of -1 stays in place when the command could not be started, so it cannot be mistaken
// for an exit code (0 to 255) or for a death by signal (128 plus its number).
struct Result {
    int status = -1;
    std::string out, err;
    std::vector<std::string> lines;  // of standard output
};

// A file that cannot be opened gives an empty string, not an error, so an empty result does not
// prove that the file was there.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// True for folders as well as files. A failure of stat for another reason, such as a folder that
// may not be searched, also reads as absent.
bool exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Runs the built command with these arguments; env adds to (or, with an empty value, removes from)
// this process's environment.
Result storybook(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    // Holds the two stream files. They are read into the Result before this object goes out of
    // scope, so the caller does not depend on the folder.
    support::TempFolder streams;
    const std::string binary = std::string(STORYBOOK_BINARY_DIR) + "/storybook";
    std::vector<std::string> words = {binary};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, so words must not grow or change between this
    // loop and the spawn. The closing null marks the end of the list for the child.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // Inherited entries named in env are dropped first, so an override cannot end up beside the
    // old value. With {"XDG_DATA_HOME", ""} the entry is dropped here and not added again below,
    // and the child sees the variable as unset.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (!env.count(name)) environment.push_back(entry);
    }
    // Skipping empty values is what turns them into removals; it also means that this helper
    // cannot set a variable to the empty string.
    for (const auto& [name, value] : env)
        if (!value.empty()) environment.push_back(name + "=" + value);
    // As with argv, these pointers stay valid only while environment is left unchanged.
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    // With files in place of pipes nobody has to read while the child runs, so long output cannot
    // fill a pipe and block the child while the parent sits in waitpid.
    const std::string out = streams.file("out"), err = streams.file("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Result result;
    int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns the error number itself and does not promise to set errno, so the
        // text comes from the return value. The Result goes back with status -1 and no lines.
        result.err = std::string("cannot start ") + binary + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Follows the shell's convention: a child ended by signal 11 gives 139. A crash therefore
    // fails a test that expects 0, 1 or 2 and shows the signal in the failure message.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = readAll(out);
    result.err = readAll(err);
    // A newline at the very end does not produce an extra empty line, so lines.back() is the last
    // line the command printed. With no output the vector stays empty.
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
    return result;
}

std::string write(const support::TempFolder& folder, const std::string& name, const std::string& text) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed to the command.
    std::ofstream(folder.file(name), std::ios::binary) << text;
    return folder.file(name);
}

bool hasLine(const Result& run, const std::string& line) {
    for (const std::string& l : run.lines)
        if (l == line) return true;
    return false;
}

// The clock time at the start of a timeline line.
double timeOf(const std::string& line) { return std::strtod(line.substr(0, 8).c_str(), nullptr); }

// The first line whose text after the time is this.
const std::string* lineOf(const Result& run, const std::string& rest) {
    // The text starts at index 9, after eight columns of time and a space: "   0.500 input tap 100
    // 200" matches "input tap 100 200". From 10000 seconds on the time is wider than eight columns
    // and the offset no longer fits, so long runs need hasLine. The result points into run.lines
    // and is valid only as long as that Result.
    for (const std::string& l : run.lines)
        if (l.size() > 9 && l.substr(9) == rest) return &l;
    return nullptr;
}

}  // namespace

TEST(PlayerOptions, ABadOptionStopsTheCommandNamingIt) {
    support::TempFolder folder;
    const std::string data = folder.file("data");
    struct Case {
        // The faulty arguments, and below them the text that standard error has to contain.
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frame", "0x100"}, "--frame"},
        {{"--frame", "1920by1080"}, "--frame"},
        {{"--frame", "99999x10"}, "--frame"},
        {{"--until", "-1"}, "--until"},
        {{"--until", "1e300"}, "--until"},
        {{"--step", "1e300"}, "--step"},
        {{"--until", "soon"}, "--until"},
        {{"--until", "0x10"}, "--until"},
        {{"--step", "0x1p-4"}, "--step"},
        {{"--snapshot", "1,0x2"}, "--snapshot"},
        {{"--until"}, "--until"},
        {{"--step", "0"}, "--step"},
        {{"--step", "nan"}, "--step"},
        {{"--step", "1e-9"}, "--step"},
        {{"--snapshot", "1,,2"}, "--snapshot"},
        {{"--snapshot", "-3"}, "--snapshot"},
        {{"--snapshot", "5", "--until", "2"}, "--snapshot"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--server", "ftp://example.test"}, "--server"},
        {{"--catalogue", "example.test"}, "--catalogue"},
        {{"--story", "automatic"}, "--story"},
        {{"--story"}, "--story"},
        {{"--no-host=yes"}, "--no-host"},
        {{"--assets", folder.file("no-such-folder")}, "--assets"},
        {{"--script", folder.file("no-such-script")}, "--script"},
        {{"--script", folder.path()}, "--script"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // These follow the case's own arguments, so a lone "--until" or "--story" at the end of a
        // case finds "--no-host" where its value should be. The command still has to name the
        // option that lacks its value.
        args.insert(args.end(), {"--no-host", "--data", data});
        Result run = storybook(args);
        // Only for the failure messages: the loop runs many cases through the same checks, and
        // this tells which one failed.
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        EXPECT_EQ(run.status, 2) << shown << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << shown << run.err;
        // Nothing started: no timeline.
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(PlayerOptions, EveryOptionIsKnownAndParsed) {
    Result help = storybook({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--assets", "--data", "--frame", "--until", "--step", "--script", "--scene", "--snapshot", "--snapshots",
          "--server", "--catalogue", "--allow-http", "--no-host", "--seed", "--story"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    // The options whose features come later are accepted now, in both spellings.
    support::TempFolder folder;
    // Mixes "--option value" with "--option=value". With --until 0 the run ends on its first
    // frame, at clock time 0, yet it must get as far as the end line, which shows that the options
    // were accepted.
    Result run = storybook({"--no-host", "--scene", "TestScene", "--until", "0", "--data", folder.file("data"),
                            "--server", "http://127.0.0.1:9/", "--catalogue=https://example.test/more", "--allow-http",
                            "--seed=42", "--step", "0.1", "--frame=640x480", "--story=read"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.lines.back(), "   0.000 end time");
}

TEST(PlayerOptions, AnUnknownSceneStopsTheCommandWithTheKnownNames) {
    support::TempFolder folder;
    Result run = storybook({"--no-host", "--scene", "SceneNowhere", "--until", "1", "--data", folder.file("data")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("SceneNowhere"), std::string::npos) << run.err;
    // The message must offer the scenes that do exist, not just repeat the wrong name.
    EXPECT_NE(run.err.find("TestScene"), std::string::npos) << run.err;
    // Only the end line is ruled out here. Unlike the bad option cases, this one does not demand
    // that standard output be empty.
    EXPECT_FALSE(hasLine(run, "   0.000 end time"));
}

TEST(PlayerScript, ABadLineStopsTheCommandNamingTheLine) {
    struct Case {
        // The faulty script line, and below it a part of the message that explains it.
        std::string bad;
        std::string why;
    } cases[] = {
        {"2 jump 10 10", "unknown event \"jump\""},
        {"2 tap 10", "\"tap\" takes X Y"},
        {"2 tap 10 ten", "not a decimal number: \"ten\""},
        // Decimal only, though the C library reads more.
        {"0x10 tap 1 1", "clock time in decimal seconds, 0 or more; got \"0x10\""},
        {"inf tap 1 1", "\"inf\""},
        {"2 tap 0x10 10", "X of \"tap\" is not a decimal number: \"0x10\""},
        {"2 tap 10 nan", "Y of \"tap\" is not a decimal number: \"nan\""},
        {"2 drag 0 0 10 10 0x1p1", "SECONDS of \"drag\" is not a decimal number: \"0x1p1\""},
        {"2 tap 10 20 30", "\"tap\" takes X Y"},
        {"-1 tap 10 20", "clock time"},
        {"soon tap 10 20", "\"soon\""},
        {"2", "no event"},
        {"2 drag 0 0 10 10", "X1 Y1 X2 Y2 SECONDS"},
        {"2 drag 0 0 10 10 -1", "SECONDS"},
        // Bounded by the run's length and the design frame's reach, so no count or point overflows.
        {"0.1 drag 10 10 500 500 1e300", "SECONDS"},
        {"2 drag 10 10 500 500 3601", "SECONDS"},
        {"2 tap 1e300 10", "X of \"tap\" is out of reach"},
        {"2 tap 10 -1e39", "Y of \"tap\" is out of reach"},
        {"2 drag 10 10 4097 10 1", "X2 of \"drag\" is out of reach"},
        {"2 key menu", "unknown key \"menu\""},
        {"2 key", "key name"},
        {"2 key-down back now", "key name"},
        {"2 background 1", "no values"},
        {"2 follow", "one URL"},
        {"2 fail-web now", "no values"},
    };
    support::TempFolder folder;
    for (const Case& c : cases) {
        // The bad line is the fourth: a comment, a good event and a blank line come first.
        std::string script =
            write(folder, "script.txt", "# a test\n0.5 tap 100 200   # a finger\n\n" + c.bad + "\n3 key back\n");
        Result run =
            storybook({"--no-host", "--scene", "TestScene", "--data", folder.file("data"), "--script", script});
        EXPECT_EQ(run.status, 2) << c.bad << "\n" << run.err;
        EXPECT_NE(run.err.find(script + ":4:"), std::string::npos) << c.bad << "\n" << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << c.bad << "\n" << run.err;
        EXPECT_EQ(run.out, "") << c.bad;
    }
}

TEST(PlayerScript, ALongLineIsRefusedBeforeItIsSplitNamingTheLine) {
    // Short words, as many as the line holds: the words of a long line are never counted.
    std::string words;
    while (words.size() < 4000000) words += " 1";
    // At the limit a line is read as usual: this tap is padded with a comment to 4096 bytes.
    std::string atLimit = "0.5 tap 100 200 #";
    atLimit += std::string(4096 - atLimit.size(), '-');
    struct Case {
        std::string line;
        std::string why;  // empty when the script is taken
    } cases[] = {
        {atLimit, ""},
        {atLimit + "-", "the line is 4097 bytes long; a line holds at most 4096"},
        {"2 tap" + words, "the line is " + std::to_string(5 + words.size()) + " bytes long"},
    };
    support::TempFolder folder;
    for (const Case& c : cases) {
        std::string script = write(folder, "script.txt", "# a test\n0.5 tap 100 200\n" + c.line + "\n3 key back\n");
        Result run = storybook(
            {"--no-host", "--scene", "TestScene", "--until", "1", "--data", folder.file("data"), "--script", script});
        if (c.why.empty()) {
            EXPECT_EQ(run.status, 0) << run.err.substr(0, 300);
            continue;
        }
        EXPECT_EQ(run.status, 2) << run.err.substr(0, 300);
        EXPECT_NE(run.err.find(script + ":3: " + c.why), std::string::npos) << run.err.substr(0, 300);
        EXPECT_LT(run.err.size(), 1000u);
        EXPECT_EQ(run.out, "");
    }
}

// What the command's streams must never carry from outside text: a control byte that a terminal
// acts on (C0 but the newline, DEL, C1) or a byte that is not UTF-8. Each such byte, in decimal.
static std::string rawControlBytes(const std::string& text) {
    std::string found;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = text[at];
        std::size_t length = c < 0x80                 ? 1
                             : c >= 0xc2 && c <= 0xdf ? 2
                             : c >= 0xe0 && c <= 0xef ? 3
                             : c >= 0xf0 && c <= 0xf4 ? 4
                                                      : 0;
        for (std::size_t i = 1; i < length; ++i)
            if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) length = 0;
        const bool control = (c < 0x20 && c != '\n') || c == 0x7f ||
                             (c == 0xc2 && length == 2 && static_cast<unsigned char>(text[at + 1]) < 0xa0);
        if (length == 0 || control) {
            found += std::to_string(c) + " ";
            length = 1;
        }
        at += length;
    }
    return found;
}

// The longest line of a text, in bytes.
static std::size_t longestLine(const std::string& text) {
    std::size_t longest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
    return longest;
}

TEST(PlayerMessages, OutsideTextIsShownEscapedAndCutWithItsSize) {
    support::TempFolder folder;
    // A terminal's new title and colours, a NUL, and then much more, in a bad number of a script.
    const std::string word = std::string("\x1b]0;pwned\x07\0\x1b[31m", 16) + std::string(3000, 'z') + "\x7f";
    std::string script = write(folder, "script.txt", "1 key back\n2 tap " + word + " 10\n");
    Result run = storybook({"--no-host", "--scene", "TestScene", "--data", folder.file("data"), "--script", script});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(script + ":2: X of \"tap\" is not a decimal number: \"\\x1b]0;pwned\\x07\\x00\\x1b[31mzzz"),
              std::string::npos)
        << run.err.substr(0, 300);
    EXPECT_NE(run.err.find("\xe2\x80\xa6\" (" + std::to_string(word.size()) + " bytes)"), std::string::npos)
        << run.err.substr(0, 300);
    EXPECT_EQ(rawControlBytes(run.err), "");
    EXPECT_LT(run.err.size(), 1000u);

    // An option, and an address that only the setting refuses, in its log and timeline line.
    const std::string longHost = "https://" + std::string(100000, 'a') + "\x1b[2J.example";
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--\x1b]0;pwned\x07"}, {"--until", "0", "--server", longHost}}) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--no-host", "--data", folder.file("data")});
        Result refused = storybook(all);
        EXPECT_EQ(rawControlBytes(refused.err), "") << refused.err.substr(0, 300);
        EXPECT_EQ(rawControlBytes(refused.out), "") << refused.out.substr(0, 300);
        EXPECT_LT(refused.err.size() + refused.out.size(), 10000u);
    }
}

// A person's folders named in the command's messages, with a terminal's colour, bytes that are not
// UTF-8, or 100,000 bytes: escaped, and cut with their size named.
TEST(PlayerMessages, PathsAndTimesAreShownEscapedAndCutWithTheirSize) {
    support::TempFolder folder;
    const std::string hostile = "/proc/x\x1b[31m\xff\xfe";
    const std::string shownHostile = "/proc/x\\x1b[31m\\xff\\xfe";
    const std::string huge = "/proc/" + std::string(100000, 'd');
    const std::string cut = "\xe2\x80\xa6\" (";

    // A snapshot folder that can be made, as long as a path may be, with the snapshot's name taken
    // by a folder: the picture cannot be written.
    std::string shots = folder.file("s\x1b[31m\xff");
    ASSERT_EQ(::mkdir(shots.c_str(), 0755), 0);
    while (shots.size() < 3000) {
        shots += "/" + std::string(200, 'k');
        ASSERT_EQ(::mkdir(shots.c_str(), 0755), 0);
    }
    ASSERT_EQ(::mkdir((shots + "/t0000.500.png").c_str(), 0755), 0);

    // A writable folder that can be made, with a damaged store that the store's log line names.
    const std::string data = folder.file("d\x1b[31m\xff");
    ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
    write(folder, "d\x1b[31m\xff/KeyValueStore.store", "damaged");

    const std::vector<std::string> test = {"--no-host", "--scene", "TestScene", "--until", "1"};
    const std::vector<std::string> inData = {"--data", folder.file("data")};
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> args;
        std::map<std::string, std::string> env;
        int status;
        std::string shows;  // on standard error
        std::string size;   // the cut's size named, or "" for a message shown whole
    };
    std::vector<Case> cases = {
        // clang-format off
        {"--data", {test, {"--data", hostile}}, {}, 2,
         "--data: cannot make the writable folder \"" + shownHostile + "/\"", ""},
        {"--data, long", {test, {"--data", huge}}, {}, 2,
         "--data: cannot make the writable folder \"/proc/ddd", "100007"},
        {"from XDG_DATA_HOME", {test}, {{"XDG_DATA_HOME", hostile}}, 1,
         "storybook: cannot make the writable folder \"" + shownHostile + "/storybook/\"", ""},
        {"from HOME, long", {test}, {{"XDG_DATA_HOME", ""}, {"HOME", huge}}, 1,
         "storybook: cannot make the writable folder \"/proc/ddd", "100030"},
        {"--snapshots", {test, inData, {"--snapshot", "0.5", "--snapshots", hostile}}, {}, 2,
         "--snapshots: cannot make the folder \"" + shownHostile + "\"", ""},
        {"--snapshots, long", {test, inData, {"--snapshot", "0.5", "--snapshots", huge}}, {}, 2,
         "--snapshots: cannot make the folder \"/proc/ddd", "100006"},
        {"a snapshot not written", {test, inData, {"--snapshot", "0.5", "--snapshots", shots}}, {}, 1,
         "storybook: snapshot \"" + folder.file("s\\x1b[31m\\xff/kkk"), std::to_string(shots.size() + 14)},
        {"the store's log", {{"--no-host", "--until", "1", "--data", data}}, {}, 0,
         "KeyValueStore: the store file " + folder.file("d\\x1b[31m\\xff/KeyValueStore.store"), ""},
        {"a snapshot beyond any run", {test, inData, {"--snapshot", "1e308"}}, {}, 2,
         "storybook: --snapshot: expected clock times in seconds from 0 to 1000000, separated by commas, got \"1e308\" in \"1e308\"\n", ""},
        // clang-format on
    };
#if defined(STORYBOOK_WITH_JVM)
    // A Java runtime that the environment names, and that does not load.
    const std::string java = folder.file("j\x1b[31m\xff");
    for (const std::string& level : {java, java + "/lib", java + "/lib/server"})
        ASSERT_EQ(::mkdir(level.c_str(), 0755), 0);
    write(folder, "j\x1b[31m\xff/lib/server/libjvm.so", "no library");
    cases.push_back(
        {"JAVA_HOME",
         {{"--scene", "TestScene", "--until", "1"}, inData},
         {{"JAVA_HOME", java}},
         1,
         "storybook: the host could not start: cannot open " + folder.file("j\\x1b[31m\\xff/lib/server/libjvm.so"),
         ""});
#endif
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::vector<std::string>& part : c.args) args.insert(args.end(), part.begin(), part.end());
        Result run = storybook(args, c.env);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err.substr(0, 600);
        EXPECT_NE(run.err.find(c.shows), std::string::npos) << c.name << "\n" << run.err.substr(0, 600);
        if (!c.size.empty()) {
            EXPECT_NE(run.err.find(cut + c.size + " bytes)"), std::string::npos) << c.name << "\n"
                                                                                 << run.err.substr(0, 600);
        }
        EXPECT_EQ(rawControlBytes(run.err), "") << c.name << "\n" << run.err.substr(0, 600);
        EXPECT_EQ(rawControlBytes(run.out), "") << c.name;
        EXPECT_LT(longestLine(run.err), 1000u) << c.name;
    }
}

TEST(PlayerOptions, AnAddressIsTakenWithItsSchemeInAnyCase) {
    support::TempFolder folder;
    Result run = storybook({"--no-host", "--until", "0", "--data", folder.file("data"), "--server",
                            "HTTPS://ads.example.org", "--catalogue", "Https://apps.example.org/more", "--social-page",
                            "hTTps://social.example.org/page", "--sticker-shop", "HTTPS://SHOP.example.org"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("refused"), std::string::npos) << run.err;
}

// Eight columns of time with three decimals (right-aligned), a space, a kind in small letters,
// then nothing or a space and a detail.
static bool isTimelineLine(const std::string& line) {
    // Compares with '0' and '9' directly, so the result depends on no locale and a negative char
    // does no harm, as it could with isdigit.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Eight columns of time, a space and one letter make ten, so the fixed indexes read below are
    // all in range.
    if (line.size() < 10) return false;
    for (int i = 0; i < 3; ++i)
        if (line[i] != ' ' && !digit(line[i])) return false;
    // The fourth column must be a digit, so a time below one second still shows its zero, as in "
    // 0.500". A time of 10000 seconds or more moves the point away from index 4 and fails, so this
    // check suits short runs only.
    if (!digit(line[3]) || line[4] != '.' || !digit(line[5]) || !digit(line[6]) || !digit(line[7])) return false;
    if (line[8] != ' ') return false;
    std::size_t at = 9;
    while (at < line.size() && line[at] >= 'a' && line[at] <= 'z') ++at;
    // No small letter directly after the space means that the line has no kind.
    if (at == 9) return false;
    // The kind either ends the line or is followed by a space and at least one more character, so
    // a trailing space fails. In "   0.000 scene run TestScene" the scan stops at index 14, on the
    // space after "scene".
    return at == line.size() || (line[at] == ' ' && at + 1 < line.size());
}

TEST(PlayerRun, PlaysTheTestSceneUntilTheTimeAndPrintsTheTimeline) {
    support::TempFolder folder;
    Result run = storybook({"--no-host", "--scene", "TestScene", "--until", "2", "--data", folder.file("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    // Times may repeat, since one frame can print several lines, but they must not go back.
    double previous = 0;
    for (const std::string& line : run.lines) {
        EXPECT_TRUE(isTimelineLine(line)) << "\"" << line << "\"";
        EXPECT_GE(timeOf(line), previous) << line;
        previous = timeOf(line);
    }
    // Either wording counts as opening the scene; the test needs only one of them.
    const std::string* opened = lineOf(run, "scene run TestScene");
    if (!opened) opened = lineOf(run, "scene replace TestScene via none");
    EXPECT_NE(opened, nullptr) << run.out;
    EXPECT_EQ(run.lines.back(), "   2.000 end time");
    // "end exit" marks a run that the application ended itself. This run has to stop because its
    // time was up.
    EXPECT_EQ(lineOf(run, "end exit"), nullptr);
}

TEST(PlayerRun, PlaysScriptEventsAtTheirTimesThroughTheInputPath) {
    struct Expected {
        std::string rest;
        double earliest, latest;
    };
    struct Case {
        const char* name;
        std::string script;
        std::vector<Expected> lines;
        bool exits;  // the test scene ends the application on the back key
    } cases[] = {
        {"taps, drags and the back key, written out of order",
         "# out of order on purpose\n1.5 key back\n0.5 tap 100 200\n0.8 drag 10 10 300 20 0.25\n",
         {{"input tap 100 200", 0.5, 0.5},
          // Pressed in one frame, released in the next, as a finger does.
          {"log TestScene: tap at 100 200", 0.5, 0.55},
          {"input drag 10 10 300 20 0.25", 0.8, 0.8},
          {"log TestScene: tap at 300 20", 0.8 + 0.25, 0.8 + 0.25 + 0.05},
          {"input key back", 1.5, 1.5},
          {"end exit", 1.5, 1.6}},
         true},
        {"fingers down together each end where they were lifted, and a finger lifted frees its id",
         "0.5 drag 10 10 500 10 0.5\n0.5 tap 1 5\n0.5 tap 2 5\n0.5 tap 3 5\n0.6 tap 4 5\n0.6 tap 5 5\n",
         {{"log TestScene: tap at 1 5", 0.5, 0.55},
          {"log TestScene: tap at 2 5", 0.5, 0.55},
          {"log TestScene: tap at 3 5", 0.5, 0.55},
          // These take the ids the first taps gave back, while the drag still holds its own.
          {"log TestScene: tap at 4 5", 0.6, 0.65},
          {"log TestScene: tap at 5 5", 0.6, 0.65},
          {"log TestScene: tap at 500 10", 1.0, 1.05}},
         false},
        {"the back key held down, then let go",
         "0.5 key-down back\n1.2 key-up back\n",
         {{"input key-down back", 0.5, 0.5}, {"input key-up back", 1.2, 1.2}, {"end exit", 1.2, 1.25}},
         true},
        {"in the background the scene takes no touch until it comes back",
         "0.5 background\n0.6 tap 100 200\n1.0 foreground\n",
         {{"input background", 0.5, 0.5},
          {"input tap 100 200", 0.6, 0.6},
          {"input foreground", 1.0, 1.0},
          {"log TestScene: tap at 100 200", 1.0, 1.1}},
         false},
        {"a link needs a web view; an address keeps its '#'",
         "0.2 follow https://example.test/page#close # the close marker\n0.3 fail-web\n",
         {{"input follow https://example.test/page#close", 0.2, 0.2},
          {"log storybook: no web view on the scene for \"follow https://example.test/page#close\" (script line 1)",
           0.2, 0.2},
          {"input fail-web", 0.3, 0.3}},
         false},
    };
    for (const Case& c : cases) {
        support::TempFolder folder;
        std::string script = write(folder, "script.txt", c.script);
        Result run = storybook(
            {"--no-host", "--scene", "TestScene", "--until", "3", "--data", folder.file("data"), "--script", script});
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.err;
        for (const Expected& e : c.lines) {
            const std::string* line = lineOf(run, e.rest);
            ASSERT_NE(line, nullptr) << c.name << ": " << e.rest << "\n" << run.out;
            EXPECT_GE(timeOf(*line), e.earliest - 1e-3) << c.name << ": " << *line;
            EXPECT_LE(timeOf(*line), e.latest + 1e-3) << c.name << ": " << *line;
        }
        EXPECT_EQ(run.lines.back().substr(9), c.exits ? "end exit" : "end time") << c.name;
    }
}

// Frame times come from the count of frames, so a run of days at a step that binary fractions
// cannot hold still plays its events and ends on the frame of their own time.
TEST(PlayerRun, ALongRunKeepsExactFrameTimes) {
    // With the default step, 200001 seconds are 12,000,060 frames. With a step of 0.1, second
    // 999999.9 is frame 9,999,999 and the run ends on frame 10,000,000. Adding up the step frame
    // by frame would gather rounding errors, and the events could land on a neighbouring frame.
    struct Case {
        std::vector<std::string> step;  // none: the default 1/60 s
        const char* until;
        const char* script;
        std::vector<std::string> lines;
    } cases[] = {
        {{}, "200001", "100000 tap 100 100\n", {"100000.000 input tap 100 100", "200001.000 end time"}},
        {{"--step", "0.1"},
         "1000000",
         "999999.9 tap 200 200\n",
         {"999999.900 input tap 200 200", "1000000.000 end time"}},
    };
    for (const Case& c : cases) {
        support::TempFolder folder;
        std::vector<std::string> args = {"--no-host",         "--scene",  "TestScene",
                                         "--until",           c.until,    "--data",
                                         folder.file("data"), "--script", write(folder, "script.txt", c.script)};
        args.insert(args.end(), c.step.begin(), c.step.end());
        Result run = storybook(args);
        ASSERT_EQ(run.status, 0) << c.until << "\n" << run.err;
        // Whole lines are compared because these times take ten columns, which the fixed offset of
        // lineOf and timeOf does not allow for.
        for (const std::string& line : c.lines) EXPECT_TRUE(hasLine(run, line)) << line << "\n" << run.out;
        EXPECT_EQ(run.lines.back(), c.lines.back());
    }
}

TEST(PlayerRun, WritesSnapshotsThatDecodeAtTheFrameSize) {
    support::TempFolder folder;
    const std::string shots = folder.file("shots");
    // The snapshot times are given out of order, and both pictures must still be taken at their
    // own times.
    Result run = storybook({"--no-host", "--scene", "TestScene", "--until", "1", "--frame", "320x240", "--data",
                            folder.file("data"), "--snapshot", "1,0.5", "--snapshots", shots});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"t0000.500.png", "t0001.000.png"}) {
        const std::string path = shots + "/" + name;
        const std::string* line = lineOf(run, "snapshot " + path);
        ASSERT_NE(line, nullptr) << name << "\n" << run.out;
        // Skips the 't' of the file name and reads up to the second point: "t0000.500.png" gives
        // 0.5, the time the snapshot line must carry.
        EXPECT_NEAR(timeOf(*line), std::strtod(name + 1, nullptr), 1e-3);

        png_image image{};
        // libpng's simplified API refuses a png_image whose version is not set, and it expects the
        // other fields to be zero before reading begins.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
        EXPECT_EQ(image.width, 320u);
        EXPECT_EQ(image.height, 240u);
        // Set after the header is read, which fills in the file's own format, and before the
        // buffer is sized, since PNG_IMAGE_SIZE depends on it: 320 x 240 pixels of 4 bytes are
        // 307,200 bytes.
        image.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
        // The scene's sky fills the corner: the picture is the scene, not an empty frame.
        EXPECT_EQ(pixels[0], 96);
        // The first four bytes are red, green, blue and alpha of the top left pixel; 255 at the
        // end means fully opaque.
        EXPECT_EQ(pixels[1], 160);
        EXPECT_EQ(pixels[2], 220);
        EXPECT_EQ(pixels[3], 255);
    }
}

TEST(PlayerRun, ASnapshotThatCannotBeWrittenFailsTheRun) {
    support::TempFolder folder;
    // A file where the snapshot folder's snapshot should go.
    const std::string shots = folder.file("shots");
    ASSERT_EQ(::mkdir(shots.c_str(), 0755), 0);
    // A folder takes the very name of the first picture, so opening that path for writing fails
    // even for a user whom permission bits would not stop.
    ASSERT_EQ(::mkdir((shots + "/t0000.500.png").c_str(), 0755), 0);
    Result run = storybook({"--no-host", "--scene", "TestScene", "--until", "1", "--frame", "64x48", "--data",
                            folder.file("data"), "--snapshot", "0.5,1", "--snapshots", shots});
    // Status 1 tells a run that went wrong from a command line or script that was refused, which
    // gives 2.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("t0000.500.png"), std::string::npos) << run.err;
    // The run went on, and the other snapshot was taken.
    EXPECT_NE(lineOf(run, "snapshot " + shots + "/t0001.000.png"), nullptr) << run.out;
    EXPECT_EQ(run.lines.back(), "   1.000 end time");
}

TEST(PlayerRun, MakesItsWritableFolderUnderTheUsersDataFolder) {
    support::TempFolder folder;
    struct Case {
        // The variables to set, or to remove when empty, and below them the folder that must exist
        // after the run.
        std::map<std::string, std::string> env;
        std::string expected;
    } cases[] = {
        {{{"HOME", folder.file("home")}, {"XDG_DATA_HOME", ""}}, folder.file("home/.local/share/storybook")},
        {{{"HOME", folder.file("home")}, {"XDG_DATA_HOME", folder.file("xdg")}}, folder.file("xdg/storybook")},
    };
    for (const Case& c : cases) {
        // No --data here, so the command has to choose the folder itself: XDG_DATA_HOME when it is
        // set, otherwise .local/share under HOME. The test creates none of the levels, so they
        // must come from the command.
        Result run = storybook({"--no-host", "--scene", "TestScene", "--until", "0"}, c.env);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(exists(c.expected)) << c.expected;
    }
}

#if defined(STORYBOOK_WITH_JVM)
TEST(PlayerRun, StartsTheJavaHostUnlessToldNotTo) {
    support::TempFolder folder;
    Result hosted = storybook({"--scene", "TestScene", "--until", "0.1", "--data", folder.file("data")});
    ASSERT_EQ(hosted.status, 0) << hosted.err;
    Result alone = storybook({"--no-host", "--scene", "TestScene", "--until", "0.1", "--data", folder.file("data")});
    ASSERT_EQ(alone.status, 0) << alone.err;
    // Host calls that the Java side answers with the host, and finds missing without it.
    auto answered = [](const Result& run) {
        // A position of exactly 8 means that "host" is the kind, right after the time; the word
        // further along in a line's detail does not count.
        for (const std::string& line : run.lines)
            if (line.find(" host ") == 8 && line.find(" -> ") != std::string::npos) return true;
        return false;
    };
    auto missing = [](const Result& run) {
        for (const std::string& line : run.lines)
            if (line.find(" host ") == 8 && line.size() > 8 && line.compare(line.size() - 8, 8, " missing") == 0)
                return true;
        return false;
    };
    // Skips only when neither run shows a host call. If just one of them does, the checks below
    // still run and report the difference.
    if (!answered(hosted) && !missing(alone)) GTEST_SKIP() << "the library's launch makes no host calls";
    EXPECT_TRUE(answered(hosted)) << hosted.out;
    EXPECT_FALSE(missing(hosted)) << hosted.out;
    EXPECT_TRUE(missing(alone)) << alone.out;
}
#endif

#if defined(STORYBOOK_WITH_JVM)
namespace {

// Used both to set the server's answer and, through server.url, to build the expected timeline
// lines, so the two cannot drift apart.
const std::string kListPath = "/cross/v2/ads_request/com.example.book/android";

using support::joined;
using support::temporaryFiles;

// The cross-promotion server: a list of two units, one picture there and one missing.
void serveTwoUnits(support::LoopbackServer& server) {
    support::TempFolder scratch;
    // A failed ASSERT returns from this function only, and the calling test goes on; it also
    // requires the function to return void.
    ASSERT_TRUE(support::writePng(scratch.file("unit.png"), 96, 96));
    server.answer("/units/one.png", support::readBytes(scratch.file("unit.png")));
    // The list is built at run time because the picture addresses must point at this server. No
    // answer is set for the second picture, which is the one the test expects to fail with 404.
    server.answer(kListPath, "{\"ads\": [{\"id_unit\": 1, \"name_unit\": \"icon_ads1\", \"url_image\": \"" +
                                 server.url("/units/one.png") +
                                 "\"}, {\"id_unit\": 2, \"name_unit\": \"icon_ads2\", \"url_image\": \"" +
                                 server.url("/units/two.png") + "\"}]}");
}

}  // namespace

TEST(PlayerNetwork, TwoRunsWithTheSameOptionsGiveTheSameTimeline) {
    support::LoopbackServer server;
    serveTwoUnits(server);
    support::TempFolder folder;
    const std::string data = folder.file("data");
    const std::vector<std::string> options = {"--server", server.url(""), "--allow-http", "--until", "3", "--data",
                                              data};

    Result first = storybook(options);
    ASSERT_EQ(first.status, 0) << first.err;
    // The picture that was served is in place under its final name, the missing one has left no
    // file, and no temporary file remains of either.
    EXPECT_TRUE(exists(data + "/internal/unit_icon_ads1_ads.png"));
    EXPECT_FALSE(exists(data + "/internal/unit_icon_ads2_ads.png"));
    EXPECT_EQ(temporaryFiles(data), std::vector<std::string>());
    // The list in the first frame, the pictures in the next.
    const std::string list = server.url(kListPath);
    EXPECT_TRUE(hasLine(first, "   0.000 download start " + list + " -> internal/ZELAds.json")) << first.out;
    // The times are frame times at the default step: frame 1 at 1/60 s prints 0.017 and frame 2 at
    // 2/60 s prints 0.033. A transfer takes real time that varies, yet its result must appear on a
    // fixed frame, or two timelines could not be equal.
    EXPECT_TRUE(hasLine(first, "   0.017 download done " + list)) << first.out;
    EXPECT_TRUE(hasLine(first, "   0.033 download done " + server.url("/units/one.png"))) << first.out;
    EXPECT_TRUE(hasLine(first, "   0.033 download fail " + server.url("/units/two.png") + ": http status 404"))
        << first.out;

    // The same options again, from a fresh data folder as well.
    ASSERT_EQ(std::system(("rm -rf '" + data + "'").c_str()), 0);
    // Both runs use the same server object, since its address is part of the lines compared below.
    // The data folder is removed first, so the second run has to download everything again.
    Result second = storybook(options);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(joined(second.lines), joined(first.lines));
}

TEST(PlayerNetwork, AFailingListIsAskedAgainAfterTheIntervalOfTheSimulatedClock) {
    support::LoopbackServer server;
    server.answer(kListPath, "busy", 503);
    support::TempFolder folder;
    Result run =
        storybook({"--server", server.url(""), "--allow-http", "--until", "30", "--data", folder.file("data")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string list = server.url(kListPath);
    // The time columns of the lines that start the list's download, in the order printed.
    std::vector<std::string> asked;
    for (const std::string& line : run.lines)
        if (line.find(" download start " + list) == 8) asked.push_back(line.substr(0, 8));
    // The second request comes 25 seconds after the first; a third at the same interval would fall
    // at 50, beyond the run's 30 seconds. The failure shows one frame later, at 25.017.
    EXPECT_EQ(asked, (std::vector<std::string>{"   0.000", "  25.000"})) << run.out;
    EXPECT_TRUE(hasLine(run, "  25.017 download fail " + list + ": http status 503")) << run.out;
    // Checked on the server's side as well, so a repeated request that the timeline does not show
    // would be noticed.
    EXPECT_EQ(server.requests(kListPath), 2u);
}

// An ad list with a picture address of a million bytes, or a unit name of ten thousand: each
// event stays one readable line, and the picture downloads as it would with a short address.
TEST(PlayerNetwork, LongAddressesAndNamesFromTheAdListAreCutInTheTimelineAndTheLog) {
    support::TempFolder scratch;
    ASSERT_TRUE(support::writePng(scratch.file("unit.png"), 96, 96));
    // Past 200 bytes, text is cut with its size named.
    auto shown = [](const std::string& text) {
        return text.size() > 200 ? text.substr(0, 200) + "\xe2\x80\xa6 (" + std::to_string(text.size()) + " bytes)"
                                 : text;
    };
    struct Case {
        const char* name;
        std::string nameUnit;
        std::string image;      // the path of the picture's address on the server
        bool downloaded;        // the picture is there after the run
        std::string failsWith;  // the end of the "download fail" line, or "" for a done one
        std::string logs;       // a line of the log, when the download does not start
    } cases[] = {
        // The fragment stays with the client: the server is asked for the picture itself.
        {"a long fragment", "icon_ads1", "/units/one.png#" + std::string(1000000, 'f'), true, "", ""},
        {"a long query", "icon_ads1", "/units/one.png?" + std::string(1000000, 'q'), false, ": http status 414", ""},
        {"a long unit name", std::string(10000, 'n'), "/units/one.png", false, ": File name too long", ""},
        {"a long unit name with a slash", std::string(5000, 'n') + "/" + std::string(5000, 'n'), "/units/one.png",
         false, "", "D/engine: ZelvoCrossAds: unit name \"nnnn"},
    };
    for (const Case& c : cases) {
        support::LoopbackServer server;
        server.answer("/units/one.png", support::readBytes(scratch.file("unit.png")));
        const std::string image = server.url(c.image);
        server.answer(kListPath, "{\"ads\": [{\"id_unit\": 1, \"name_unit\": \"" + c.nameUnit +
                                     "\", \"url_image\": \"" + image + "\"}]}");
        support::TempFolder folder;
        const std::string data = folder.file("data");
        Result run = storybook({"--server", server.url(""), "--allow-http", "--until", "1", "--data", data});
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.err.substr(0, 600);

        const std::string shownImage = shown(image);
        const std::string file = "internal/unit_" + c.nameUnit + "_ads.png";
        const std::string shownFile = shown(file);
        if (!c.logs.empty()) {
            EXPECT_NE(run.err.find(c.logs), std::string::npos) << c.name << "\n" << run.err.substr(0, 2000);
            EXPECT_NE(run.err.find("\xe2\x80\xa6\" (10001 bytes) cannot stand in a file name"), std::string::npos)
                << c.name << "\n"
                << run.err.substr(0, 2000);
            EXPECT_EQ(run.out.find("download start " + shownImage), std::string::npos) << c.name;
        } else {
            EXPECT_TRUE(hasLine(run, "   0.017 download start " + shownImage + " -> " + shownFile))
                << c.name << "\n"
                << run.out.substr(0, 2000);
            if (c.failsWith.empty()) {
                EXPECT_TRUE(hasLine(run, "   0.033 download done " + shownImage)) << c.name << "\n"
                                                                                  << run.out.substr(0, 2000);
            } else {
                const std::string fail = "   0.033 download fail " + shownImage + ": ";
                const std::string* line = nullptr;
                for (const std::string& l : run.lines)
                    if (l.rfind(fail, 0) == 0) line = &l;
                ASSERT_NE(line, nullptr) << c.name << "\n" << run.out.substr(0, 2000);
                EXPECT_EQ(line->substr(line->size() - std::min(line->size(), c.failsWith.size())), c.failsWith)
                    << c.name << "\n"
                    << *line;
            }
        }
        EXPECT_EQ(exists(data + "/" + file), c.downloaded) << c.name;
        EXPECT_EQ(temporaryFiles(data), std::vector<std::string>()) << c.name;
        EXPECT_LT(longestLine(run.out), 600u) << c.name;
        EXPECT_LT(longestLine(run.err), 600u) << c.name;
    }
}

// The run ends in the frame that starts the picture downloads: they are cancelled, not left.
TEST(PlayerNetwork, ARunThatEndsWithTransfersInFlightLeavesNoTemporaryFile) {
    support::LoopbackServer server;
    serveTwoUnits(server);
    server.stallAfter("/units/one.png", "\x89PNG", 4000);
    support::TempFolder folder;
    const std::string data = folder.file("data");
    Result run =
        storybook({"--server", server.url(""), "--allow-http", "--step", "0.5", "--until", "0.5", "--data", data});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        hasLine(run, "   0.500 download start " + server.url("/units/one.png") + " -> internal/unit_icon_ads1_ads.png"))
        << run.out;
    EXPECT_EQ(temporaryFiles(data), std::vector<std::string>());
    EXPECT_FALSE(exists(data + "/internal/unit_icon_ads1_ads.png"));
    server.releaseStalls();
}

#endif

namespace {

// In a child forked before the test's server has threads: hears the server's port, then becomes the
// command against it (as the cross-promotion server and the catalogue), started from the folder's
// "here" with its streams in "out" and "err".
void becomeCommandAgainstServer(support::ChildProcess& self, const support::TempFolder& folder, const std::string& data,
                                const std::vector<std::string>& options = {}) {
    const std::string binary = std::string(STORYBOOK_BINARY_DIR) + "/storybook";
    const std::string server = "http://127.0.0.1:" + self.hear();
    if (::chdir(folder.file("here").c_str()) != 0) return;
    const int out = ::open(folder.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(folder.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<std::string> words = {binary,         "--server", server, "--catalogue", server,
                                      "--allow-http", "--until",  "30",   "--data",      data};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
}

#if defined(STORYBOOK_WITH_JVM)
// The list's download is under way and held open by the server: its temporary file holds the first part.
void holdListDownload(support::LoopbackServer& server, support::ChildProcess& child, const std::string& data) {
    server.stallAfter(kListPath, "{\"ads\": [", 4000);
    child.say(std::to_string(server.port()));
    ASSERT_TRUE(server.waitForRequests(kListPath, 1, 60));
    for (int i = 0; i < 600 && temporaryFiles(data).empty(); ++i) ::usleep(50 * 1000);
    ASSERT_EQ(temporaryFiles(data).size(), 1u);
}
#endif

}  // namespace

// Ctrl-C or SIGTERM while the server holds a transfer open ends the run as its clock's end does:
// the wait for the transfer stops, the transfer is cancelled without a result, its temporary file
// goes, and the status is the one a shell gives a command that the signal killed. Under the host
// the held transfer is the ad list's download; without it, the catalogue page of the more-apps scene.
TEST(PlayerStop, ASignalDuringAHeldTransferEndsTheRunAndLeavesNothing) {
    const std::vector<std::string> alone = {"--no-host", "--scene", "SceneMore"};
    struct Case {
        int signal;
        bool host;
        int status;
        const char* end;
    } cases[] = {
#if defined(STORYBOOK_WITH_JVM)
        {SIGINT, true, 130, "signal SIGINT"},
        {SIGTERM, true, 143, "signal SIGTERM"},
#endif
        {SIGINT, false, 130, "signal SIGINT"},
        {SIGTERM, false, 143, "signal SIGTERM"},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.end) + (c.host ? " under the host" : " without the host");
        support::TempFolder folder;
        const std::string data = folder.file("data");
        ASSERT_EQ(::mkdir(folder.file("here").c_str(), 0755), 0);
        support::ChildProcess child([&](support::ChildProcess& self) {
            becomeCommandAgainstServer(self, folder, data, c.host ? std::vector<std::string>() : alone);
        });
        support::LoopbackServer server;
        if (c.host) {
#if defined(STORYBOOK_WITH_JVM)
            holdListDownload(server, child, data);
#endif
        } else {
            server.stallAfter("/brand/tazu", "<html>", 4000);
            child.say(std::to_string(server.port()));
            ASSERT_TRUE(server.waitForRequests("/brand/tazu", 1, 60)) << name;
        }
        // The launch is over, so the signal finds the player waiting for the held transfer.
        for (int i = 0; i < 600 && readAll(folder.file("out")).find(" scene run ") == std::string::npos; ++i)
            ::usleep(50 * 1000);

        const int status = child.kill(c.signal);
        server.releaseStalls();
        const std::string out = readAll(folder.file("out")), err = readAll(folder.file("err"));
        EXPECT_TRUE(WIFEXITED(status)) << name << ": ended by signal " << WTERMSIG(status) << "\n" << err;
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), c.status) << name << "\n" << err;
        }
        EXPECT_EQ(support::temporaryFiles(data), std::vector<std::string>()) << name;
        EXPECT_NE(out.find(" end " + std::string(c.end) + "\n"), std::string::npos) << name << "\n" << out;
        // Neither finished nor failed: the wait gave up at the signal, not at the transfer's own limit.
        for (const char* result : {" download done ", " download fail ", " web finish ", " web fail "})
            EXPECT_EQ(out.find(result), std::string::npos) << name << "\n" << out;
    }
}

#if defined(STORYBOOK_WITH_JVM) && !defined(STORYBOOK_SANITIZE_ADDRESS) && !defined(STORYBOOK_SANITIZE_THREAD)
namespace {

// The names in a folder, "." and ".." left out.
std::vector<std::string> namesIn(const std::string& folder) {
    // The names come in the order readdir gives them, unsorted, and a folder that cannot be opened
    // gives an empty list.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

}  // namespace

// A crash while the VM runs ends the command as one without it does: status 1, no temporary file of
// a download left, nothing written where the command was started. (A sanitizer build leaves
// crashes to the sanitizer.)
TEST(PlayerCrash, ACrashUnderTheHostEndsWithStatusOneAndLeavesNothing) {
    support::TempFolder folder;
    const std::string data = folder.file("data"), here = folder.file("here");
    ASSERT_EQ(::mkdir(here.c_str(), 0755), 0);
    // Forked before the server's threads exist; it learns the port, then becomes the command.
    support::ChildProcess child([&](support::ChildProcess& self) { becomeCommandAgainstServer(self, folder, data); });
    support::LoopbackServer server;
    holdListDownload(server, child, data);

    const int status = child.kill(SIGSEGV);
    server.releaseStalls();
    const std::string err = readAll(folder.file("err"));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << err;
    EXPECT_EQ(WEXITSTATUS(status), 1) << err;
    EXPECT_NE(err.find("storybook: the application crashed"), std::string::npos) << err;
    EXPECT_EQ(temporaryFiles(data), std::vector<std::string>());
    EXPECT_EQ(namesIn(here), std::vector<std::string>());
    EXPECT_NE(readAll(folder.file("out")).find(" download start " + server.url(kListPath)), std::string::npos);
}
#endif  // with the JVM, not sanitized
