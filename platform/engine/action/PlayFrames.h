// The action that plays a frame animation on a sprite over frames x delay x loops seconds. Each
// frame shows from its start time on, and the action ends showing the animation's last frame.
// On a node that is not a sprite it only takes its time.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Animation.h"

namespace engine {

class PlayFrames : public Tween {
public:
    // Null without an animation.
    static PlayFrames* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }

    void start(Node* target) override;
    void update(float t) override { setProgress(t); }
    void setProgress(double t) override;
    PlayFrames* clone() const override;

private:
    RefPtr<Animation> _animation;
    long _shown = -1;
};

}  // namespace engine
