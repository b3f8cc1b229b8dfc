// Every setting that holds a web address takes and refuses the same values for the same reasons:
// the maker's pages and the sticker shop, the catalogue's base and the cross-promotion server.
// A refused value is one log line and the setting keeps what it had.
#include "core/WebAddress.h"

#include "core/HostLinks.h"
#include "monetisation/CrossAdsSettings.h"
#include "shell/CatalogueSettings.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table of addresses goes through the shared check in its three forms and then through the four
// settings that hold an address, so a setting that judges differently from the check shows up as a
// mismatch. For each row the plain-http permission is set first, because the verdict depends on
// it; give() then offers the value to every setting and reports which of them took it. All of
// these settings are global, so the test puts the defaults back at its end.
void allowPlainHttp(bool allowed) {
    // Starting from a fresh object returns the other network settings to their defaults on each
    // call.
    engine::NetworkSettings settings;
    settings.allowPlainHttp = allowed;
    engine::NetworkSettings::setCurrent(settings);
}

// What each setting kept after being given the value: the value itself, or what it had before.
struct Kept {
    bool page, catalogue, shop, server;
};

// Gives every setting a known state, offers the value to all four and judges the outcome through
// the getters alone. A getter that returns neither the new value nor the earlier one fails an
// expectation here, so a false in the result does mean the old value survived.
Kept give(const std::string& value, std::vector<std::string>& logLines) {
    // These addresses appear nowhere in the table, so keeping the old value can't be mistaken for
    // taking the new one.
    const std::string page = "https://before.example/page";
    const std::string shop = "https://shop.before.example";
    const std::string server = "https://ads.before.example";
    HostLinks::resetToDefaults();
    EXPECT_TRUE(HostLinks::set("facebook-page", page));
    EXPECT_TRUE(HostLinks::set("sticker-shop", shop));
    EXPECT_TRUE(CrossAdsSettings::setServerBase(server));
    engine::HostSettings::clear();

    // Opened after the preparation above, so only lines caused by the offered value are counted.
    engine::LogCapture log;
    HostLinks::set("facebook-page", value);
    HostLinks::set("sticker-shop", value);
    CrossAdsSettings::setServerBase(value);
    engine::HostSettings::set("catalogue", value);
    // The catalogue is read back while the capture is open, so a refusal is counted whether it is
    // logged on setting or on reading. It had no earlier value, so a refusal shows as the default
    // base.
    const std::string catalogue = CatalogueSettings::base();
    logLines = log.lines();

    Kept kept{};
    kept.page = HostLinks::facebookPage() == value;
    EXPECT_TRUE(kept.page || HostLinks::facebookPage() == page) << value;
    // The shop's address is visible only as part of a product page, so the value is compared with
    // the fixed path added to it.
    kept.shop = HostLinks::stickerPackPage() == value + "/stickershop/product/1000001/id";
    // rfind with position 0 is a prefix test: the page must still begin with the earlier shop.
    EXPECT_TRUE(kept.shop || HostLinks::stickerPackPage().rfind(shop + "/", 0) == 0) << value;
    kept.server = CrossAdsSettings::serverBase() == value;
    EXPECT_TRUE(kept.server || CrossAdsSettings::serverBase() == server) << value;
    kept.catalogue = catalogue == value;
    EXPECT_TRUE(kept.catalogue || catalogue == CatalogueSettings::kDefaultBase) << value;
    return kept;
}

}  // namespace

