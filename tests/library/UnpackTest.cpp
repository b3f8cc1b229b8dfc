/*
 * Tests how ZelvoRes restores a zip from a packed asset, unpacks it and moves the resources root.
 * A test builds an encrypted archive, inserts a marker and stores it as zelvo.app; unzipResources
 * takes the marker out, writes dat.zip and unpacks it on another thread. Its last part needs the
 * main thread, so finish() keeps running frames until the done or failed flag is set. Where a test
 * must look at a running unpacking, HeldEntry blocks it at a chosen entry. unzipFile, in contrast,
 * does its work before it returns, and basename is checked on its own.
 */
#include "support/BookFolders.h"
#include "support/Harness.h"
#include "support/PictureFixture.h"
#include "support/TempFolder.h"
#include "support/ZipFixture.h"

#include "library/UnpackSettings.h"
#include "library/ZelvoRes.h"
#include "library/ZelvoUserData.h"

#include "engine/services/Files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using engine::Files;

namespace {

// The password's second half, which the book carries as internal/data/log_xs.bdc; the first half
// comes from UnpackSettings.
constexpr const char* kSecondPiece = "w9-Tsamud";

// Bytes that never hold the marker, so it is found only where a test puts it.
std::string pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned value = seed;
    for (char& c : bytes) {
        // Unsigned arithmetic wraps by definition, so a seed gives the same bytes on every run.
        // The low bits of such a generator repeat quickly, hence the shift: seed 1 first gives
        // 1103527590, shifted to 16838, and modulo 200 that is 38.
        value = value * 1103515245u + 12345u;
        c = char((value >> 16) % 200);  // the marker's letters and '#' are above 34; zeros too
        if (c == 'Z') c = 0;
    }
    return bytes;
}

const std::vector<support::ZipEntry> kTree = {
    {"Resources/", "", true},
    {"Resources/sfx/", "", true},
    {"Resources/sfx/touch.ogg", pattern(30000, 1), true},
    {"Resources/fonts/deep/down/comic.ttf", pattern(9000, 2), false},
    {"Resources/empty.txt", "", true},
};

// An archive that Info-ZIP's zip encrypted with the password "Kunci-9" (its entry carries a trailing
// descriptor, so the password check uses the entry's time): the decryption against another maker's.
const char kInfoZipArchive[] =
    "\x50\x4b\x03\x04\x0a\x00\x00\x00\x00\x00\x83\x18\x22\x58\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x0a\x00\x00\x00\x52\x65\x73\x6f\x75\x72\x63\x65\x73\x2f\x50\x4b\x03\x04\x14\x00\x09\x00"
    "\x08\x00\x83\x18\x22\x58\xf5\x70\x49\x7d\x35\x00\x00\x00\x5d\x00\x00\x00\x11\x00\x00\x00\x52\x65"
    "\x73\x6f\x75\x72\x63\x65\x73\x2f\x6b\x61\x61\x2e\x74\x78\x74\x49\xee\xb2\x86\x4d\x3e\xc7\x04\x32"
    "\x2b\x10\x21\x03\xe0\xa0\x83\x5b\x1f\xd5\xa7\xb0\x21\x18\xa3\xe6\xc4\x16\x45\x8f\x12\x37\x49\xba"
    "\xee\xdf\x94\x37\x46\x6c\xd8\xf3\x8f\x25\xb2\xfb\x1b\x12\x41\x06\x0d\x9e\x9d\x38\x50\x4b\x07\x08"
    "\xf5\x70\x49\x7d\x35\x00\x00\x00\x5d\x00\x00\x00\x50\x4b\x01\x02\x1e\x03\x0a\x00\x00\x00\x00\x00"
    "\x83\x18\x22\x58\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0a\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x10\x00\xed\x41\x00\x00\x00\x00\x52\x65\x73\x6f\x75\x72\x63\x65\x73\x2f\x50\x4b\x01\x02"
    "\x1e\x03\x14\x00\x09\x00\x08\x00\x83\x18\x22\x58\xf5\x70\x49\x7d\x35\x00\x00\x00\x5d\x00\x00\x00"
    "\x11\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xa4\x81\x28\x00\x00\x00\x52\x65\x73\x6f\x75\x72"
    "\x63\x65\x73\x2f\x6b\x61\x61\x2e\x74\x78\x74\x50\x4b\x05\x06\x00\x00\x00\x00\x02\x00\x02\x00\x77"
    "\x00\x00\x00\x9c\x00\x00\x00\x00\x00";
