// Temporary files of the atomic writes: a writer killed midway leaves one, and it is gone once the
// store is loaded or the file written again; leftovers of an earlier process never block a write;
// a live writer's file is never taken for a leftover.
#include "support/ChildProcess.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/TempFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

using engine::Files;
using engine::KeyValueStore;

using support::temporaryFiles;

namespace {

// Each name is followed by a space, so a failed comparison prints the leftover files in one line.
std::string shown(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
}

class TempFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The writable folder is a global setting, so it is pointed at this test's own folder, and
        // a store instance left by an earlier test is dropped before it can be used again.
        Files::setWritableFolder(folder.path());
        KeyValueStore::destroyInstance();
    }
    // The store must go before its folder does: the fixture's members are destroyed only after
    // TearDown has run.
    void TearDown() override { KeyValueStore::destroyInstance(); }
    std::string storePath() const { return folder.file(KeyValueStore::kFileName); }

    support::TempFolder folder;
};

// Where the child is stopped inside its write, and how.
Files::WriteStage stopAt = Files::WriteStage::TempCreated;
// The write hook captures nothing and reads these two globals, so the parent must set them before
// it starts the child.
int stopSignal = SIGKILL;

// Runs in the child when SIGSEGV arrives. It leaves through _exit, which runs no destructors or
// exit handlers, so the removal above it is the only cleanup that happens. Status 3 lets the
// parent tell this way out from a normal end and from death by the signal.
extern "C" void crashCaught(int) {
    engine::TempFile::removeAllLive();
    ::_exit(3);
}

}  // namespace

// Each row plays one round: "old" is put in place, a child is stopped inside its write of "new",
// and the row's next step must then read the expected value and find no temporary file. "new" is
// never expected, because no row lets that write finish.
TEST_F(TempFiles, AWriterStoppedMidwayLeavesNoTemporaryFileBehindForLong) {
    enum class Writes { Store, File };
    enum class Then { LoadTheStore, WriteAgain, Nothing };
    struct Case {
        const char* name;
        Writes writes;
        Files::WriteStage stage;
        int signal;
        Then then;
        std::string expected;  // the value read afterwards
    } cases[] = {
        {"store killed with its temporary file just made", Writes::Store, Files::WriteStage::TempCreated, SIGKILL,
         Then::LoadTheStore, "old"},
        {"store killed with its temporary file written", Writes::Store, Files::WriteStage::TempWritten, SIGKILL,
         Then::LoadTheStore, "old"},
        {"store killed, then written by the next process", Writes::Store, Files::WriteStage::TempWritten, SIGKILL,
         Then::WriteAgain, "later"},
        {"a file killed midway, then written again", Writes::File, Files::WriteStage::TempWritten, SIGKILL,
         Then::WriteAgain, "later"},
        {"a crash caught while a file is written", Writes::File, Files::WriteStage::TempWritten, SIGSEGV, Then::Nothing,
         "old"},
    };
    const std::string file = folder.file("picture.bin");
    for (const Case& c : cases) {
        // Store and file both get "old" whichever one the row writes. The instance is dropped so
        // that the child and the later check each begin with one of their own.
        KeyValueStore::getInstance()->setString("value", "old");
        KeyValueStore::destroyInstance();
        ASSERT_TRUE(Files::writeText("old", file));
        stopAt = c.stage;
        stopSignal = c.signal;
        const Writes writes = c.writes;
        support::ChildProcess child([writes](support::ChildProcess&) {
            std::signal(SIGSEGV, crashCaught);
            // The hook is set in the child alone, so the parent's own writes before and after run
            // to their end.
            Files::setWriteHook([](Files::WriteStage stage, const std::string&) {
                if (stage == stopAt) ::raise(stopSignal);
            });
            if (writes == Writes::Store) KeyValueStore::getInstance()->setString("value", "new");
            else Files::writeText("new", Files::getWritableFolder() + "picture.bin");
        });
        const int status = child.wait();
        // SIGKILL cannot be caught, so no cleanup can have run in the child. Finding exactly one
        // file here proves that the later check has something to clear away.
        if (c.signal == SIGKILL) {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.name;
            // The fault shows: the dead writer's file is there.
            ASSERT_EQ(temporaryFiles(folder.path()).size(), 1u) << c.name;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << c.name;
        }

        std::string value;
        switch (c.then) {
            // Loading alone has to clear the file, and the value is still "old" since the killed
            // write never replaced the store.
            case Then::LoadTheStore: value = KeyValueStore::getInstance()->getString("value"); break;
            case Then::WriteAgain:
                if (c.writes == Writes::Store) {
                    KeyValueStore::getInstance()->setString("value", "later");
                    // The instance is dropped between write and read so that the value comes from
                    // the file and not from memory.
                    KeyValueStore::destroyInstance();
                    value = KeyValueStore::getInstance()->getString("value");
                } else {
                    ASSERT_TRUE(Files::writeText("later", file)) << c.name;
                    value = Files::readText(file);
                }
                break;
            // The parent does nothing that could clear the file here, so it must already have gone
            // in the child's signal handler.
            case Then::Nothing: value = Files::readText(file); break;
        }
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(temporaryFiles(folder.path()), std::vector<std::string>()) << c.name;
        KeyValueStore::destroyInstance();
    }
}

