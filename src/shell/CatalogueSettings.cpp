#include "shell/CatalogueSettings.h"

#include "core/GlobalVar.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/base/OneLine.h"

#include <cctype>
#include <functional>

namespace {

bool isBase(const std::string& value) {
    std::size_t hostStart = 0;
    if (value.rfind("https://", 0) == 0) hostStart = 8;
    else if (value.rfind("http://", 0) == 0) hostStart = 7;
    else return false;
    if (value.size() == hostStart || value[hostStart] == '/') return false;
    for (unsigned char c : value)
        if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '"' || c == '<' || c == '>' || c == '\\')
            return false;
    return true;
}

bool isBrand(const std::string& value) {
    if (value.empty()) return false;
    for (unsigned char c : value)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

bool isScheme(const std::string& value) {
    if (value.empty() || !std::isalpha(static_cast<unsigned char>(value[0]))) return false;
    for (unsigned char c : value)
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    return true;
}

// The host's value of the setting when it fits, otherwise the default.
std::string setting(const char* name, const char* fallback, const std::function<bool(const std::string&)>& fits,
                    bool trimSlashes = false) {
    auto given = engine::HostSettings::get(name);
    if (!given) return fallback;
    std::string value = *given;
    if (trimSlashes)
        while (!value.empty() && value.back() == '/') value.pop_back();
    if (fits(value)) return value;
    engine::log("Catalogue setting %s \"%s\" refused; using \"%s\"", name, engine::oneLine(*given).c_str(), fallback);
    return fallback;
}

}  // namespace

std::string CatalogueSettings::base() { return setting("catalogue", kDefaultBase, isBase, true); }

std::string CatalogueSettings::otherBrand() { return setting("catalogue-brand", kDefaultOtherBrand, isBrand); }

std::string CatalogueSettings::closeScheme() {
    return setting("catalogue-close-scheme", kDefaultCloseScheme, isScheme);
}

std::string CatalogueSettings::closeMarker() { return closeScheme() + ":exit"; }

std::string CatalogueSettings::pageFor(int language) {
    if (language == LANG_IN) return base() + "/brand/tazu?lang=id";
    if (language == LANG_EN) return base() + "/brand/tazu?lang=en";
    return otherLanguagePage();
}

std::string CatalogueSettings::otherLanguagePage() {
    return base() + "/brand/" + otherBrand();
}
