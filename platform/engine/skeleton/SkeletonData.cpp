/*
 * Looks up animations and bones by a scan in stored order, where the first match wins, and
 * journals the disposal of data that was given a path.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/base/Recorder.h"

namespace engine {

SkeletonData::~SkeletonData() {
    if (!path.empty()) Recorder::add("skeleton", "dispose data " + path);
}

const SkeletonData::Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

int SkeletonData::findBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

}  // namespace engine
