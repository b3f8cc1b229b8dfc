// The maker's pages and the app store's details page that the host wrappers open or share.
#pragma once

struct HostLinks {
    static constexpr const char* kFacebookPage = "https://www.facebook.com/zelvoworks";
    static constexpr const char* kInstagramPage = "https://www.instagram.com/zelvoworks";
    static constexpr const char* kTwitterPage = "https://twitter.com/zelvoworks";
    static constexpr const char* kGooglePlusPage = "https://plus.google.com/+zelvoworks";
    // The package name follows directly.
    static constexpr const char* kStoreDetails = "http://play.google.com/store/apps/details?id=";
};
