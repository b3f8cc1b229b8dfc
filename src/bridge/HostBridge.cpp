/*
 * Turns C and C++ calls into static Java calls, grouped by the Java class that answers them. The
 * Jni function chosen fixes the result type, and the arguments are handed over in the order they
 * came. Nothing is cached or checked on the way, so two calls in a row ask Java twice. GlobalVar's
 * host functions build on many of these, while some of its calls go to Jni directly.
 */
#include "bridge/HostBridge.h"

#include "engine/jni/Jni.h"

using engine::Jni;

namespace {
// The class names are bound as text when a call is made, so a Java class that is moved or renamed
// needs its constant changed here too.
const char* const kFirebase = "com/zelvoworks/library/FirebaseWrapper";
const char* const kAnalytics = "com/zelvoworks/library/AnalyticsWrapper";
const char* const kHelper = "com/zelvoworks/wrapper/RozediviWrapper";
const char* const kFacebook = "com/zelvoworks/library/FacebookWrapper";
const char* const kNotifyingApp = "com/zelvoworks/morbitanu/AppActivity";
const char* const kSharingApp = "com/tirsagames/brondelgame/AppActivity";
const char* const kPlayGames = "com/zelvoworks/wrapper/RozediviPlayGames";
}  // namespace

extern "C" {

void logScreen(const char* screen) { Jni::callVoid(kFirebase, "logScreen", screen); }
void logEvent(const char* screen) { Jni::callVoid(kFirebase, "logScreen", screen); }
// This is the function that reaches Firebase's Java "logEvent"; the exported logEvent above does
// not.
void logAction(const char* category, const char* action) { Jni::callVoid(kFirebase, "logEvent", category, action); }
void logScreenGA(const char* screen) { Jni::callVoid(kAnalytics, "logScreen", screen); }
void logEventGA(const char* category, const char* action) { Jni::callVoid(kAnalytics, "logEvent", category, action); }

bool isBannerLoaded() { return Jni::callBool(kHelper, "hasInternetAccess"); }
bool isInternetAvailable() { return Jni::callBool(kHelper, "hasInternetAccess"); }
// The Java signature follows from the C++ argument types, here a text and an int, so changing a
// parameter's type also changes which Java method is looked up.
void displayToast(const char* text, int duration) { Jni::callVoid(kHelper, "showToast", text, duration); }
void showMore() { Jni::callVoid(kHelper, "showMore"); }
void showMail() { Jni::callVoid(kHelper, "showMail"); }
void showRate() { Jni::callVoid(kHelper, "showRate"); }
bool isAppInstalled(const char* packageName) { return Jni::callBool(kHelper, "isAppInstalled", packageName); }
void openOtherApps(const char* packageName) { Jni::callVoid(kHelper, "openOtherApp", packageName); }
void showLoadingDialog(const char* title, const char* message) {
    Jni::callVoid(kHelper, "showLoadingDialog", title, message);
}
void hideLoadingDialog() { Jni::callVoid(kHelper, "hideLoadingDialog"); }
bool isTablet() { return Jni::callBool(kHelper, "isTablet"); }
int getVersionSDK() { return Jni::callInt(kHelper, "getVersionSDK"); }
// The value is fetched as a float and then widened, so the double carries no more than float
// precision.
double getAvailableMemory() { return Jni::callFloat(kHelper, "getAvailableMemory"); }
int getDeviceCapabilityCode() { return Jni::callInt(kHelper, "getDeviceCapabilityCode"); }
void showDialogUpdate(bool force) { Jni::callVoid(kHelper, "showDialogUpdate", force); }
// GlobalVar::jniCopyScreenshot passes a full path as the source and a bare file name as the
// target.
void copyScreenshot(const char* source, const char* fileName) {
    Jni::callVoid(kHelper, "copyFileToSD", source, fileName);
}
void exitApp() { Jni::callVoid(kHelper, "exit"); }

void loginFB() { Jni::callVoid(kFacebook, "login"); }

// Calls an activity class, not the helper class. GlobalVar::jniClearAllNotification has the same
// purpose by name but goes to RozediviWrapper, so a change here does not reach it.
void clearAllNotification() { Jni::callVoid(kNotifyingApp, "clearAllNotification"); }
void updateNotification(int id, const char* title, const char* message) {
    Jni::callVoid(kNotifyingApp, "updateNotification", id, title, message);
}
void shareFB() { Jni::callVoid(kSharingApp, "share"); }

bool isGPGSignedIn() { return Jni::callBool(kPlayGames, "getSignedInGPGS"); }
void GPGOpenLeaderboard() { Jni::callVoid(kPlayGames, "getLeaderboardGPGS"); }
void GPGSubmitScore(int score, const char* leaderboard) {
    Jni::callVoid(kPlayGames, "submitScoreGPGS", score, leaderboard);
}
bool GPGIsScoreLoaded(const char* leaderboard) { return Jni::callBool(kPlayGames, "isScoreLoaded", leaderboard); }
// A 0 is also what a host without the method gives, so the number alone does not prove that a
// score was loaded; GPGIsScoreLoaded answers that separately.
int GPGGetScore(const char* leaderboard) { return Jni::callInt(kPlayGames, "getScore", leaderboard); }
}

std::string getUUID() { return Jni::callString(kHelper, "getUUID"); }
std::string getCountry() { return Jni::callString(kHelper, "getCountry"); }
std::string getStringFromURL(const char* url) { return Jni::callString(kHelper, "getStringFromURL", url); }
std::string getPackageName() { return Jni::callString(kHelper, "getPackageName"); }
std::string GPGGetPlayerName() { return Jni::callString(kPlayGames, "getPlayerNameGPGS"); }