const char kInfoZipText[] =
    "Info-ZIP wrote this, line one.\nInfo-ZIP wrote this, line two.\nInfo-ZIP wrote this, line two.\n";

// Holds the unpacking at one entry through the file system: a named pipe where the entry's
// temporary file goes blocks the unpacking's open until the test opens the pipe's other end and
// reads what the entry holds.
class HeldEntry {
public:
    // mkfifo does not create parent folders, so the entry's folder is made first. The pipe has to
    // be in place before the unpacking starts, or the entry would go to an ordinary file and
    // nothing would be held.
    explicit HeldEntry(const std::string& path) : _pipe(path + ".unpacking") {
        Files::makeFolder(ZelvoRes::basename(path));
        _made = ::mkfifo(_pipe.c_str(), 0600) == 0;
    }
    // Tests assert this before they start; without the pipe the unpacking would run straight
    // through.
    bool made() const { return _made; }
    // Opens the reading end (waiting for the unpacking to open its end) and reads the entry whole.
    std::string release() {
        // Opening a pipe for reading blocks until a writer has it open, and the writer's open
        // blocks in the same way, so this call is what frees the unpacking. The read loop ends
        // when read gives 0, once the writer has closed its end.
        const int fd = ::open(_pipe.c_str(), O_RDONLY);
        if (fd < 0) return "";
        std::string data;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) data.append(buffer, std::size_t(n));
        ::close(fd);
        return data;
    }

private:
    std::string _pipe;
    bool _made = false;
};

// Waits, in real time, until the unpacking shows the progress text.
bool reaches(const std::string& progress) {
    // Progress is only sampled, once per millisecond, so a text that passes quickly can be missed;
    // wait for one at which the unpacking is held. No frames run here, so nothing that needs the
    // main thread's frames can happen meanwhile. The 30 s limit turns a hang into a failed test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ZelvoRes::getUnzipProgress() != progress) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class Unpacking : public ::testing::Test {
protected:
    void SetUp() override {
        support::BookFolders::initStore();
        // The password piece is static and outlives a test, so a piece set by an earlier one must
        // be put back.
        UnpackSettings::resetToDefaults();
        ASSERT_TRUE(folders.addFile("internal/data/log_xs.bdc", kSecondPiece));
    }

    // The order matters: built-in piece first, then the content of the asset file.
    static std::string password() { return std::string(UnpackSettings::kDefaultPasswordPiece) + kSecondPiece; }

    // The archive's bytes, written by minizip.
    std::string archive(const std::vector<support::ZipEntry>& entries, const std::string& pass) {
        const std::string path = scratch.file("archive.zip");
        // Every call in a test uses the same path, so the earlier archive is removed and each
        // result holds only its own entries.
        Files::removeFile(path);
        // EXPECT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(support::writeZip(path, entries, pass));
        return support::readBytes(path);
    }
    // The packed asset: the archive with the marker put in at the position.
    void pack(std::string bytes, std::size_t at) {
        // The bytes come by value, so the caller's archive stays unmarked. A position equal to the
        // size appends the marker; a larger one would make insert throw.
        bytes.insert(at, UnpackSettings::kMarker);
        ASSERT_TRUE(folders.addFile("internal/data/zelvo.app", bytes));
    }
    // Runs frames until the unpacking has ended one way or the other.
    bool finish() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Either flag ends the wait, so true means "ended", not "succeeded"; callers check the
        // flags themselves. Repeated runs in one test also depend on each start clearing the flags
        // of the run before, or this loop would end at once.
        while (!ZelvoRes::getUnzIsDone() && !ZelvoRes::getUnzIsFailed()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            harness.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame, so that work still queued for the main thread is done before the checks.
        harness.frames(1);
        return true;
    }
    std::string written(const std::string& name) const { return support::readBytes(folders.writable() + name); }
    bool exists(const std::string& name) const { return Files::exists(folders.writable() + name); }
    // Reads the saved root, which is separate from the one getResourcesPath() returns; tests check
    // both.
    std::string storedRoot() const { return ZelvoUserData::LoadStringData("resourcespath", ""); }

    support::BookFolders folders;
    support::Harness harness;
    support::TempFolder scratch;
};

}  // namespace

