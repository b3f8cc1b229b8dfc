/*
 * Wraps one atlas and passes region lookups on to it; without an atlas init fails and findRegion
 * answers null.
 */
#include "engine/skeleton/SkeletonAttachmentLoader.h"

#include "engine/base/Recorder.h"

namespace engine {

SkeletonAttachmentLoader* SkeletonAttachmentLoader::create(SkeletonAtlas* atlas) {
    return makeAutoreleased<SkeletonAttachmentLoader>(atlas);
}

bool SkeletonAttachmentLoader::init(SkeletonAtlas* atlas) {
    if (!atlas) return false;
    _atlas = atlas;
    return true;
}

SkeletonAttachmentLoader::~SkeletonAttachmentLoader() {
    // The atlas reference is a member, released only after this body, so its path can still be
    // read here.
    if (_atlas) Recorder::add("skeleton", "dispose attachment-loader " + _atlas->getPath());
}

const SkeletonAtlas::Region* SkeletonAttachmentLoader::findRegion(const std::string& path) const {
    return _atlas ? _atlas->findRegion(path) : nullptr;
}

}  // namespace engine
