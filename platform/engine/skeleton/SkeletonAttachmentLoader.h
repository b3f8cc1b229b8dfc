// Finds the atlas regions that a skeleton's attachments are painted with. The JSON reader asks it
// for every attachment it reads; the loader keeps its atlas alive. Its disposal is journalled.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/skeleton/SkeletonAtlas.h"

#include <string>

namespace engine {

class SkeletonAttachmentLoader : public RefCounted {
public:
    // Null without an atlas.
    static SkeletonAttachmentLoader* create(SkeletonAtlas* atlas);
    bool init(SkeletonAtlas* atlas);
    ~SkeletonAttachmentLoader() override;

    SkeletonAtlas* getAtlas() const { return _atlas.get(); }
    // The region a picture attachment of this path is cut from, or null.
    const SkeletonAtlas::Region* findRegion(const std::string& path) const;

    SkeletonAttachmentLoader() = default;

private:
    RefPtr<SkeletonAtlas> _atlas;
};

}  // namespace engine
