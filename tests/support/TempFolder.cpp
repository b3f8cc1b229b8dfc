#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace support {

namespace {
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}
}  // namespace

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/storybook-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    _path = pattern + "/";
}

TempFolder::~TempFolder() { ::nftw(_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS); }

}  // namespace support
