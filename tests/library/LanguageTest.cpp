/*
 * Checks how a language id becomes a folder code and which source decides the current language:
 * the stored choice, the default, or the codes the host says it matches. GlobalVar and ZelvoRes
 * keep the result in static members and the choice sits in the key-value store, so the tests set
 * or drop that state before they measure. Memory, store and ZelvoRes::prefixLang can disagree
 * until getLanguage runs, and several tests pin down that moment.
 */
#include "support/BookFolders.h"
#include "support/JvmFixture.h"

#include "core/GlobalVar.h"
#include "library/ZelvoRes.h"

#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Asks for the instance on each call, because tests destroy the store midway and a kept pointer
// would dangle.
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// The position is the language id, so the order matters: it gives both the expected code and the
// order in which the host is asked.
const char* kCodes[] = {"IN", "EN", "PT", "VI", "ES", "FR", "KO", "JA", "RU", "AR", "MS", "TH", "ZH_rHK", "ZH_rTW"};

}  // namespace

TEST(LanguageCodes, FollowTheTableAndGiveEnglishOutsideIt) {
    support::BookFolders folders;
    for (int id = 0; id < 14; ++id) EXPECT_EQ(GlobalVar::getLanguageCode(id), kCodes[id]) << id;
    // 14 is the first id past the table, and -2 shows that not every negative id is special.
    for (int id : {14, 99, -2, -7, INT_MAX, INT_MIN}) EXPECT_EQ(GlobalVar::getLanguageCode(id), "EN") << id;
    EXPECT_EQ(ZelvoRes::prefixLang, "");  // only -1 asks for the stored language
}

TEST(LanguageCodes, MinusOneStandsForTheStoredLanguage) {
    support::BookFolders folders;
    EXPECT_EQ(GlobalVar::getLanguageCode(-1), "IN");
    EXPECT_EQ(GlobalVar::language, 0);
    EXPECT_EQ(ZelvoRes::prefixLang, "IN");
    GlobalVar::setLanguage(LANG_KO);
    EXPECT_EQ(GlobalVar::getLanguageCode(-1), "KO");
    EXPECT_EQ(ZelvoRes::prefixLang, "KO");
}

TEST(StoredLanguage, IsTheUsersChoiceAndSurvivesARestart) {
    support::BookFolders folders;
    GlobalVar::setLanguage(LANG_EN);
    EXPECT_EQ(GlobalVar::language, 1);
    EXPECT_EQ(ZelvoRes::prefixLang, "");  // brought in line by the next getLanguage
    EXPECT_TRUE(store()->getBool("SET_LANG", false));
    // The fallback -5 differs from the expected 1, so a missing entry cannot pass as a stored one.
    EXPECT_EQ(store()->getInt("USER_LANG", -5), 1);

    engine::KeyValueStore::destroyInstance();  // the store is read from its file again
    // Spoils the value in memory, so the 1 below can only come from the store.
    GlobalVar::language = 0;
    EXPECT_EQ(GlobalVar::getLanguage(), 1);
    EXPECT_EQ(ZelvoRes::prefixLang, "EN");
}

TEST(StoredLanguage, DefaultsToTheDeviceLanguageAndNeverLoopsOnMinusOne) {
    support::BookFolders folders;
    // A stored value beats defaultLang even when it is outside the table. Stored -1 and 99 come
    // back unchanged and only their prefix falls back to EN, although -1 passed to getLanguageCode
    // means the stored language.
    struct Case {
        bool stored;
        int value;
        int defaultLang;
        int language;
        const char* prefix;
    } cases[] = {
        {false, 0, 0, 0, "IN"},
        {false, 0, LANG_FR, LANG_FR, "FR"},
        {true, LANG_TH, LANG_FR, LANG_TH, "TH"},
        {true, -1, 0, -1, "EN"},
        {true, 99, 0, 99, "EN"},
    };
    for (const auto& c : cases) {
        // Drops the store before the new folders are made, so a USER_LANG from the previous row is
        // not seen in this one.
        engine::KeyValueStore::destroyInstance();
        support::BookFolders fresh;
        GlobalVar::defaultLang = c.defaultLang;
        if (c.stored) store()->setInt("USER_LANG", c.value);
        EXPECT_EQ(GlobalVar::getLanguage(), c.language) << c.value;
        EXPECT_EQ(GlobalVar::language, c.language) << c.value;
        EXPECT_EQ(ZelvoRes::prefixLang, c.prefix) << c.value;
    }
}

