/*
 * Exercises the static file service against real temporary folders: how names resolve, what reads
 * and writes report on failure, and what is left on disk afterwards. The resource root and the
 * writable folder are shared by the whole process, so a test that passes relative names sets the
 * root first; the others pass full paths. Writing must replace a file as a whole, which the write
 * tests check from the end state and the last test checks while readers run in parallel.
 */
#include "engine/services/Files.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using engine::Files;

namespace {
// The length is given because the bytes include a zero, where a plain C string would end after
// "a". The line ends and the bytes above 0x7f would show up any text-mode or character conversion.
const std::string kBytes("a\0b\xff\n\r\x80z", 8);
}  // namespace

TEST(FilesRoots, EndInASeparator) {
    struct Case {
        std::string given, expected;
    } cases[] = {
        {"/data/app", "/data/app/"},
        {"/data/app/", "/data/app/"},
        {"/", "/"},
    };
    // A separator is added only when it is missing: "/data/app" gains one, while "/" stays a
    // single character. Callers can therefore append a name to either root directly.
    for (const Case& c : cases) {
        Files::setResourceRoot(c.given);
        Files::setWritableFolder(c.given);
        EXPECT_EQ(Files::getResourceRoot(), c.expected) << c.given;
        EXPECT_EQ(Files::getWritableFolder(), c.expected) << c.given;
    }
    // Unset roots are the current folder, still with the separator.
    Files::setWritableFolder("");
    std::string current = Files::getWritableFolder();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), '/');
    EXPECT_TRUE(Files::isAbsolute(current));
}

TEST(FilesPaths, RelativeNamesResolveAgainstTheResourceRootAndAbsoluteOnesStay) {
    support::TempFolder assets;
    Files::setResourceRoot(assets.path());
    // The folder is made by its relative name and then written to by its full path. Writing does
    // not create folders, so the second step succeeds only if the first landed under the resource
    // root.
    ASSERT_TRUE(Files::makeFolder("sfx/Shared"));
    ASSERT_TRUE(Files::writeText("ogg", assets.file("sfx/Shared/BS1.ogg")));

    struct Case {
        std::string path;
        bool file, folder;
    } cases[] = {
        {"sfx/Shared/BS1.ogg", true, false},
        {assets.file("sfx/Shared/BS1.ogg"), true, false},
        {"sfx/Shared", false, true},
        {assets.file("sfx"), false, true},
        {"sfx/Shared/missing.ogg", false, false},
        {"/no/such/place/BS1.ogg", false, false},
        {"", false, false},
    };
    // A path is a file, a folder or neither, and a folder never counts as existing in the sense of
    // exists(). The empty path is neither, even though the resource root itself is a folder.
    for (const Case& c : cases) {
        EXPECT_EQ(Files::exists(c.path), c.file) << c.path;
        EXPECT_EQ(Files::folderExists(c.path), c.folder) << c.path;
    }
    EXPECT_EQ(Files::fullPath("sfx/touch.ogg"), assets.path() + "sfx/touch.ogg");
    EXPECT_EQ(Files::fullPath("/abs/touch.ogg"), "/abs/touch.ogg");
}

TEST(FilesRead, GivesEveryByteAndNothingWhenUnreadable) {
    support::TempFolder folder;
    Files::setResourceRoot(folder.path());
    ASSERT_TRUE(Files::writeText(kBytes, folder.file("bytes.bin")));
    ASSERT_TRUE(Files::writeText("", folder.file("empty.txt")));
    ASSERT_TRUE(Files::makeFolder(folder.file("adir")));

    EXPECT_EQ(Files::fileSize("bytes.bin"), 8);
    EXPECT_EQ(Files::readText("bytes.bin"), kBytes);
    EXPECT_EQ(Files::readBytes(folder.file("bytes.bin")), std::vector<unsigned char>(kBytes.begin(), kBytes.end()));
    EXPECT_EQ(Files::fileSize("empty.txt"), 0);
    // Starts with two bytes so that reading an empty file has to clear the old contents as well as
    // return true.
    std::vector<unsigned char> bytes{1, 2};
    EXPECT_TRUE(Files::readFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());

    // An empty file and an unreadable one look the same through readText and readBytes. Only
    // fileSize (0 against -1) and the result of readFile tell them apart.
    for (std::string unreadable : {"missing.txt", "adir", ""}) {
        EXPECT_EQ(Files::fileSize(unreadable), -1) << unreadable;
        EXPECT_EQ(Files::readText(unreadable), "") << unreadable;
        EXPECT_TRUE(Files::readBytes(unreadable).empty()) << unreadable;
        EXPECT_FALSE(Files::readFile(unreadable, bytes)) << unreadable;
    }
}

TEST(FilesWrite, ReplacesTheFileAndLeavesNoTemporaryFileBehind) {
    support::TempFolder folder;
    std::string target = folder.file("settings.bin");
    // These 26 bytes are longer than the 8 that follow, so overwriting in place without cutting
    // the file would leave an old tail.
    ASSERT_TRUE(Files::writeText("old content that is longer", target));
    ASSERT_TRUE(Files::writeText(kBytes, target));
    EXPECT_EQ(Files::readText(target), kBytes);
    std::vector<unsigned char> nothing;
    // Writing no bytes is a success that leaves a file of size 0; it does not remove the file.
    ASSERT_TRUE(Files::writeBytes(nothing, target));
    EXPECT_EQ(Files::fileSize(target), 0);
    EXPECT_EQ(support::namesUnder(folder.path()), std::vector<std::string>{"settings.bin"});
}

