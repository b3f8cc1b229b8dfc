/*
 * Checks that the key-value store keeps its data through reloads, killed processes, damaged files
 * and failed reads or writes. KeyValueStore is a single instance that loads its file on first use,
 * so a test destroys it to make the next getInstance() read from disk. Crash tests fork a child
 * that writes and dies, then open the store in the parent and look at both the values and the log.
 * Damaged files are expected under a numbered name beside the store, while a file that merely
 * cannot be opened must stay where it is.
 */
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <random>
#include <string>
#include <vector>

using engine::Files;
using engine::KeyValueStore;

namespace {
// Each test has its own writable folder and starts with no store loaded.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The store takes its path from the writable folder when it is first used, so an instance left
    // from before would still point at another folder.
    void SetUp() override {
        Files::setWritableFolder(folder.path());
        KeyValueStore::destroyInstance();
    }
    // Runs before the fixture's members are destroyed, so the store is closed while its folder
    // still exists.
    void TearDown() override { KeyValueStore::destroyInstance(); }
    // Gives a store whose values come from the file, not from memory. Pointers got before this
    // call are no longer valid.
    KeyValueStore* reopened() {
        KeyValueStore::destroyInstance();
        return KeyValueStore::getInstance();
    }
    std::string storePath() const { return folder.file(KeyValueStore::kFileName); }

    support::TempFolder folder;
};

// Runs body in a child process and returns how the child ended (its wait status).
template <class Body>
int inChild(Body body) {
    pid_t pid = ::fork();
    // The child leaves by _exit and does not return into gtest. Otherwise it would go on with the
    // remaining tests, run destructors and write out buffers copied from the parent.
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The raw status, to be read with WIFEXITED, WIFSIGNALED and the like.
    return status;
}

// Every byte value once, beginning with a zero byte, and so not valid UTF-8 either.
const std::string kAnyBytes = [] {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    return all;
}();
}  // namespace

TEST_F(KeyValueStoreTest, KeepsEachTypeAcrossAReload) {
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getFilePath(), storePath());
    store->setBool("MUSIC", false);
    store->setBool("EFFECT", true);
    store->setInt("lowest", std::numeric_limits<int>::min());
    store->setInt("highest", std::numeric_limits<int>::max());
    store->setFloat("third", 1.0f / 3.0f);
    store->setFloat("tiny", -1.5e-30f);
    store->setString("resourcespath", "/data/Resources/");
    store->setString("empty", "");

    store = reopened();
    EXPECT_FALSE(store->getBool("MUSIC", true));
    EXPECT_TRUE(store->getBool("EFFECT", false));
    EXPECT_EQ(store->getInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->getInt("highest"), std::numeric_limits<int>::max());
    // Compared exactly: the file must hold enough of the float to give back the same value, not
    // just one close to it.
    EXPECT_EQ(store->getFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->getFloat("tiny"), -1.5e-30f);
    EXPECT_EQ(store->getString("resourcespath"), "/data/Resources/");
    EXPECT_TRUE(store->hasKey("empty"));
    // An empty value that was set is not a missing one, so the default must not appear.
    EXPECT_EQ(store->getString("empty", "default"), "");
}

TEST_F(KeyValueStoreTest, GivesTheDefaultForMissingKeysAndValuesOfAnotherType) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setString("word", "abc");
    store->setString("number-and-more", "12abc");
    store->setString("too-big", "99999999999");
    store->setInt("seven", 7);
    struct Case {
        std::string key;
        // Expected results when the defaults are true, 42 and 2.5. Text reads as a number only if
        // all of it is one: "12abc" gives the defaults, while "99999999999" still reads as a
        // float.
        bool b;
        int i;
        float f;
    } cases[] = {
        {"missing", true, 42, 2.5f},
        {"word", true, 42, 2.5f},
        {"number-and-more", true, 42, 2.5f},
        {"too-big", true, 42, 99999999999.0f},  // out of an int's range
        {"seven", true, 7, 7.0f},               // an int reads as a float too, but not as a bool
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->getBool(c.key, true), c.b) << c.key;
        EXPECT_EQ(store->getInt(c.key, 42), c.i) << c.key;
        EXPECT_EQ(store->getFloat(c.key, 2.5f), c.f) << c.key;
    }
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store->hasKey("missing"));
}

TEST_F(KeyValueStoreTest, KeysAndValuesOfAnyBytesSurviveARoundTrip) {
    const std::string cases[] = {
        kAnyBytes,
        std::string("\0", 1),
        "line\nbreak",
        "-12E\x80\xff",
        std::string(100000, '\x01'),
        "KeyValueStore.store",
        "\"quoted\" <xml> & 'tag'",
    };
    KeyValueStore* store = KeyValueStore::getInstance();
    int n = 0;
    for (const std::string& text : cases) {
        // Each text serves as a key here and as a value on the next line. The numbered value shows
        // when two keys run together: cut at a zero byte, the first two texts would both become
        // the empty key.
        store->setString(text, "value of " + std::to_string(n));
        store->setString("key " + std::to_string(n), text);
        ++n;
    }
    store = reopened();
    n = 0;
    for (const std::string& text : cases) {
        EXPECT_EQ(store->getString(text), "value of " + std::to_string(n)) << n;
        EXPECT_EQ(store->getString("key " + std::to_string(n)), text) << n;
        ++n;
    }
}

