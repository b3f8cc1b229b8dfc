/*
 * Checks a key-value store whose entry names and values are scrambled with a byte key. The key
 * comes from an archive split over two key files, or from a fallback setting when those cannot be
 * used, and init has to settle it before the first save or load. The tests build key files, save
 * and load through ZelvoUserData, and then look at the underlying KeyValueStore under names they
 * scramble themselves. That second look tells which key was used and whether anything was stored,
 * which the loaded values alone would not show.
 */
#include "library/ZelvoUserData.h"

#include "support/BookFolders.h"
#include "support/PictureFixture.h"
#include "support/ZipFixture.h"

#include "library/UserDataSettings.h"

#include "engine/base/Log.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <stdexcept>

using engine::KeyValueStore;

namespace {

// The entry name a key name gets under a key: each byte XOR the key's byte, as a signed number,
// followed by the fixed separator.
std::string entryName(const std::string& name, const std::string& key) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        out += std::to_string(
            int(static_cast<signed char>(static_cast<unsigned char>(name[i]) ^ static_cast<unsigned char>(key[i]))));
        out += ZelvoUserData::kFixedSeparator;
    }
    return out;
}

std::string storeFileBytes() {
    // Writes out pending changes first, or the file could lag behind the values in memory.
    KeyValueStore::getInstance()->flush();
    return support::readBytes(KeyValueStore::getInstance()->getFilePath());
}

// Key files whose archive holds a first entry of 100+ bytes and a second of 3+ bytes; the archive's
// bytes are split between the two files at an arbitrary point.
struct KeyFiles {
    std::string first;   // data of the archive's first entry
    std::string second;  // data of its second entry
    std::string archive;
    // The first three bytes of the second entry come in front of the first hundred of the first,
    // 103 bytes in all. Shorter entries therefore cannot make a key.
    std::string key() const { return second.substr(0, 3) + first.substr(0, 100); }
};

// Zips the entries, reads the archive back and spreads its bytes over the two key files. With
// fewer than two entries the matching fields stay empty, and key() must then not be relied on.
KeyFiles writeKeyFiles(const support::BookFolders& folders, const std::vector<support::ZipEntry>& entries) {
    KeyFiles files;
    if (!entries.empty()) files.first = entries[0].data;
    if (entries.size() > 1) files.second = entries[1].data;
    const std::string zip = folders.writable() + "fixture.zip";
    EXPECT_TRUE(support::writeZip(zip, entries));
    files.archive = support::readBytes(zip);
    // Removed so that the writable folder holds no archive except one written by init.
    engine::Files::removeFile(zip);
    // An archive of 300 bytes is cut into 100 and 200. Neither part is the whole archive, so the
    // key can only come from joining both in order.
    const std::size_t cut = files.archive.size() / 3;
    EXPECT_TRUE(folders.addFile(ZelvoUserData::kKeyFileFirst, files.archive.substr(0, cut)));
    EXPECT_TRUE(folders.addFile(ZelvoUserData::kKeyFileSecond, files.archive.substr(cut)));
    return files;
}

// Key bytes with a zero and bytes of 128 and more, so both edges of the scrambling are met.
std::string keyEntryData() {
    std::string data;
    // 37 is odd, so the 120 values are all different; they start 11, 48, 85 and wrap past 255.
    for (int i = 0; i < 120; ++i) data += char((i * 37 + 11) % 256);
    // The only zero in the data. It leaves the text byte under it unchanged, and code that took
    // the key for a C string would stop there.
    data[5] = '\0';
    return data;
}

std::string highBytes() {
    std::string text;
    for (int b = 128; b < 256; b += 9) text += char(b);
    // The two literals are kept apart because "\x7fa" would be read as one hex escape.
    return text + "\x7f" + "a";
}

