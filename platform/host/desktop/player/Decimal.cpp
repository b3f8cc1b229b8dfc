/*
 * Checks a text against a small decimal grammar by hand, and lets strtod convert it only once the
 * whole text has matched.
 */
#include "Decimal.h"

#include <cmath>
#include <cstdlib>

namespace player {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool parseDecimal(const std::string& text, double& value) {
    // [sign] digits [. digits] [e [sign] digits], with a digit before or after the point.
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        return at - from;
    };
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    // Digits on both sides of the point are added up, so "5." and ".5" pass, while "", "-" and "."
    // stop here.
    if (mantissa == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (digits() == 0) return false;
    }
    if (at != text.size()) return false;
    value = std::strtod(text.c_str(), nullptr);
    // "1e999" fits the grammar but converts to infinity, so it is refused; value has already been
    // overwritten by then.
    return std::isfinite(value);
}

}  // namespace player