TEST_F(KeyValueStoreTest, EachChangeIsOnDiskWithoutAFlush) {
    // No store is loaded in the parent at this point, so the values read below can only come from
    // what the child put on disk.
    int status = inChild([] {
        KeyValueStore::getInstance()->setInt("level", 3);
        KeyValueStore::getInstance()->setString("name", "Qelum");
        ::_exit(0);  // no flush, no clean-up
    });
    ASSERT_TRUE(WIFEXITED(status));
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getInt("level"), 3);
    EXPECT_EQ(store->getString("name"), "Qelum");
}

TEST_F(KeyValueStoreTest, UsesTheWritableFolderSetBeforeFirstUseAndCreatesIt) {
    std::string later = folder.file("data/storybook/");
    Files::setWritableFolder(later);
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getFilePath(), later + KeyValueStore::kFileName);
    store->setBool("MUSIC", false);
    EXPECT_TRUE(Files::exists(later + KeyValueStore::kFileName));
    // The path is fixed at first use and not in SetUp, so nothing may appear in the fixture's own
    // folder.
    EXPECT_FALSE(Files::exists(storePath()));
}

// A crash at any point of a write leaves the old value or the new one, never a broken store.
TEST_F(KeyValueStoreTest, AChildKilledInsideAWriteLeavesTheOldOrTheNewValue) {
    KeyValueStore::getInstance()->setString("value", "old");
    KeyValueStore::destroyInstance();
    // Static so that the hook can read it without a capture. It is set before the fork, which
    // gives the child its own copy.
    static Files::WriteStage killAt;
    struct Case {
        Files::WriteStage stage;
        std::string expected;
    } cases[] = {
        {Files::WriteStage::TempCreated, "old"},
        {Files::WriteStage::TempWritten, "old"},
        {Files::WriteStage::Renamed, "new"},
    };
    for (const Case& c : cases) {
        // Sets the value back, since the case before may have left "new". The store is then
        // destroyed so that the child loads its own from the file instead of inheriting this one.
        KeyValueStore::getInstance()->setString("value", "old");
        KeyValueStore::destroyInstance();
        killAt = c.stage;
        int status = inChild([] {
            Files::setWriteHook([](Files::WriteStage stage, const std::string&) {
                if (stage == killAt) ::raise(SIGKILL);
            });
            KeyValueStore::getInstance()->setString("value", "new");
        });
        // Also proves that the hook was reached: a child that got through the write without the
        // signal would have exited normally with 0.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(c.stage);
        engine::LogCapture logs;
        EXPECT_EQ(KeyValueStore::getInstance()->getString("value"), c.expected) << int(c.stage);
        // The temporary file a killed child may leave behind must not make the store look damaged.
        EXPECT_EQ(logs.count("unreadable"), 0u) << int(c.stage);
        KeyValueStore::destroyInstance();
    }
}

TEST_F(KeyValueStoreTest, AChildKilledAtRandomMomentsNeverBreaksTheStore) {
    // A fixed seed gives the same pauses in each run, though where in a write the kill lands still
    // depends on timing.
    std::mt19937 random(20240611);
    for (int round = 0; round < 12; ++round) {
        KeyValueStore::destroyInstance();
        int before = KeyValueStore::getInstance()->getInt("counter", 0);
        KeyValueStore::destroyInstance();
        pid_t pid = ::fork();
        if (pid == 0) {
            KeyValueStore* store = KeyValueStore::getInstance();
            // Large values make each write long enough to be cut in the middle.
            for (int i = before + 1;; ++i) {
                // The length changes with i, from 20000 to 20006 bytes, as does the letter, so
                // neighbouring versions of the file differ in size and content.
                store->setString("padding", std::string(std::size_t(20000 + i % 7), char('a' + i % 26)));
                store->setInt("counter", i);
            }
        }
        // Between 1 and 40 ms, so some children may die before their first write and others after
        // many.
        timespec pause{0, long(std::uniform_int_distribution<int>(1, 40)(random)) * 1000000L};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        // Must exist before the store is opened, because loading is what would log a damaged file.
        engine::LogCapture logs;
        KeyValueStore* store = KeyValueStore::getInstance();
        // The counter may have stayed or grown but not gone back, since a kill can cost no more
        // than the write it interrupts.
        EXPECT_GE(store->getInt("counter", 0), before) << round;  // absent until the first write
        EXPECT_EQ(logs.count("unreadable"), 0u) << round;
        EXPECT_FALSE(Files::exists(storePath() + ".corrupt-1")) << round;
    }
}

