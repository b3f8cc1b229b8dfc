// The scrambled store under a process killed while it saves: the value read afterwards is the old
// one or the new one, whole, and no temporary file of the killed save is left once the store loads.
#include "support/BookFolders.h"
#include "support/ChildProcess.h"

#include "library/ZelvoUserData.h"

#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>

#include <csignal>
#include <random>
#include <string>

using engine::Files;
using engine::KeyValueStore;

namespace {

// The captureless write hook can read this because it is a global. It is set before the child is
// started, so the child begins with the step of the current case.
Files::WriteStage killAt = Files::WriteStage::TempCreated;

// What a fresh launch reads.
int levelAfterRelaunch() {
    // Without dropping the instance the load could be answered from memory and would say nothing
    // about the file. The default of -1 is never saved here, so it marks a lost value.
    KeyValueStore::destroyInstance();
    return ZelvoUserData::LoadIntData("level", -1);
}

}  // namespace

TEST(UserDataKilled, ASaveKilledAtEachStepLeavesTheOldOrTheNewValueAndNoTemporaryFile) {
    support::BookFolders folders;
    support::BookFolders::initStore();
    // The rename is the switch point: a kill before it must leave 1, a kill once it is done must
    // give 2.
    struct Case {
        Files::WriteStage stage;
        int expected;
    } cases[] = {
        {Files::WriteStage::TempCreated, 1},
        {Files::WriteStage::TempWritten, 1},
        {Files::WriteStage::Renamed, 2},
    };
    for (const Case& c : cases) {
        // Puts the old value back, because the case before may have left 2 in the file.
        ZelvoUserData::SaveIntData("level", 1);
        KeyValueStore::destroyInstance();
        killAt = c.stage;
        support::ChildProcess child([](support::ChildProcess&) {
            // Set inside the child only, so the parent's own saves run through unharmed.
            Files::setWriteHook([](Files::WriteStage stage, const std::string&) {
                if (stage == killAt) ::raise(SIGKILL);
            });
            ZelvoUserData::SaveIntData("level", 2);
        });
        const int status = child.wait();
        // A child that ended in another way never reached the step, and the value check below
        // would then prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(c.stage);
        EXPECT_EQ(levelAfterRelaunch(), c.expected) << int(c.stage);
        EXPECT_EQ(support::temporaryFiles(folders.writable()), std::vector<std::string>()) << int(c.stage);
    }
}

TEST(UserDataKilled, SavesKilledAtRandomMomentsNeverLoseOrMixAValue) {
    support::BookFolders folders;
    support::BookFolders::initStore();
    ZelvoUserData::SaveIntData("level", 0);
    // A fixed seed repeats the same pauses on each run, though the step a kill lands on still
    // varies with timing.
    std::mt19937 random(20240613);
    for (int round = 0; round < 12; ++round) {
        const int before = levelAfterRelaunch();
        ASSERT_GE(before, 0) << round;
        KeyValueStore::destroyInstance();
        support::ChildProcess child([before](support::ChildProcess& self) {
            self.tell("saving");
            // Runs until the parent kills it. Levels only grow from before + 1, so a reading below
            // before means a lost save.
            for (int i = before + 1;; ++i) {
                // One letter repeated, 40 to 89 times: i = 27 gives 67 times 'b'. A mix of two
                // saves would show as differing letters.
                ZelvoUserData::SaveStringData("name", std::string(std::size_t(40 + i % 50), char('a' + i % 26)));
                ZelvoUserData::SaveIntData("level", i);
            }
        });
        ASSERT_EQ(child.listen(), "saving") << round;
        timespec pause{0, long(std::uniform_int_distribution<int>(1, 15)(random)) * 1000000L};
        ::nanosleep(&pause, nullptr);
        child.kill();

        EXPECT_GE(levelAfterRelaunch(), before) << round;
        const std::string name = ZelvoUserData::LoadStringData("name", "");
        // Empty is allowed, since the kill may come before the first name was saved.
        EXPECT_TRUE(name.empty() || name == std::string(name.size(), name[0])) << round << ": " << name;
        EXPECT_EQ(support::temporaryFiles(folders.writable()), std::vector<std::string>()) << round;
    }
}
