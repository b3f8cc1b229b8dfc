// An archive entry that inflates far past the size it declares is stopped at that size, on a volume
// with little room as on any other: the unpacking writes no more than the entry declared.
#include "support/ChildProcess.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"
#include "support/ZipFixture.h"

#include "library/ZelvoRes.h"

#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace {

// Sets the uncompressed size that every header of the archive declares.
void declareSize(std::string& archive, std::uint32_t size) {
    auto patch = [&](const char* signature, std::size_t offset) {
        for (std::size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4))
            for (int i = 0; i < 4; ++i) archive[at + offset + std::size_t(i)] = char((size >> (8 * i)) & 0xff);
    };
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
}

}  // namespace

TEST(UnpackLimits, AnEntryThatInflatesPastItsDeclaredSizeIsStoppedThere) {
    support::TempFolder folder;
    const std::string archive = folder.file("dat.zip");
    // 64 MB of zeros pack into some 64 KB; the headers then say 10 bytes.
    ASSERT_TRUE(support::writeZip(archive, {{"Resources/big.bin", std::string(64u << 20, '\0'), true}}));
    std::string bytes = support::readBytes(archive);
    ASSERT_LT(bytes.size(), 300000u);
    declareSize(bytes, 10);
    ASSERT_TRUE(support::writeBytes(archive, bytes));

    // A small volume: a file past 4 MB ends the process, as a full disk would stop the writes.
    support::ChildProcess child([&archive](support::ChildProcess&) {
        const rlimit small{4u << 20, 4u << 20};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
        ::_exit(ZelvoRes::unzipFile(archive, false, "") ? 1 : 0);
    });
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the archive was unpacked";
    EXPECT_FALSE(engine::Files::exists(folder.file("Resources/big.bin")));
    EXPECT_FALSE(engine::Files::exists(folder.file("Resources/big.bin.unpacking")));
}