TEST_F(KeyValueStoreTest, ACorruptStoreIsSetAsideAndAFreshStoreWorks) {
    KeyValueStore::getInstance()->setString("key", "value");
    KeyValueStore::getInstance()->setInt("n", 5);
    KeyValueStore::destroyInstance();
    const std::string good = Files::readText(storePath());
    ASSERT_FALSE(good.empty());

    std::string flipped = good;
    // Changes one bit in the middle and keeps the length, so comparing sizes cannot find this
    // damage.
    flipped[good.size() / 2] ^= 0x20;
    struct Case {
        std::string why, bytes;
    } cases[] = {
        {"empty", ""},
        {"plain text", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
        {"cut short", good.substr(0, good.size() - 5)},
        {"one byte changed", flipped},
        {"bytes added", good + "x"},
    };
    // Follows the number in the name of the file set aside. It goes up by one per case because the
    // earlier files stay in the folder.
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        ASSERT_TRUE(Files::writeText(c.bytes, storePath()));
        // Placed before the reopening so that it catches what loading logs.
        engine::LogCapture logs;
        KeyValueStore* store = reopened();
        EXPECT_EQ(store->getString("key", "fresh"), "fresh") << c.why;
        EXPECT_TRUE(logs.contains("unreadable")) << c.why;
        // The damaged file is kept as it was, beside the earlier ones.
        std::string aside = storePath() + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(Files::readText(aside), c.bytes) << c.why;
        EXPECT_TRUE(logs.contains(aside)) << c.why;

        // 100 + n differs from the 5 in the original file, so the value read back can only come
        // from the fresh store.
        store->setInt("n", 100 + n);
        EXPECT_EQ(reopened()->getInt("n"), 100 + n) << c.why;
        KeyValueStore::destroyInstance();
    }
}

// Every file handle of the process taken while the store loads: the file cannot even be opened.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeOpenedForAMomentIsLeftAsItIsAndKeptLater) {
    KeyValueStore::getInstance()->setString("key", "value");
    KeyValueStore::getInstance()->setInt("n", 5);
    KeyValueStore::destroyInstance();
    const std::string intact = Files::readText(storePath());

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // Lowers only the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    const rlimit few{64, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> taken;
    // Copies descriptor 0 until dup fails, which leaves no handle free when the store tries to
    // open its file.
    for (int fd; (fd = ::dup(0)) >= 0;) taken.push_back(fd);
    engine::LogCapture logs;
    KeyValueStore* store = KeyValueStore::getInstance();
    // Handles and limit are given back before the checks, which have to open files themselves.
    for (int fd : taken) ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);

    EXPECT_TRUE(logs.contains("cannot be read now")) << logs.lines().size();
    EXPECT_FALSE(logs.contains("unreadable"));
    EXPECT_EQ(Files::readText(storePath()), intact);
    // Failing to open says nothing about the contents, so the file must not be treated as damaged
    // and moved away.
    EXPECT_FALSE(Files::exists(storePath() + ".corrupt-1"));

    // The next change reads the file first, so nothing in it is lost.
    store->setInt("n", 6);
    store->setBool("MUSIC", false);
    store = reopened();
    // This key was not set again after the failed load, so finding it shows that the later writes
    // kept the file's old contents.
    EXPECT_EQ(store->getString("key"), "value");
    EXPECT_EQ(store->getInt("n"), 6);
    EXPECT_FALSE(store->getBool("MUSIC", true));
}

TEST_F(KeyValueStoreTest, AFolderInPlaceOfTheStoreIsSetAsideToo) {
    ASSERT_TRUE(Files::makeFolder(storePath()));
    engine::LogCapture logs;
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_TRUE(logs.contains("unreadable"));
    // Can only reach the disk because the folder was moved away and the name is free for a file
    // again.
    store->setBool("MUSIC", false);
    EXPECT_FALSE(reopened()->getBool("MUSIC", true));
    EXPECT_TRUE(Files::folderExists(storePath() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, AFailedWriteIsReportedAndTheValueStaysInMemory) {
    // The store's folder is a file: no write can succeed.
    std::string blocked = folder.file("blocked");
    ASSERT_TRUE(Files::writeText("not a folder", blocked));
    Files::setWritableFolder(blocked);
    engine::LogCapture logs;
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setInt("n", 9);
    EXPECT_TRUE(logs.contains("could not write"));
    // The failed write does not undo the change: the value stays readable, and flush() below
    // reports with false that it is still not on disk.
    EXPECT_EQ(store->getInt("n"), 9);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(Files::readText(blocked), "not a folder");
}

TEST_F(KeyValueStoreTest, FloatsThatAreNotNumbersRoundTrip) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setFloat("inf", std::numeric_limits<float>::infinity());
    store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store = reopened();
    EXPECT_EQ(store->getFloat("inf"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so it needs isnan. The default of 1.0 would show if the value
    // had been lost.
    EXPECT_TRUE(std::isnan(store->getFloat("nan", 1.0f)));
}