TEST(FilesWrite, FailsWithoutTouchingTheOldFile) {
    support::TempFolder folder;
    ASSERT_TRUE(Files::writeText("keep me", folder.file("kept.txt")));
    ASSERT_TRUE(Files::makeFolder(folder.file("a-folder/inside")));
    struct Case {
        std::string path, why;
    } cases[] = {
        {folder.file("missing-folder/file.txt"), "the folder does not exist"},
        {folder.file("a-folder"), "a folder is in the way"},
        {folder.file("kept.txt/child"), "a file is in the way of the folder"},
        {"", "no name"},
    };
    // A write never creates the folder it needs, so callers have to use makeFolder first.
    for (const Case& c : cases) EXPECT_FALSE(Files::writeText("new", c.path)) << c.why;
    EXPECT_EQ(Files::readText(folder.file("kept.txt")), "keep me");
    EXPECT_TRUE(Files::folderExists(folder.file("a-folder/inside")));
    std::set<std::string> names;
    for (const std::string& n : support::namesUnder(folder.path())) names.insert(n);
    // The full list of names shows that the failed writes left neither a temporary file nor a new
    // "missing-folder". The set makes the order of listing irrelevant.
    EXPECT_EQ(names, (std::set<std::string>{"kept.txt", "a-folder", "a-folder/inside"}));
}

TEST(FilesFolders, CreatesAllLevelsAndRemovesFilesAndTrees) {
    support::TempFolder folder;
    std::string deep = folder.file("internal/a/b/c");
    EXPECT_TRUE(Files::makeFolder(deep));
    // Making an existing folder succeeds, with or without a final separator. The writer threads in
    // the last test rely on this, as they make the same folder on every pass.
    EXPECT_TRUE(Files::makeFolder(deep + "/"));  // already there
    EXPECT_TRUE(Files::folderExists(deep));
    ASSERT_TRUE(Files::writeText("x", deep + "/unit_1_ads.png"));
    ASSERT_TRUE(Files::writeText("y", folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(Files::makeFolder(folder.file("internal/ZELAds.json/sub")));

    EXPECT_FALSE(Files::removeFile(folder.file("internal/a")));  // a folder is not a file
    EXPECT_TRUE(Files::removeFile(folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(Files::exists(folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(Files::removeFile(folder.file("internal/ZELAds.json")));  // already gone

    // Removes the whole tree, including the picture four levels down, and accepts a final
    // separator. A second removal reports false, and the parent folder stays.
    EXPECT_TRUE(Files::removeFolder(folder.file("internal/")));
    EXPECT_FALSE(Files::folderExists(folder.file("internal")));
    EXPECT_FALSE(Files::removeFolder(folder.file("internal")));
    EXPECT_TRUE(Files::folderExists(folder.path()));
}

TEST(FilesThreads, ReadersNeverSeeAHalfWrittenFile) {
    support::TempFolder folder;
    Files::setResourceRoot(folder.path());
    Files::setWritableFolder(folder.path());
    const std::string shared = folder.file("shared.txt");
    // Two contents of different sizes: a torn read would mix or cut them.
    const std::string a(20000, 'a'), b(7000, 'b');
    // The file must exist before the readers start: a missing file reads as "", which they would
    // count as a bad read.
    ASSERT_TRUE(Files::writeText(a, shared));

    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0}, failedWrites{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 3; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 150; ++i) {
                // Neighbouring writers are out of step, so at i = 0 writers 0 and 2 write b while
                // writer 1 writes a, and the contents keep changing under the readers.
                if (!Files::writeText((i + w) % 2 ? a : b, shared)) ++failedWrites;
                // No other thread touches this file, so each writer must read back exactly the
                // number it has just written, even while the others write elsewhere.
                std::string own = folder.file("own-" + std::to_string(w) + "/n.txt");
                if (!Files::makeFolder(folder.file("own-" + std::to_string(w))) ||
                    !Files::writeText(std::to_string(i), own) || Files::readText(own) != std::to_string(i))
                    ++failedWrites;
            }
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            while (!stop) {
                // The relative name goes through the resource root, which the readers keep setting
                // to the same value below. Resolving a name must therefore work while another
                // thread sets the root.
                std::string seen = Files::readText("shared.txt");
                if (seen != a && seen != b) ++badReads;
                Files::setResourceRoot(folder.path());
                if (Files::getWritableFolder() != folder.path()) ++badReads;
            }
        });
    // The first three threads are the writers. They are joined before stop is set so that the
    // readers watch every write; joining a reader first would wait forever.
    for (int w = 0; w < 3; ++w) threads[std::size_t(w)].join();
    stop = true;
    for (std::size_t t = 3; t < threads.size(); ++t) threads[t].join();
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(failedWrites, 0);
}
