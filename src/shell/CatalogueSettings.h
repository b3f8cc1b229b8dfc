// Where the more-apps scene finds the maker's app catalogue: the catalogue's base address (the
// host's "catalogue" setting, the desktop player's --catalogue), the brand word of the page for
// languages without a page of their own ("catalogue-brand") and the scheme word of the close marker
// that the catalogue puts in its close link ("catalogue-close-scheme"). A value the host gives that
// does not fit is refused with a log line, and the default is used.
#pragma once

#include <string>

class CatalogueSettings {
public:
    static constexpr const char* kDefaultBase = "https://apps.zelvoworks.example";
    static constexpr const char* kDefaultOtherBrand = "zelvoworks";
    static constexpr const char* kDefaultCloseScheme = "zelvo";

    // A base address as WebAddress takes it (a host and at most a path), without its trailing "/".
    static std::string base();
    // Letters, digits, "-" and "_".
    static std::string otherBrand();
    // A scheme word: a letter, then letters, digits, "+", "-" and ".".
    static std::string closeScheme();
    // The close scheme followed by ":exit"; a link whose address holds it closes the catalogue.
    static std::string closeMarker();

    // The catalogue page of the language: Indonesian (0) and English (1) have the book's own brand
    // page, every other language the other brand's.
    static std::string pageFor(int language);
    static std::string otherLanguagePage();
};
