// The package's assets and the writable folder of one test of the book's core: two fresh folders
// set as the engine's resource root and writable folder, with helpers that put small pictures,
// sounds and files into the assets. The store is not touched until a test sets it up; at the end
// the autorelease pool is drained, so what the test made goes back to the engine.
#pragma once

#include "support/TempFolder.h"

#include <string>

namespace support {

// A picture a test puts into the assets: its path there ("gfx/ButtonHome.png") and its size in pixels.
struct Picture {
    std::string path;
    int width, height;
};

class BookFolders {
public:
    BookFolders();
    ~BookFolders();
    BookFolders(const BookFolders&) = delete;
    BookFolders& operator=(const BookFolders&) = delete;

    // Both end in "/".
    const std::string& assets() const { return _assets.path(); }
    const std::string& writable() const { return _writable.path(); }

    // Files under the assets, their folders made as needed. False when they cannot be written.
    bool addPicture(const std::string& path, int width, int height) const;
    bool addSound(const std::string& path, double seconds) const;
    bool addFile(const std::string& path, const std::string& bytes) const;

    // The scrambled store set up as at launch (fallback key unless key files were added).
    static void initStore();

private:
    TempFolder _assets;
    TempFolder _writable;
};

}  // namespace support
