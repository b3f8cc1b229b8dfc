#include "bridge/HostBridge.h"

#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {
const char* const kFirebase = "com/zelvoworks/library/FirebaseWrapper";
const char* const kAnalytics = "com/zelvoworks/library/AnalyticsWrapper";
const char* const kHelper = "com/zelvoworks/wrapper/RozediviWrapper";
const char* const kFacebook = "com/zelvoworks/library/FacebookWrapper";
const char* const kNotifyingApp = "com/zelvoworks/morbitanu/AppActivity";
const char* const kSharingApp = "com/tirsagames/brondelgame/AppActivity";
const char* const kPlayGames = "com/zelvoworks/wrapper/RozediviPlayGames";
}  // namespace

extern "C" {

void logScreen(const char* screen) { JniHelper::callStaticVoidMethod(kFirebase, "logScreen", screen); }
void logEvent(const char* screen) { JniHelper::callStaticVoidMethod(kFirebase, "logScreen", screen); }
void logAction(const char* category, const char* action) { JniHelper::callStaticVoidMethod(kFirebase, "logEvent", category, action); }
void logScreenGA(const char* screen) { JniHelper::callStaticVoidMethod(kAnalytics, "logScreen", screen); }
void logEventGA(const char* category, const char* action) { JniHelper::callStaticVoidMethod(kAnalytics, "logEvent", category, action); }

bool isBannerLoaded() { return JniHelper::callStaticBooleanMethod(kHelper, "hasInternetAccess"); }
bool isInternetAvailable() { return JniHelper::callStaticBooleanMethod(kHelper, "hasInternetAccess"); }
std::string getUUID() { return JniHelper::callStaticStringMethod(kHelper, "getUUID"); }
std::string getCountry() { return JniHelper::callStaticStringMethod(kHelper, "getCountry"); }
void displayToast(const char* text, int duration) { JniHelper::callStaticVoidMethod(kHelper, "showToast", text, duration); }
void showMore() { JniHelper::callStaticVoidMethod(kHelper, "showMore"); }
void showMail() { JniHelper::callStaticVoidMethod(kHelper, "showMail"); }
void showRate() { JniHelper::callStaticVoidMethod(kHelper, "showRate"); }
bool isAppInstalled(const char* packageName) { return JniHelper::callStaticBooleanMethod(kHelper, "isAppInstalled", packageName); }
void openOtherApps(const char* packageName) { JniHelper::callStaticVoidMethod(kHelper, "openOtherApp", packageName); }
std::string getStringFromURL(const char* url) { return JniHelper::callStaticStringMethod(kHelper, "getStringFromURL", url); }
std::string getPackageName() { return JniHelper::callStaticStringMethod(kHelper, "getPackageName"); }
void showLoadingDialog(const char* title, const char* message) { JniHelper::callStaticVoidMethod(kHelper, "showLoadingDialog", title, message); }
void hideLoadingDialog() { JniHelper::callStaticVoidMethod(kHelper, "hideLoadingDialog"); }
bool isTablet() { return JniHelper::callStaticBooleanMethod(kHelper, "isTablet"); }
int getVersionSDK() { return JniHelper::callStaticIntMethod(kHelper, "getVersionSDK"); }
double getAvailableMemory() { return JniHelper::callStaticFloatMethod(kHelper, "getAvailableMemory"); }
int getDeviceCapabilityCode() { return JniHelper::callStaticIntMethod(kHelper, "getDeviceCapabilityCode"); }
void showDialogUpdate(bool force) { JniHelper::callStaticVoidMethod(kHelper, "showDialogUpdate", force); }
void copyScreenshot(const char* source, const char* fileName) { JniHelper::callStaticVoidMethod(kHelper, "copyFileToSD", source, fileName); }
void exitApp() { JniHelper::callStaticVoidMethod(kHelper, "exit"); }

void loginFB() { JniHelper::callStaticVoidMethod(kFacebook, "login"); }

void clearAllNotification() { JniHelper::callStaticVoidMethod(kNotifyingApp, "clearAllNotification"); }
void updateNotification(int id, const char* title, const char* message) {
    JniHelper::callStaticVoidMethod(kNotifyingApp, "updateNotification", id, title, message);
}
void shareFB() { JniHelper::callStaticVoidMethod(kSharingApp, "share"); }

bool isGPGSignedIn() { return JniHelper::callStaticBooleanMethod(kPlayGames, "getSignedInGPGS"); }
void GPGOpenLeaderboard() { JniHelper::callStaticVoidMethod(kPlayGames, "getLeaderboardGPGS"); }
void GPGSubmitScore(int score, const char* leaderboard) { JniHelper::callStaticVoidMethod(kPlayGames, "submitScoreGPGS", score, leaderboard); }
std::string GPGGetPlayerName() { return JniHelper::callStaticStringMethod(kPlayGames, "getPlayerNameGPGS"); }
bool GPGIsScoreLoaded(const char* leaderboard) { return JniHelper::callStaticBooleanMethod(kPlayGames, "isScoreLoaded", leaderboard); }
int GPGGetScore(const char* leaderboard) { return JniHelper::callStaticIntMethod(kPlayGames, "getScore", leaderboard); }
}
