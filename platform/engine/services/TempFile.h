// A temporary file beside a target, for writes that replace the target whole (the atomic file
// writes and the downloads). Its name ends in a random part and is created exclusively, so a
// leftover of an earlier process never stands in its way; its writer holds a lock on it for as
// long as it lives, so a later writer of the same target tells a dead writer's leftover from a
// live one and removes it. Every live temporary file is listed where a crash handler can remove it.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

class TempFile {
public:
    TempFile() = default;
    // Discards a file neither committed nor discarded.
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Makes "<target><infix><random>" beside the target, open for writing and locked. False with
    // errno set when no such file can be made (the folder is missing or not writable).
    bool create(const std::string& target, const char* infix);

    int fd() const { return _fd; }
    const std::string& path() const { return _path; }

    // Syncs the file and renames it over the target, still locked, so no other writer can take it
    // for a leftover midway. 0, or the errno of the step that failed (the file is then removed).
    int commit();
    // Closes and removes the file; nothing when there is none.
    void discard();

    // Removes the files "<target><infix>..." whose writer is gone: files no live writer holds.
    // Returns how many were removed.
    static std::size_t removeLeftovers(const std::string& target, const char* infix);

    // Removes every temporary file this process has open. Safe in a signal handler: for a crash.
    static void removeAllLive();

private:
    std::string _path;
    std::string _target;
    int _fd = -1;
    int _slot = -1;  // in the list of live files, or -1
};

}  // namespace engine