TEST_F(Unpacking, WritesTheTreeByteForByteThenMovesTheRoot) {
    pack(archive(kTree, password()), 123);
    HeldEntry held(folders.writable() + "Resources/sfx/touch.ogg");
    ASSERT_TRUE(held.made());

    ZelvoRes::unzipResources();
    // Held at its third entry, the unpacking shows it; the root has not moved.
    ASSERT_TRUE(reaches("(3/5)"));
    // The unpacking waits in its open of the pipe, so these checks cannot race with it.
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "");
    // Comparing inside EXPECT_TRUE keeps 30,000 bytes of binary data out of a failure message.
    EXPECT_TRUE(held.release() == kTree[2].data);
    // The root moves only once everything is written, on the main thread.
    ASSERT_TRUE(finish());

    EXPECT_TRUE(ZelvoRes::getUnzIsDone());
    EXPECT_FALSE(ZelvoRes::getUnzIsFailed());
    EXPECT_EQ(ZelvoRes::getUnzipProgress(), "(done)");
    for (const support::ZipEntry& entry : kTree) {
        if (entry.name.ends_with("/")) {
            EXPECT_TRUE(Files::folderExists(folders.writable() + entry.name));
        } else if (entry.name != kTree[2].name) {
            // touch.ogg is left out because its bytes went into the pipe, where release() has
            // already compared them.
            EXPECT_TRUE(written(entry.name) == entry.data) << entry.name;
        }
    }
    // The restored archive is removed after a success; the failure tests expect it to stay.
    EXPECT_FALSE(exists("dat.zip"));
    EXPECT_FALSE(exists("Resources/sfx/touch.ogg.unpacking"));
    EXPECT_EQ(ZelvoRes::getResourcesPath(), folders.writable() + "Resources/");
    EXPECT_EQ(storedRoot(), folders.writable() + "Resources/");
}

TEST_F(Unpacking, AStoredRootLongerThanFourCharactersStays) {
    // Ten characters, so over the limit of four: the files are still unpacked, but neither the
    // saved root nor the one in use moves to them.
    ZelvoUserData::SaveStringData("resourcespath", "/opt/book/");
    pack(archive(kTree, password()), 0);
    ZelvoRes::unzipResources();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(ZelvoRes::getUnzIsDone());
    EXPECT_EQ(storedRoot(), "/opt/book/");
    EXPECT_EQ(ZelvoRes::getResourcesPath(), "/opt/book/");
}

