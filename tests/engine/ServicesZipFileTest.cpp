/*
 * Exercises the zip reader against real archives written into a temporary folder. The fixture
 * builds one archive per test from a shared table of entries and also keeps its raw bytes, so a
 * test can damage a copy, write it back over the same path and open the result. Damage to the
 * structure has to make opening fail, while damage inside one entry has to fail just that entry.
 * Expected contents come from the same table that the archive was written from.
 */
#include "support/TempFolder.h"
#include "support/ZipFixture.h"

#include "engine/services/Files.h"
#include "engine/services/ZipFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Files;
using engine::ZipFile;

namespace {
// The length 8 is needed because the literal holds zero bytes; without it the string would end at
// the first one and be empty. The whole is 8 + 300 + 4 = 312 bytes, and the closing word gives a
// later test a place to find inside the stored data.
const std::string kBinary = std::string("\0\x01\xff\0zip\x80", 8) + std::string(300, '\x7f') + "MARK";
const std::string kLarge = [] {
    std::string text;
    // Lines run "baris 0", "baris 919", "baris 838" and so on, so the text varies yet is the same
    // on each run. The loop ends after about twenty thousand lines, which keeps the product well
    // within an int.
    for (int i = 0; text.size() < 200000; ++i) text += "baris " + std::to_string(i * 7919 % 1000) + "\n";
    return text;
}();

// Not sorted, a folder entry, stored and deflated data, an empty entry.
const std::vector<support::ZipEntry> kEntries = {
    // clang-format off
    {"zelvo.txt",           "the first entry", true},
    {"Resources/",          "",                false},
    {"Resources/b.bin",     kBinary,           false},
    {"empty.txt",           "",                true},
    {"Resources/large.txt", kLarge,            true},
    // clang-format on
};

// Copies by range, so zero bytes inside the data survive the conversion and take part in the
// comparison.
std::string asText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ZipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        archive = folder.file("rado.zip");
        // A fatal failure here makes gtest skip the test body, so no test runs on a half-made
        // archive.
        ASSERT_TRUE(support::writeZip(archive, kEntries));
        bytes = Files::readText(archive);
        ASSERT_FALSE(bytes.empty());
    }
    support::TempFolder folder;
    std::string archive;
    std::string bytes;
};
}  // namespace

TEST_F(ZipFileTest, ListsEntriesInTheArchivesOrderAndReadsEach) {
    ZipFile zip;
    ASSERT_TRUE(zip.open(archive));
    std::vector<std::string> names;
    for (const auto& e : kEntries) names.push_back(e.name);
    EXPECT_EQ(zip.entryNames(), names);
    for (const auto& e : kEntries) {
        // Starts with one stray byte, so a read that left the vector alone or appended to it would
        // show, above all for the empty entry.
        std::vector<unsigned char> data{9};
        EXPECT_TRUE(zip.getFileData(e.name, data)) << e.name;
        EXPECT_EQ(asText(data), e.data) << e.name;
    }
    std::vector<unsigned char> data{9};
    // On failure the output must be emptied too, not left with the byte it came with.
    EXPECT_FALSE(zip.getFileData("missing.txt", data));
    EXPECT_TRUE(data.empty());
    EXPECT_FALSE(zip.fileExists("missing.txt"));
    EXPECT_TRUE(zip.fileExists("empty.txt"));

    zip.close();
    EXPECT_FALSE(zip.isOpen());
    EXPECT_TRUE(zip.entryNames().empty());
    EXPECT_FALSE(zip.getFileData("zelvo.txt", data));
    // A closed reader opens again.
    ASSERT_TRUE(zip.open(archive));
    EXPECT_EQ(asText(zip.getFileData("zelvo.txt")), "the first entry");
}

