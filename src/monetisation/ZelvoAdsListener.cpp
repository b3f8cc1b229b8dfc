/*
 * Defines the native functions that the Java wrappers call and funnels them into four handlers,
 * whichever network reported. Both banner handlers lead to ZelvoAds::keepBannerAsRequested, while
 * the interstitial handlers are empty.
 */
#include "monetisation/ZelvoAdsListener.h"

#include "monetisation/ZelvoAds.h"

void ZelvoAdsListener::onInterstitialShown() {}

void ZelvoAdsListener::onInterstitialDismissed() {}

// Hidden through the banner class of the service id, whichever class reported the event.
void ZelvoAdsListener::onBannerLoaded() { ZelvoAds::keepBannerAsRequested(); }

// Handled like a successful load: with banners allowed and no request racing it, nothing is sent
// to the host.
void ZelvoAdsListener::onBannerFailedToLoad() { ZelvoAds::keepBannerAsRequested(); }

// Pastes the wrapper and event names into the symbol by which the Java runtime finds a native
// method, so both must match the Java side letter for letter. For example, KidozBannerWrapper with
// onBannerNotLoaded gives Java_com_zelvoworks_library_KidozBannerWrapper_onBannerNotLoaded. The
// third argument is the C++ handler and may be named freely.
#define ZELVO_AD_CALLBACK(wrapper, event, listener)                                                      \
    extern "C" JNIEXPORT void JNICALL Java_com_zelvoworks_library_##wrapper##_##event(JNIEnv*, jclass) { \
        ZelvoAdsListener::listener();                                                                    \
    }

// The Amazon events carry the network's name in the Java method, so here event and listener
// differ.
ZELVO_AD_CALLBACK(AmazonInterstitialAdsWrapper, onAmazonInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(AdMobInterstitialAdsWrapper, onInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(VmaxInterstitialWrapper, onInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(ChartboostWrapper, onInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(InmobiInterstitialAdsWrapper, onInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(KidozInterstitialAdsWrapper, onInterstitialShown, onInterstitialShown)
ZELVO_AD_CALLBACK(AmazonInterstitialAdsWrapper, onAmazonInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(AdMobInterstitialAdsWrapper, onInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(VmaxInterstitialWrapper, onInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(ChartboostWrapper, onInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(InmobiInterstitialAdsWrapper, onInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(KidozInterstitialAdsWrapper, onInterstitialDismissed, onInterstitialDismissed)
ZELVO_AD_CALLBACK(AdMobBannerWrapper, onBannerLoaded, onBannerLoaded)
ZELVO_AD_CALLBACK(InmobiBannerAdsWrapper, onBannerLoaded, onBannerLoaded)
ZELVO_AD_CALLBACK(KidozBannerWrapper, onBannerLoaded, onBannerLoaded)
ZELVO_AD_CALLBACK(AdMobBannerWrapper, onBannerNotLoaded, onBannerFailedToLoad)
ZELVO_AD_CALLBACK(InmobiBannerAdsWrapper, onBannerNotLoaded, onBannerFailedToLoad)
ZELVO_AD_CALLBACK(KidozBannerWrapper, onBannerNotLoaded, onBannerFailedToLoad)
