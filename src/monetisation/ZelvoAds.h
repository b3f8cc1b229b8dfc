// The book's one front to advertising: banners and interstitials through the host's ad-network
// wrappers, chosen by the service id, and the process-wide facts of when an ad may appear. The
// scenes call it on the frame-loop thread; the banner callbacks reach it on the host's thread.
#pragma once

#include <atomic>

class ZelvoAds {
public:
    // 0 AdMob, 1 Vmax, 2 Kidoz, 3 AdMob with Kidoz taking over an interstitial AdMob lacks; any
    // other id makes the id-dependent operations call nothing.
    static int _AdServiceID;
    // True from a showBanner to the next hideBanner. Written on the frame-loop thread, read on the
    // host's callback thread.
    static std::atomic<bool> _allowBanner;
    // Swallows the first interstitial request of the process.
    static bool _isFirstAd;
    static int _crossInterstitialCounter;

    static void hideBanner();
    static void showBanner();
    static void showInterstitial(bool withVideo);

    static bool isBannerReady();
    static void setBannerToTop();
    static void setBannerToBottom();
    static void setBannerBackdropVisible(bool visible);
    static bool isInterstitialReady();
    static void showCrossInterstitial();
    static bool isTriggeredAdsReady();
    static void showTriggeredAds();
    static bool isInterstitialVideoAvailable();
    static void showInterstitialVideo();

    // A banner loaded or failed to load on the host's thread: while banners are not allowed it is
    // hidden again. Safe against a showBanner or hideBanner running at the same time on the
    // frame-loop thread: the host is left with the banner state of the latest request.
    static void keepBannerAsRequested();

private:
    static const char* bannerClass();
    static void setAllowBanner(bool allowed);
    // Counts every change of _allowBanner, so that a banner event can see one that raced it.
    static std::atomic<unsigned> _bannerRequests;
};