TEST(WebAddress, EverySettingOfAnAddressChecksItAlike) {
    // Each form is stricter than the one before. A page may have a path, a query and a fragment; a
    // base may have a path but neither of the others; an origin ends after the host and port. So
    // whatever passes as an origin passes as the other two as well.
    enum Takes { None, PageOnly, PageAndBase, All };
    struct Case {
        std::string address;
        bool plainHttp;  // the player's --allow-http
        Takes takes;
    };
    // Three such labels with their dots make 3 * 64 = 192 characters. A last label of 61 brings
    // the host to exactly 253, the longest one taken, and one of 62 makes 254, which is refused.
    const std::string label63(63, 'c');
    const Case cases[] = {
        {"https://ads.example.org", false, All},
        {"HTTPS://Ads.Example.org", false, All},
        {"Http://127.0.0.1:8080", true, All},
        {"https://ads.example.org:8443", false, All},
        {"https://[::1]:443", false, All},
        {"http://127.0.0.1:8080", true, All},
        {"http://127.0.0.1:8080", false, None},
        {"https://apps.example.org/more", false, PageAndBase},
        {"https://user@apps.example.org/more", false, PageAndBase},
        {"https://social.example/page?x=1", false, PageOnly},
        {"https://social.example/page#top", false, PageOnly},
        {"https://?x", false, None},
        {"https://:99", false, None},
        {"https://:99/path", false, None},
        {"https://user@/path", false, None},
        {"https:///path", false, None},
        {"https://", false, None},
        {"https://ads.example.org:https", false, None},
        {"https://social.example/\"page\"", false, None},
        {"https://social.example/<page>", false, None},
        {"https://social.example/a\\b", false, None},
        {"https://social.example/a b", false, None},
        {"https://social.example/a\tb", false, None},
        {"https://social.example/\x7f", false, None},
        {"https://social.example/caf\xc3\xa9", false, None},
        // The host: labels of letters, digits and hyphens, at most 63 each and 253 in all.
        {"https://" + std::string(5000, 'a') + ".example", false, None},
        {"https://" + std::string(63, 'a') + ".example", false, All},
        {"https://" + std::string(64, 'a') + ".example", false, None},
        {"https://" + label63 + "." + label63 + "." + label63 + "." + std::string(61, 'd'), false, All},
        {"https://" + label63 + "." + label63 + "." + label63 + "." + std::string(62, 'd'), false, None},
        {"https://xn--caf-dma.example/menu", false, PageAndBase},
        {"https://-ads.example.org", false, None},
        {"https://ads-.example.org", false, None},
        {"https://ads..example.org", false, None},
        {"https://ads_1.example.org", false, None},
        {"https://%00", false, None},
        {"https://ex%61mple.org/page", false, None},
        // The port: 1 to 65535.
        {"https://ads.example.org:0", false, None},
        {"https://ads.example.org:1", false, All},
        {"https://ads.example.org:65535", false, All},
        {"https://ads.example.org:65536", false, None},
        {"https://x:99999999", false, None},
        {"https://ads.example.org:", false, None},
        // Dotted IPv4 and bracketed IPv6.
        {"https://192.168.10.254/more", false, PageAndBase},
        {"https://256.1.1.1", false, None},
        {"https://1.2.3", false, None},
        {"https://1.2.3.4.5", false, None},
        {"https://010.0.0.1", false, None},
        {"https://[::1]:8080", false, All},
        {"https://[2001:db8::7]/more", false, PageAndBase},
        {"https://[", false, None},
        {"https://[::1", false, None},
        {"https://[::1]8080", false, None},
        {"https://[::1]:0", false, None},
        {"https://[ads.example.org]", false, None},
        {"https://[fe80::1%25eth0]", false, None},
        {"ftp://files.example.org", false, None},
        {"javascript:alert(1)", false, None},
        {"ads.example.org", false, None},
        {"", false, None},
    };
    for (const Case& c : cases) {
        // Cut to 100 characters because one row has a host label of 5000 letters.
        SCOPED_TRACE(c.address.substr(0, 100) + (c.plainHttp ? " with plain http" : ""));
        allowPlainHttp(c.plainHttp);
        const bool page = c.takes != None, base = c.takes == PageAndBase || c.takes == All, origin = c.takes == All;
        // problem() returns null for an address it accepts and a reason otherwise.
        EXPECT_EQ(WebAddress::problem(c.address, WebAddress::Form::Page) == nullptr, page);
        EXPECT_EQ(WebAddress::problem(c.address, WebAddress::Form::Base) == nullptr, base);
        EXPECT_EQ(WebAddress::problem(c.address, WebAddress::Form::Origin) == nullptr, origin);

        std::vector<std::string> logLines;
        const Kept kept = give(c.address, logLines);
        EXPECT_EQ(kept.page, page);
        EXPECT_EQ(kept.catalogue, base);
        // The shop and the server both want an origin, so a refused origin counts twice in the
        // line count below: an address with a path logs 2 lines, one with a query 3, and one
        // refused everywhere 4.
        EXPECT_EQ(kept.shop, origin);
        EXPECT_EQ(kept.server, origin);
        // One line for each setting that refused it.
        EXPECT_EQ(logLines.size(), std::size_t(!page) + std::size_t(!base) + 2 * std::size_t(!origin));
        // Each of them short, however long the value.
        for (const std::string& line : logLines) EXPECT_LT(line.size(), 400u) << line.substr(0, 100);
    }
    // Later tests in the same process would otherwise inherit the last row's values.
    engine::HostSettings::clear();
    HostLinks::resetToDefaults();
    CrossAdsSettings::resetToDefaults();
    engine::NetworkSettings::resetToDefaults();
}