TEST_F(Unpacking, AFailedUnpackingWritesNothingOutsideKeepsTheArchiveAndTheRoot) {
    // A file an earlier unpacking left, which a bad entry must not replace.
    ASSERT_TRUE(Files::makeFolder(folders.writable() + "Resources"));
    ASSERT_TRUE(Files::writeText("old", folders.writable() + "Resources/big.bin"));
    // Where the "parent folder" entry would land, one level above the writable folder. The process
    // id keeps test runs side by side from seeing each other's file.
    const std::string outside = folders.writable() + "../evil-" + std::to_string(::getpid()) + ".txt";

    std::string corrupt = archive({{"Resources/big.bin", pattern(6000, 3), false}}, password());
    // Byte 1000 lies within the entry's 6,000 bytes of data, far from the headers at both ends.
    // The archive still opens and the password is right, so the fault appears only when the data
    // itself is read.
    corrupt[1000] = char(corrupt[1000] ^ 0x5A);
    struct Case {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"wrong password", archive({{"Resources/big.bin", pattern(6000, 4), true}}, "another password"),
         "a wrong password or damaged data"},
        {"corrupt entry", corrupt, "a wrong password or damaged data"},
        {"parent folder",
         archive({{"Resources/ok.txt", "ok", true}, {"../evil-" + std::to_string(::getpid()) + ".txt", "x", true}},
                 password()),
         "would be written outside"},
        {"absolute name", archive({{"Resources/ok.txt", "ok", true}, {"/evil-absolute.txt", "x", true}}, password()),
         "would be written outside"},
        {"backslashes",
         archive({{"Resources/ok.txt", "ok", true}, {"Resources\\..\\..\\evil.txt", "x", true}}, password()),
         "would be written outside"},
        {"nested parent", archive({{"Resources/a/../../../evil.txt", "x", true}}, password()),
         "would be written outside"},
    };
    // The first two cases fail on an entry's data, the other four on its name.
    // "Resources/a/../../../evil.txt" goes down two folders and up three, ending one above the
    // root; the backslash name goes down one and up two, if backslashes count as separators.
    for (const auto& c : cases) {
        engine::LogCapture log;
        pack(c.bytes, 7);
        ZelvoRes::unzipResources();
        ASSERT_TRUE(finish()) << c.what;
        EXPECT_TRUE(ZelvoRes::getUnzIsFailed()) << c.what;
        EXPECT_FALSE(ZelvoRes::getUnzIsDone()) << c.what;
        EXPECT_NE(ZelvoRes::getUnzipProgress(), "(done)") << c.what;
        EXPECT_TRUE(log.contains("unpacking failed")) << c.what;
        EXPECT_TRUE(log.contains(c.fault)) << c.what;
        EXPECT_TRUE(exists("dat.zip")) << c.what;
        // An entry is written under its ".unpacking" name and replaces the real file only when it
        // is complete, so the old content survives and the partial file is removed.
        EXPECT_EQ(written("Resources/big.bin"), "old") << c.what;
        EXPECT_FALSE(exists("Resources/big.bin.unpacking")) << c.what;
        EXPECT_FALSE(exists("Resources/ok.txt")) << c.what;  // names are checked before anything is written
        EXPECT_FALSE(Files::exists(outside)) << c.what;
        EXPECT_FALSE(Files::exists("/evil-absolute.txt")) << c.what;
        EXPECT_EQ(storedRoot(), "") << c.what;
        EXPECT_EQ(ZelvoRes::getResourcesPath(), "") << c.what;
    }
}

TEST_F(Unpacking, TheMarkerIsFoundOnlyInItsPositionsAndNeverPastTheFile) {
    const std::string big = archive({{"Resources/pad.bin", pattern(25000, 5), false}}, password());
    const std::string small = archive({{"Resources/a.txt", "a", true}}, password());
    // The marker is six bytes long and may start at 0 to 19999, so the last place it can occupy
    // ends at byte 20005. The big archive reaches past that, while the small one ends earlier and
    // the search must stop with it.
    ASSERT_GT(big.size(), 20005u);
    ASSERT_LT(small.size(), 20005u);
    struct Case {
        const char* what;
        std::string bytes;
        long at;  // -1: no marker
        bool unpacked;
    } cases[] = {
        {"at 0", big, 0, true},
        {"at 19999", big, 19999, true},
        {"at 20000", big, 20000, false},
        {"at the end of a short file", small, long(small.size()), true},
        {"absent from a short file", small, -1, false},
        {"a file shorter than the marker", "Zv#p", -1, false},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        // Clears what an earlier case may have left, since a missing dat.zip is part of the check
        // below.
        Files::removeFile(folders.writable() + "dat.zip");
        // Cases that succeed move the root, so a failing case is held to the value just before it,
        // not to an empty one.
        const std::string rootBefore = storedRoot();
        if (c.at >= 0) pack(c.bytes, std::size_t(c.at));
        else ASSERT_TRUE(folders.addFile("internal/data/zelvo.app", c.bytes));
        ZelvoRes::unzipResources();
        ASSERT_TRUE(finish()) << c.what;
        EXPECT_EQ(ZelvoRes::getUnzIsDone(), c.unpacked) << c.what;
        if (!c.unpacked) {
            // Six removed bytes would only make a broken archive: nothing is written at all.
            EXPECT_TRUE(log.contains("no marker in internal/data/zelvo.app")) << c.what;
            EXPECT_FALSE(exists("dat.zip")) << c.what;
            EXPECT_EQ(storedRoot(), rootBefore) << c.what;
        }
    }
}

