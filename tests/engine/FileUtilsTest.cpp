/*
 * Checks the static file functions of FileUtils against a real file system, in a temporary folder
 * wherever files are made. A test usually writes through an absolute path, then reads, sizes,
 * lists or removes what it made. The resource root and the writable path are state of the whole
 * process, so a test that uses relative names sets the root first and cannot rely on what an
 * earlier test left. The last test runs writers and readers at once to see that no read gets part
 * of a file.
 */
#include "engine/services/FileUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

using engine::FileUtils;

namespace {
// Lists one level of a folder, hidden names included, without the two entries for the folder
// itself and its parent. The order is whatever readdir gives, so callers compare a single name or
// sort first. A folder that cannot be opened gives an empty list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// The length must be given: built from the pointer alone, the string would end at the zero after
// "a" and hold 1 byte, not 8.
const std::string kBytes("a\0b\xff\n\r\x80z", 8);
}  // namespace

TEST(FileUtilsRoots, EndInASeparator) {
    struct Case { std::string given, expected; } cases[] = {
        {"/data/app", "/data/app/"}, {"/data/app/", "/data/app/"}, {"/", "/"},
    };
    for (const Case& c : cases) {
        FileUtils::setResourceRoot(c.given);
        FileUtils::setWritablePath(c.given);
        EXPECT_EQ(FileUtils::getResourceRoot(), c.expected) << c.given;
        EXPECT_EQ(FileUtils::getWritablePath(), c.expected) << c.given;
    }
    // Unset roots are the current folder, still with the separator.
    FileUtils::setWritablePath("");
    std::string current = FileUtils::getWritablePath();
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back(), '/');
    EXPECT_TRUE(FileUtils::isAbsolutePath(current));
}

TEST(FileUtilsPaths, RelativeNamesResolveAgainstTheResourceRootAndAbsoluteOnesStay) {
    support::TempFolder assets;
    FileUtils::setResourceRoot(assets.path());
    ASSERT_TRUE(FileUtils::createDirectory("sfx/Shared"));
    ASSERT_TRUE(FileUtils::writeStringToFile("ogg", assets.file("sfx/Shared/BS1.ogg")));

    struct Case { std::string path; bool file, folder; } cases[] = {
        {"sfx/Shared/BS1.ogg", true, false},
        {assets.file("sfx/Shared/BS1.ogg"), true, false},
        {"sfx/Shared", false, true},
        {assets.file("sfx"), false, true},
        {"sfx/Shared/missing.ogg", false, false},
        {"/no/such/place/BS1.ogg", false, false},
        {"", false, false},
    };
    // Both questions are put to each path, because a file must not count as a folder or the
    // reverse. The empty name is neither, although joined to the root it would name an existing
    // folder.
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::isFileExist(c.path), c.file) << c.path;
        EXPECT_EQ(FileUtils::isDirectoryExist(c.path), c.folder) << c.path;
    }
    EXPECT_EQ(FileUtils::fullPathForFilename("sfx/touch.ogg"), assets.path() + "sfx/touch.ogg");
    EXPECT_EQ(FileUtils::fullPathForFilename("/abs/touch.ogg"), "/abs/touch.ogg");
}

TEST(FileUtilsRead, GivesEveryByteAndNothingWhenUnreadable) {
    support::TempFolder folder;
    FileUtils::setResourceRoot(folder.path());
    ASSERT_TRUE(FileUtils::writeStringToFile(kBytes, folder.file("bytes.bin")));
    ASSERT_TRUE(FileUtils::writeStringToFile("", folder.file("empty.txt")));
    ASSERT_TRUE(FileUtils::createDirectory(folder.file("adir")));

    EXPECT_EQ(FileUtils::getFileSize("bytes.bin"), 8);
    EXPECT_EQ(FileUtils::getStringFromFile("bytes.bin"), kBytes);
    EXPECT_EQ(FileUtils::getDataFromFile(folder.file("bytes.bin")),
              std::vector<unsigned char>(kBytes.begin(), kBytes.end()));
    EXPECT_EQ(FileUtils::getFileSize("empty.txt"), 0);
    std::vector<unsigned char> bytes{1, 2};
    // True with no bytes is how readFile tells an empty file from an unreadable one;
    // getStringFromFile gives "" for both.
    EXPECT_TRUE(FileUtils::readFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());

    for (std::string unreadable : {"missing.txt", "adir", ""}) {
        EXPECT_EQ(FileUtils::getFileSize(unreadable), -1) << unreadable;
        EXPECT_EQ(FileUtils::getStringFromFile(unreadable), "") << unreadable;
        EXPECT_TRUE(FileUtils::getDataFromFile(unreadable).empty()) << unreadable;
        EXPECT_FALSE(FileUtils::readFile(unreadable, bytes)) << unreadable;
    }
}

TEST(FileUtilsWrite, ReplacesTheFileAndLeavesNoTemporaryFileBehind) {
    support::TempFolder folder;
    std::string target = folder.file("settings.bin");
    // These 26 bytes are followed by 8, so a write that did not shorten the file would leave a
    // tail of the old text.
    ASSERT_TRUE(FileUtils::writeStringToFile("old content that is longer", target));
    ASSERT_TRUE(FileUtils::writeStringToFile(kBytes, target));
    EXPECT_EQ(FileUtils::getStringFromFile(target), kBytes);
    std::vector<unsigned char> nothing;
    ASSERT_TRUE(FileUtils::writeDataToFile(nothing, target));
    EXPECT_EQ(FileUtils::getFileSize(target), 0);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"settings.bin"});
}

