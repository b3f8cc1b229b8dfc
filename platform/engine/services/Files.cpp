/*
 * Does whole-file and folder work through POSIX calls, with names resolved against a process-wide
 * root. Functions that take a file or folder name pass it through fullPath first, so a relative
 * name lands under the resource root even when writing; the writable folder is only stored and
 * handed out. A write goes to a temporary file in the target's folder, which is committed over the
 * target before that folder is synced. The two roots share one mutex and the write hook is atomic,
 * so threads need no lock of their own.
 */
#include "engine/services/Files.h"

#include "engine/services/TempFile.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Both strings are read and written under the mutex. Each is either empty, meaning not set, or
// ends in "/", so a name can be appended directly.
struct Roots {
    std::mutex mutex;
    std::string resources;
    std::string writable;
};
Roots& roots() {
    // Never destroyed: worker threads may resolve paths while the process exits.
    static Roots* instance = new Roots;
    return *instance;
}

// Atomic because one thread may set the hook while another is in the middle of a write. Null means
// no hook.
std::atomic<Files::WriteHook> writeHook{nullptr};
constexpr const char* kTempInfix = ".tmp-";

// An empty folder stays empty instead of becoming "/", so rootOrCurrent can still tell that the
// root was not set. "/data" becomes "/data/", and "/data/" stays as it is.
std::string withSeparator(const std::string& folder) {
    if (folder.empty()) return folder;
    return folder.back() == '/' ? folder : folder + "/";
}

// getcwd also fails when the path does not fit the buffer; "./" then still means the current
// folder and keeps the closing slash.
std::string currentFolder() {
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return "./";
    return withSeparator(buffer);
}

// Roots not set by the host fall back to the current folder, so they still end in "/".
std::string rootOrCurrent(const std::string& root) { return root.empty() ? currentFolder() : root; }

// The hook is loaded once into a local, so a change to null between the test and the call cannot
// lead to a null call.
void runHook(Files::WriteStage stage, const std::string& path) {
    if (Files::WriteHook hook = writeHook.load()) hook(stage, path);
}

// write may accept fewer bytes than asked, so the loop moves on by what was taken: with 10 bytes
// and 6 written, data advances by 6 and size drops to 4. A size of 0 succeeds without touching
// data, which may then be null.
bool writeAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            // A signal arrived before any byte was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can
// always be opened as a folder name.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Callback for nftw in removeFolder. Folders arrive as FTW_DP after their contents, when rmdir can
// succeed; a nonzero result stops the walk.
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    return type == FTW_DP ? ::rmdir(path) : ::unlink(path);
}
}  // namespace

void Files::setResourceRoot(const std::string& folder) {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.resources = withSeparator(folder);
}

std::string Files::getResourceRoot() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    return rootOrCurrent(r.resources);
}

void Files::setWritableFolder(const std::string& folder) {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.writable = withSeparator(folder);
}

std::string Files::getWritableFolder() {
    Roots& r = roots();
    std::lock_guard<std::mutex> lock(r.mutex);
    return rootOrCurrent(r.writable);
}

bool Files::isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string Files::fullPath(const std::string& path) {
    if (isAbsolute(path)) return path;
    return getResourceRoot() + path;
}

