/*
 * Checks what becomes of out-of-range network settings when they are made current, and which
 * addresses a settings object allows.
 */
#include "engine/base/Log.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

using engine::NetworkSettings;

TEST(NetworkSettings, ValuesOutOfRangeFallBackToTheDefaultsWithALogLine) {
    NetworkSettings bad;
    bad.maxRedirects = -1;
    bad.connectTimeoutSeconds = 0;
    bad.stallSeconds = -5;
    bad.totalTimeoutSeconds = 0;
    bad.maxBodyBytes = 0;
    bad.caFile = "/etc/ca.pem";
    // The capture has to start before setCurrent, or the lines logged by that call would be
    // missed.
    engine::LogCapture log;

    NetworkSettings::setCurrent(bad);
    const NetworkSettings current = NetworkSettings::current();
    const NetworkSettings defaults;
    EXPECT_EQ(current.maxRedirects, defaults.maxRedirects);
    EXPECT_EQ(current.connectTimeoutSeconds, defaults.connectTimeoutSeconds);
    EXPECT_EQ(current.stallSeconds, defaults.stallSeconds);
    EXPECT_EQ(current.totalTimeoutSeconds, defaults.totalTimeoutSeconds);
    EXPECT_EQ(current.maxBodyBytes, defaults.maxBodyBytes);
    // The fallback works field by field: the one usable value survives beside five that are
    // replaced.
    EXPECT_EQ(current.caFile, "/etc/ca.pem");
    for (const char* name :
         {"maxRedirects", "connectTimeoutSeconds", "stallSeconds", "totalTimeoutSeconds", "maxBodyBytes"})
        EXPECT_EQ(log.count(name), 1u) << name;
}

TEST(NetworkSettings, DefaultsAllowOnlyHttps) {
    struct Case {
        const char* url;
        // Allowing plain http adds http addresses and nothing else; other schemes, an address
        // without a host and one without a scheme stay refused under both settings. The case of
        // the scheme does not matter.
        bool withDefaults, withPlainHttp;
    } cases[] = {
        {"https://example.test/cross/v2/ads_request/com.example.book/android", true, true},
        {"HTTPS://example.test/", true, true},
        {"http://127.0.0.1:8080/list", false, true},
        {"ftp://example.test/file", false, false},
        {"file:///etc/passwd", false, false},
        {"zelvo:exit", false, false},
        {"https://", false, false},
        {"", false, false},
        {"//example.test/", false, false},
    };
    // Neither object is made current: allowsUrl goes by the fields of the object it is called on.
    NetworkSettings defaults, plain;
    plain.allowPlainHttp = true;
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.allowsUrl(c.url), c.withDefaults) << c.url;
        EXPECT_EQ(plain.allowsUrl(c.url), c.withPlainHttp) << c.url;
    }
}