TEST(FileUtilsWrite, FailsWithoutTouchingTheOldFile) {
    support::TempFolder folder;
    ASSERT_TRUE(FileUtils::writeStringToFile("keep me", folder.file("kept.txt")));
    ASSERT_TRUE(FileUtils::createDirectory(folder.file("a-folder/inside")));
    struct Case { std::string path, why; } cases[] = {
        {folder.file("missing-folder/file.txt"), "the folder does not exist"},
        {folder.file("a-folder"), "a folder is in the way"},
        {folder.file("kept.txt/child"), "a file is in the way of the folder"},
        {"", "no name"},
    };
    for (const Case& c : cases) EXPECT_FALSE(FileUtils::writeStringToFile("new", c.path)) << c.why;
    EXPECT_EQ(FileUtils::getStringFromFile(folder.file("kept.txt")), "keep me");
    EXPECT_TRUE(FileUtils::isDirectoryExist(folder.file("a-folder/inside")));
    // Sorted into a set because readdir promises no order. A leftover temporary file or a newly
    // created missing-folder would add a third name.
    std::set<std::string> names;
    for (const std::string& n : namesIn(folder.path())) names.insert(n);
    EXPECT_EQ(names, (std::set<std::string>{"kept.txt", "a-folder"}));
}

TEST(FileUtilsFolders, CreatesAllLevelsAndRemovesFilesAndTrees) {
    support::TempFolder folder;
    std::string deep = folder.file("internal/a/b/c");
    EXPECT_TRUE(FileUtils::createDirectory(deep));
    EXPECT_TRUE(FileUtils::createDirectory(deep + "/"));  // already there
    EXPECT_TRUE(FileUtils::isDirectoryExist(deep));
    ASSERT_TRUE(FileUtils::writeStringToFile("x", deep + "/unit_1_ads.png"));
    ASSERT_TRUE(FileUtils::writeStringToFile("y", folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(FileUtils::createDirectory(folder.file("internal/ZELAds.json/sub")));

    EXPECT_FALSE(FileUtils::removeFile(folder.file("internal/a")));  // a folder is not a file
    EXPECT_TRUE(FileUtils::removeFile(folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(FileUtils::isFileExist(folder.file("internal/ZELAds.json")));
    EXPECT_FALSE(FileUtils::removeFile(folder.file("internal/ZELAds.json")));  // already gone

    // The folder still holds a/b/c/unit_1_ads.png, so this removal has to go down the tree; the
    // trailing separator does no harm.
    EXPECT_TRUE(FileUtils::removeDirectory(folder.file("internal/")));
    EXPECT_FALSE(FileUtils::isDirectoryExist(folder.file("internal")));
    EXPECT_FALSE(FileUtils::removeDirectory(folder.file("internal")));
    EXPECT_TRUE(FileUtils::isDirectoryExist(folder.path()));
}

TEST(FileUtilsThreads, ReadersNeverSeeAHalfWrittenFile) {
    support::TempFolder folder;
    FileUtils::setResourceRoot(folder.path());
    FileUtils::setWritablePath(folder.path());
    const std::string shared = folder.file("shared.txt");
    // Two contents of different sizes: a torn read would mix or cut them.
    const std::string a(20000, 'a'), b(7000, 'b');
    // Must come before the readers start: reading a missing file gives "", which would count as a
    // bad read.
    ASSERT_TRUE(FileUtils::writeStringToFile(a, shared));

    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0}, failedWrites{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 3; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < 150; ++i) {
                // Writer 0 begins with b and writer 1 with a, and each alternates, so the file
                // keeps changing between 7000 and 20000 bytes.
                if (!FileUtils::writeStringToFile((i + w) % 2 ? a : b, shared)) ++failedWrites;
                std::string own = folder.file("own-" + std::to_string(w) + "/n.txt");
                // Only this writer uses the folder, so it must read back exactly the number it
                // wrote. From the second pass on the folder exists already, which still counts as
                // success.
                if (!FileUtils::createDirectory(folder.file("own-" + std::to_string(w))) ||
                    !FileUtils::writeStringToFile(std::to_string(i), own) ||
                    FileUtils::getStringFromFile(own) != std::to_string(i))
                    ++failedWrites;
            }
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            while (!stop) {
                std::string seen = FileUtils::getStringFromFile("shared.txt");
                if (seen != a && seen != b) ++badReads;
                // Sets the same root again while other threads resolve "shared.txt" against it, so
                // the value stays the same but reads and writes of it overlap.
                FileUtils::setResourceRoot(folder.path());
                if (FileUtils::getWritablePath() != folder.path()) ++badReads;
            }
        });
    // The writers are threads 0 to 2 and end by themselves; the readers, 3 to 5, run until stop is
    // set. Joining a reader before that would wait forever.
    for (int w = 0; w < 3; ++w) threads[std::size_t(w)].join();
    stop = true;
    for (std::size_t t = 3; t < threads.size(); ++t) threads[t].join();
    EXPECT_EQ(badReads, 0);
    EXPECT_EQ(failedWrites, 0);
}
