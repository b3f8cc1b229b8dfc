// The maker's pages that the host wrappers and the parents' page open: the social pages, the
// sticker-shop page of the maker's sticker pack, and the app store's details page that sharing
// links to. Each is a setting with a default; a host may name others at launch (the desktop
// player's --social-page and --sticker-shop), through the host settings of the same names.
// Main thread only.
#pragma once

#include <string>

class HostLinks {
public:
    static constexpr const char* kDefaultFacebookPage = "https://www.facebook.example/zelvoworks";
    static constexpr const char* kDefaultInstagramPage = "https://www.instagram.example/zelvoworks";
    static constexpr const char* kDefaultTwitterPage = "https://twitter.example/zelvoworks";
    static constexpr const char* kDefaultGooglePlusPage = "https://plus.google.example/+zelvoworks";
    static constexpr const char* kDefaultStickerShop = "https://store.stickers.example";
    static constexpr const char* kDefaultStickerProduct = "1000001";
    // The package name follows directly.
    static constexpr const char* kDefaultStoreDetails = "http://play.google.com/store/apps/details?id=";

    // The settings by their host-setting names: "facebook-page", "instagram-page", "twitter-page",
    // "google-plus-page", "sticker-shop" (scheme and host only), "sticker-product" (digits),
    // "store-details". The addresses are checked by WebAddress. A value of the wrong form is
    // refused with a log line and the old one stays.
    static bool set(const std::string& name, const std::string& value);
    // Takes every one of them that the host settings hold.
    static void takeHostSettings();
    static void resetToDefaults();

    static std::string facebookPage();
    static std::string instagramPage();
    static std::string twitterPage();
    static std::string googlePlusPage();
    static std::string storeDetails();
    // The sticker pack's page: the shop + "/stickershop/product/" + the product number + "/id".
    static std::string stickerPackPage();
};
