/*
 * Builds an animation by passing its frames through addFrame and its delay and loop count through
 * the header's setters, so init applies the same limits as later changes.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return makeAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    for (SpriteFrame* frame : frames) addFrame(frame);
    setDelayPerUnit(delayPerUnit);
    setLoops(loops);
    return true;
}

void Animation::addFrame(SpriteFrame* frame) {
    if (frame) _frames.emplace_back(frame);
}

}  // namespace engine