#ifdef STORYBOOK_WITH_JVM

namespace {
const std::string kAsk = "com/zelvoworks/wrapper/RozediviWrapper.isEqualLanguageCode";
class LanguageHost : public support::JvmTest {};
class LanguageBareHost : public support::JvmTest {
protected:
    support::JvmProfile profile() const override { return support::JvmProfile::bare(); }
};
}  // namespace

TEST_F(LanguageHost, TheDeviceLanguageIsTheFirstCodeTheHostMatches) {
    // Table order decides, not the order of the host's list: "EN,IN" stops at IN after one
    // question. "DE" matches nothing, so all 14 codes are asked and the preset LANG_MS stays.
    struct Case {
        const char* device;  // the codes the host matches
        int language;
        int asked;  // codes asked, from the start of the table
    } cases[] = {
        {"IN", 0, 1}, {"EN,IN", 0, 1}, {"EN", 1, 2}, {"FR", 5, 6}, {"ZH_rTW", 13, 14}, {"DE", LANG_MS, 14},
    };
    for (const auto& c : cases) {
        GlobalVar::defaultLang = LANG_MS;
        GlobalVar::language = LANG_MS;
        ZelvoRes::prefixLang = "";
        support::Jvm::answer(kAsk, c.device);
        support::Jvm::clearJournal();
        GlobalVar::initLanguage();
        EXPECT_EQ(GlobalVar::language, c.language) << c.device;
        EXPECT_EQ(GlobalVar::defaultLang, c.language) << c.device;
        EXPECT_EQ(ZelvoRes::prefixLang, kCodes[c.language]) << c.device;
        std::vector<std::string> expected;
        // A journal line holds the method, its signature (string in, boolean out) and the quoted
        // argument. For "EN" two lines are expected, asking IN and then EN.
        for (int id = 0; id < c.asked; ++id) expected.push_back(kAsk + " (Ljava/lang/String;)Z \"" + kCodes[id] + "\"");
        EXPECT_EQ(support::Jvm::journal(), expected) << c.device;
    }
    support::Jvm::answer(kAsk, "JA");
    EXPECT_TRUE(GlobalVar::isEqualLanguageCode("JA"));
    EXPECT_FALSE(GlobalVar::isEqualLanguageCode("KO"));
}

TEST_F(LanguageHost, TheStoredChoiceWinsOverTheDeviceLanguage) {
    support::BookFolders folders;
    support::Jvm::answer(kAsk, "EN");
    GlobalVar::initLanguage();
    EXPECT_EQ(GlobalVar::getLanguage(), LANG_EN);  // nothing stored: the device's language
    GlobalVar::setLanguage(LANG_ES);
    // Puts the device's language back in memory without touching the stored choice, so getLanguage
    // has to run afterwards to restore LANG_ES.
    GlobalVar::initLanguage();
    EXPECT_EQ(GlobalVar::language, LANG_EN);
    EXPECT_EQ(GlobalVar::getLanguage(), LANG_ES);
    EXPECT_EQ(ZelvoRes::prefixLang, "ES");
}

TEST_F(LanguageBareHost, AHostWithoutTheMethodMatchesNothing) {
    GlobalVar::language = LANG_VI;
    engine::LogCapture log;
    // With no match the language in memory is kept, but the prefix is still brought in line with
    // it.
    GlobalVar::initLanguage();
    EXPECT_EQ(GlobalVar::language, LANG_VI);
    EXPECT_EQ(GlobalVar::defaultLang, 0);
    EXPECT_EQ(ZelvoRes::prefixLang, "VI");
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(GlobalVar::isEqualLanguageCode("IN"));
}

#endif  // STORYBOOK_WITH_JVM
