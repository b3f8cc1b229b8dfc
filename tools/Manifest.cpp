/*
 * Turns manifest text into entries, one line at a time: cut the comment, split into words, check
 * the fields of the kind, then check the path and that it is new. A line that fails adds one
 * message and is skipped, so a single run reports the bad lines together. Entries receives just
 * the lines that passed, and callers must look at the result or at errors before using them as a
 * complete manifest.
 */
#include "Manifest.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr int kMaxSide = 8192;
constexpr double kMaxSeconds = 3600;

// Only text is lowered, so tail must be given in lower case: "A.PNG" ends with ".png", but nothing
// ends with ".PNG".
bool endsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// The whole word must be the number: "12px" leaves end at 'p' and is refused. The range is tested
// on the long before narrowing to int, and out keeps its value on failure.
bool parseInt(const std::string& text, int low, int high, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || value < low || value > high) return false;
    out = int(value);
    return true;
}

bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    // strtod also accepts "nan" and "inf". A NaN would slip through both comparisons, as each is
    // false for it, so isfinite has to catch it.
    if (errno || *end || !std::isfinite(value) || value <= 0 || value > kMaxSeconds) return false;
    out = value;
    return true;
}

// A path that stays inside the output folder.
std::string pathProblem(const std::string& path) {
    if (path.empty()) return "the path is empty";
    if (path[0] == '/') return "the path must be relative";
    if (path.find('\\') != std::string::npos) return "the path must use '/'";
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return "the path has an empty, '.' or '..' part";
    // getline gives no empty last part for "a/b/", so the loop above does not notice the closing
    // slash.
    if (path.back() == '/') return "the path names a folder";
    return "";
}

}  // namespace

bool parseManifest(const std::string& text, const std::string& file, std::vector<ManifestEntry>& entries,
                   std::vector<std::string>& errors) {
    // Maps a path to the line that first used it. Lines refused earlier are not entered, so a
    // faulty line does not block a later correct one with the same path.
    std::map<std::string, int> seen;
    std::stringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        auto fail = [&](const std::string& message) {
            errors.push_back(file + ":" + std::to_string(lineNumber) + ": " + message);
        };
        // A '#' starts a comment even in the middle of a word, so paths cannot contain one.
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string content = raw.substr(0, raw.find('#'));
        std::stringstream words(content);
        std::vector<std::string> w;
        // Splitting at whitespace also drops the '\r' of CRLF line ends, and means that paths
        // cannot hold spaces.
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        ManifestEntry entry;
        entry.line = lineNumber;
        const std::string& kind = w[0];
        if (kind == "picture") {
            entry.kind = ManifestEntry::Kind::Picture;
            bool shape = w.size() == 4 || (w.size() == 6 && w[4] == "frames");
            if (!shape) {
                fail("expected 'picture PATH WIDTH HEIGHT [frames N]'");
                continue;
            }
            entry.path = w[1];
            if (!endsWith(entry.path, ".png") && !endsWith(entry.path, ".jpg") && !endsWith(entry.path, ".jpeg")) {
                fail("a picture must be a .png or .jpg file: " + entry.path);
                continue;
            }
            if (!parseInt(w[2], 1, kMaxSide, entry.width) || !parseInt(w[3], 1, kMaxSide, entry.height)) {
                fail("width and height must be whole numbers from 1 to " + std::to_string(kMaxSide) + ": '" + w[2] +
                     "' '" + w[3] + "'");
                continue;
            }
            // drawPanel divides the width by the frames as integers, so a remainder would leave
            // columns unpainted. Width 640 with 4 frames gives 160 each; 3 frames leave 1 over and
            // are refused. parseInt runs first and guarantees at least 1, so the modulo never
            // divides by zero.
            if (w.size() == 6 && (!parseInt(w[5], 1, entry.width, entry.frames) || entry.width % entry.frames != 0)) {
                fail("frames must divide the width " + std::to_string(entry.width) + " evenly: '" + w[5] + "'");
                continue;
            }
        } else if (kind == "sound") {
            entry.kind = ManifestEntry::Kind::Sound;
            if (w.size() != 3) {
                fail("expected 'sound PATH SECONDS'");
                continue;
            }
            entry.path = w[1];
            if (!endsWith(entry.path, ".ogg")) {
                fail("a sound must be an .ogg file: " + entry.path);
                continue;
            }
            if (!parseSeconds(w[2], entry.seconds)) {
                fail("the length must be seconds above 0, at most 3600: '" + w[2] + "'");
                continue;
            }
        } else if (kind == "font") {
            entry.kind = ManifestEntry::Kind::Font;
            if (w.size() != 2 && w.size() != 3) {
                fail("expected 'font PATH [SOURCE]'");
                continue;
            }
            entry.path = w[1];
            entry.source = w.size() == 3 ? w[2] : "DejaVuSans.ttf";
            if (!endsWith(entry.path, ".ttf") && !endsWith(entry.path, ".otf")) {
                fail("a font must be a .ttf or .otf file: " + entry.path);
                continue;
            }
        } else {
            fail("unknown kind '" + kind + "' (picture, sound or font)");
            continue;
        }
        if (std::string problem = pathProblem(entry.path); !problem.empty()) {
            fail(problem + ": " + entry.path);
            continue;
        }
        // emplace leaves an existing element alone, so at->second is still the line of the first
        // use.
        auto [at, added] = seen.emplace(entry.path, lineNumber);
        if (!added) {
            fail(entry.path + " is already listed on line " + std::to_string(at->second));
            continue;
        }
        entries.push_back(entry);
    }
    // This looks at the whole vector, so messages the caller had already put there also make the
    // result false.
    return errors.empty();
}

bool readManifest(const std::string& file, std::vector<ManifestEntry>& entries, std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parseManifest(text.str(), file, entries, errors);
}