// Saves and loads every kind of value; the whole set must come back as it was stored.
void expectRoundTrips() {
    // Each text must fit the key in use, as longer ones are not saved. The last one is given its
    // length of 9, or it would end at its zero byte.
    const std::string strings[] = {"", "a", "/data/user/0/com.example.book/files/Resources/", highBytes(),
                                   std::string("zero\0byte", 9)};
    for (const std::string& value : strings) {
        ZelvoUserData::SaveStringData("s", value);
        // The default is not empty, so a saved empty text can be told from one that was never
        // saved.
        EXPECT_EQ(ZelvoUserData::LoadStringData("s", "default"), value) << value;
    }
    for (int value : {0, 1, -1, 42, INT_MAX, INT_MIN, -1000000}) {
        ZelvoUserData::SaveIntData("i", value);
        EXPECT_EQ(ZelvoUserData::LoadIntData("i", 7), value);
    }
    for (float value : {0.5f, -2.25f, 1024.125f, FLT_MAX, -FLT_MAX, 0.0f}) {
        ZelvoUserData::SaveFloatData("f", value);
        // Compared exactly, so digits lost in the stored form would show, above all at FLT_MAX.
        EXPECT_EQ(ZelvoUserData::LoadFloatData("f", 3.0f), value);
    }
    for (bool value : {true, false}) {
        ZelvoUserData::SaveBoolData("b", value);
        // The default is the opposite value, so a load that fell back to it would fail.
        EXPECT_EQ(ZelvoUserData::LoadBoolData("b", !value), value);
    }
}

}  // namespace

TEST(ZelvoUserDataKey, FallbackKeyRoundTripsEveryKindOfValue) {
    support::BookFolders folders;
    // The folders hold no key files here, which leads init to the fallback key.
    ZelvoUserData::init();
    expectRoundTrips();
    // The entries sit under names scrambled with the fallback key.
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("s", UserDataSettings::kDefaultFallbackKey)));
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("b", UserDataSettings::kDefaultFallbackKey)));
}

TEST(ZelvoUserDataKey, KeyFilesGiveTheKeyAndRoundTripEveryKindOfValue) {
    support::BookFolders folders;
    // The length of 3 keeps the zero byte inside the literal. "rest" lies past the third byte and
    // must not enter the key.
    KeyFiles files = writeKeyFiles(folders, {{"a.bin", keyEntryData()}, {"b.bin", std::string("\x90\0k", 3) + "rest"}});
    ZelvoUserData::init();
    expectRoundTrips();
    // The first key byte is 0x90, so the name "i" gives 0x90 ^ 0x69 = 0xF9, written as the signed
    // number -7.
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("i", files.key())));
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey(entryName("i", UserDataSettings::kDefaultFallbackKey)));
}

TEST(ZelvoUserDataKey, KeyFilesRewriteTheArchiveCopyAtEveryLaunch) {
    support::BookFolders folders;
    KeyFiles files = writeKeyFiles(folders, {{"a.bin", keyEntryData()}, {"b.bin", "xyz"}});
    // An existing copy must neither stop the rewrite nor serve as the source of the key.
    ASSERT_TRUE(support::writeBytes(folders.writable() + "rado.zip", "an older copy"));
    ZelvoUserData::init();
    // The copy equals the two key files joined byte for byte.
    EXPECT_EQ(support::readBytes(folders.writable() + "rado.zip"), files.archive);
}

TEST(ZelvoUserDataKey, OneKeyFileMissingTakesTheFallbackKeyAndWritesNoArchive) {
    // Tried both ways round, with fresh folders for each, since the absence of either file alone
    // must be enough.
    for (const char* present : {ZelvoUserData::kKeyFileFirst, ZelvoUserData::kKeyFileSecond}) {
        support::BookFolders folders;
        ASSERT_TRUE(folders.addFile(present, "PK whatever"));
        ZelvoUserData::init();
        ZelvoUserData::SaveIntData("i", 1);
        EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("i", UserDataSettings::kDefaultFallbackKey)))
            << present;
        EXPECT_FALSE(engine::Files::exists(folders.writable() + "rado.zip")) << present;
    }
}

TEST(ZelvoUserDataKey, UnwritableArchiveCopyStillGivesTheKeyFromTheFiles) {
    support::BookFolders folders;
    KeyFiles files = writeKeyFiles(folders, {{"a.bin", keyEntryData()}, {"b.bin", "xyz"}});
    // Changed only after the key files are in place. The folder does not exist, so writing the
    // copy fails.
    engine::Files::setWritableFolder(folders.writable() + "missing/folder/");
    // Dropped so that no store opened under the former folder stays in use.
    KeyValueStore::destroyInstance();
    engine::LogCapture log;
    ZelvoUserData::init();
    EXPECT_TRUE(log.contains("rado.zip could not be written"));
    ZelvoUserData::SaveIntData("i", 5);
    // The key is built from the bytes of the key files, so the failed copy costs nothing but the
    // log line.
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("i", files.key())));
    EXPECT_EQ(ZelvoUserData::LoadIntData("i", 0), 5);
}

