/*
 * Checks what the two cross-promotion settings, server base and retry interval, accept and what
 * they hold afterwards. A refused value must leave the earlier one in force and put a message with
 * the word refused in the log. The settings keep their value from one static call to the next, so
 * each server case first sets a known base and the interval test ends with a reset.
 */
#include "monetisation/CrossAdsSettings.h"

#include "engine/base/Log.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(CrossAdsSettings, DefaultsAreTheMakersServerAndTwentyFiveSeconds) {
    EXPECT_EQ(CrossAdsSettings::serverBase(), "https://ads.zelvoworks.example");
    EXPECT_EQ(CrossAdsSettings::retryIntervalMs(), 25000u);
}

TEST(CrossAdsSettings, ServerBaseIsASchemeAndAHostOnly) {
    // Its http addresses stand for servers on 127.0.0.1, for which plain http is allowed.
    engine::NetworkSettings plain;
    plain.allowPlainHttp = true;
    engine::NetworkSettings::setCurrent(plain);
    struct Case {
        const char* given;
        const char* kept;  // null: refused, the earlier base stays
    } cases[] = {
        {"https://ads.example.org", "https://ads.example.org"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://ads.example.org/", "https://ads.example.org"},
        {"https://[::1]:443//", "https://[::1]:443"},
        {"https://ads.example.org/base", nullptr},
        {"https://ads.example.org?x=1", nullptr},
        {"https://user@ads.example.org", nullptr},
        {"https://ads example.org", nullptr},
        {"ftp://ads.example.org", nullptr},
        {"ads.example.org", nullptr},
        {"https://", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // A known base before each case makes a refusal visible: an address with a path must leave
        // this one in place, while two trailing slashes are merely dropped. The log capture starts
        // after this call, so it holds only the messages of the case itself.
        ASSERT_TRUE(CrossAdsSettings::setServerBase("https://before.example"));
        engine::LogCapture log;
        EXPECT_EQ(CrossAdsSettings::setServerBase(c.given), c.kept != nullptr) << c.given;
        EXPECT_EQ(CrossAdsSettings::serverBase(), c.kept ? c.kept : "https://before.example") << c.given;
        EXPECT_EQ(log.contains("refused"), c.kept == nullptr) << c.given;
    }
    // The permission for plain http would otherwise outlive this test and reach later ones in the
    // same process.
    engine::NetworkSettings::resetToDefaults();
}

TEST(CrossAdsSettings, ZeroRetryIntervalIsRefused) {
    engine::LogCapture log;
    EXPECT_FALSE(CrossAdsSettings::setRetryIntervalMs(0));
    EXPECT_EQ(CrossAdsSettings::retryIntervalMs(), 25000u);
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_TRUE(CrossAdsSettings::setRetryIntervalMs(40));
    EXPECT_EQ(CrossAdsSettings::retryIntervalMs(), 40u);
    CrossAdsSettings::resetToDefaults();
    EXPECT_EQ(CrossAdsSettings::retryIntervalMs(), 25000u);
}

}  // namespace
