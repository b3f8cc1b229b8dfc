// Banner events on a host thread while the frame-loop thread shows and hides the banner, without a
// JVM (so it also runs under ThreadSanitizer): the last banner call that reaches the host and
// _allowBanner both follow the frame-loop thread's last request.
#include "monetisation/ZelvoAds.h"
#include "monetisation/ZelvoAdsListener.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(BannerRace, EventsOnTheHostThreadNeverUndoTheLatestRequest) {
    engine::setLogToStandardError(false);
    for (bool lastShows : {true, false}) {
        engine::Recorder::clear();
        ZelvoAds::hideBanner();
        std::atomic<bool> done{false};
        std::thread host([&] {
            while (!done) {
                Java_com_zelvoworks_library_AdMobBannerWrapper_onBannerLoaded(nullptr, nullptr);
                Java_com_zelvoworks_library_KidozBannerWrapper_onBannerNotLoaded(nullptr, nullptr);
            }
        });
        for (int i = 0; i < 400; ++i) {
            ZelvoAds::showBanner();
            ZelvoAds::hideBanner();
        }
        if (lastShows) ZelvoAds::showBanner();
        done = true;
        host.join();

        EXPECT_EQ(ZelvoAds::_allowBanner.load(), lastShows);
        std::string last;
        for (const engine::Record& r : engine::Recorder::ofKind("host"))
            if (r.detail.starts_with("com/zelvoworks/library/AdMobBannerWrapper.")) last = r.detail;
        EXPECT_EQ(last, std::string("com/zelvoworks/library/AdMobBannerWrapper.") +
                            (lastShows ? "showBanner" : "hideBanner") + " ()V missing");
    }
}