TEST(ZelvoUserDataKey, UnusableKeyArchivesTakeTheFallbackKey) {
    const std::string longData = keyEntryData();
    // The sizes sit just past the limits: 99 bytes where 100 are needed, 2 where 3 are, and a
    // first entry of 120 + 65536 bytes for the upper bound.
    struct Case {
        const char* what;
        std::vector<support::ZipEntry> entries;
        std::string raw;  // written as the key files' bytes when there are no entries
    } cases[] = {
        {"one entry", {{"a.bin", longData}}, ""},
        {"first entry of 99 bytes", {{"a.bin", longData.substr(0, 99)}, {"b.bin", "xyz"}}, ""},
        {"second entry of 2 bytes", {{"a.bin", longData}, {"b.bin", "xy"}}, ""},
        {"first entry over the key's bound", {{"a.bin", longData + std::string(64 * 1024, 'k')}, {"b.bin", "xyz"}}, ""},
        {"not an archive", {}, "these bytes are no zip archive at all"},
        {"empty files", {}, ""},
    };
    for (const Case& c : cases) {
        support::BookFolders folders;
        if (c.entries.empty()) {
            // For "empty files" both halves are empty, so the files exist with no content, which
            // is a different case from a missing file.
            ASSERT_TRUE(folders.addFile(ZelvoUserData::kKeyFileFirst, c.raw.substr(0, c.raw.size() / 2)));
            ASSERT_TRUE(folders.addFile(ZelvoUserData::kKeyFileSecond, c.raw.substr(c.raw.size() / 2)));
        } else {
            writeKeyFiles(folders, c.entries);
        }
        engine::LogCapture log;
        ZelvoUserData::init();
        EXPECT_TRUE(log.contains("fallback key used")) << c.what;
        ZelvoUserData::SaveIntData("i", 1);
        EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("i", UserDataSettings::kDefaultFallbackKey)))
            << c.what;
        EXPECT_EQ(ZelvoUserData::LoadIntData("i", 0), 1) << c.what;
    }
}

TEST(ZelvoUserDataKey, FallbackKeyIsASetting) {
    support::BookFolders folders;
    const std::string key = "abcdefghij";
    // Has to come before init, which takes the key from the setting.
    ASSERT_TRUE(UserDataSettings::setFallbackKey(key));
    ZelvoUserData::init();
    ZelvoUserData::SaveStringData("k", "v");
    EXPECT_TRUE(KeyValueStore::getInstance()->hasKey(entryName("k", key)));

    engine::LogCapture log;
    // Four letters, capitals, a text with a space and 1025 letters. Each is refused with its own
    // log line, and the key set before stays in force.
    for (const std::string& refused :
         {std::string("abcd"), std::string("ABCDEFGH"), std::string("abc def"), std::string(1025, 'a')})
        EXPECT_FALSE(UserDataSettings::setFallbackKey(refused)) << refused.size();
    EXPECT_EQ(log.count("fallback key"), 4u);
    EXPECT_EQ(UserDataSettings::fallbackKey(), key);
    UserDataSettings::resetToDefaults();
    EXPECT_EQ(UserDataSettings::fallbackKey(), UserDataSettings::kDefaultFallbackKey);
}

TEST(ZelvoUserDataUse, BeforeTheSetUpWarnsThrowsAndThenWorks) {
    support::BookFolders folders;
    engine::LogCapture log;
    // Caught by hand because the text of the exception is checked as well as its type.
    try {
        ZelvoUserData::SaveStringData("resourcespath", "/p/");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Belum di init");
    }
    EXPECT_TRUE(log.contains("WARNING : Key Belum di set di awal"));
    // The refused call stored nothing; the key is set for the calls that follow.
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "");
    ZelvoUserData::SaveStringData("resourcespath", "/p/");
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "/p/");
    // Still one warning after three more calls: the first call set the key although it threw.
    EXPECT_EQ(log.count("WARNING : Key Belum di set di awal"), 1u);
}

TEST(ZelvoUserDataUse, LoadBeforeTheSetUpThrowsToo) {
    support::BookFolders folders;
    EXPECT_THROW(ZelvoUserData::LoadIntData("i", 0), std::invalid_argument);
    // The refused load set the key too, so this one goes through and gives its default.
    EXPECT_EQ(ZelvoUserData::LoadIntData("i", 3), 3);
}

