/*
 * Points the engine at two temporary folders for one test and fills the assets with fixtures. The
 * constructor drops the store before it switches folders, so none is carried over. Each add helper
 * joins the path to the assets folder, makes the folder it lies in, then writes.
 */
#include "support/BookFolders.h"

#include "support/OggFixture.h"
#include "support/PictureFixture.h"

#include "library/ZelvoUserData.h"

#include "engine/base/RefCounted.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

namespace support {

namespace {
bool makeFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // A path without a slash needs no folder and counts as made.
    return slash == std::string::npos || engine::Files::makeFolder(path.substr(0, slash));
}

bool endsWith(const std::string& text, const std::string& tail) {
    // The size check comes first because the subtraction would wrap for a shorter text.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

BookFolders::BookFolders() {
    engine::KeyValueStore::destroyInstance();
    engine::Files::setResourceRoot(_assets.path());
    engine::Files::setWritableFolder(_writable.path());
}

// The folders are members, so they are destroyed only after this body.
BookFolders::~BookFolders() {
    engine::AutoreleasePool::drain();
    engine::KeyValueStore::destroyInstance();
}

bool BookFolders::addPicture(const std::string& path, int width, int height) const {
    const std::string full = assets() + path;
    if (!makeFolderOf(full)) return false;
    if (endsWith(path, ".jpg")) return writeJpeg(full, width, height);
    return writePng(full, width, height);
}

bool BookFolders::addSound(const std::string& path, double seconds) const {
    const std::string full = assets() + path;
    return makeFolderOf(full) && writeSilentOgg(full, seconds);
}

bool BookFolders::addFile(const std::string& path, const std::string& bytes) const {
    const std::string full = assets() + path;
    return makeFolderOf(full) && writeBytes(full, bytes);
}

void BookFolders::initStore() { ZelvoUserData::init(); }

}  // namespace support