TEST_F(ZipFileTest, ResolvesRelativePathsAndFiltersNames) {
    Files::setResourceRoot(folder.path());
    ZipFile zip;
    // The bare name is found through the resource root set above. The second argument is a prefix
    // that entries must start with to be listed; the names keep that prefix.
    ASSERT_TRUE(zip.open("rado.zip", "Resources/"));
    EXPECT_EQ(zip.entryNames(), (std::vector<std::string>{"Resources/", "Resources/b.bin", "Resources/large.txt"}));
    EXPECT_EQ(asText(zip.getFileData("Resources/b.bin")), kBinary);
    // The entry is in the archive but outside the prefix, so it reads as if it were absent.
    EXPECT_TRUE(zip.getFileData("zelvo.txt").empty());
}

TEST_F(ZipFileTest, ADamagedArchiveIsRefused) {
    std::string centralLost = bytes;
    std::size_t central = centralLost.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // Wipes the signature and fields of the first central directory record, leaving the end record
    // whole. The reader can still locate the directory but finds no valid record there.
    for (std::size_t i = central; i < central + 60; ++i) centralLost[i] = 'x';
    struct Case {
        std::string why, bytes;
    } cases[] = {
        {"empty file", ""},
        {"not an archive", "just some text, long enough to look for an end record in it"},
        {"cut in half", bytes.substr(0, bytes.size() / 2)},
        {"end record cut", bytes.substr(0, bytes.size() - 10)},
        {"central directory overwritten", centralLost},
    };
    for (const Case& c : cases) {
        // Each case replaces the same archive, while the fixture's copy of the bytes stays intact.
        ASSERT_TRUE(Files::writeText(c.bytes, archive));
        ZipFile zip;
        EXPECT_FALSE(zip.open(archive)) << c.why;
        EXPECT_FALSE(zip.isOpen()) << c.why;
        EXPECT_TRUE(zip.entryNames().empty()) << c.why;
        EXPECT_TRUE(zip.getFileData("zelvo.txt").empty()) << c.why;
    }
    ZipFile zip;
    EXPECT_FALSE(zip.open(folder.file("missing.zip")));
    EXPECT_FALSE(zip.open(folder.path()));
    EXPECT_FALSE(zip.open(""));
}

TEST_F(ZipFileTest, ADamagedEntryIsAnErrorAndTheOthersStillRead) {
    std::string damaged = bytes;
    // Stored data: its bytes sit in the archive as they are.
    std::size_t at = damaged.find("MARK");
    ASSERT_NE(at, std::string::npos);
    // One byte changes but no size does, so the directory still opens and the entry's checksum is
    // what gives the damage away.
    damaged[at] = 'W';
    ASSERT_TRUE(Files::writeText(damaged, archive));

    ZipFile zip;
    ASSERT_TRUE(zip.open(archive));
    std::vector<unsigned char> data;
    EXPECT_FALSE(zip.getFileData("Resources/b.bin", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(asText(zip.getFileData("Resources/large.txt")), kLarge);
    EXPECT_EQ(asText(zip.getFileData("zelvo.txt")), "the first entry");
}

TEST_F(ZipFileTest, DeflatedDataThatDoesNotInflateIsAnError) {
    // The local header of the large entry is followed by its deflated stream; break the stream.
    std::size_t header = bytes.find("Resources/large.txt");
    ASSERT_NE(header, std::string::npos);
    std::string damaged = bytes;
    std::size_t start = header + std::string("Resources/large.txt").size();
    // Overwrites 30 bytes in place. The length stays the same, so the offsets of the other entries
    // remain right and opening still succeeds.
    for (std::size_t i = start + 10; i < start + 40; ++i) damaged[i] = char(0xff);
    ASSERT_TRUE(Files::writeText(damaged, archive));

    ZipFile zip;
    ASSERT_TRUE(zip.open(archive));
    std::vector<unsigned char> data;
    EXPECT_FALSE(zip.getFileData("Resources/large.txt", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(asText(zip.getFileData("Resources/b.bin")), kBinary);
}
