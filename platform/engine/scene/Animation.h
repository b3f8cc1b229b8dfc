// A frame animation: sprite frames shown one after another, the same delay for each, played a
// number of loops. The animate action runs it on a sprite.
#pragma once

#include "engine/base/RefCounted.h"
#include "engine/scene/SpriteFrame.h"

#include <vector>

namespace engine {

class Animation : public RefCounted {
public:
    // Null frames are left out. Loops below 1 count as 1.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1) {
        return create(frames, delayPerUnit, loops);
    }
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops);

    void addFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    // Seconds each frame shows; negative counts as 0.
    void setDelayPerUnit(float delay) { _delayPerUnit = delay < 0 ? 0 : delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops < 1 ? 1 : loops; }
    unsigned getLoops() const { return _loops; }
    // One loop: frames times delay.
    double getDuration() const { return double(_delayPerUnit) * double(_frames.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
};

}  // namespace engine
