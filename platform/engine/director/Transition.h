// Scene transitions. A transition enters the incoming scene when it starts, keeps the outgoing
// scene running until it ends, then lets the director exit and clean up the outgoing scene. Each
// records its kind, duration and direction; drawn, it cross-fades or wipes.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

#include <string>

namespace engine {

class Transition : public Scene {
public:
    enum class Kind { Fade, PageTurn, PageTurnBack, FadeTilesBottomLeft, FadeTilesTopRight, SlideInTop };

    bool initWithDuration(double duration, Scene* incoming, Kind kind);
    ~Transition() override;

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
    const Rgb& getColor() const { return _color; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Canvas& canvas, const AffineTransform& nodeToWindow) override;
    std::string describe() const override { return "Transition"; }

    // Ends the transition: the director then exits the outgoing scene at the end of the frame.
    void finish();

protected:
    Rgb _color = Rgb::BLACK;

private:
    friend class Director;
    void setOutScene(Scene* scene) { _outScene = scene; }

    Kind _kind = Kind::Fade;
    double _duration = 0;
    RefPtr<Tween> _timer;
    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
};

struct FadeTransition {
    static Transition* create(double duration, Scene* scene, const Rgb& color = Rgb::BLACK);
};
struct PageTurnTransition {
    static Transition* create(double duration, Scene* scene, bool backwards);
};
// Tiles fade from one corner to the opposite one.
struct TileFadeTransition {
    enum Corner { FromBottomLeft, FromTopRight };
    static Transition* create(double duration, Scene* scene, Corner from);
};
// The incoming scene slides in from the top.
struct SlideInTransition {
    static Transition* create(double duration, Scene* scene);
};

}  // namespace engine
