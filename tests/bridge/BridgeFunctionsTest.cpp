// Every bridge function against the real JVM: the stand-ins' journal shows the class, method,
// signature and arguments in order and the answer comes back; a host without the classes gives
// the defaults, with the class, method and signature in the log.
#ifdef STORYBOOK_WITH_JVM

#include "support/JvmFixture.h"

#include "bridge/AdBridge.h"
#include "bridge/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"

#include <cstdio>
#include <functional>

namespace {

// The quotes keep an empty string apart from no result at all: text("") gives two quote marks,
// while a void call's lambda gives "". Inner quotes are not escaped, so a string holding one would
// need more care here.
std::string text(const std::string& s) { return "\"" + s + "\""; }
// Spelled exactly as the table writes its boolean answers and fallbacks, because results are
// compared as text.
std::string flag(bool b) { return b ? "true" : "false"; }
// %g drops trailing zeros, so 1536.5 stays "1536.5" and 0 becomes "0", where std::to_string would
// add decimals. It keeps six significant digits, so an answer in the table must not need more.
std::string number(double d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", d);
    return buffer;
}

// One row serves both tests: the full host uses `answer`, the bare host uses `fallback`, and both
// derive class, method and signature from `entry`. A new bridge function therefore needs just one
// new row.
struct Row {
    // Used only to name the row in a failure message; nothing is looked up by it.
    const char* function;
    // Void functions are wrapped in a lambda that returns "", so that rows of any return type
    // share one callable type.
    std::function<std::string()> call;  // the result as the host record shows it; "" for none
    // Compared whole with the journal, so spacing and argument order count. Class, method and
    // signature must hold no space, since the parsing below cuts at the first two. Without
    // arguments the entry ends at the signature, with no trailing space.
    std::string entry;                  // "CLASS.METHOD SIGNATURE ARGUMENTS"
    // Written bare, without quotes, even for a string; expectedAnswer adds them. A void method
    // must have nullptr here, because a non-null value makes the first test expect a result.
    const char* answer;                 // set for CLASS.METHOD before the call; nullptr for none
    // Already in printed form, unlike `answer`: a function returning a string has two quote marks
    // here, a void one has "".
    const char* fallback;               // the result on a host without the class
};

// Ends with a slash, so rows add the class and the method. The two prefixes below already end with
// the class and its dot, so their rows add the method alone.
const std::string kLib = "com/zelvoworks/library/";
const std::string kHelper = "com/zelvoworks/wrapper/RozediviWrapper.";
const std::string kGames = "com/zelvoworks/wrapper/RozediviPlayGames.";

// The table is a local static, built on the first call, which happens inside a running test. By
// then the prefix strings above, which the rows copy from, have been initialised.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // clang-format off
        // Ad networks.
        {"showBanner", [] { showBanner(); return ""; }, kLib + "VmaxBannerWrapperNoAPI.showBanner ()V", nullptr, ""},
        {"hideBanner", [] { hideBanner(); return ""; }, kLib + "VmaxBannerWrapperNoAPI.hideBanner ()V", nullptr, ""},
        {"changeBannerToTop", [] { changeBannerToTop(); return ""; }, kLib + "VmaxBannerWrapperNoAPI.changeBannerToTop ()V", nullptr, ""},
        {"changeBannerToBottom", [] { changeBannerToBottom(); return ""; }, kLib + "VmaxBannerWrapperNoAPI.changeBannerToBottom ()V", nullptr, ""},
        {"showInterstitial", [] { showInterstitial(); return ""; }, kLib + "ChartboostWrapper.showCrossInterstitial ()V", nullptr, ""},
        {"showCrossPromotion", [] { showCrossPromotion(); return ""; }, kLib + "ChartboostWrapper.showCrossInterstitial ()V", nullptr, ""},
        {"showInterstitialID", [] { showInterstitialID(); return ""; }, kLib + "ChartboostWrapper.showInterstitialID ()V", nullptr, ""},
        {"showInterstitialEN", [] { showInterstitialEN(); return ""; }, kLib + "ChartboostWrapper.showInterstitialEN ()V", nullptr, ""},
        {"isInterstitialVideoAvailable", [] { return flag(isInterstitialVideoAvailable()); }, kLib + "VmaxInterstitialVideoWrapper.isInterstitialVideoAvailable ()Z", "true", "false"},
        {"showInterstitialVideo", [] { showInterstitialVideo(); return ""; }, kLib + "VmaxInterstitialVideoWrapper.showInterstitialVideo ()V", nullptr, ""},
        {"isRewardVideoAvailable", [] { return flag(isRewardVideoAvailable()); }, kLib + "AdMobRewardedVideoWrapper.isRewardedVideoLoaded ()Z", "true", "false"},
        {"showRewardVideo", [] { showRewardVideo(); return ""; }, kLib + "AdMobRewardedVideoWrapper.showRewardedVideo ()V", nullptr, ""},
        {"showCloseAds", [] { showCloseAds(); return ""; }, kLib + "VmaxInterstitialWrapper.showInterstitial ()V", nullptr, ""},
        {"showCloseAdsMust", [] { showCloseAdsMust(); return ""; }, kLib + "VmaxInterstitialWrapper.showInterstitialMust ()V", nullptr, ""},
        {"isTriggeredAdsReady", [] { return flag(isTriggeredAdsReady()); }, kLib + "AdMobTriggeredAdsWrapper.isTriggeredAdsReady ()Z", "true", "false"},
        {"showTriggeredAds", [] { showTriggeredAds(); return ""; }, kLib + "AdMobTriggeredAdsWrapper.showTriggeredAds ()V", nullptr, ""},
        {"showBannerAdmob", [] { showBannerAdmob(); return ""; }, kLib + "AdMobBannerWrapper.showBanner ()V", nullptr, ""},
        {"hideBannerAdmob", [] { hideBannerAdmob(); return ""; }, kLib + "AdMobBannerWrapper.hideBanner ()V", nullptr, ""},
        {"showInterstitialAdmob", [] { showInterstitialAdmob(); return ""; }, kLib + "AdMobInterstitialAdsWrapper.showInterstitialAds ()V", nullptr, ""},
        // Analytics: logEvent reports through "logScreen".
        {"logScreen", [] { logScreen("SceneMenu"); return ""; }, kLib + "FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneMenu\"", nullptr, ""},
        {"logEvent", [] { logEvent("Tamat"); return ""; }, kLib + "FirebaseWrapper.logScreen (Ljava/lang/String;)V \"Tamat\"", nullptr, ""},
        {"logAction", [] { logAction("tombol", "ulang"); return ""; }, kLib + "FirebaseWrapper.logEvent (Ljava/lang/String;Ljava/lang/String;)V \"tombol\" \"ulang\"", nullptr, ""},
        {"logScreenGA", [] { logScreenGA("SceneRead01"); return ""; }, kLib + "AnalyticsWrapper.logScreen (Ljava/lang/String;)V \"SceneRead01\"", nullptr, ""},
        {"logEventGA", [] { logEventGA("a", "b"); return ""; }, kLib + "AnalyticsWrapper.logEvent (Ljava/lang/String;Ljava/lang/String;)V \"a\" \"b\"", nullptr, ""},
        // Device and service helpers: isBannerLoaded and isInternetAvailable ask the same method.
        {"isBannerLoaded", [] { return flag(isBannerLoaded()); }, kHelper + "hasInternetAccess ()Z", "false", "false"},
        {"isInternetAvailable", [] { return flag(isInternetAvailable()); }, kHelper + "hasInternetAccess ()Z", "true", "false"},
        {"getUUID", [] { return text(getUUID()); }, kHelper + "getUUID ()Ljava/lang/String;", "5d1c-uuid", "\"\""},
        {"getCountry", [] { return text(getCountry()); }, kHelper + "getCountry ()Ljava/lang/String;", "ID", "\"\""},
        {"displayToast", [] { displayToast("Halo", 3500); return ""; }, kHelper + "showToast (Ljava/lang/String;I)V \"Halo\" 3500", nullptr, ""},
        {"showMore", [] { showMore(); return ""; }, kHelper + "showMore ()V", nullptr, ""},
        {"showMail", [] { showMail(); return ""; }, kHelper + "showMail ()V", nullptr, ""},
        {"showRate", [] { showRate(); return ""; }, kHelper + "showRate ()V", nullptr, ""},
        {"isAppInstalled", [] { return flag(isAppInstalled("com.other.app")); }, kHelper + "isAppInstalled (Ljava/lang/String;)Z \"com.other.app\"", "true", "false"},
        {"openOtherApps", [] { openOtherApps("com.other.app"); return ""; }, kHelper + "openOtherApp (Ljava/lang/String;)V \"com.other.app\"", nullptr, ""},
        {"getStringFromURL", [] { return text(getStringFromURL("https://example.test/a?b=ç")); }, kHelper + "getStringFromURL (Ljava/lang/String;)Ljava/lang/String; \"https://example.test/a?b=ç\"", "isi halaman ✓", "\"\""},
        {"getPackageName", [] { return text(getPackageName()); }, kHelper + "getPackageName ()Ljava/lang/String;", "com.example.book", "\"\""},
        {"showLoadingDialog", [] { showLoadingDialog("Judul", "Tunggu"); return ""; }, kHelper + "showLoadingDialog (Ljava/lang/String;Ljava/lang/String;)V \"Judul\" \"Tunggu\"", nullptr, ""},
        {"hideLoadingDialog", [] { hideLoadingDialog(); return ""; }, kHelper + "hideLoadingDialog ()V", nullptr, ""},
        {"isTablet", [] { return flag(isTablet()); }, kHelper + "isTablet ()Z", "true", "false"},
        {"getVersionSDK", [] { return std::to_string(getVersionSDK()); }, kHelper + "getVersionSDK ()I", "33", "0"},
        {"getAvailableMemory", [] { return number(getAvailableMemory()); }, kHelper + "getAvailableMemory ()F", "1536.5", "0"},
        {"getDeviceCapabilityCode", [] { return std::to_string(getDeviceCapabilityCode()); }, kHelper + "getDeviceCapabilityCode ()I", "-1", "0"},
        {"showDialogUpdate", [] { showDialogUpdate(true); return ""; }, kHelper + "showDialogUpdate (Z)V true", nullptr, ""},
        {"copyScreenshot", [] { copyScreenshot("/data/book/x.png", "Porvadin-2024111-953.png"); return ""; }, kHelper + "copyFileToSD (Ljava/lang/String;Ljava/lang/String;)V \"/data/book/x.png\" \"Porvadin-2024111-953.png\"", nullptr, ""},
        {"exitApp", [] { exitApp(); return ""; }, kHelper + "exit ()V", nullptr, ""},
        // Social login and other applications' activities.
        {"loginFB", [] { loginFB(); return ""; }, kLib + "FacebookWrapper.login ()V", nullptr, ""},
        {"clearAllNotification", [] { clearAllNotification(); return ""; }, "com/zelvoworks/morbitanu/AppActivity.clearAllNotification ()V", nullptr, ""},
        {"updateNotification", [] { updateNotification(7, "Judul", "Pesan"); return ""; }, "com/zelvoworks/morbitanu/AppActivity.updateNotification (ILjava/lang/String;Ljava/lang/String;)V 7 \"Judul\" \"Pesan\"", nullptr, ""},
        {"shareFB", [] { shareFB(); return ""; }, "com/tirsagames/brondelgame/AppActivity.share ()V", nullptr, ""},
        // Play games.
        {"isGPGSignedIn", [] { return flag(isGPGSignedIn()); }, kGames + "getSignedInGPGS ()Z", "true", "false"},
        {"GPGOpenLeaderboard", [] { GPGOpenLeaderboard(); return ""; }, kGames + "getLeaderboardGPGS ()V", nullptr, ""},
        {"GPGSubmitScore", [] { GPGSubmitScore(120, "board"); return ""; }, kGames + "submitScoreGPGS (ILjava/lang/String;)V 120 \"board\"", nullptr, ""},
        {"GPGGetPlayerName", [] { return text(GPGGetPlayerName()); }, kGames + "getPlayerNameGPGS ()Ljava/lang/String;", "Ayşe 🎈", "\"\""},
        {"GPGIsScoreLoaded", [] { return flag(GPGIsScoreLoaded("board")); }, kGames + "isScoreLoaded (Ljava/lang/String;)Z \"board\"", "true", "false"},
        {"GPGGetScore", [] { return std::to_string(GPGGetScore("board")); }, kGames + "getScore (Ljava/lang/String;)I \"board\"", "4200", "0"},
        // clang-format on
    };
    return table;
}

