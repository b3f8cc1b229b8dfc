// Receives the ad networks' events from the host's Java side (the exported callbacks below) on the
// host's thread. Its one effect: a banner that loads, or fails to, while banners are not allowed
// is hidden again. Interstitial events change nothing.
#pragma once

#include <jni.h>

// Holds no state and is never told which wrapper reported: the exports drop their JNIEnv and
// jclass arguments, and several networks share each handler. A reaction meant for one network
// alone would need a further argument here and in the macro that defines the exports.
class ZelvoAdsListener {
public:
    static void onInterstitialShown();
    static void onInterstitialDismissed();
    // Runs on the host's thread while the frame loop may be changing the banner request, so it
    // leaves the decision to ZelvoAds and its atomic flag and count.
    static void onBannerLoaded();
    static void onBannerFailedToLoad();
};

extern "C" {
// C linkage keeps these names unmangled, as the Java runtime looks them up by package, class and
// method. The jclass parameter marks each Java method as static; an instance method would pass a
// jobject. A name changed here must change in the Java class and in the macro's arguments as well.
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AmazonInterstitialAdsWrapper_onAmazonInterstitialShown(JNIEnv*,
                                                                                                          jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AdMobInterstitialAdsWrapper_onInterstitialShown(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_VmaxInterstitialWrapper_onInterstitialShown(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_ChartboostWrapper_onInterstitialShown(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_InmobiInterstitialAdsWrapper_onInterstitialShown(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_KidozInterstitialAdsWrapper_onInterstitialShown(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AmazonInterstitialAdsWrapper_onAmazonInterstitialDismissed(JNIEnv*,
                                                                                                              jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AdMobInterstitialAdsWrapper_onInterstitialDismissed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_VmaxInterstitialWrapper_onInterstitialDismissed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_ChartboostWrapper_onInterstitialDismissed(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_InmobiInterstitialAdsWrapper_onInterstitialDismissed(JNIEnv*,
                                                                                                        jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_KidozInterstitialAdsWrapper_onInterstitialDismissed(JNIEnv*, jclass);
// Banner events are exported for AdMob, InMobi and Kidoz but not for Vmax, so under service id 1 a
// Vmax banner that loads late does not itself trigger a new hide.
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AdMobBannerWrapper_onBannerLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_InmobiBannerAdsWrapper_onBannerLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_KidozBannerWrapper_onBannerLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_AdMobBannerWrapper_onBannerNotLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_InmobiBannerAdsWrapper_onBannerNotLoaded(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_zelvoworks_library_KidozBannerWrapper_onBannerNotLoaded(JNIEnv*, jclass);
}