TEST_F(Unpacking, PackageFaultsAreReportedBeforeAnyThreadStarts) {
    struct Case {
        const char* what;
        bool withPasswordFile;
        bool withArchive;
        const char* fault;
    } cases[] = {
        {"no password file", false, true, "missing internal/data/log_xs.bdc"},
        {"no packed archive", true, false, "cannot read internal/data/zelvo.app"},
    };
    const std::string packed = archive(kTree, password());
    for (const auto& c : cases) {
        // SetUp and the previous case leave these files behind; each case starts with neither and
        // adds what it needs.
        Files::removeFile(folders.assets() + "internal/data/log_xs.bdc");
        Files::removeFile(folders.assets() + "internal/data/zelvo.app");
        if (c.withPasswordFile) {
            ASSERT_TRUE(folders.addFile("internal/data/log_xs.bdc", kSecondPiece));
        }
        if (c.withArchive) pack(packed, 5);
        engine::LogCapture log;
        ZelvoRes::unzipResources();
        // Checked without finish(): the failure has to be known by the time unzipResources
        // returns, with no frame run.
        EXPECT_TRUE(ZelvoRes::getUnzIsFailed()) << c.what;
        EXPECT_TRUE(log.contains(c.fault)) << c.what;
        EXPECT_FALSE(exists("dat.zip")) << c.what;
    }
}

TEST_F(Unpacking, AnEmptySecondPieceLeavesThePasswordToTheBuiltInPiece) {
    // An empty file differs from a missing one, which is a fault: here the password is simply the
    // built-in piece with nothing added.
    ASSERT_TRUE(folders.addFile("internal/data/log_xs.bdc", ""));
    pack(archive(kTree, UnpackSettings::kDefaultPasswordPiece), 40);
    ZelvoRes::unzipResources();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(ZelvoRes::getUnzIsDone());
}

TEST_F(Unpacking, ThePasswordPieceIsASetting) {
    engine::LogCapture log;
    EXPECT_FALSE(UnpackSettings::setPasswordPiece("short"));
    // With the line break this is 16 bytes, as long as the piece accepted below, so it is the
    // character that gets it refused, not the length.
    EXPECT_FALSE(UnpackSettings::setPasswordPiece(std::string("0123456789abcde\n")));
    EXPECT_TRUE(log.contains("password piece of 5 bytes refused"));
    // A refused piece leaves the current one in force.
    EXPECT_EQ(UnpackSettings::passwordPiece(), UnpackSettings::kDefaultPasswordPiece);

    ASSERT_TRUE(UnpackSettings::setPasswordPiece("Another-Piece-16"));
    pack(archive(kTree, std::string("Another-Piece-16") + kSecondPiece), 3);
    ZelvoRes::unzipResources();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(ZelvoRes::getUnzIsDone());
    UnpackSettings::resetToDefaults();
    EXPECT_EQ(UnpackSettings::passwordPiece(), UnpackSettings::kDefaultPasswordPiece);
}

TEST_F(Unpacking, ASecondStartWhileOneRunsIsRefused) {
    pack(archive(kTree, password()), 11);
    HeldEntry held(folders.writable() + "Resources/sfx/touch.ogg");
    ASSERT_TRUE(held.made());
    ZelvoRes::unzipResources();
    ASSERT_TRUE(reaches("(3/5)"));
    // The archive the running unpacking is reading. A second start that restored it again would
    // rewrite it under the reader, so its bytes are compared afterwards.
    const std::string restored = written("dat.zip");
    engine::LogCapture log;
    ZelvoRes::unzipResources();
    EXPECT_FALSE(ZelvoRes::unzipFile(folders.writable() + "dat.zip", false, password()));
    EXPECT_TRUE(log.contains("an unpacking is running; this start is refused"));
    EXPECT_TRUE(log.contains("is not unpacked"));
    EXPECT_EQ(written("dat.zip"), restored);
    // The refusal concerns the second start only and must not mark the running one as failed.
    EXPECT_FALSE(ZelvoRes::getUnzIsFailed());
    // Without this the unpacking would stay blocked and finish() would give up after 30 s.
    held.release();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(ZelvoRes::getUnzIsDone());

    // Once it has ended, the unpacking can start over.
    ASSERT_TRUE(Files::writeText("changed", folders.writable() + "Resources/empty.txt"));
    ZelvoRes::unzipResources();
    ASSERT_TRUE(finish());
    EXPECT_TRUE(ZelvoRes::getUnzIsDone());
    EXPECT_EQ(written("Resources/empty.txt"), "");
}

