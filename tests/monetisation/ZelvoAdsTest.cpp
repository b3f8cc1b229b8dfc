// The ad front against the real JVM: the first interstitial swallowed, AdMob and Kidoz for
// service id 3, the targets of every service id, banner show as hide then show, and the
// cross-promotion interstitial on every second call.
#ifdef STORYBOOK_WITH_JVM

#include "monetisation/ZelvoAds.h"

#include "support/JvmFixture.h"

#include <functional>

using support::Jvm;

namespace {

// Each test sets the static state of ZelvoAds, programs the wrapper answers through Jvm::answer,
// calls one operation and compares the whole journal of Java calls with an expected list. The
// journal grows until it is cleared, so a test clears it after its setup calls and before the call
// it measures. Equality covers order and count as well as names, so an extra readiness question
// fails a test just as a wrong target does. Tests that don't choose a service id expect to start
// with id 3.
std::string lib(const std::string& entry) { return "com/zelvoworks/library/" + entry; }
std::vector<std::string> libs(std::initializer_list<const char*> entries) {
    // Keeps the order given, which matters because the journal is compared as a sequence.
    std::vector<std::string> out;
    for (const char* e : entries) out.push_back(lib(e));
    return out;
}

// Answers are keyed by class and method alone, while journal entries also carry the signature and
// any arguments, as in "isInterstitialReady ()Z".
const std::string kAdMobReady = lib("AdMobInterstitialAdsWrapper.isInterstitialReady");
const std::string kKidozReady = lib("KidozInterstitialAdsWrapper.isInterstitialReady");

class ZelvoAdsOnTheHost : public support::JvmTest {};

// A host whose profile names the AdMob interstitial class as absent; the AdMob banner class isn't
// listed.
class ZelvoAdsWithoutAdMobInterstitials : public support::JvmTest {
protected:
    support::JvmProfile profile() const override { return {{"com/zelvoworks/library/AdMobInterstitialAdsWrapper"}}; }
};

}  // namespace

// Needs _isFirstAd to be true on entry. The journal isn't cleared between the two calls: the
// swallowed one leaves no entry, not even a readiness question, so the second list holds the
// second call alone.
TEST_F(ZelvoAdsOnTheHost, SwallowsTheFirstInterstitialAndPassesTheSecond) {
    EXPECT_TRUE(ZelvoAds::_isFirstAd);
    ZelvoAds::showInterstitial(true);
    EXPECT_FALSE(ZelvoAds::_isFirstAd);
    EXPECT_EQ(Jvm::journal(), std::vector<std::string>{});

    ZelvoAds::showInterstitial(true);
    EXPECT_EQ(Jvm::journal(), libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                                    "AdMobInterstitialAdsWrapper.showInterstitialAds (Z)V true"}));
    EXPECT_FALSE(ZelvoAds::_isFirstAd);
}

// The flag is lowered first, or the first case would be swallowed and its journal would be empty.
TEST_F(ZelvoAdsOnTheHost, ServiceThreeFallsBackToKidozWhenAdMobIsNotReady) {
    ZelvoAds::_isFirstAd = false;
    struct Case {
        const char* adMob;
        const char* kidoz;
        // What showInterstitial(false) journals; the trailing "false" is its argument passed on to
        // the wrapper.
        std::vector<std::string> shown;
        // What isInterstitialReady journals. Kidoz is asked only after AdMob has said no, so the
        // first case has one entry and the others two.
        std::vector<std::string> asked;
        bool ready;
    } cases[] = {
        {"true", "false",
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
               "AdMobInterstitialAdsWrapper.showInterstitialAds (Z)V false"}),
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z"}), true},
        {"false", "true",
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
               "KidozInterstitialAdsWrapper.showInterstitialAds (Z)V false"}),
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
               "KidozInterstitialAdsWrapper.isInterstitialReady ()Z"}),
         true},
        {"false", "false",
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
               "KidozInterstitialAdsWrapper.showInterstitialAds (Z)V false"}),
         libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
               "KidozInterstitialAdsWrapper.isInterstitialReady ()Z"}),
         false},
    };
    // Showing never asks Kidoz whether it is ready: with both answers "false" the show call still
    // goes to Kidoz, although isInterstitialReady reports false for the same state.
    for (const Case& c : cases) {
        Jvm::answer(kAdMobReady, c.adMob);
        Jvm::answer(kKidozReady, c.kidoz);
        Jvm::clearJournal();
        ZelvoAds::showInterstitial(false);
        EXPECT_EQ(Jvm::journal(), c.shown) << "AdMob ready " << c.adMob;

        // Clearing drops the recorded calls but leaves the programmed answers in force, so the
        // readiness check below sees the same two wrappers as the show above.
        Jvm::clearJournal();
        EXPECT_EQ(ZelvoAds::isInterstitialReady(), c.ready) << "AdMob ready " << c.adMob;
        EXPECT_EQ(Jvm::journal(), c.asked) << "AdMob ready " << c.adMob;
    }
}