// "CLASS.METHOD SIGNATURE ARGS" -> its parts.
std::string classMethod(const std::string& entry) { return entry.substr(0, entry.find(' ')); }
// Takes the text between the first and second space. For a logScreen row that is
// "(Ljava/lang/String;)V". A row without arguments has no second space: find gives npos, and
// substr cuts the oversized count at the end of the entry, leaving for example "()V".
std::string signatureOf(const std::string& entry) {
    std::size_t start = entry.find(' ') + 1;
    return entry.substr(start, entry.find(' ', start) - start);
}
// Turns the bare answer into the form the row's lambda prints. Call it only for a row whose answer
// is set, since a std::string cannot be made from a null pointer.
std::string expectedAnswer(const Row& row) {
    std::string sig = signatureOf(row.entry);
    // Only a return type can end the signature. The string parameter of isAppInstalled is followed
    // by ")Z", so its answer stays an unquoted true, while getUUID's "()Ljava/lang/String;"
    // matches and gets quotes.
    if (sig.ends_with("Ljava/lang/String;")) return text(row.answer);
    return row.answer;
}

// Adds nothing to the fixture, so these tests run with its default profile; the separate name
// keeps them apart from the bare-host suite.
class BridgeFunctions : public support::JvmTest {};

class BridgeFunctionsOnABareHost : public support::JvmTest {
protected:
    // Selects the host on which the bridge's class lookups are expected to fail.
    support::JvmProfile profile() const override { return support::JvmProfile::bare(); }
};

}  // namespace