TEST_F(Unpacking, UnzipFileOnItsOwn) {
    // A folder entry, then a file in it: progress shows each entry, "(done)" only at the end.
    const std::string plain = scratch.file("plain.zip");
    ASSERT_TRUE(support::writeZip(plain, {{"Resources/", "", true}, {"Resources/a.txt", "alpha", true}}));
    HeldEntry held(scratch.file("Resources/a.txt"));
    ASSERT_TRUE(held.made());
    std::string data;
    // unzipFile runs on the calling thread and blocks when it opens the pipe, so the other end has
    // to be opened from a second thread or both would wait forever.
    std::thread reader([&] {
        // The reading end opens once the unpacking opens the file's end, at the second entry.
        data = held.release();
    });
    // EXPECT rather than ASSERT: leaving the test before join() would destroy a running thread,
    // which ends the process.
    EXPECT_TRUE(ZelvoRes::unzipFile(plain, false, ""));
    // data is written by the other thread, so it may be read only after the join.
    reader.join();
    EXPECT_EQ(data, "alpha");
    EXPECT_EQ(ZelvoRes::getUnzipProgress(), "(done)");
    // The second argument asks for the archive to be removed after success; with false it stays.
    EXPECT_TRUE(Files::exists(plain));

    engine::LogCapture log;
    // A bare name has no folder part to unpack into, so it is refused before the archive is looked
    // at.
    EXPECT_FALSE(ZelvoRes::unzipFile("dat.zip", false, ""));
    EXPECT_TRUE(log.contains("names no folder"));
    EXPECT_FALSE(ZelvoRes::getUnzIsDone());
    EXPECT_FALSE(ZelvoRes::unzipFile(scratch.file("absent.zip"), false, ""));
    EXPECT_TRUE(log.contains("cannot open"));
    ASSERT_TRUE(support::writeBytes(scratch.file("junk.zip"), "not an archive at all"));
    // Removal is requested here, but a failed unpacking keeps the archive all the same.
    EXPECT_FALSE(ZelvoRes::unzipFile(scratch.file("junk.zip"), true, ""));
    EXPECT_TRUE(Files::exists(scratch.file("junk.zip")));
    EXPECT_TRUE(ZelvoRes::getUnzIsFailed());
}

TEST_F(Unpacking, OpensWhatAnotherZipToolEncrypted) {
    const std::string path = scratch.file("infozip.zip");
    // The explicit length is needed because the archive contains zero bytes, at which a plain C
    // string would end; the 1 taken off is the literal's own closing zero.
    ASSERT_TRUE(support::writeBytes(path, std::string(kInfoZipArchive, sizeof kInfoZipArchive - 1)));
    engine::LogCapture log;
    // Removal is on, yet the wrong password must leave the archive, since the next call opens the
    // same file.
    EXPECT_FALSE(ZelvoRes::unzipFile(path, true, "Kunci-8"));
    EXPECT_TRUE(log.contains("password check fails"));
    EXPECT_FALSE(Files::exists(scratch.file("Resources/kaa.txt")));
    EXPECT_TRUE(ZelvoRes::unzipFile(path, true, "Kunci-9"));
    EXPECT_EQ(support::readBytes(scratch.file("Resources/kaa.txt")), kInfoZipText);
    EXPECT_FALSE(Files::exists(path));
}

// The cut is at the last separator of either kind: "a/b\c" is cut at the backslash, giving "a/b".
// A trailing slash is all that goes from "/data/book/Resources/". With no separator the path comes
// back whole, so a result equal to the input means there was no folder part.
TEST(UnpackBasename, IsThePartBeforeTheLastSlash) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/data/book/Resources/sfx/a.ogg", "/data/book/Resources/sfx"},
        {"/data/book/Resources/", "/data/book/Resources"},
        {"C:\\book\\a.ogg", "C:\\book"},
        {"a/b\\c", "a/b"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ZelvoRes::basename(c.path), c.expected) << c.path;
}
