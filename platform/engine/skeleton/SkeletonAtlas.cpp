/*
 * Parses the text of an atlas in one pass, loading each page picture as its name is met. Two
 * pieces of state steer the loop in init: whether the next line names a page, and which region the
 * settings belong to. The number parser refuses malformed values before they reach a region, and a
 * fault empties what was gathered so far. The path is stored last, and the destructor journals a
 * disposal only when it is set.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/scene/TextureCache.h"
#include "engine/services/Files.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

std::string trimmed(const std::string& text) {
    // Carriage returns count as blanks because getline cuts only at the line feed. For " ab " the
    // first kept position is 1 and the last 2, so 2 characters are taken.
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "a, b[, c, d]": exactly count numbers.
bool numbers(const std::string& text, std::size_t count, float* out) {
    std::stringstream list(text);
    std::string item;
    std::size_t found = 0;
    while (std::getline(list, item, ',')) {
        item = trimmed(item);
        char* stop = nullptr;
        errno = 0;
        double value = std::strtod(item.c_str(), &stop);
        // An empty item is tested apart, since strtod would stop at its end and look successful.
        // The FLT_MAX test precedes the narrowing below, and found == count stops an extra item
        // from being written past the end of out.
        if (item.empty() || *stop || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > FLT_MAX ||
            found == count)
            return false;
        out[found++] = float(value);
    }
    return found == count;
}

}  // namespace

SkeletonAtlas* SkeletonAtlas::createFromFile(const std::string& path) { return makeAutoreleased<SkeletonAtlas>(path); }

bool SkeletonAtlas::init(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!Files::readFile(path, bytes)) {
        log("SkeletonAtlas: cannot read %s", path.c_str());
        return false;
    }
    Recorder::add("skeleton", "read atlas " + path);
    const std::size_t slash = path.find_last_of('/');
    // Keeps the slash, so "ui/hero.atlas" gives "ui/" and a page named "hero.png" becomes
    // "ui/hero.png".
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);

    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::string raw;
    int number = 0;
    bool pageNext = true;
    Region* region = nullptr;
    auto fault = [&](const std::string& what) {
        log("SkeletonAtlas: %s: line %d: %s", path.c_str(), number, what.c_str());
        _pages.clear();
        _regions.clear();
        return false;
    };
    while (std::getline(text, raw)) {
        ++number;
        const std::string line = trimmed(raw);
        if (line.empty()) {
            pageNext = true;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (pageNext) {
            if (colon != std::string::npos) return fault("expected the name of a page picture");
            Page page;
            page.picture = Files::isAbsolute(line) ? line : folder + line;
            page.texture = TextureCache::getInstance()->load(page.picture);
            if (!page.texture) return fault("the page picture " + page.picture + " cannot be loaded");
            _pages.push_back(std::move(page));
            pageNext = false;
            // Until a region is named, "key: value" lines belong to the page, so its "size" cannot
            // overwrite the last region of the page before.
            region = nullptr;
            continue;
        }
        if (colon == std::string::npos) {
            Region added;
            added.name = line;
            // Cannot wrap below zero: pageNext starts true, so a page is stored before any region
            // line is reached.
            added.page = _pages.size() - 1;
            _regions.push_back(std::move(added));
            // Taken anew after each push_back, which may move the earlier regions.
            region = &_regions.back();
            continue;
        }
        // A page's own settings (size, format, filter, repeat) are not needed to cut regions.
        if (!region) continue;
        const std::string key = trimmed(line.substr(0, colon));
        const std::string value = trimmed(line.substr(colon + 1));
        float v[4];
        if (key == "xy") {
            if (!numbers(value, 2, v)) return fault("a malformed xy");
            region->rect.origin = Vec2(v[0], v[1]);
        } else if (key == "size") {
            if (!numbers(value, 2, v) || v[0] < 0 || v[1] < 0) return fault("a malformed size");
            region->rect.size = Size(v[0], v[1]);
        } else if (key == "bounds") {
            if (!numbers(value, 4, v) || v[2] < 0 || v[3] < 0) return fault("malformed bounds");
            region->rect = Rect(v[0], v[1], v[2], v[3]);
        } else if (key == "rotate") {
            if (value == "true" || value == "90") region->rotated = true;
            else if (value == "false" || value == "0") region->rotated = false;
            else return fault("a malformed rotate");
        }
    }
    if (_pages.empty()) return fault("no page");
    // Only an atlas that was made is disposed of.
    _path = path;
    return true;
}

SkeletonAtlas::~SkeletonAtlas() {
    if (!_path.empty()) Recorder::add("skeleton", "dispose atlas " + _path);
}

// The pointer leads into _regions, so it is good only while the atlas lives.
const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    for (const Region& region : _regions)
        if (region.name == name) return &region;
    return nullptr;
}

}  // namespace engine
