/*
 * Checks that UserDefault saves each change to its file and can always tell a whole file from a
 * damaged one in the cases tried. A test sets values, drops the instance and reads them again
 * through a fresh one, so the answers come from disk. Forked children are killed during writes,
 * and the parent then checks what is left. Other tests replace the file with bad bytes or a
 * folder, or block writing altogether, and follow the outcome through captured log lines and the
 * files beside the store.
 */
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using engine::FileUtils;
using engine::UserDefault;

namespace {
// Each test has its own writable folder and starts with no store loaded.
class UserDefaultTest : public ::testing::Test {
protected:
    // The path has to be set before a test first calls getInstance, and an instance left over from
    // before must go, or the test would start with foreign values and a foreign path.
    void SetUp() override {
        FileUtils::setWritablePath(folder.path());
        UserDefault::destroyInstance();
    }
    void TearDown() override { UserDefault::destroyInstance(); }
    // Drops the values held in memory and loads them from the file again. Callers replace their
    // old pointer with the result, since the instance behind it has been given up.
    UserDefault* reopened() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string storePath() const { return folder.file(UserDefault::kFileName); }

    support::TempFolder folder;
};

// Runs body in a child process and returns how the child ended (its wait status).
template <class Body>
int inChild(Body body) {
    // fork gives the child its own copy of memory, so only files and the wait status carry results
    // back. _exit ends it without running destructors, which leaves the temporary folder in place
    // for the parent.
    pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// A string of 256 characters, one for each byte value, starting with the zero byte. It works as a
// constant because std::string keeps its length apart from its contents.
const std::string kAnyBytes = [] {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    return all;
}();
}  // namespace

TEST_F(UserDefaultTest, KeepsEachTypeAcrossAReload) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), storePath());
    store->setBoolForKey("MUSIC", false);
    store->setBoolForKey("EFFECT", true);
    // The lowest int has no positive counterpart in an int, so reading the digits first and
    // negating afterwards would overflow.
    store->setIntegerForKey("lowest", std::numeric_limits<int>::min());
    store->setIntegerForKey("highest", std::numeric_limits<int>::max());
    // These two need full precision and an exponent: the checks after the reload compare exactly,
    // without a tolerance.
    store->setFloatForKey("third", 1.0f / 3.0f);
    store->setFloatForKey("tiny", -1.5e-30f);
    store->setStringForKey("resourcespath", "/data/Resources/");
    store->setStringForKey("empty", "");

    store = reopened();
    // Each default is the reverse of what was stored, so falling back to it would fail the test.
    EXPECT_FALSE(store->getBoolForKey("MUSIC", true));
    EXPECT_TRUE(store->getBoolForKey("EFFECT", false));
    EXPECT_EQ(store->getIntegerForKey("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getIntegerForKey("highest"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->getFloatForKey("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->getFloatForKey("tiny"), -1.5e-30f);
    EXPECT_EQ(store->getStringForKey("resourcespath"), "/data/Resources/");
    EXPECT_TRUE(store->hasKey("empty"));
    EXPECT_EQ(store->getStringForKey("empty", "default"), "");
}

TEST_F(UserDefaultTest, GivesTheDefaultForMissingKeysAndValuesOfAnotherType) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("word", "abc");
    store->setStringForKey("number-and-more", "12abc");
    store->setStringForKey("too-big", "99999999999");
    store->setIntegerForKey("seven", 7);
    // The defaults passed below are true, 42 and 2.5, so a row repeating them expects no usable
    // value. Text that only begins with a number doesn't count: "12abc" stays 42. "too-big"
    // exceeds 2147483647 and so has no int value, but it has a float one.
    struct Case { std::string key; bool b; int i; float f; } cases[] = {
        {"missing", true, 42, 2.5f},
        {"word", true, 42, 2.5f},
        {"number-and-more", true, 42, 2.5f},
        {"too-big", true, 42, 99999999999.0f},  // out of an int's range
        {"seven", true, 7, 7.0f},  // an int reads as a float too, but not as a bool
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->getBoolForKey(c.key, true), c.b) << c.key;
        EXPECT_EQ(store->getIntegerForKey(c.key, 42), c.i) << c.key;
        EXPECT_EQ(store->getFloatForKey(c.key, 2.5f), c.f) << c.key;
    }
    EXPECT_EQ(store->getStringForKey("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->hasKey("missing"));
}

TEST_F(UserDefaultTest, KeysAndValuesOfAnyBytesSurviveARoundTrip) {
    // The first two entries both start with a zero byte, which a C string would take for the end.
    // Others hold a line break, bytes outside UTF-8, markup, or 100000 equal bytes to try a long
    // entry.
    const std::string cases[] = {
        kAnyBytes, std::string("\0", 1), "line\nbreak", "-12E\x80\xff", std::string(100000, '\x01'),
        "UserDefault.store", "\"quoted\" <xml> & 'tag'",
    };
    UserDefault* store = UserDefault::getInstance();
    int n = 0;
    for (const std::string& text : cases) {
        // The number ties each key to its own value, so two keys mistaken for one another show up
        // as a wrong number. The second loop starts again from 0 to rebuild the same names.
        store->setStringForKey(text, "value of " + std::to_string(n));
        store->setStringForKey("key " + std::to_string(n), text);
        ++n;
    }
    store = reopened();
    n = 0;
    for (const std::string& text : cases) {
        EXPECT_EQ(store->getStringForKey(text), "value of " + std::to_string(n)) << n;
        EXPECT_EQ(store->getStringForKey("key " + std::to_string(n)), text) << n;
        ++n;
    }
}

TEST_F(UserDefaultTest, EachChangeIsOnDiskWithoutAFlush) {
    // The child leaves straight after its two changes. The parent had no instance when it forked,
    // so finding the values later proves they were written by the setters themselves.
    int status = inChild([] {
        UserDefault::getInstance()->setIntegerForKey("level", 3);
        UserDefault::getInstance()->setStringForKey("name", "Qelum");
        ::_exit(0);  // no flush, no clean-up
    });
    ASSERT_TRUE(WIFEXITED(status));
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("level"), 3);
    EXPECT_EQ(store->getStringForKey("name"), "Qelum");
}

