/*
 * Forwards plain C calls to the ad networks' Java wrappers: a class constant picks the network, a
 * string picks the method, and Jni makes the call. No state is kept, so readiness is asked of Java
 * afresh on every query. The show functions do not ask first; a caller that needs to know calls
 * the matching availability function before them.
 */
#include "bridge/AdBridge.h"

#include "engine/jni/Jni.h"

using engine::Jni;

namespace {
// Slash-separated names are the form JNI looks classes up by. They have to match the Java packages
// letter for letter, since the C++ build does not check them.
const char* const kVmaxBanner = "com/zelvoworks/library/VmaxBannerWrapperNoAPI";
const char* const kChartboost = "com/zelvoworks/library/ChartboostWrapper";
const char* const kVmaxVideo = "com/zelvoworks/library/VmaxInterstitialVideoWrapper";
const char* const kAdMobRewarded = "com/zelvoworks/library/AdMobRewardedVideoWrapper";
const char* const kVmaxInterstitial = "com/zelvoworks/library/VmaxInterstitialWrapper";
const char* const kAdMobTriggered = "com/zelvoworks/library/AdMobTriggeredAdsWrapper";
const char* const kAdMobBanner = "com/zelvoworks/library/AdMobBannerWrapper";
const char* const kAdMobInterstitial = "com/zelvoworks/library/AdMobInterstitialAdsWrapper";
}  // namespace

extern "C" {

void showBanner() { Jni::callVoid(kVmaxBanner, "showBanner"); }
void hideBanner() { Jni::callVoid(kVmaxBanner, "hideBanner"); }
void changeBannerToTop() { Jni::callVoid(kVmaxBanner, "changeBannerToTop"); }
void changeBannerToBottom() { Jni::callVoid(kVmaxBanner, "changeBannerToBottom"); }
// Both reach Chartboost's cross-promotion interstitial, not a method named "showInterstitial".
void showInterstitial() { Jni::callVoid(kChartboost, "showCrossInterstitial"); }
void showCrossPromotion() { Jni::callVoid(kChartboost, "showCrossInterstitial"); }
void showInterstitialID() { Jni::callVoid(kChartboost, "showInterstitialID"); }
void showInterstitialEN() { Jni::callVoid(kChartboost, "showInterstitialEN"); }
bool isInterstitialVideoAvailable() { return Jni::callBool(kVmaxVideo, "isInterstitialVideoAvailable"); }
void showInterstitialVideo() { Jni::callVoid(kVmaxVideo, "showInterstitialVideo"); }
// The exported name and the Java name differ here, so a rename on one side has to be matched by
// hand in the string.
bool isRewardVideoAvailable() { return Jni::callBool(kAdMobRewarded, "isRewardedVideoLoaded"); }
void showRewardVideo() { Jni::callVoid(kAdMobRewarded, "showRewardedVideo"); }
// This "showInterstitial" belongs to the Vmax wrapper; the exported showInterstitial above goes to
// Chartboost instead.
void showCloseAds() { Jni::callVoid(kVmaxInterstitial, "showInterstitial"); }
void showCloseAdsMust() { Jni::callVoid(kVmaxInterstitial, "showInterstitialMust"); }
bool isTriggeredAdsReady() { return Jni::callBool(kAdMobTriggered, "isTriggeredAdsReady"); }
void showTriggeredAds() { Jni::callVoid(kAdMobTriggered, "showTriggeredAds"); }
// The Java method names equal those of the Vmax banner, so the class constant alone separates the
// two banners.
void showBannerAdmob() { Jni::callVoid(kAdMobBanner, "showBanner"); }
void hideBannerAdmob() { Jni::callVoid(kAdMobBanner, "hideBanner"); }
// "()V": the ad front calls the same method with its boolean, "(Z)V".
void showInterstitialAdmob() { Jni::callVoid(kAdMobInterstitial, "showInterstitialAds"); }
}
