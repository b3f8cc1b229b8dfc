/*
 * Reads three host settings, checks each against its own rule and builds the page addresses and
 * the close marker from the results. The getters of single values go through setting(), which asks
 * the host anew on each call, so a changed setting counts from the next use. The only state kept
 * between calls is the map of refused values, which serves the log alone.
 */
#include "shell/CatalogueSettings.h"

#include "core/GlobalVar.h"
#include "core/WebAddress.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/base/OneLine.h"

#include <cctype>
#include <map>

namespace {

bool isBrand(const std::string& value) {
    if (value.empty()) return false;
    // The unsigned type matters: std::isalnum is undefined for the negative values a plain char
    // can hold.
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

const char* brandProblem(const std::string& value) {
    return isBrand(value) ? nullptr : "only letters, digits, \"-\" and \"_\" may be given";
}

const char* schemeProblem(const std::string& value) {
    return isScheme(value) ? nullptr : "a scheme is a letter, then letters, digits, \"+\", \"-\" and \".\"";
}

const char* baseProblem(const std::string& value) { return WebAddress::problem(value, WebAddress::Form::Base); }

// The refused value each setting holds, if any. A setting is read on every use (twice as the
// more-apps scene opens, on every link it follows), and a value that stays refused is logged once.
std::map<std::string, std::string>& refusedValues() {
    static std::map<std::string, std::string> refused;
    return refused;
}

// Whether refusing this value of the setting is news.
bool newlyRefused(const char* name, const std::string& value) {
    // try_emplace leaves an existing entry alone, so a repeat is told by comparing with the stored
    // value. Refusing "a b", "a b" and "c d" in turn gives true, false, true.
    auto [last, added] = refusedValues().try_emplace(name, value);
    if (!added && last->second == value) return false;
    last->second = value;
    return true;
}

// The host's value of the setting when it fits, otherwise the default.
std::string setting(const char* name, const char* fallback, const char* (*problemWith)(const std::string&),
                    bool trimSlashes = false) {
    auto given = engine::HostSettings::get(name);
    if (!given) {
        // With the setting gone the old refusal is forgotten, so the same value is logged again if
        // it comes back.
        refusedValues().erase(name);
        return fallback;
    }
    std::string value = *given;
    // Trimmed before the check, because the page paths are appended with their own leading "/":
    // "host/shop//" becomes "host/shop". A value of slashes alone reaches the check empty.
    if (trimSlashes)
        while (!value.empty() && value.back() == '/') value.pop_back();
    const char* problem = problemWith(value);
    if (!problem) {
        refusedValues().erase(name);
        return value;
    }
    if (newlyRefused(name, *given))
        engine::log("Catalogue setting %s %s refused: %s; using \"%s\"", name, engine::excerpt(*given).c_str(), problem,
                    fallback);
    return fallback;
}

}  // namespace

std::string CatalogueSettings::base() { return setting("catalogue", kDefaultBase, baseProblem, true); }

std::string CatalogueSettings::otherBrand() { return setting("catalogue-brand", kDefaultOtherBrand, brandProblem); }

std::string CatalogueSettings::closeScheme() {
    return setting("catalogue-close-scheme", kDefaultCloseScheme, schemeProblem);
}

std::string CatalogueSettings::closeMarker() { return closeScheme() + ":exit"; }

std::string CatalogueSettings::pageFor(int language) {
    if (language == LANG_IN) return base() + "/brand/tazu?lang=id";
    if (language == LANG_EN) return base() + "/brand/tazu?lang=en";
    return otherLanguagePage();
}

std::string CatalogueSettings::otherLanguagePage() { return base() + "/brand/" + otherBrand(); }
