/*
 * Keeps a table of named links, each with its default, the form it must have and its current
 * value. New values come in through set, directly or from the host settings, and are checked
 * before they replace the old one, so the page getters return what the table holds without
 * checking again.
 */
#include "core/HostLinks.h"

#include "core/WebAddress.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/base/OneLine.h"

#include <map>

namespace {

enum class Form { Address, SchemeAndHost, Digits };

struct Setting {
    const char* defaultValue;
    Form form;
    std::string value;
};

// The table is built on the first call, so it is ready even when another file's static initialiser
// asks for a link.
std::map<std::string, Setting>& settings() {
    static std::map<std::string, Setting> table = {
        {"facebook-page", {HostLinks::kDefaultFacebookPage, Form::Address, HostLinks::kDefaultFacebookPage}},
        {"instagram-page", {HostLinks::kDefaultInstagramPage, Form::Address, HostLinks::kDefaultInstagramPage}},
        {"twitter-page", {HostLinks::kDefaultTwitterPage, Form::Address, HostLinks::kDefaultTwitterPage}},
        {"google-plus-page", {HostLinks::kDefaultGooglePlusPage, Form::Address, HostLinks::kDefaultGooglePlusPage}},
        {"sticker-shop", {HostLinks::kDefaultStickerShop, Form::SchemeAndHost, HostLinks::kDefaultStickerShop}},
        {"sticker-product", {HostLinks::kDefaultStickerProduct, Form::Digits, HostLinks::kDefaultStickerProduct}},
        {"store-details", {HostLinks::kDefaultStoreDetails, Form::Address, HostLinks::kDefaultStoreDetails}},
    };
    return table;
}

// Why the value does not fit the form, or null when it does.
const char* problemWith(const std::string& value, Form form) {
    switch (form) {
        case Form::Digits:
            // The loop below would accept an empty string, so emptiness is tested first.
            if (value.empty()) return "it is empty";
            for (char c : value)
                if (c < '0' || c > '9') return "only digits may be given";
            return nullptr;
        case Form::Address: return WebAddress::problem(value, WebAddress::Form::Page);
        case Form::SchemeAndHost: return WebAddress::problem(value, WebAddress::Form::Origin);
    }
    return nullptr;
}

// The lookup throws on an unknown name, so the names passed here must match the table's keys
// exactly.
std::string valueOf(const char* name) { return settings().at(name).value; }

}  // namespace

bool HostLinks::set(const std::string& name, const std::string& value) {
    auto found = settings().find(name);
    if (found == settings().end()) {
        engine::log("Host link %s is not known", engine::excerpt(name).c_str());
        return false;
    }
    std::string trimmed = value;
    // The origin check refuses even a lone slash after the host, and stickerPackPage adds its own,
    // so "host//" is cut to "host" first. Other forms keep their trailing slashes.
    if (found->second.form == Form::SchemeAndHost)
        while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    if (const char* problem = problemWith(trimmed, found->second.form)) {
        engine::log("Host link %s %s refused: %s", name.c_str(), engine::excerpt(value).c_str(), problem);
        return false;
    }
    found->second.value = trimmed;
    return true;
}

void HostLinks::takeHostSettings() {
    // A successful set only assigns to an entry that is already there, so the loop and its
    // references stay valid while the table changes. A refused value does not stop the remaining
    // settings from being taken.
    for (const auto& [name, setting] : settings())
        if (auto value = engine::HostSettings::get(name)) set(name, *value);
}

void HostLinks::resetToDefaults() {
    for (auto& [name, setting] : settings()) setting.value = setting.defaultValue;
}

std::string HostLinks::facebookPage() { return valueOf("facebook-page"); }
std::string HostLinks::instagramPage() { return valueOf("instagram-page"); }
std::string HostLinks::twitterPage() { return valueOf("twitter-page"); }
std::string HostLinks::googlePlusPage() { return valueOf("google-plus-page"); }
std::string HostLinks::storeDetails() { return valueOf("store-details"); }

std::string HostLinks::stickerPackPage() {
    // The stored shop has no trailing slash, so exactly one stands between it and the path.
    return valueOf("sticker-shop") + "/stickershop/product/" + valueOf("sticker-product") + "/id";
}
