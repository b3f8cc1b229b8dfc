// The eighteen ad callbacks, fired by Java itself: the VM links every one of them in this copy of
// the library, and a banner event while banners are not allowed hides the banner again through the
// configured class, on the calling thread or on a host thread of its own.
#ifdef STORYBOOK_WITH_JVM

#include "monetisation/ZelvoAdsListener.h"

#include "support/JvmFixture.h"

#include "monetisation/ZelvoAds.h"

using support::Jvm;

namespace {

struct Callback {
    const char* wrapper;
    const char* event;
    bool banner;
};
const Callback kCallbacks[] = {
    {"AmazonInterstitialAdsWrapper", "onAmazonInterstitialShown", false},
    {"AdMobInterstitialAdsWrapper", "onInterstitialShown", false},
    {"VmaxInterstitialWrapper", "onInterstitialShown", false},
    {"ChartboostWrapper", "onInterstitialShown", false},
    {"InmobiInterstitialAdsWrapper", "onInterstitialShown", false},
    {"KidozInterstitialAdsWrapper", "onInterstitialShown", false},
    {"AmazonInterstitialAdsWrapper", "onAmazonInterstitialDismissed", false},
    {"AdMobInterstitialAdsWrapper", "onInterstitialDismissed", false},
    {"VmaxInterstitialWrapper", "onInterstitialDismissed", false},
    {"ChartboostWrapper", "onInterstitialDismissed", false},
    {"InmobiInterstitialAdsWrapper", "onInterstitialDismissed", false},
    {"KidozInterstitialAdsWrapper", "onInterstitialDismissed", false},
    {"AdMobBannerWrapper", "onBannerLoaded", true},
    {"InmobiBannerAdsWrapper", "onBannerLoaded", true},
    {"KidozBannerWrapper", "onBannerLoaded", true},
    {"AdMobBannerWrapper", "onBannerNotLoaded", true},
    {"InmobiBannerAdsWrapper", "onBannerNotLoaded", true},
    {"KidozBannerWrapper", "onBannerNotLoaded", true},
};

std::string classPath(const Callback& c) { return std::string("com/zelvoworks/library/") + c.wrapper; }
std::string name(const Callback& c) { return std::string(c.wrapper) + "." + c.event; }

const std::vector<std::string> kOneHide = {"com/zelvoworks/library/AdMobBannerWrapper.hideBanner ()V"};

class AdCallbacks : public support::JvmTest {};

}  // namespace

TEST_F(AdCallbacks, JavaReachesEveryExportOnItsOwnThreadAndOnAHostThread) {
    ZelvoAds::hideBanner();
    for (bool onHostThread : {false, true}) {
        for (const Callback& c : kCallbacks) {
            Jvm::clearJournal();
            if (onHostThread) {
                Jvm::fireOnNewThread(classPath(c), c.event);
                EXPECT_EQ(Jvm::awaitThreads(), "") << name(c);
            } else {
                EXPECT_EQ(Jvm::fire(classPath(c), c.event), "") << name(c);
            }
            // The configured class (service id 3: AdMob) hides, whichever class reported.
            EXPECT_EQ(Jvm::journal(), c.banner ? kOneHide : std::vector<std::string>{})
                << name(c) << (onHostThread ? " on a host thread" : "");
        }
    }
    EXPECT_FALSE(ZelvoAds::_allowBanner);
    EXPECT_TRUE(ZelvoAds::_isFirstAd);
}

TEST_F(AdCallbacks, ChangeNothingWhileBannersAreAllowed) {
    ZelvoAds::showBanner();
    Jvm::clearJournal();
    for (const Callback& c : kCallbacks) EXPECT_EQ(Jvm::fire(classPath(c), c.event), "") << name(c);
    EXPECT_EQ(Jvm::journal(), std::vector<std::string>{});
    EXPECT_TRUE(ZelvoAds::_allowBanner);
    EXPECT_TRUE(ZelvoAds::_isFirstAd);
}

// A banner event on the host's thread that reads "not allowed" and is still hiding the banner
// while the frame-loop thread shows it (and maybe hides it again): the host must end with the
// latest request and _allowBanner must keep it.
TEST_F(AdCallbacks, ABannerEventRacingShowBannerLeavesTheLatestRequest) {
    const std::string hide = "com/zelvoworks/library/AdMobBannerWrapper.hideBanner";
    struct Case {
        const char* requests;
        bool thenHide;
        bool allowed;
        const char* lastCall;
    } cases[] = {
        {"showBanner", false, true, "com/zelvoworks/library/AdMobBannerWrapper.showBanner ()V"},
        {"showBanner, hideBanner", true, false, "com/zelvoworks/library/AdMobBannerWrapper.hideBanner ()V"},
    };
    for (const Case& c : cases) {
        ZelvoAds::hideBanner();
        Jvm::clearJournal();
        Jvm::hold(hide, "host-events");
        Jvm::fireOnNewThread("com/zelvoworks/library/KidozBannerWrapper", "onBannerLoaded");
        ASSERT_TRUE(Jvm::awaitHeld(hide)) << c.requests;

        ZelvoAds::showBanner();  // the frame-loop thread's own calls are not held
        if (c.thenHide) ZelvoAds::hideBanner();
        Jvm::release(hide);
        ASSERT_EQ(Jvm::awaitThreads(), "") << c.requests;

        EXPECT_EQ(ZelvoAds::_allowBanner.load(), c.allowed) << c.requests;
        ASSERT_FALSE(Jvm::journal().empty());
        EXPECT_EQ(Jvm::journal().back(), c.lastCall) << c.requests;
    }
}

#endif  // STORYBOOK_WITH_JVM
