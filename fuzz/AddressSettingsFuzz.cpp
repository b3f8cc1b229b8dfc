// The settings that hold a web address: each line of the input given to the host links, the
// catalogue base and the cross-promotion server base through their own setters, then read back.
#include "FuzzKit.h"

#include "core/HostLinks.h"
#include "monetisation/CrossAdsSettings.h"
#include "shell/CatalogueSettings.h"

#include "engine/base/HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::scratchFolder();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string value(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        for (const char* name : {"facebook-page", "instagram-page", "twitter-page", "google-plus-page", "sticker-shop",
                                 "sticker-product", "store-details"})
            (void)HostLinks::set(name, value);
        (void)CrossAdsSettings::setServerBase(value);
        engine::HostSettings::set("catalogue", value);
        (void)CatalogueSettings::base();
        (void)CatalogueSettings::pageFor(0);
        (void)HostLinks::stickerPackPage();
        (void)HostLinks::storeDetails();
    }
    HostLinks::resetToDefaults();
    CrossAdsSettings::resetToDefaults();
    engine::HostSettings::clear();
    fuzz::endRun();
    return 0;
}
