// The catalogue's address and close marker from what the host hands over: values that fit are
// taken, others are refused with a log line and the defaults stand.
#include "shell/CatalogueSettings.h"

#include "core/GlobalVar.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/services/NetworkSettings.h"

#include <gtest/gtest.h>

TEST(CatalogueSettings, TakesTheHostsValuesThatFitAndRefusesTheRest) {
    struct Case {
        const char* name;
        const char* value;
        std::string page;    // of language 0, or of another language for the brand
        std::string marker;  // the close marker
        bool refused;
    } cases[] = {
        // clang-format off
        {nullptr,                  nullptr,                   "https://apps.zelvoworks.example/brand/tazu?lang=id", "zelvo:exit",    false},
        {"catalogue",              "https://127.0.0.1:8443/", "https://127.0.0.1:8443/brand/tazu?lang=id",          "zelvo:exit",    false},
        {"catalogue",              "http://apps.test/more",   "http://apps.test/more/brand/tazu?lang=id",           "zelvo:exit",    false},
        {"catalogue",              "ftp://apps.test",         "https://apps.zelvoworks.example/brand/tazu?lang=id", "zelvo:exit",    true},
        {"catalogue",              "https://apps.test/?x=1",  "https://apps.zelvoworks.example/brand/tazu?lang=id", "zelvo:exit",    true},
        {"catalogue",              "https:///brand",          "https://apps.zelvoworks.example/brand/tazu?lang=id", "zelvo:exit",    true},
        {"catalogue-brand",        "kids_2",                  "https://apps.zelvoworks.example/brand/kids_2",       "zelvo:exit",    false},
        {"catalogue-brand",        "../x",                    "https://apps.zelvoworks.example/brand/zelvoworks",   "zelvo:exit",    true},
        {"catalogue-close-scheme", "tazu-app",                "https://apps.zelvoworks.example/brand/tazu?lang=id", "tazu-app:exit", false},
        {"catalogue-close-scheme", "9lives",                  "https://apps.zelvoworks.example/brand/tazu?lang=id", "zelvo:exit",    true},
        // clang-format on
    };
    // Its http addresses stand for servers on 127.0.0.1, for which plain http is allowed.
    engine::NetworkSettings plain;
    plain.allowPlainHttp = true;
    engine::NetworkSettings::setCurrent(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no setting");
        engine::HostSettings::clear();
        engine::LogCapture log;
        if (c.name) engine::HostSettings::set(c.name, c.value);
        const bool brand = c.name && std::string(c.name) == "catalogue-brand";
        EXPECT_EQ(brand ? CatalogueSettings::pageFor(LANG_FR) : CatalogueSettings::pageFor(LANG_IN), c.page);
        EXPECT_EQ(CatalogueSettings::closeMarker(), c.marker);
        EXPECT_EQ(log.contains("refused"), c.refused);
    }
    engine::HostSettings::clear();
    engine::NetworkSettings::resetToDefaults();
}
