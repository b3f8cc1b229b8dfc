/*
 * Looks for fonts by walking the two system font folders anew on each search and comparing file
 * names in lower case. Both public functions work from the same sorted list, and an empty string
 * is their answer for no font.
 */
#include "FontFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Sorted because directory order is unspecified; the same font then wins on each run when several
// match. A folder that does not exist sets ec and adds nothing.
std::vector<std::filesystem::path> machineFonts() {
    std::vector<std::filesystem::path> fonts;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::string ext = lower(it->path().extension().string());
            if (it->is_regular_file(ec) && (ext == ".ttf" || ext == ".otf")) fonts.push_back(it->path());
        }
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts;
}

}  // namespace

std::string findMachineFont(const std::string& fileName) {
    std::error_code ec;
    // An absolute path skips the search and its extension is not checked here.
    if (!fileName.empty() && fileName[0] == '/') return std::filesystem::is_regular_file(fileName, ec) ? fileName : "";
    for (const auto& font : machineFonts())
        if (lower(font.filename().string()) == lower(fileName)) return font.string();
    return "";
}

std::string anyMachineFont() {
    std::string preferred = findMachineFont("DejaVuSans.ttf");
    if (!preferred.empty()) return preferred;
    auto fonts = machineFonts();
    return fonts.empty() ? "" : fonts.front().string();
}