TEST_F(BridgeFunctions, ReachTheirJavaMethodAndBringTheAnswerBack) {
    for (const Row& row : rows()) {
        // Both records are emptied for each row, so the checks below can demand exactly one entry
        // and a stray second call shows up too.
        support::Jvm::clearJournal();
        engine::Recorder::clear();
        // The answer is keyed by class and method without the signature. It has to be set just
        // before the call because rows can share a method: isBannerLoaded wants "false" and
        // isInternetAvailable "true" from the same hasInternetAccess.
        if (row.answer) support::Jvm::answer(classMethod(row.entry), row.answer);

        std::string result = row.call();

        // Comparing the whole list checks the target, the arguments and the number of calls at
        // once. For isBannerLoaded this is the telling check, as its answer equals its fallback.
        EXPECT_EQ(support::Jvm::journal(), std::vector<std::string>{row.entry}) << row.function;
        // A void row must give "", which proves that its lambda is written as one without a
        // result.
        EXPECT_EQ(result, row.answer ? expectedAnswer(row) : "") << row.function;
        auto records = engine::Recorder::ofKind("host");
        // An ASSERT, because records[0] is read next. It leaves the whole test, so the rows after
        // a failing one are not tried.
        ASSERT_EQ(records.size(), 1u) << row.function;
        // The host record adds the result after an arrow, as in "getVersionSDK ()I -> 33" after
        // the class. Void calls leave the bare entry. An empty string result would still get its
        // arrow, since it prints as two quote marks.
        EXPECT_EQ(records[0].detail, result.empty() ? row.entry : row.entry + " -> " + result) << row.function;
    }
}

