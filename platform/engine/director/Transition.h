// Scene transitions. A transition enters the incoming scene when it starts, keeps the outgoing
// scene running until it ends, then lets the director exit and clean up the outgoing scene. Each
// records its kind, duration and direction; drawn, it cross-fades or wipes.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

#include <string>

namespace engine {

class TransitionScene : public Scene {
public:
    enum class Kind { Fade, PageTurn, PageTurnBack, FadeTilesBottomLeft, FadeTilesTopRight, SlideInTop };

    bool initWithDuration(double duration, Scene* incoming, Kind kind);
    ~TransitionScene() override;

    Kind getKind() const { return _kind; }
    // The timeline's name of the kind: fade, page-turn, page-turn-back, fade-tiles-bl, fade-tiles-tr, slide-top.
    std::string kindName() const;
    double getDuration() const { return _duration; }
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    // 0 when it starts, 1 when it ends; time passes for it only in frames that run (not while the
    // director's animation is stopped).
    float getProgress() const;
    // The colour faded through (fade only).
    const Color3B& getColor() const { return _color; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "TransitionScene"; }

    // Ends the transition: the director then exits the outgoing scene at the end of the frame.
    void finish();

protected:
    Color3B _color = Color3B::BLACK;

private:
    friend class Director;
    void setOutScene(Scene* scene) { _outScene = scene; }

    Kind _kind = Kind::Fade;
    double _duration = 0;
    RefPtr<ActionInterval> _timer;
    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
};

struct TransitionFade {
    static TransitionScene* create(double duration, Scene* scene, const Color3B& color = Color3B::BLACK);
};
struct TransitionPageTurn {
    static TransitionScene* create(double duration, Scene* scene, bool backwards);
};
// Tiles fade from the bottom-left corner to the top-right one.
struct TransitionFadeBL {
    static TransitionScene* create(double duration, Scene* scene);
};
// Tiles fade from the top-right corner to the bottom-left one.
struct TransitionFadeTR {
    static TransitionScene* create(double duration, Scene* scene);
};
struct TransitionSlideInT {
    static TransitionScene* create(double duration, Scene* scene);
};

}  // namespace engine
