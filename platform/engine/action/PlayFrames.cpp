/*
 * Shows the animation frame that belongs to the current progress, computed afresh from the time
 * rather than counted up, so a long step skips frames without drifting.
 */
#include "engine/action/PlayFrames.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace engine {

PlayFrames* PlayFrames::create(Animation* animation) { return makeAutoreleased<PlayFrames>(animation); }

bool PlayFrames::init(Animation* animation) {
    if (!animation) return false;
    _animation = animation;
    return initWithDuration(animation->getDuration() * animation->getLoops());
}

void PlayFrames::start(Node* target) {
    Tween::start(target);
    // No frame has index -1, so the first progress after a start sets its frame.
    _shown = -1;
}

void PlayFrames::setProgress(double t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    const auto& frames = _animation->getFrames();
    if (!sprite || frames.empty()) return;
    long count = long(frames.size());
    double delay = _animation->getDelayPerUnit();
    // The last frame is the answer at the end, where the modulo would wrap to the first. With 4
    // frames, delay 0.1 and duration 0.8, progress 0.625 is 0.5 seconds, and 5 % 4 shows frame 1.
    long index = count - 1;
    if (t < 1.0 && delay > 0) {
        // A frame shows from its start time on; a step that reaches that time, within the engine's
        // tolerance, shows it.
        double time = std::max(0.0, t) * _duration;
        index = long(std::floor((time + kTimeEpsilon) / delay)) % count;
    }
    if (index != _shown) {
        _shown = index;
        sprite->setSpriteFrame(frames[std::size_t(index)].get());
    }
}

PlayFrames* PlayFrames::clone() const { return create(_animation.get()); }

}  // namespace engine