// With the class absent, the AdMob question leaves no journal entry and counts as not ready, so
// the only entry is the Kidoz show and readiness follows the Kidoz answer alone.
TEST_F(ZelvoAdsWithoutAdMobInterstitials, ServiceThreeHandsTheInterstitialToKidoz) {
    ZelvoAds::_isFirstAd = false;
    ZelvoAds::showInterstitial(true);
    EXPECT_EQ(Jvm::journal(), libs({"KidozInterstitialAdsWrapper.showInterstitialAds (Z)V true"}));

    for (const char* kidoz : {"true", "false"}) {
        Jvm::answer(kKidozReady, kidoz);
        EXPECT_EQ(ZelvoAds::isInterstitialReady(), std::string(kidoz) == "true");
    }
}

// Hiding first puts the flag at false, so the later check proves that showBanner raised it. The
// clear then removes that setup hide, leaving just the hide and show pair made by showBanner
// itself.
TEST_F(ZelvoAdsOnTheHost, ShowBannerHidesThenShowsOnTheSameClass) {
    ZelvoAds::hideBanner();
    EXPECT_FALSE(ZelvoAds::_allowBanner);
    Jvm::clearJournal();

    ZelvoAds::showBanner();
    EXPECT_EQ(Jvm::journal(), libs({"AdMobBannerWrapper.hideBanner ()V", "AdMobBannerWrapper.showBanner ()V"}));
    EXPECT_TRUE(ZelvoAds::_allowBanner);
}

