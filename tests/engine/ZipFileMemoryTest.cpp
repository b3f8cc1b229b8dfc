// The zip reader over an archive held in memory, as the scrambled store reads its key archive
// whether or not its copy could be written: the same entries, order and data as from a file, and
// damaged bytes and entries over the reader's bound refused.
#include "support/TempFolder.h"
#include "support/ZipFixture.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/ZipFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::ZipFile;

namespace {

std::vector<unsigned char> archiveOf(const std::vector<support::ZipEntry>& entries) {
    support::TempFolder folder;
    const std::string path = folder.file("a.zip");
    EXPECT_TRUE(support::writeZip(path, entries));
    return engine::Files::readBytes(path);
}

std::string asText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST(ZipFileMemory, ReadsEntriesInTheArchivesOrder) {
    const std::string binary = std::string("\0\x01\xff\x80", 4) + std::string(5000, 'k');
    const std::vector<support::ZipEntry> entries = {
        {"b.bin", binary, true}, {"a.txt", "second", false}, {"b.bin", "same name, other data", true}};
    ZipFile zip;
    ASSERT_TRUE(zip.openFromMemory(archiveOf(entries)));
    EXPECT_EQ(zip.entryNames(), (std::vector<std::string>{"b.bin", "a.txt", "b.bin"}));
    std::vector<unsigned char> data;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_TRUE(zip.getFileData(i, data)) << i;
        EXPECT_EQ(asText(data), entries[i].data) << i;
    }
    EXPECT_FALSE(zip.getFileData(3, data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(asText(zip.getFileData("a.txt")), "second");
    zip.close();
    EXPECT_FALSE(zip.getFileData(0, data));
}

TEST(ZipFileMemory, FilterAppliesAsForFiles) {
    ZipFile zip;
    ASSERT_TRUE(
        zip.openFromMemory(archiveOf({{"Resources/a", "1"}, {"other", "2"}, {"Resources/b", "3"}}), "Resources/"));
    EXPECT_EQ(zip.entryNames(), (std::vector<std::string>{"Resources/a", "Resources/b"}));
}

TEST(ZipFileMemory, DamagedBytesAreRefused) {
    const std::vector<unsigned char> whole = archiveOf({{"a.txt", std::string(400, 'a'), false}, {"b.txt", "bbb"}});
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"not a zip", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}},
        {"cut before its directory", std::vector<unsigned char>(whole.begin(), whole.begin() + whole.size() / 2)},
        {"cut inside its directory", std::vector<unsigned char>(whole.begin(), whole.end() - 30)},
    };
    for (const Case& c : cases) {
        ZipFile zip;
        EXPECT_FALSE(zip.openFromMemory(c.bytes)) << c.what;
        EXPECT_FALSE(zip.isOpen()) << c.what;
        EXPECT_TRUE(zip.entryNames().empty()) << c.what;
    }
    // A damaged entry is refused when read, and the reader stays usable.
    std::vector<unsigned char> flipped = whole;
    flipped[40] ^= 0xff;  // inside the first entry's data
    ZipFile zip;
    ASSERT_TRUE(zip.openFromMemory(flipped));
    std::vector<unsigned char> data;
    EXPECT_FALSE(zip.getFileData(0, data));
    EXPECT_TRUE(zip.getFileData(1, data));
    EXPECT_EQ(asText(data), "bbb");
}

// An honest entry larger than the reader's bound is refused with the reason, and the reader goes on
// with the others. Zeros deflate to almost nothing, so the archives stay small.
TEST(ZipFileMemory, AnEntryLargerThanTheBoundIsRefusedWithTheReason) {
    const std::size_t overDefault = ZipFile::kDefaultMaxEntryBytes + 1;
    struct Case {
        std::size_t bound;  // 0: the default
        std::size_t size;
        bool read;
    } cases[] = {
        {1000, 1000, true},
        {1000, 1001, false},
        {0, ZipFile::kDefaultMaxEntryBytes, true},
        {0, overDefault, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bound) + " " + std::to_string(c.size));
        const std::string big(c.size, '\0');
        const std::vector<unsigned char> archive = archiveOf({{"big.bin", big}, {"small.txt", "still read"}});
        EXPECT_LT(archive.size(), 64u * 1024);
        auto reader = c.bound ? std::make_unique<ZipFile>(c.bound) : std::make_unique<ZipFile>();
        ZipFile& zip = *reader;
        ASSERT_TRUE(zip.openFromMemory(archive));
        engine::LogCapture log;
        std::vector<unsigned char> data;
        EXPECT_EQ(zip.getFileData(0, data), c.read);
        EXPECT_EQ(data.size(), c.read ? c.size : 0);
        const std::string reason = "zip: entry \"big.bin\" holds " + std::to_string(c.size) + " bytes, more than the " +
                                   std::to_string(c.bound ? c.bound : ZipFile::kDefaultMaxEntryBytes) + " bytes";
        EXPECT_EQ(log.contains(reason), !c.read) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(asText(zip.getFileData("small.txt")), "still read");
    }
}
