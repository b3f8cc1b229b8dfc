/*
 * Turns each ad request into a call on a Java wrapper, named by class and method, with
 * _AdServiceID read anew at every call to pick the class. Banner requests first record the wish in
 * _allowBanner and raise _bannerRequests, then tell the host; keepBannerAsRequested compares that
 * count before and after its own host call to find a request that overlapped it. Plain
 * interstitials pass the first-request gate in showInterstitial, and video requests end there too
 * unless Vmax has a video ready.
 */
#include "monetisation/ZelvoAds.h"

#include "engine/jni/Jni.h"

using engine::Jni;

namespace {
const char* const kAdMobBanner = "com/zelvoworks/library/AdMobBannerWrapper";
const char* const kKidozBanner = "com/zelvoworks/library/KidozBannerWrapper";
const char* const kVmaxBanner = "com/zelvoworks/library/VmaxBannerWrapperNoAPI";
const char* const kAdMobInterstitial = "com/zelvoworks/library/AdMobInterstitialAdsWrapper";
const char* const kKidozInterstitial = "com/zelvoworks/library/KidozInterstitialAdsWrapper";
const char* const kVmaxInterstitial = "com/zelvoworks/library/VmaxInterstitialWrapper";
const char* const kAdMobTriggered = "com/zelvoworks/library/AdMobTriggeredAdsWrapper";
const char* const kVmaxVideo = "com/zelvoworks/library/VmaxInterstitialVideoWrapper";
const char* const kChartboost = "com/zelvoworks/library/ChartboostWrapper";
}  // namespace

int ZelvoAds::_AdServiceID = 3;
std::atomic<bool> ZelvoAds::_allowBanner{true};
bool ZelvoAds::_isFirstAd = true;
int ZelvoAds::_crossInterstitialCounter = 0;
std::atomic<unsigned> ZelvoAds::_bannerRequests{0};

// Ids 0 and 3 share the AdMob banner, as the Kidoz takeover of id 3 covers interstitials only. An
// unknown id gives nullptr, which callers must test before calling the host.
const char* ZelvoAds::bannerClass() {
    switch (_AdServiceID) {
        case 0: return kAdMobBanner;
        case 1: return kVmaxBanner;
        case 2: return kKidozBanner;
        case 3: return kAdMobBanner;
        default: return nullptr;
    }
}

void ZelvoAds::setAllowBanner(bool allowed) {
    _allowBanner.store(allowed);
    // Raised after the flag is stored, so a callback that sees the new count also reads the new
    // flag. The other way round it could take the new count with the old flag and stop there.
    _bannerRequests.fetch_add(1);
}

void ZelvoAds::hideBanner() {
    setAllowBanner(false);
    if (const char* banner = bannerClass()) Jni::callVoid(banner, "hideBanner");
}

void ZelvoAds::showBanner() {
    // Adds two requests, not one: from count 4, the hide makes it 5 with false, then 6 with true.
    // A callback that read 5 and false hides the banner, then finds 6 and shows it again.
    hideBanner();
    setAllowBanner(true);
    if (const char* banner = bannerClass()) Jni::callVoid(banner, "showBanner");
}

void ZelvoAds::keepBannerAsRequested() {
    const char* banner = bannerClass();
    // Must be read before the flag: a request landing between the two reads then shows as a
    // changed count in the loop below.
    unsigned seen = _bannerRequests.load();
    if (_allowBanner.load()) return;
    // The event only re-hides; it never writes _allowBanner, so a showBanner that runs meanwhile
    // keeps its true.
    if (banner) Jni::callVoid(banner, "hideBanner");
    // A request that changed _allowBanner while this event was hiding may have reached the host
    // before the hide did: give the host the latest request again, until none came in between.
    for (unsigned now = _bannerRequests.load(); now != seen; now = _bannerRequests.load()) {
        // Taken before the flag is read, so a request arriving during the next host call causes
        // one more round.
        seen = now;
        if (banner) Jni::callVoid(banner, _allowBanner.load() ? "showBanner" : "hideBanner");
    }
}

