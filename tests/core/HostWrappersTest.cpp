// The host wrappers of GlobalVar against the real JVM: each reaches its Java method with its
// arguments in order and hands the answer back; a host without the helper classes gives the
// defaults and only log lines.
#ifdef STORYBOOK_WITH_JVM

#include "support/BookFolders.h"
#include "support/JvmFixture.h"

#include "core/GlobalVar.h"
#include "core/HostLinks.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/director/Director.h"
#include "engine/services/Files.h"
#include "engine/services/Platform.h"
#include "engine/services/SoundEngine.h"

#include <gtest/gtest.h>

#include <functional>

using support::Jvm;

namespace {

// Ends in a dot so that a method name can follow directly, which gives the "class.method" form
// used both in journal entries and as the key for setting an answer.
const std::string kHelper = "com/zelvoworks/wrapper/RozediviWrapper.";

// One wrapper call and what both kinds of host should make of it. Results are compared as text so
// that void, bool, int and string wrappers fit one table: 33 becomes "33" and a bool goes through
// flag(). An entry reads as class.method, a space, the JNI signature, then the arguments, strings
// in quotes and ints bare.
struct Row {
    const char* wrapper;
    std::function<std::string()> call;  // the result as text; "" for none
    std::string entry;                  // the stand-ins' journal line
    const char* answer;                 // the host's answer, set before the call; null for none
    const char* fallback;               // the result on a host without the classes
};

std::string flag(bool b) { return b ? "true" : "false"; }

const std::vector<Row>& rows() {
    // Built on the first call and shared after that, so the full and the bare host are tested
    // against the same rows. The row for jniShareUrl spells out its class because it lives in
    // another package than kHelper.
    static const std::vector<Row> table = {
        // clang-format off
        {"jniShowMail", [] { GlobalVar::jniShowMail(); return ""; }, kHelper + "showMail ()V", nullptr, ""},
        {"jniShowRate", [] { GlobalVar::jniShowRate(); return ""; }, kHelper + "showRate ()V", nullptr, ""},
        {"jniShowMore", [] { GlobalVar::jniShowMore(); return ""; }, kHelper + "showMore ()V", nullptr, ""},
        {"jniGetPackageName", [] { return GlobalVar::jniGetPackageName(); }, kHelper + "getPackageName ()Ljava/lang/String;", "com.example.book", ""},
        {"jniIsTablet", [] { return flag(GlobalVar::jniIsTablet()); }, kHelper + "isTablet ()Z", "true", "false"},
        {"jniGetDeviceCapabilityCode", [] { return std::to_string(GlobalVar::jniGetDeviceCapabilityCode()); }, kHelper + "getDeviceCapabilityCode ()I", "1", "0"},
        {"jniShareImage", [] { GlobalVar::jniShareImage("/sdcard/a.png"); return ""; }, kHelper + "shareImage (Ljava/lang/String;)V \"/sdcard/a.png\"", nullptr, ""},
        {"jniShareUrl", [] { GlobalVar::jniShareUrl("look"); return ""; }, "com/zelvoworks/library/RozediviWrapper.shareText (Ljava/lang/String;)V \"look\"", nullptr, ""},
        {"jniOpenOtherApps", [] { GlobalVar::jniOpenOtherApps("com.other"); return ""; }, kHelper + "openOtherApp (Ljava/lang/String;)V \"com.other\"", nullptr, ""},
        {"jniDisplayToast", [] { GlobalVar::jniDisplayToast("Halo", 2); return ""; }, kHelper + "showToast (Ljava/lang/String;I)V \"Halo\" 2", nullptr, ""},
        {"jniShowLoadingDialog", [] { GlobalVar::jniShowLoadingDialog("T", "M"); return ""; }, kHelper + "showLoadingDialog (Ljava/lang/String;Ljava/lang/String;)V \"T\" \"M\"", nullptr, ""},
        {"jniHideLoadingDialog", [] { GlobalVar::jniHideLoadingDialog(); return ""; }, kHelper + "hideLoadingDialog ()V", nullptr, ""},
        {"jniShowRequestPermission", [] { GlobalVar::jniShowRequestPermission(); return ""; }, kHelper + "showRequestPermission ()V", nullptr, ""},
        {"jniGetSDKVersionInt", [] { return std::to_string(GlobalVar::jniGetSDKVersionInt()); }, kHelper + "getVersionSDK ()I", "33", "0"},
        {"jniGetAndroidSDKVersion", [] { return std::to_string(GlobalVar::jniGetAndroidSDKVersion()); }, kHelper + "getVersionSDK ()I", "33", "0"},
        {"jniHasInternet", [] { return flag(GlobalVar::jniHasInternet()); }, kHelper + "hasInternetAccess ()Z", "true", "false"},
        {"jniGetUUID", [] { return GlobalVar::jniGetUUID(); }, kHelper + "getUUID ()Ljava/lang/String;", "uuid-1", ""},
        {"jniGetCountry", [] { return GlobalVar::jniGetCountry(); }, kHelper + "getCountry ()Ljava/lang/String;", "ID", ""},
        {"jniGetStringFromURL", [] { return GlobalVar::jniGetStringFromURL("https://x.test/a"); }, kHelper + "getStringFromURL (Ljava/lang/String;)Ljava/lang/String; \"https://x.test/a\"", "body", ""},
        {"jniAddNotificationExtra", [] { GlobalVar::jniAddNotificationExtra("k", "v"); return ""; }, kHelper + "addNotificationExtra (Ljava/lang/String;Ljava/lang/String;)V \"k\" \"v\"", nullptr, ""},
        {"jniCreateNotification", [] { return std::to_string(GlobalVar::jniCreateNotification("T", "M")); }, kHelper + "createNotification (Ljava/lang/String;Ljava/lang/String;)I \"T\" \"M\"", "7", "0"},
        {"jniUpdateNotification", [] { GlobalVar::jniUpdateNotification(7, "T", "M"); return ""; }, kHelper + "updateNotification (ILjava/lang/String;Ljava/lang/String;)V 7 \"T\" \"M\"", nullptr, ""},
        {"jniClearNotification", [] { GlobalVar::jniClearNotification(7); return ""; }, kHelper + "clearNotification (I)V 7", nullptr, ""},
        {"jniClearAllNotification", [] { GlobalVar::jniClearAllNotification(); return ""; }, kHelper + "clearAllNotification ()V", nullptr, ""},
        {"jniScheduleNotification", [] { GlobalVar::jniScheduleNotification("T", "M", 60); return ""; }, kHelper + "scheduleNotification (Ljava/lang/String;Ljava/lang/String;I)V \"T\" \"M\" 60", nullptr, ""},
        {"jniCancelScheduledNotification", [] { GlobalVar::jniCancelScheduledNotification(); return ""; }, kHelper + "cancelScheduledNotification ()V", nullptr, ""},
        {"getAppDirectory", [] { return GlobalVar::getAppDirectory(); }, kHelper + "getAppDirectory ()Ljava/lang/String;", "/data/app/", ""},
        // clang-format on
    };
    return table;
}

// Cuts the entry at its first space, so "...isTablet ()Z" leaves "...isTablet", the key under
// which an answer is set. An entry without a space would come back whole.
std::string keyOf(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

class FullHost : public support::JvmTest {};

// Swaps in the JVM profile without the helper classes, so that the wrappers have to fall back on
// their defaults.
class BareHost : public support::JvmTest {
protected:
    support::JvmProfile profile() const override { return support::JvmProfile::bare(); }
};

}  // namespace

TEST_F(FullHost, EveryWrapperReachesItsJavaMethod) {
    for (const Row& row : rows()) {
        // The journal gathers calls across rows, so it is emptied first; otherwise the comparison
        // with a single entry would fail from the second row on.
        Jvm::clearJournal();
        if (row.answer) Jvm::answer(keyOf(row.entry), row.answer);
        // The answer has to survive the whole trip: for jniCreateNotification the text "7" is set,
        // returned as an int and turned back into "7". Rows without an answer expect an empty
        // string.
        EXPECT_EQ(row.call(), row.answer ? row.answer : "") << row.wrapper;
        // Comparing the whole journal, not searching it, also catches a wrapper that calls its
        // method twice or calls another one besides.
        EXPECT_EQ(Jvm::journal(), std::vector<std::string>{row.entry}) << row.wrapper;
    }
}

TEST_F(FullHost, ShareAppSendsTheStoreLinkOfThePackage) {
    // The answer is set before the call because jniShareApp asks for the package name first and
    // then builds the link from it; the journal must show the two calls in that order. Two calls
    // do not fit a table row, so this wrapper has its own test.
    Jvm::answer(kHelper + "getPackageName", "com.example.book");
    GlobalVar::jniShareApp();
    EXPECT_EQ(
        Jvm::journal(),
        (std::vector<std::string>{
            kHelper + "getPackageName ()Ljava/lang/String;",
            kHelper +
                "shareText (Ljava/lang/String;)V \"http://play.google.com/store/apps/details?id=com.example.book\"",
        }));
}

// The name comes from the real clock, so its exact text cannot be foretold; the test checks the
// fixed head and then the shape of what follows.
TEST_F(FullHost, CopyScreenshotNamesTheFileByTheMoment) {
    support::BookFolders folders;
    GlobalVar::jniCopyScreenshot("shot.png");
    const auto journal = Jvm::journal();
    ASSERT_EQ(journal.size(), 1u);
    const std::string head = kHelper + "copyFileToSD (Ljava/lang/String;Ljava/lang/String;)V \"" + folders.writable() +
                             "shot.png\" \"Porvadin-";
    // An assertion that stops the test, since the substr below would throw if the entry were
    // shorter than the head.
    ASSERT_EQ(journal[0].compare(0, head.size(), head), 0) << journal[0];
    // The year, month and day run together, then the hour, minute and second.
    const std::string moment = journal[0].substr(head.size());
    // The head already includes the dash after "Porvadin", so the first one found here separates
    // the date from the time.
    const std::size_t dash = moment.find('-');
    ASSERT_NE(dash, std::string::npos) << moment;
    // Four digits of year plus one or two each for month and day make 6 to 8: 5 March 2024 is
    // "202435", 12 November 2024 is "20241112".
    EXPECT_GE(dash, 6u) << moment;
    EXPECT_EQ(moment.substr(0, dash).find_first_not_of("0123456789"), std::string::npos) << moment;
    EXPECT_LE(dash, 8u) << moment;
    // Five characters, because the journal's closing quote follows the extension.
    EXPECT_EQ(moment.substr(moment.size() - 5), ".png\"") << moment;
    // Takes what lies between the dash and the ending. For 202435-953.png" the length is 15 and
    // the dash is at 6, so 15 - 5 - 6 - 1 = 3 characters remain: "953".
    const std::string time = moment.substr(dash + 1, moment.size() - 5 - dash - 1);
    // Hour, minute and second have one or two digits each, hence 3 to 6 in all.
    EXPECT_GE(time.size(), 3u) << moment;
    EXPECT_LE(time.size(), 6u) << moment;
    EXPECT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << moment;
}

TEST_F(FullHost, PagesOpenInTheBrowserWithoutJava) {
    GlobalVar::jniShowUrl("https://example.test/page");
    GlobalVar::jniShowFB();
    GlobalVar::jniShowInstagram();
    GlobalVar::jniShowTwitter();
    GlobalVar::jniShowGooglePlus();
    // Expects the default page addresses, so it depends on any test that changes them putting them
    // back.
    EXPECT_EQ(engine::urlsOpened(),
              (std::vector<std::string>{"https://example.test/page", HostLinks::kDefaultFacebookPage,
                                        HostLinks::kDefaultInstagramPage, HostLinks::kDefaultTwitterPage,
                                        HostLinks::kDefaultGooglePlusPage}));
    // Name and version are answered without asking Java as well, as the empty journal below
    // confirms.
    EXPECT_EQ(GlobalVar::jniGetName(), "");
    EXPECT_EQ(GlobalVar::jniGetVersion(), "1.0");
    EXPECT_TRUE(Jvm::journal().empty());
}

TEST_F(FullHost, ExitEndsTheSoundThenTheDirector) {
    // When the sound engine records its end, the director has not been asked to end yet.
    std::vector<std::string> seen;
    // The listener runs at the moment a record is made, so it can see whether the director had
    // been asked to end by then; looking after the call could not tell the order.
    engine::Recorder::setListener([&seen](const engine::Record& record) {
        if (record.kind == "effect" && record.detail == "end")
            seen.push_back(engine::Director::getInstance()->isEndRequested() ? "sound after director" : "sound first");
    });
    GlobalVar::jniExitApp();
    // The listener holds a reference to a local vector, so it is taken off before that vector goes
    // out of scope and before the frame below can add records.
    engine::Recorder::setListener(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"sound first"});
    EXPECT_TRUE(engine::SoundEngine::getInstance()->isEnded());
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
    // The exit call only requests the end; the director carries it out during its next pass
    // through the main loop.
    engine::Director::getInstance()->mainLoop(1.0 / 60);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST(HostLinkSettings, AHostNamesThePagesAndWrongFormsAreRefused) {
    engine::HostSettings::set("facebook-page", "https://social.test/book");
    engine::HostSettings::set("sticker-shop", "https://shop.test:8443/");
    engine::HostSettings::set("sticker-product", "42");
    engine::HostSettings::set("twitter-page", "javascript:alert(1)");
    // Capturing starts before the settings are taken, so that the refusal of the twitter page is
    // in the log.
    engine::LogCapture log;
    HostLinks::takeHostSettings();
    EXPECT_EQ(HostLinks::facebookPage(), "https://social.test/book");
    // The shop address and the product number are joined into one page, and the slash that ends
    // the shop's address is not doubled.
    EXPECT_EQ(HostLinks::stickerPackPage(), "https://shop.test:8443/stickershop/product/42/id");
    EXPECT_EQ(HostLinks::twitterPage(), HostLinks::kDefaultTwitterPage);
    EXPECT_TRUE(log.contains("refused"));

    // A shop is a bare host, port allowed, without a path; a product number is digits and not
    // empty; a page needs an accepted scheme, something after it and no spaces; and the name must
    // be a known one.
    struct Case {
        const char* name;
        const char* value;
    } refused[] = {
        {"sticker-shop", "https://shop.test/path"},
        {"sticker-product", "12a"},
        {"sticker-product", ""},
        {"facebook-page", "https://"},
        {"facebook-page", "https://a b"},
        {"facebook-page", "ftp://x"},
        {"no-such-page", "https://x.test"},
    };
    for (const Case& c : refused) EXPECT_FALSE(HostLinks::set(c.name, c.value)) << c.name << " " << c.value;
    // A refused value leaves the one set before in place instead of falling back to the default.
    EXPECT_EQ(HostLinks::stickerPackPage(), "https://shop.test:8443/stickershop/product/42/id");
    EXPECT_EQ(HostLinks::facebookPage(), "https://social.test/book");
    // Both the settings and the links taken from them outlive the test, so each is cleared; the
    // browser test above compares against the defaults.
    engine::HostSettings::clear();
    HostLinks::resetToDefaults();
}

TEST_F(BareHost, EveryWrapperGivesItsDefaultAndOnlyLogs) {
    engine::LogCapture log;
    for (const Row& row : rows()) {
        // Emptied for each row, so a wrapper cannot pass on a line that an earlier one logged.
        log.clear();
        EXPECT_EQ(row.call(), row.fallback) << row.wrapper;
        EXPECT_FALSE(log.lines().empty()) << row.wrapper;
    }
    // Without a package name to be had, sharing the app must still return normally and leave the
    // journal empty.
    GlobalVar::jniShareApp();
    EXPECT_TRUE(Jvm::journal().empty());
}

#endif  // STORYBOOK_WITH_JVM