// Both interstitial answers are "false" so that id 3 takes its longest path, through AdMob to
// Kidoz. The Vmax video is available so that id 1 gets as far as showing it.
TEST_F(ZelvoAdsOnTheHost, EachServiceIdCallsItsOwnClasses) {
    ZelvoAds::_isFirstAd = false;
    Jvm::answer(kAdMobReady, "false");
    Jvm::answer(kKidozReady, "false");
    Jvm::answer(lib("VmaxInterstitialVideoWrapper.isInterstitialVideoAvailable"), "true");

    using Entries = std::vector<std::string>;
    struct Row {
        // Used only in the failure message; run makes the call.
        const char* operation;
        // Any return value is dropped, so the table checks which Java calls are made and not what
        // the operation reports.
        std::function<void()> run;
        // Indexed directly by service id, so a new id needs a new column here and a wider loop
        // below. An empty list means that the operation must make no Java call for that id.
        Entries byId[5];  // service ids 0, 1, 2, 3 and 4 (no network)
    } rows[] = {
        {"hideBanner",
         [] { ZelvoAds::hideBanner(); },
         {libs({"AdMobBannerWrapper.hideBanner ()V"}),
          libs({"VmaxBannerWrapperNoAPI.hideBanner ()V"}),
          libs({"KidozBannerWrapper.hideBanner ()V"}),
          libs({"AdMobBannerWrapper.hideBanner ()V"}),
          {}}},
        {"setBannerToTop",
         [] { ZelvoAds::setBannerToTop(); },
         {libs({"AdMobBannerWrapper.changeBannerToTop ()V"}),
          libs({"VmaxBannerWrapperNoAPI.changeBannerToTop ()V"}),
          libs({"KidozBannerWrapper.changeBannerToTop ()V"}),
          libs({"AdMobBannerWrapper.changeBannerToTop ()V"}),
          {}}},
        {"setBannerToBottom",
         [] { ZelvoAds::setBannerToBottom(); },
         {libs({"AdMobBannerWrapper.changeBannerToBottom ()V"}),
          libs({"VmaxBannerWrapperNoAPI.changeBannerToBottom ()V"}),
          libs({"KidozBannerWrapper.changeBannerToBottom ()V"}),
          libs({"AdMobBannerWrapper.changeBannerToBottom ()V"}),
          {}}},
        {"setBannerBackdropVisible",
         [] { ZelvoAds::setBannerBackdropVisible(true); },
         {libs({"AdMobBannerWrapper.setBackdropVisibility (Z)V true"}),
          {},
          libs({"KidozBannerWrapper.setBackdropVisibility (Z)V true"}),
          libs({"AdMobBannerWrapper.setBackdropVisibility (Z)V true"}),
          {}}},
        {"isBannerReady",
         [] { ZelvoAds::isBannerReady(); },
         {{}, {}, libs({"KidozBannerWrapper.isBannerReady ()Z"}), libs({"AdMobBannerWrapper.isBannerReady ()Z"}), {}}},
        {"isInterstitialReady",
         [] { ZelvoAds::isInterstitialReady(); },
         {libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z"}),
          libs({"VmaxInterstitialWrapper.isInterstitialReady ()Z"}),
          libs({"KidozInterstitialAdsWrapper.isInterstitialReady ()Z"}),
          libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                "KidozInterstitialAdsWrapper.isInterstitialReady ()Z"}),
          {}}},
        {"showInterstitial",
         [] { ZelvoAds::showInterstitial(true); },
         {libs({"AdMobInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          libs({"VmaxInterstitialWrapper.showInterstitial ()V"}),
          libs({"KidozInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                "KidozInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          {}}},
        // Video: Vmax's own for id 1; the others ask for an interstitial once, available or not.
        {"showInterstitialVideo",
         [] { ZelvoAds::showInterstitialVideo(); },
         {libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                "AdMobInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          libs({"VmaxInterstitialVideoWrapper.isInterstitialVideoAvailable ()Z",
                "VmaxInterstitialVideoWrapper.showInterstitialVideo ()V"}),
          libs({"KidozInterstitialAdsWrapper.isInterstitialReady ()Z",
                "KidozInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          libs({"AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                "KidozInterstitialAdsWrapper.isInterstitialReady ()Z",
                "AdMobInterstitialAdsWrapper.isInterstitialReady ()Z",
                "KidozInterstitialAdsWrapper.showInterstitialAds (Z)V true"}),
          {}}},
        // Triggered ads do not look at the service id.
        {"showTriggeredAds",
         [] { ZelvoAds::showTriggeredAds(); },
         {libs({"AdMobTriggeredAdsWrapper.showTriggeredAds ()V"}),
          libs({"AdMobTriggeredAdsWrapper.showTriggeredAds ()V"}),
          libs({"AdMobTriggeredAdsWrapper.showTriggeredAds ()V"}),
          libs({"AdMobTriggeredAdsWrapper.showTriggeredAds ()V"}),
          libs({"AdMobTriggeredAdsWrapper.showTriggeredAds ()V"})}},
    };
    // The video row for id 3 shows how calls add up: isInterstitialReady asks AdMob and Kidoz,
    // then showInterstitial asks AdMob again and shows on Kidoz, four entries in all.
    for (const Row& row : rows) {
        for (int id = 0; id <= 4; ++id) {
            ZelvoAds::_AdServiceID = id;
            // Reset for each run because the hideBanner row lowers the flag, and no run should
            // depend on the one before it.
            ZelvoAds::_allowBanner = true;
            Jvm::clearJournal();
            row.run();
            EXPECT_EQ(Jvm::journal(), row.byId[id]) << row.operation << " with service id " << id;
        }
    }
    // The flag changes whatever the id selects.
    ZelvoAds::_AdServiceID = 4;
    // Id 4 makes no banner call, so these checks isolate the flag: true, false after the hide,
    // true after the show. Readiness stays false even with banners allowed.
    ZelvoAds::_allowBanner = true;
    ZelvoAds::hideBanner();
    EXPECT_FALSE(ZelvoAds::_allowBanner);
    ZelvoAds::showBanner();
    EXPECT_TRUE(ZelvoAds::_allowBanner);
    EXPECT_FALSE(ZelvoAds::isBannerReady());
}

// The journal is never cleared in the loop, so its size is the running total of shows: calls 2, 4
// and 6 each add one, giving 0, 1, 1, 2, 2, 3. This relies on the counter starting at 0.
TEST_F(ZelvoAdsOnTheHost, CrossInterstitialShowsOnEverySecondCall) {
    std::vector<std::size_t> shownAfter;
    for (int call = 1; call <= 6; ++call) {
        ZelvoAds::showCrossInterstitial();
        shownAfter.push_back(Jvm::journal().size());
    }
    EXPECT_EQ(shownAfter, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(Jvm::journal(),
              libs({"ChartboostWrapper.showCrossInterstitial ()V", "ChartboostWrapper.showCrossInterstitial ()V",
                    "ChartboostWrapper.showCrossInterstitial ()V"}));
    // The counter counts calls, not shows, and isn't reset when an ad is shown.
    EXPECT_EQ(ZelvoAds::_crossInterstitialCounter, 6);
}

#endif  // STORYBOOK_WITH_JVM