void ZelvoAds::showInterstitial(bool withVideo) {
    // Stands ahead of the switch, so the first request is used up even when the id is unknown or
    // no ad is ready.
    if (_isFirstAd) {
        _isFirstAd = false;
        return;
    }
    switch (_AdServiceID) {
        case 0: Jni::callVoid(kAdMobInterstitial, "showInterstitialAds", withVideo); break;
        // withVideo has no effect for Vmax, whose videos go through a class of their own in
        // showInterstitialVideo.
        case 1: Jni::callVoid(kVmaxInterstitial, "showInterstitial"); break;
        case 2: Jni::callVoid(kKidozInterstitial, "showInterstitialAds", withVideo); break;
        case 3:
            // Kidoz takes an interstitial that AdMob does not have ready, unasked.
            if (Jni::callBool(kAdMobInterstitial, "isInterstitialReady"))
                Jni::callVoid(kAdMobInterstitial, "showInterstitialAds", withVideo);
            else Jni::callVoid(kKidozInterstitial, "showInterstitialAds", withVideo);
            break;
        default: break;
    }
}

bool ZelvoAds::isBannerReady() {
    switch (_AdServiceID) {
        case 2: return Jni::callBool(kKidozBanner, "isBannerReady");
        case 3: return Jni::callBool(kAdMobBanner, "isBannerReady");
        default: return false;
    }
}

void ZelvoAds::setBannerToTop() {
    if (const char* banner = bannerClass()) Jni::callVoid(banner, "changeBannerToTop");
}

void ZelvoAds::setBannerToBottom() {
    if (const char* banner = bannerClass()) Jni::callVoid(banner, "changeBannerToBottom");
}

void ZelvoAds::setBannerBackdropVisible(bool visible) {
    switch (_AdServiceID) {
        case 0:
        case 3: Jni::callVoid(kAdMobBanner, "setBackdropVisibility", visible); break;
        case 2: Jni::callVoid(kKidozBanner, "setBackdropVisibility", visible); break;
        default: break;
    }
}

bool ZelvoAds::isInterstitialReady() {
    switch (_AdServiceID) {
        case 0: return Jni::callBool(kAdMobInterstitial, "isInterstitialReady");
        case 1: return Jni::callBool(kVmaxInterstitial, "isInterstitialReady");
        case 2: return Jni::callBool(kKidozInterstitial, "isInterstitialReady");
        case 3:
            // Kidoz is asked only when AdMob has nothing, the same order in which showInterstitial
            // picks.
            return Jni::callBool(kAdMobInterstitial, "isInterstitialReady") ||
                   Jni::callBool(kKidozInterstitial, "isInterstitialReady");
        default: return false;
    }
}

void ZelvoAds::showCrossInterstitial() {
    // The 2nd, 4th, 6th ... call shows.
    if (_crossInterstitialCounter > 0 && _crossInterstitialCounter % 2 == 1)
        Jni::callVoid(kChartboost, "showCrossInterstitial");
    // Raised on every call, shown or not: the first call tests 0 and skips, the second tests 1 and
    // shows, the third tests 2 and skips.
    ++_crossInterstitialCounter;
}

bool ZelvoAds::isTriggeredAdsReady() { return Jni::callBool(kAdMobTriggered, "isTriggeredAdsReady"); }

void ZelvoAds::showTriggeredAds() { Jni::callVoid(kAdMobTriggered, "showTriggeredAds"); }

bool ZelvoAds::isInterstitialVideoAvailable() {
    if (_AdServiceID == 1) return Jni::callBool(kVmaxVideo, "isInterstitialVideoAvailable");
    if (_AdServiceID == 0 || _AdServiceID == 2 || _AdServiceID == 3) return isInterstitialReady();
    return false;
}

void ZelvoAds::showInterstitialVideo() {
    if (!isInterstitialVideoAvailable()) {
        // For id 1 this falls back to the plain Vmax interstitial.
        showInterstitial(true);
        return;
    }
    switch (_AdServiceID) {
        // Goes past the gate in showInterstitial, so it neither is swallowed nor clears
        // _isFirstAd.
        case 1: Jni::callVoid(kVmaxVideo, "showInterstitialVideo"); break;
        case 0:
        case 2:
        case 3: showInterstitial(true); break;
        default: break;
    }
}