TEST(ZelvoUserDataStore, FileHoldsNoPlainTextOfNamesOrValues) {
    support::BookFolders folders;
    ZelvoUserData::init();
    ZelvoUserData::SaveStringData("resourcespath", "/secret/folder/Resources/");
    ZelvoUserData::SaveIntData("highscore", 987654);
    ZelvoUserData::SaveBoolData("assetLoaded", false);
    const std::string file = storeFileBytes();
    // An empty file would pass all the searches below without proving anything.
    ASSERT_FALSE(file.empty());
    for (const char* plain : {"resourcespath", "secret", "Resources", "highscore", "987654", "assetLoaded", "false"})
        EXPECT_EQ(file.find(plain), std::string::npos) << plain;
}

TEST(ZelvoUserDataStore, SameValueTwiceIsStoredDifferentlyUnderTheSameName) {
    support::BookFolders folders;
    ZelvoUserData::init();
    const std::string name = entryName("assetLoaded", UserDataSettings::kDefaultFallbackKey);
    ZelvoUserData::SaveBoolData("assetLoaded", false);
    const std::string first = KeyValueStore::getInstance()->getString(name);
    // The filler saved with a bool makes the stored text differ from one save to the next. The
    // name gets no filler, since a load has to arrive at the same name again.
    ZelvoUserData::SaveBoolData("assetLoaded", false);
    const std::string second = KeyValueStore::getInstance()->getString(name);
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("assetLoaded", true));
}

TEST(ZelvoUserDataStore, NeverStoredLoadsTheDefaultAndStoresNothing) {
    support::BookFolders folders;
    ZelvoUserData::init();
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "");
    EXPECT_EQ(ZelvoUserData::LoadIntData("count", -3), -3);
    EXPECT_TRUE(ZelvoUserData::LoadBoolData("flag", true));
    EXPECT_EQ(ZelvoUserData::LoadFloatData("volume", 0.25f), 0.25f);
    // A default that was stored on loading would stick, and a caller's later change of default
    // would have no effect.
    EXPECT_FALSE(KeyValueStore::getInstance()->hasKey(entryName("count", UserDataSettings::kDefaultFallbackKey)));
    EXPECT_FALSE(
        KeyValueStore::getInstance()->hasKey(entryName("resourcespath", UserDataSettings::kDefaultFallbackKey)));
}

TEST(ZelvoUserDataStore, PlainEntriesAreTakenOverAndKept) {
    support::BookFolders folders;
    ZelvoUserData::init();
    // Writes under the bare names, going past the scrambling.
    KeyValueStore* plain = KeyValueStore::getInstance();
    plain->setString("resourcespath", "/plain/path/");
    plain->setInt("count", 12);
    plain->setBool("flag", false);
    plain->setFloat("volume", 0.75f);

    // The first load finds no scrambled entry, takes the plain one and stores it scrambled, so the
    // loads after it no longer depend on the plain entry.
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "/plain/path/");
    EXPECT_EQ(ZelvoUserData::LoadIntData("count", 0), 12);
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("flag", true));
    EXPECT_EQ(ZelvoUserData::LoadFloatData("volume", 1.0f), 0.75f);

    // Now scrambled as well; the plain entries stay, and changing them no longer counts.
    for (const char* key : {"resourcespath", "count", "flag", "volume"}) {
        EXPECT_TRUE(plain->hasKey(entryName(key, UserDataSettings::kDefaultFallbackKey))) << key;
        EXPECT_TRUE(plain->hasKey(key)) << key;
    }
    plain->setString("resourcespath", "/changed/");
    plain->setInt("count", 99);
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "/plain/path/");
    EXPECT_EQ(ZelvoUserData::LoadIntData("count", 0), 12);
}

TEST(ZelvoUserDataStore, EmptyStringReadsThePlainEntryOnlyUnderAnEmptyDefault) {
    support::BookFolders folders;
    ZelvoUserData::init();
    KeyValueStore::getInstance()->setString("resourcespath", "/plain/");
    ZelvoUserData::SaveStringData("resourcespath", "");
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", "other"), "");
    // An empty result under an empty default does not count as stored, so the plain entry is read.
    // This load comes last because taking a plain value over also stores it.
    EXPECT_EQ(ZelvoUserData::LoadStringData("resourcespath", ""), "/plain/");
}

