#include "engine/services/TempFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// The live temporary files, in plain memory that a signal handler may read: a slot is claimed
// (1), filled, then published (2), and freed (0) once its file is renamed or removed.
constexpr int kLiveSlots = 64;
constexpr std::size_t kSlotPath = 1024;
struct LiveSlot {
    std::atomic<int> state{0};
    char path[kSlotPath];
};
LiveSlot liveSlots[kLiveSlots];

int claimSlot(const std::string& path) {
    if (path.size() >= kSlotPath) return -1;
    for (int i = 0; i < kLiveSlots; ++i) {
        int expected = 0;
        if (!liveSlots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(liveSlots[i].path, path.c_str(), path.size() + 1);
        liveSlots[i].state.store(2, std::memory_order_release);
        return i;
    }
    return -1;
}

void freeSlot(int slot) {
    if (slot >= 0) liveSlots[slot].state.store(0, std::memory_order_release);
}

std::atomic<unsigned long long> fallbackCounter{0};

// Sixteen hex digits that no earlier process of the same id would have drawn.
std::string randomPart() {
    unsigned long long value = 0;
    if (::getrandom(&value, sizeof value, GRND_NONBLOCK) != ssize_t(sizeof value)) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        value = (unsigned long long)now ^ ((unsigned long long)::getpid() << 40) ^
                ((fallbackCounter.fetch_add(1) + 1) * 0x9e3779b97f4a7c15ull);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", value);
    return text;
}

// The open file is still the one the name stands for.
bool sameFile(int fd, const std::string& path) {
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

TempFile::~TempFile() { discard(); }

bool TempFile::create(const std::string& target, const char* infix) {
    discard();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string path = target + infix + randomPart();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        // Between the open and the lock another writer may take the new file for a leftover and
        // remove it; then this one tries another name. A file system without locks writes unlocked.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        if (!sameFile(fd, path)) {
            ::close(fd);
            continue;
        }
        _fd = fd;
        _path = path;
        _target = target;
        _slot = claimSlot(path);
        return true;
    }
    errno = EEXIST;
    return false;
}

int TempFile::commit() {
    if (_fd < 0) return EBADF;
    int failed = 0;
    if (::fsync(_fd) != 0) failed = errno;
    if (!failed && ::rename(_path.c_str(), _target.c_str()) != 0) failed = errno;
    if (failed) {
        discard();
        return failed;
    }
    // Closed only now: the lock covered the file until it became the target.
    ::close(_fd);
    _fd = -1;
    freeSlot(_slot);
    _slot = -1;
    _path.clear();
    return 0;
}

void TempFile::discard() {
    if (!_path.empty()) ::unlink(_path.c_str());
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    freeSlot(_slot);
    _slot = -1;
    _path.clear();
}

std::size_t TempFile::removeLeftovers(const std::string& target, const char* infix) {
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + infix;
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::size_t removed = 0;
    for (const std::string& name : names) {
        const std::string path = (folder == "/" ? "" : folder) + "/" + name;
        // Never follows a link, never waits on a pipe.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat info;
        // A live writer holds the lock; a dead one's lock went with its process.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            sameFile(fd, path) && ::unlink(path.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

void TempFile::removeAllLive() {
    for (LiveSlot& slot : liveSlots)
        if (slot.state.load(std::memory_order_acquire) == 2) ::unlink(slot.path);
}

}  // namespace engine