bool Files::exists(const std::string& path) {
    if (path.empty()) return false;
    struct stat info;
    return ::stat(fullPath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::folderExists(const std::string& path) {
    // An empty name would resolve to the resource root itself and be reported as an existing
    // folder.
    if (path.empty()) return false;
    struct stat info;
    return ::stat(fullPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long Files::fileSize(const std::string& path) {
    if (path.empty()) return -1;
    struct stat info;
    if (::stat(fullPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

bool Files::readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (path.empty()) return false;
    int fd = ::open(fullPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    int error = 0;
    // The check is made on the open descriptor, so it concerns the very file that is read below
    // even if the path is replaced meanwhile. A folder can be opened read-only, hence the explicit
    // EISDIR.
    if (::fstat(fd, &info) != 0) error = errno;
    else if (!S_ISREG(info.st_mode)) error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (error) {
        ::close(fd);
        // close may change errno, so the saved reason is put back after it for the caller.
        errno = error;
        return false;
    }
    // The size only reserves memory. The loop reads until the end of the file, so one that grows
    // or shrinks meanwhile is still taken as it is found.
    bytes.reserve(std::size_t(info.st_size));
    unsigned char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            bytes.clear();
            errno = error;
            return false;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return true;
}

std::vector<unsigned char> Files::readBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    // The result can be ignored because readFile leaves the vector empty on every failure.
    readFile(path, bytes);
    return bytes;
}

std::string Files::readText(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

bool Files::writeBytes(const void* data, std::size_t size, const std::string& path) {
    if (path.empty() || (size > 0 && !data)) return false;
    const std::string target = fullPath(path);
    // A writer of this file killed midway left its temporary file; nothing else would remove it.
    TempFile::removeLeftovers(target, kTempInfix);
    // The temporary file sits in the target's folder, so the rename never crosses file systems.
    TempFile temp;
    if (!temp.create(target, kTempInfix)) return false;
    runHook(WriteStage::TempCreated, target);
    bool ok = writeAll(temp.fd(), static_cast<const unsigned char*>(data), size);
    if (ok) runHook(WriteStage::TempWritten, target);
    // The data is synced before the rename makes it the file, or a power cut could leave the new
    // name pointing at an empty file.
    if (!ok || temp.commit() != 0) return false;
    runHook(WriteStage::Renamed, target);
    // Sync the folder too, so the rename itself survives a power cut.
    int folder = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the folder does not turn the result into false: the new content
    // already stands under the target name.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

std::size_t Files::removeLeftovers(const std::string& path) {
    if (path.empty()) return 0;
    return TempFile::removeLeftovers(fullPath(path), kTempInfix);
}

bool Files::writeBytes(const std::vector<unsigned char>& bytes, const std::string& path) {
    return writeBytes(bytes.data(), bytes.size(), path);
}

bool Files::writeText(const std::string& text, const std::string& path) {
    return writeBytes(text.data(), text.size(), path);
}

bool Files::makeFolder(const std::string& path) {
    if (path.empty()) return false;
    const std::string full = fullPath(path);
    // Starts at 1 to step over a leading slash and makes a folder at each later slash and at the
    // end: "/a/b" makes "/a" at 2 and "/a/b" at 4.
    for (std::size_t at = 1; at <= full.size(); ++at) {
        if (at < full.size() && full[at] != '/') continue;
        std::string level = full.substr(0, at);
        // Another thread may create the same level at the same moment: EEXIST is fine.
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also what mkdir gives when a plain file holds the name, so only this check proves
    // that a folder is there.
    return folderExists(full);
}

bool Files::removeFile(const std::string& path) {
    if (path.empty()) return false;
    const std::string full = fullPath(path);
    struct stat info;
    // lstat looks at the link itself, so a link to a folder, or one whose target is gone, can be
    // removed like a file.
    if (::lstat(full.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return ::unlink(full.c_str()) == 0;
}

bool Files::removeFolder(const std::string& path) {
    if (path.empty()) return false;
    std::string full = fullPath(path);
    while (full.size() > 1 && full.back() == '/') full.pop_back();
    if (full == "/" || !folderExists(full)) return false;
    // FTW_DEPTH visits contents before their folder, as removeEntry needs, and FTW_PHYS keeps
    // links from being followed. 16 limits the folders nftw holds open at once.
    return ::nftw(full.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool Files::renameFile(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return false;
    return ::rename(fullPath(from).c_str(), fullPath(to).c_str()) == 0;
}

void Files::setWriteHook(WriteHook hook) { writeHook.store(hook); }

}  // namespace engine
