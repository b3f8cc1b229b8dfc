// Small engine objects for tests that watch the engine itself: a node that writes its running-state
// calls into a shared list, an interval action that keeps every progress it is given, and an
// instant action that calls a function. Scene tests use the real actions instead.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace support {

// Writes "enter NAME", "entered NAME" (transition finished), "exiting NAME" (exit transition
// started), "exit NAME" and "cleanup NAME" into the list it is given; the list must outlive the
// harness, since ending the director exits the scenes.
class ProbeLayer : public engine::Layer {
public:
    static ProbeLayer* create(const std::string& name, std::vector<std::string>* calls = nullptr);

    void onEnter() override;
    void onTransitionInDone() override;
    void onTransitionOutStart() override;
    void onExit() override;
    void cleanup() override;
    std::string describe() const override { return "ProbeLayer"; }

private:
    void note(const char* what);
    std::vector<std::string>* _calls = nullptr;
};

// Keeps the progress of every update and the frame clock at each; done at progress 1.
class ProgressProbe : public engine::Tween {
public:
    static ProgressProbe* create(double duration);
    void update(float t) override;
    engine::Action* clone() const override { return create(_duration); }

    std::vector<float> progress;
    std::vector<double> times;
    bool stopped = false;
    void stop() override {
        stopped = true;
        Tween::stop();
    }
};

// Calls a function in the step that reaches it.
class CallProbe : public engine::InstantAction {
public:
    static CallProbe* create(std::function<void()> call);
    engine::Action* clone() const override { return create(_call); }

protected:
    void execute() override {
        if (_call) _call();
    }

private:
    std::function<void()> _call;
};

// A scene holding one ProbeLayer of that name (the scene's name on the timeline is ProbeLayer).
engine::Scene* probeScene(const std::string& name, std::vector<std::string>* calls = nullptr);

}  // namespace support
