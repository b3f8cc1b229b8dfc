#include "bridge/AdBridge.h"

#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {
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

void showBanner() { JniHelper::callStaticVoidMethod(kVmaxBanner, "showBanner"); }
void hideBanner() { JniHelper::callStaticVoidMethod(kVmaxBanner, "hideBanner"); }
void changeBannerToTop() { JniHelper::callStaticVoidMethod(kVmaxBanner, "changeBannerToTop"); }
void changeBannerToBottom() { JniHelper::callStaticVoidMethod(kVmaxBanner, "changeBannerToBottom"); }
// Both reach Chartboost's cross-promotion interstitial, not a method named "showInterstitial".
void showInterstitial() { JniHelper::callStaticVoidMethod(kChartboost, "showCrossInterstitial"); }
void showCrossPromotion() { JniHelper::callStaticVoidMethod(kChartboost, "showCrossInterstitial"); }
void showInterstitialID() { JniHelper::callStaticVoidMethod(kChartboost, "showInterstitialID"); }
void showInterstitialEN() { JniHelper::callStaticVoidMethod(kChartboost, "showInterstitialEN"); }
bool isInterstitialVideoAvailable() { return JniHelper::callStaticBooleanMethod(kVmaxVideo, "isInterstitialVideoAvailable"); }
void showInterstitialVideo() { JniHelper::callStaticVoidMethod(kVmaxVideo, "showInterstitialVideo"); }
bool isRewardVideoAvailable() { return JniHelper::callStaticBooleanMethod(kAdMobRewarded, "isRewardedVideoLoaded"); }
void showRewardVideo() { JniHelper::callStaticVoidMethod(kAdMobRewarded, "showRewardedVideo"); }
void showCloseAds() { JniHelper::callStaticVoidMethod(kVmaxInterstitial, "showInterstitial"); }
void showCloseAdsMust() { JniHelper::callStaticVoidMethod(kVmaxInterstitial, "showInterstitialMust"); }
bool isTriggeredAdsReady() { return JniHelper::callStaticBooleanMethod(kAdMobTriggered, "isTriggeredAdsReady"); }
void showTriggeredAds() { JniHelper::callStaticVoidMethod(kAdMobTriggered, "showTriggeredAds"); }
void showBannerAdmob() { JniHelper::callStaticVoidMethod(kAdMobBanner, "showBanner"); }
void hideBannerAdmob() { JniHelper::callStaticVoidMethod(kAdMobBanner, "hideBanner"); }
// "()V": the ad front calls the same method with its boolean, "(Z)V".
void showInterstitialAdmob() { JniHelper::callStaticVoidMethod(kAdMobInterstitial, "showInterstitialAds"); }
}
