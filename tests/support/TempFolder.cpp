/*
 * Makes a uniquely named folder, removes its whole tree on destruction, and lists what a folder
 * holds so that tests can look for leftovers. The listing walks subfolders by calling itself and
 * puts the inner paths together on the way back.
 */
#include "support/TempFolder.h"

#include <dirent.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace support {

namespace {
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // FTW_DP marks a folder whose contents were already visited; anything else is unlinked.
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}
}  // namespace

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/storybook-test-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern + "/";
}

// FTW_DEPTH visits contents before their folder, as rmdir needs it empty; FTW_PHYS removes a
// symbolic link itself instead of following it.
TempFolder::~TempFolder() { ::nftw(_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

std::vector<std::string> namesUnder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.push_back(name);
        if (entry->d_type == DT_DIR)
            for (const std::string& inner : namesUnder(base + name)) names.push_back(name + "/" + inner);
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> temporaryFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& path : namesUnder(folder)) {
        // Only the last part of the path is tested; with no slash, npos + 1 is 0 and the whole
        // path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        if (name.find(".tmp-") != std::string::npos || name.find(".part-") != std::string::npos) found.push_back(path);
    }
    return found;
}

}  // namespace support
