// The bridge functions of the host's analytics, device and service helpers, the social login, the
// other applications' activities and Google Play Games. Each calls one static Java method with its
// own parameters in order and returns what the call returns (false, 0, 0.0 or the empty text when
// the host lacks the method). Texts are UTF-8; a null text goes to Java as the empty string.
#pragma once

#include <string>

extern "C" {

// Analytics.
void logScreen(const char* screen);
void logEvent(const char* screen);  // reported through "logScreen", like logScreen
void logAction(const char* category, const char* action);
void logScreenGA(const char* screen);
void logEventGA(const char* category, const char* action);

// Device and service helpers of com/zelvoworks/wrapper/RozediviWrapper.
bool isBannerLoaded();  // asks "hasInternetAccess", like isInternetAvailable
bool isInternetAvailable();
void displayToast(const char* text, int duration);
void showMore();
void showMail();
void showRate();
bool isAppInstalled(const char* packageName);
void openOtherApps(const char* packageName);
void showLoadingDialog(const char* title, const char* message);
void hideLoadingDialog();
bool isTablet();
int getVersionSDK();
double getAvailableMemory();
int getDeviceCapabilityCode();
void showDialogUpdate(bool force);
void copyScreenshot(const char* source, const char* fileName);
void exitApp();

// Social login.
void loginFB();

// Activities of other applications: a host without them only logs.
void clearAllNotification();
void updateNotification(int id, const char* title, const char* message);
void shareFB();

// Google Play Games.
bool isGPGSignedIn();
void GPGOpenLeaderboard();
void GPGSubmitScore(int score, const char* leaderboard);
bool GPGIsScoreLoaded(const char* leaderboard);
int GPGGetScore(const char* leaderboard);
}

// The text results of the helpers and of Google Play Games, each the caller's own copy. A C function
// cannot return a C++ string, so these have C++ linkage.
std::string getUUID();
std::string getCountry();
std::string getStringFromURL(const char* url);
std::string getPackageName();
std::string GPGGetPlayerName();
