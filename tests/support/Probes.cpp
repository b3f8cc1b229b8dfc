/*
 * Makes the probes and lets the engine's own calls drive them. The layer's overrides first write
 * their line into the shared list and then call the base class, so the list shows the order in
 * which the engine made the calls. The factories hand out autoreleased objects, so one that should
 * last must be taken over by a node or the engine.
 */
#include "support/Probes.h"

#include "engine/base/FrameClock.h"
#include "engine/scene/Scene.h"

namespace support {

ProbeLayer* ProbeLayer::create(const std::string& name, std::vector<std::string>* calls) {
    ProbeLayer* layer = engine::makeAutoreleased<ProbeLayer>();
    layer->setName(name);
    layer->_calls = calls;
    return layer;
}

void ProbeLayer::note(const char* what) {
    // Without a list the probe behaves as a plain layer.
    if (_calls) _calls->push_back(std::string(what) + " " + getName());
}

void ProbeLayer::onEnter() {
    note("enter");
    Layer::onEnter();
}
void ProbeLayer::onTransitionInDone() {
    note("entered");
    Layer::onTransitionInDone();
}
void ProbeLayer::onTransitionOutStart() {
    note("exiting");
    Layer::onTransitionOutStart();
}
void ProbeLayer::onExit() {
    note("exit");
    Layer::onExit();
}
void ProbeLayer::cleanup() {
    note("cleanup");
    Layer::cleanup();
}

ProgressProbe* ProgressProbe::create(double duration) {
    auto* probe = new ProgressProbe();
    probe->initWithDuration(duration);
    probe->autorelease();
    return probe;
}

void ProgressProbe::update(float t) {
    // Both lists grow together: progress[i] was given at times[i].
    progress.push_back(t);
    times.push_back(engine::FrameClock::now());
}

CallProbe* CallProbe::create(std::function<void()> call) {
    auto* probe = new CallProbe();
    probe->_call = std::move(call);
    probe->autorelease();
    return probe;
}

engine::Scene* probeScene(const std::string& name, std::vector<std::string>* calls) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ProbeLayer::create(name, calls));
    return scene;
}

}  // namespace support