TEST_F(UserDefaultTest, UsesTheWritableFolderSetBeforeFirstUseAndCreatesIt) {
    // A nested folder that nobody has made yet. Since the store is first used after the switch,
    // its file must appear here and not under the folder chosen in SetUp.
    std::string later = folder.file("data/storybook/");
    FileUtils::setWritablePath(later);
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), later + UserDefault::kFileName);
    store->setBoolForKey("MUSIC", false);
    EXPECT_TRUE(FileUtils::isFileExist(later + UserDefault::kFileName));
    EXPECT_FALSE(FileUtils::isFileExist(storePath()));
}

// A crash at any point of a write leaves the old value or the new one, never a broken store.
TEST_F(UserDefaultTest, AChildKilledInsideAWriteLeavesTheOldOrTheNewValue) {
    UserDefault::getInstance()->setStringForKey("value", "old");
    UserDefault::destroyInstance();
    // The hook reads this without a capture, as a static local allows. The assignment in the loop
    // comes before the fork, so the child inherits the right stage.
    static FileUtils::WriteStage killAt;
    // The new contents go to a temporary file that is then renamed over the store. A kill before
    // the rename therefore leaves "old", and one right after it finds "new" complete.
    struct Case { FileUtils::WriteStage stage; std::string expected; } cases[] = {
        {FileUtils::WriteStage::TempCreated, "old"},
        {FileUtils::WriteStage::TempWritten, "old"},
        {FileUtils::WriteStage::Renamed, "new"},
    };
    for (const Case& c : cases) {
        // Each stage begins from a file that holds "old". Dropping the instance afterwards makes
        // the child, and later the parent, load from that file.
        UserDefault::getInstance()->setStringForKey("value", "old");
        UserDefault::destroyInstance();
        killAt = c.stage;
        int status = inChild([] {
            FileUtils::setWriteHook([](FileUtils::WriteStage stage, const std::string&) {
                // SIGKILL can't be caught, so the child stops on the spot with no clean-up, much
                // like a real crash.
                if (stage == killAt) ::raise(SIGKILL);
            });
            UserDefault::getInstance()->setStringForKey("value", "new");
        });
        // Without this a stage that was never reached would go unnoticed, since the child would
        // then exit normally and not by a signal.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(c.stage);
        engine::LogCapture logs;
        EXPECT_EQ(UserDefault::getInstance()->getStringForKey("value"), c.expected) << int(c.stage);
        EXPECT_EQ(logs.count("unreadable"), 0u) << int(c.stage);
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, AChildKilledAtRandomMomentsNeverBreaksTheStore) {
    // The seed is fixed, so the lengths of the pauses repeat from run to run; the exact step at
    // which the child dies does not.
    std::mt19937 random(20240611);
    for (int round = 0; round < 12; ++round) {
        UserDefault::destroyInstance();
        // Read from disk, as the lowest count a later load may show. The instance is dropped again
        // before the fork so that the child does its own load.
        int before = UserDefault::getInstance()->getIntegerForKey("counter", 0);
        UserDefault::destroyInstance();
        pid_t pid = ::fork();
        if (pid == 0) {
            UserDefault* store = UserDefault::getInstance();
            // Large values make each write long enough to be cut in the middle.
            for (int i = before + 1;; ++i) {
                // Size and contents vary from step to step: i = 30 writes 20002 times 'e'. The
                // loop has no exit, so only the parent's signal ends the child.
                store->setStringForKey("padding", std::string(std::size_t(20000 + i % 7), char('a' + i % 26)));
                store->setIntegerForKey("counter", i);
            }
        }
        // A draw of 25 waits 25000000 nanoseconds, or 25 milliseconds. The range of 1 to 40
        // spreads the kills over loading and writing.
        timespec pause{0, long(std::uniform_int_distribution<int>(1, 40)(random)) * 1000000L};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        // kill only sends the signal. The wait makes sure that the child has stopped writing
        // before the store is opened here.
        int status = 0;
        ::waitpid(pid, &status, 0);

        engine::LogCapture logs;
        UserDefault* store = UserDefault::getInstance();
        EXPECT_GE(store->getIntegerForKey("counter", -1), before) << round;
        EXPECT_EQ(logs.count("unreadable"), 0u) << round;
        EXPECT_FALSE(FileUtils::isFileExist(storePath() + ".corrupt-1")) << round;
    }
}

TEST_F(UserDefaultTest, ACorruptStoreIsSetAsideAndAFreshStoreWorks) {
    UserDefault::getInstance()->setStringForKey("key", "value");
    UserDefault::getInstance()->setIntegerForKey("n", 5);
    UserDefault::destroyInstance();
    const std::string good = FileUtils::getStringFromFile(storePath());
    ASSERT_FALSE(good.empty());

    std::string flipped = good;
    // Changes one bit and leaves the size alone, so only a check of the contents can reveal it.
    flipped[good.size() / 2] ^= 0x20;
    struct Case { std::string why, bytes; } cases[] = {
        {"empty", ""},
        {"plain text", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
        {"cut short", good.substr(0, good.size() - 5)},
        {"one byte changed", flipped},
        {"bytes added", good + "x"},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Written while no store is loaded, so that the reopening below meets exactly these bytes.
        ASSERT_TRUE(FileUtils::writeStringToFile(c.bytes, storePath()));
        engine::LogCapture logs;
        UserDefault* store = reopened();
        // The answer is the default even where most of the old data is intact: a file that fails
        // its check is not used in part.
        EXPECT_EQ(store->getStringForKey("key", "fresh"), "fresh") << c.why;
        EXPECT_TRUE(logs.contains("unreadable")) << c.why;
        // The damaged file is kept as it was, beside the earlier ones.
        std::string aside = storePath() + ".corrupt-" + std::to_string(n);
        // Earlier copies are not overwritten. The number rises with each damaged file, so the
        // third case is found under .corrupt-3 with its bytes unchanged.
        EXPECT_EQ(FileUtils::getStringFromFile(aside), c.bytes) << c.why;
        EXPECT_TRUE(logs.contains(aside)) << c.why;

        // Values from 101 to 105 can't be confused with the 5 in the original file, so reading one
        // back shows that the fresh store was really saved.
        store->setIntegerForKey("n", 100 + n);
        EXPECT_EQ(reopened()->getIntegerForKey("n"), 100 + n) << c.why;
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultTest, AFolderInPlaceOfTheStoreIsSetAsideToo) {
    // Something that isn't a file at all sits under the store's name. It has to be moved away
    // first, or the new file could not take that name.
    ASSERT_TRUE(FileUtils::createDirectory(storePath()));
    engine::LogCapture logs;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_TRUE(logs.contains("unreadable"));
    store->setBoolForKey("MUSIC", false);
    EXPECT_FALSE(reopened()->getBoolForKey("MUSIC", true));
    EXPECT_TRUE(FileUtils::isDirectoryExist(storePath() + ".corrupt-1"));
}

TEST_F(UserDefaultTest, AFailedWriteIsReportedAndTheValueStaysInMemory) {
    // The store's folder is a file: no write can succeed.
    std::string blocked = folder.file("blocked");
    ASSERT_TRUE(FileUtils::writeStringToFile("not a folder", blocked));
    FileUtils::setWritablePath(blocked);
    engine::LogCapture logs;
    UserDefault* store = UserDefault::getInstance();
    // The setter keeps the value in memory although saving fails. flush then returns false for the
    // same reason, and the file that stands in the way keeps its text.
    store->setIntegerForKey("n", 9);
    EXPECT_TRUE(logs.contains("could not write"));
    EXPECT_EQ(store->getIntegerForKey("n"), 9);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(FileUtils::getStringFromFile(blocked), "not a folder");
}

TEST_F(UserDefaultTest, FloatsThatAreNotNumbersRoundTrip) {
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey("inf", std::numeric_limits<float>::infinity());
    store->setFloatForKey("nan", std::numeric_limits<float>::quiet_NaN());
    store = reopened();
    EXPECT_EQ(store->getFloatForKey("inf"), std::numeric_limits<float>::infinity());
    // Comparing with NaN is false even for NaN itself, so isnan is used. The 1.0f default would
    // show that the value had been lost.
    EXPECT_TRUE(std::isnan(store->getFloatForKey("nan", 1.0f)));
}