// Sixteen rounds share one store, each with a new child that is killed while it writes without
// end. The fixed seed gives the same pauses on every run, though the exact point of each kill
// still varies.
TEST_F(TempFiles, KillsAtRandomMomentsLeaveNothingOnceTheStoreIsLoaded) {
    KeyValueStore::getInstance()->setInt("counter", 0);
    KeyValueStore::destroyInstance();
    std::mt19937 random(20240612);
    for (int round = 0; round < 16; ++round) {
        support::ChildProcess child([](support::ChildProcess& self) {
            KeyValueStore* store = KeyValueStore::getInstance();
            // Told only once the store instance exists, so the parent's pause is not spent on the
            // child's start.
            self.tell("writing");
            // Large values make each write long enough to be cut in the middle.
            for (int i = store->getInt("counter") + 1;; ++i) {
                // Length and letter both change with i, so neighbouring values differ: i = 27
                // gives 200006 times 'b'.
                store->setString("padding", std::string(std::size_t(200000 + i % 7), char('a' + i % 26)));
                store->setInt("counter", i);
            }
        });
        ASSERT_EQ(child.listen(), "writing") << round;
        // Between 1 and 20 milliseconds, expressed in nanoseconds.
        timespec pause{0, long(std::uniform_int_distribution<int>(1, 20)(random)) * 1000000L};
        ::nanosleep(&pause, nullptr);
        // Mostly inside a write: as soon as one is seen under way.
        for (int look = 0; look < 2000 && temporaryFiles(folder.path()).empty(); ++look) {
            // A look every 0.1 ms or so, at most 2000 times; after that the kill comes even if no
            // write was seen.
            timespec moment{0, 100000L};
            ::nanosleep(&moment, nullptr);
        }
        // The kill may still land between two writes, so this test does not insist on a leftover
        // beforehand.
        child.kill();

        // The default of -1 tells a lost counter from a real one. 0 is allowed because a child may
        // die before its first counter is stored.
        EXPECT_GE(KeyValueStore::getInstance()->getInt("counter", -1), 0) << round;
        EXPECT_EQ(shown(temporaryFiles(folder.path())), "") << round;
        KeyValueStore::destroyInstance();
    }
}

// An earlier process with this process's id (ids are reused) left files under the names a writer
// of this id would once have made.
TEST_F(TempFiles, LeftoversOfAnEarlierProcessNeverBlockAWrite) {
    const std::string file = folder.file("data.bin");
    // Numbers 0 to 63 are taken for both targets, which makes 128 files in the way of the two
    // writes below.
    for (const std::string& target : {storePath(), file})
        for (int n = 0; n < 64; ++n)
            ASSERT_TRUE(
                support::writeBytes(target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n), "dead"));

    KeyValueStore::getInstance()->setInt("MUSIC", 1);
    KeyValueStore::destroyInstance();
    EXPECT_EQ(KeyValueStore::getInstance()->getInt("MUSIC"), 1);
    EXPECT_TRUE(Files::writeText("fresh", file));
    EXPECT_EQ(Files::readText(file), "fresh");
    // The two writes must also have cleared the planted files, not merely found free names beside
    // them.
    EXPECT_EQ(shown(temporaryFiles(folder.path())), "");
}

TEST_F(TempFiles, ALiveWritersFileIsNeverTakenForALeftover) {
    const std::string target = folder.file("shared.bin");

    // Another writer in this process.
    engine::TempFile mine;
    // The file stays open and uncommitted while another write to the same target and an explicit
    // cleanup both pass by.
    ASSERT_TRUE(mine.create(target, ".tmp-"));
    EXPECT_TRUE(Files::writeText("other", target));
    EXPECT_EQ(Files::removeLeftovers(target), 0u);
    EXPECT_EQ(::access(mine.path().c_str(), F_OK), 0);
    // The descriptor must still lead to the file that commit puts in place, so "mine" replaces the
    // "other" written in between: the last commit wins.
    ASSERT_EQ(::write(mine.fd(), "mine", 4), 4);
    EXPECT_EQ(mine.commit(), 0);
    EXPECT_EQ(Files::readText(target), "mine");

    // A writer in another process, alive, then killed.
    support::ChildProcess child([&target](support::ChildProcess& self) {
        engine::TempFile theirs;
        // Without a file the child ends and sends no path, which the parent's check for an empty
        // answer turns into a failed test.
        if (!theirs.create(target, ".tmp-")) return;
        self.tell(theirs.path());
        // Waits with the file still open. The parent never sends anything, so the writer stays
        // alive until it is killed.
        self.hear();
    });
    const std::string theirs = child.listen();
    ASSERT_FALSE(theirs.empty());
    EXPECT_TRUE(Files::writeText("while it lives", target));
    EXPECT_EQ(Files::removeLeftovers(target), 0u);
    EXPECT_EQ(::access(theirs.c_str(), F_OK), 0);
    child.kill();
    // The same call gave 0 a moment ago. Only the writer's death lies between, so that is what
    // makes the file a leftover.
    EXPECT_EQ(Files::removeLeftovers(target), 1u);
    EXPECT_NE(::access(theirs.c_str(), F_OK), 0);
    EXPECT_EQ(Files::readText(target), "while it lives");
}