TEST(ZelvoUserDataLimits, TextsLongerThanTheKeyAreNotSaved) {
    support::BookFolders folders;
    ASSERT_TRUE(UserDataSettings::setFallbackKey("abcdefghij"));  // 10 bytes
    ZelvoUserData::init();
    engine::LogCapture log;

    // The limit is inclusive: 10 bytes fit a 10-byte key.
    ZelvoUserData::SaveStringData("k", std::string(10, 'v'));
    EXPECT_EQ(ZelvoUserData::LoadStringData("k", ""), std::string(10, 'v'));

    // One byte too many refuses the whole save. The text is not cut, and the value saved before
    // stays.
    ZelvoUserData::SaveStringData("k", std::string(11, 'w'));
    EXPECT_TRUE(log.contains("11 bytes do not fit the 10-byte key"));
    EXPECT_EQ(ZelvoUserData::LoadStringData("k", ""), std::string(10, 'v'));

    // "false" and its filler take 13 bytes: more than this key holds.
    ZelvoUserData::SaveBoolData("b", false);
    // The default comes back, so no part of the refused bool was stored.
    EXPECT_TRUE(ZelvoUserData::LoadBoolData("b", true));

    log.clear();
    // The name has 16 bytes and is held to the same limit as a value. The save and the load each
    // log it, hence the count of 2.
    ZelvoUserData::SaveIntData("a name of eleven", 1);
    EXPECT_EQ(ZelvoUserData::LoadIntData("a name of eleven", 4), 4);
    EXPECT_EQ(log.count("do not fit"), 2u);
    UserDataSettings::resetToDefaults();
}

// Texts an earlier version may have stored read back by the store's own rules: digits and minus
// signs make a number, any other character ends it (empty: 0), the number as a byte is XORed with
// the next key byte, trailing digits are ignored, and reading stops at the key's length.
TEST(ZelvoUserDataLimits, StoredTextsReadByTheStoresOwnRules) {
    support::BookFolders folders;
    ZelvoUserData::init();
    const std::string key = UserDataSettings::kDefaultFallbackKey;
    const std::string name = entryName("k", key);
    std::string tooMany;
    // These are more numbers than the key has bytes, so the surplus must be left unread.
    for (int i = 0; i < 123; ++i) tooMany += "5a";
    // A run of digits and minus signs yields one number however odd it looks: "1-2a" gives only 1,
    // as the minus ends the digits and the rest of the run is passed over.
    struct Case {
        std::string stored;
        std::vector<int> numbers;
    } cases[] = {
        {"abc", {0, 0, 0}},  // every letter ends an empty number
        {"12", {}},          // digits after the last separator
        {"12a3", {12}},
        {"300a", {300}},    // taken as a byte: 44
        {"-129a", {-129}},  // 127
        {"128a", {128}},
        {"--1a", {0}},    // a second minus ends the digits before any came
        {"1 a", {1, 0}},  // a space is a separator too
        {"1-a", {1}},
        {"1-2a", {1}},
        {"-a", {0}},
        {"12345a", {12345}},                  // 57
        {"99999999999999999999999a", {255}},  // a run of any length, as its byte
        {"1a\n2b", {1, 0, 2}},
        {tooMany, std::vector<int>(key.size(), 5)},
    };
    for (const Case& c : cases) {
        std::string expected;
        // Works out the expected text from the listed numbers: each is cut to its low byte, so 300
        // becomes 44, and XORed with the key byte at its place.
        for (std::size_t i = 0; i < c.numbers.size(); ++i)
            expected += char(static_cast<unsigned char>(c.numbers[i] & 0xFF) ^ static_cast<unsigned char>(key[i]));
        // Set directly under the scrambled name, because SaveStringData could not produce these
        // texts.
        KeyValueStore::getInstance()->setString(name, c.stored);
        EXPECT_EQ(ZelvoUserData::LoadStringData("k", "default"), expected) << c.stored;
    }

    // The longest text the key allows reads whole.
    std::string longest;
    // A stored 0 XORed with a key byte gives that key byte, so the text read back is the key
    // itself.
    for (std::size_t i = 0; i < key.size(); ++i) longest += "0a";
    KeyValueStore::getInstance()->setString(name, longest);
    EXPECT_EQ(ZelvoUserData::LoadStringData("k", "default"), key);
}

TEST(ZelvoUserDataLimits, BoolTextsShorterThanFourBytesReadFalse) {
    support::BookFolders folders;
    ZelvoUserData::init();
    ZelvoUserData::SaveStringData("b", "tru");
    // An entry exists, so the default of true does not apply; three bytes cannot spell "true" and
    // read as false.
    EXPECT_FALSE(ZelvoUserData::LoadBoolData("b", true));
    ZelvoUserData::SaveStringData("b", "true and more");
    // What follows the first four bytes is ignored, which is what lets a saved bool carry filler.
    EXPECT_TRUE(ZelvoUserData::LoadBoolData("b", false));
}
