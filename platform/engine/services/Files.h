// Files for the engine and the system: the resource root (the package's assets) and the writable
// folder, both set by the host; existence, size, whole-file reads, atomic writes, folders.
// Relative paths resolve against the resource root, absolute paths are taken as they are.
// Every function is safe to call from several threads at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    // Both end in "/" once set; until the host sets them they are the current folder.
    static void setResourceRoot(const std::string& folder);
    static std::string getResourceRoot();
    static void setWritableFolder(const std::string& folder);
    static std::string getWritableFolder();

    // The path a name stands for: the resource root + name, or the name itself when absolute.
    static std::string fullPath(const std::string& path);
    static bool isAbsolute(const std::string& path);

    // True for regular files only; a folder is not a file.
    static bool exists(const std::string& path);
    static bool folderExists(const std::string& path);
    // Bytes of a regular file, or -1 when there is none.
    static long long fileSize(const std::string& path);

    // Whole-file reads; errno tells why one failed. The short forms give empty data / "" when the
    // file cannot be read.
    static bool readFile(const std::string& path, std::vector<unsigned char>& bytes);
    static std::vector<unsigned char> readBytes(const std::string& path);
    static std::string readText(const std::string& path);

    // Replaces the file atomically: a temporary file beside it is written, synced and renamed over
    // it, so a reader or a crash sees the old content or the new, never a part. The folder must
    // exist. False on any failure, and then the old file is left as it was.
    static bool writeBytes(const void* data, std::size_t size, const std::string& path);
    static bool writeBytes(const std::vector<unsigned char>& bytes, const std::string& path);
    static bool writeText(const std::string& text, const std::string& path);
    // Removes the temporary files that writers of this file left when they died midway (a process
    // killed while it wrote); a write does it too before it starts. Returns how many were removed.
    static std::size_t removeLeftovers(const std::string& path);

    // Creates every missing level; true when the folder exists afterwards.
    static bool makeFolder(const std::string& path);
    // True when the file was there and is gone.
    static bool removeFile(const std::string& path);
    // Removes the folder with everything in it (links are removed, not followed).
    static bool removeFolder(const std::string& path);
    // Renames within one file system; replaces an existing target file.
    static bool renameFile(const std::string& from, const std::string& to);

    // Lets a test stop a process at a chosen point of an atomic write (a crash test kills the
    // process from inside the hook). Null turns it off. Not for shipped code.
    enum class WriteStage { TempCreated, TempWritten, Renamed };
    using WriteHook = void (*)(WriteStage stage, const std::string& path);
    static void setWriteHook(WriteHook hook);
};

}  // namespace engine