TEST_F(BridgeFunctionsOnABareHost, ReturnTheirDefaultsAndLogClassMethodAndSignature) {
    for (const Row& row : rows()) {
        engine::Recorder::clear();
        // Made anew inside the loop, so that the count of lines below belongs to this row alone.
        engine::LogCapture log;
        // Cuts the method off at the last dot. Packages are written with slashes, so
        // "com/zelvoworks/library/FacebookWrapper.login" leaves the path up to FacebookWrapper,
        // the form in which the lookup failure is logged.
        std::string cls = classMethod(row.entry).substr(0, classMethod(row.entry).rfind('.'));
        std::string sig = signatureOf(row.entry);

        EXPECT_EQ(row.call(), row.fallback) << row.function;

        // One line for the failed lookup and one for the abandoned call. Several rows share a
        // class, so a missing class has to be logged again on each call; reporting it just once
        // would fail here.
        EXPECT_EQ(log.lines().size(), 2u) << row.function;
        EXPECT_TRUE(log.contains("class not found: " + cls)) << row.function;
        EXPECT_TRUE(log.contains("cannot call " + classMethod(row.entry) + " " + sig)) << row.function;
        auto records = engine::Recorder::ofKind("host");
        ASSERT_EQ(records.size(), 1u) << row.function;
        // The record still carries the arguments, which the check on the log line does not ask
        // for, and ends in "missing" in place of the fallback value.
        EXPECT_EQ(records[0].detail, row.entry + " missing") << row.function;
    }
    // The journal is not cleared in the loop, so this one check after it covers the calls of the
    // whole table: no Java method was reached.
    EXPECT_EQ(support::Jvm::journal(), std::vector<std::string>{});
}

#endif  // STORYBOOK_WITH_JVM
