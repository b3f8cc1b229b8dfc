// What a skeletal animation is made of, as read from its JSON file at one scale: the skeleton's
// size, its bones, slots, skins with their attachments, and its animations with their lengths.
// It keeps the attachment loader it was read with (and so its atlas) alive; animation nodes share
// it. Its disposal is journalled.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/skeleton/SkeletonAttachmentLoader.h"

#include <string>
#include <vector>

namespace engine {

class SkeletonData : public RefCounted {
public:
    struct Bone {
        std::string name;
        int parent = -1;                 // index of an earlier bone, -1 for the root
        float length = 0, x = 0, y = 0;  // scaled
        float rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // shown at set-up, "" for none
    };
    struct Attachment {
        std::string skin, slot, name;
        std::string type;                           // "region", "mesh", ...
        std::string path;                           // the region's name in the atlas, "" for kinds without a picture
        float x = 0, y = 0, width = 0, height = 0;  // scaled
        float rotation = 0;
    };
    struct Animation {
        std::string name;
        float duration = 0;  // seconds: the last key time of any timeline
    };

    static SkeletonData* create() { return makeAutoreleased<SkeletonData>(); }
    bool init() { return true; }
    ~SkeletonData() override;

    const std::string& getPath() const { return path; }
    float getScale() const { return scale; }
    // Null when no animation has the name.
    const Animation* findAnimation(const std::string& name) const;
    int findBone(const std::string& name) const;

    std::string path;
    float scale = 1;
    Size size;  // scaled
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<std::string> skins;
    std::vector<Attachment> attachments;
    std::vector<Animation> animations;
    RefPtr<SkeletonAttachmentLoader> loader;
};

}  // namespace engine
