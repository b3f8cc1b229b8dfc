// A node that plays a skeletal animation. It is made from skeleton data that others read (and
// share) or from a JSON file and its atlas read for it alone; either way it holds the data while it
// lives, so unloading the data elsewhere never leaves it drawing freed memory. Its size is the
// skeleton's. Nothing is drawn on the desktop; the node keeps which animation runs on which track.
#pragma once

#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <string>

namespace engine {

class SkeletonAnimation : public Node {
public:
    // A node without data.
    static SkeletonAnimation* create();
    // Null without data.
    static SkeletonAnimation* createWithData(SkeletonData* data);
    // Reads the atlas, makes a loader and reads the data at the scale; null, with the runtime's
    // log lines, when either file cannot be read.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile,
                                                 float scale);

    bool init() override { return Node::init(); }
    // False, and the node left as it was, without data or when a file cannot be read.
    bool initWithData(SkeletonData* data);
    bool initWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    SkeletonData* getSkeletonData() const { return _data.get(); }

    // False when the data has no animation of the name.
    bool setAnimation(int track, const std::string& name, bool loop);
    // The animation set on the track, or "".
    std::string getAnimationName(int track) const;

    std::string describe() const override { return "SkeletonAnimation"; }

private:
    RefPtr<SkeletonData> _data;
    struct Playing {
        std::string name;
        bool loop = false;
    };
    std::map<int, Playing> _tracks;
};

}  // namespace engine
