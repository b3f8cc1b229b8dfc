/*
 * Drives the engine through its process-wide director, so a test can play frames, send input and
 * read results without a real main loop. Touch and key calls queue events on the director, and
 * nothing reacts until mainLoop runs through frames or one of the advance calls. Finders walk the
 * live scene tree, and journal readers filter what the recorder holds. The director, frame clock,
 * recorder and autorelease pool are global state, which is why construction and destruction both
 * reset them and why two harnesses alive at once would disturb each other.
 */
#include "support/Harness.h"

#include "engine/action/Action.h"
#include "engine/base/FrameClock.h"
#include "engine/base/MainThread.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

using engine::Director;

namespace support {

namespace {
// Tests a parent before its children, so matches come out in pre-order. The root must not be null,
// and the pointers collected are plain ones that keep no node alive.
void collect(engine::Node* node, const std::function<bool(engine::Node*)>& match, std::vector<engine::Node*>& found) {
    if (match(node)) found.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, match, found);
}
}  // namespace

Harness::Harness(engine::Size frame, engine::Size design, engine::FitPolicy policy) {
    // A director left by an earlier harness in this process would carry its scenes over.
    Director::destroyInstance();
    engine::AutoreleasePool::drain();
    engine::FrameClock::reset();
    // Cleared after the old director is gone, so records its scenes make while exiting do not
    // reach the new test.
    engine::Recorder::clear();
    engine::View* view = engine::View::createWithFrameSize("storybook test", frame);
    view->setDesignSize(design.width, design.height, policy);
    Director::getInstance()->setView(view);
    engine::AutoreleasePool::drain();
}

Harness::~Harness() {
    Director::destroyInstance();
    engine::AutoreleasePool::drain();
    engine::Recorder::clear();
    engine::FrameClock::reset();
}

Director* Harness::director() const { return Director::getInstance(); }
engine::View* Harness::view() const { return Director::getInstance()->getView(); }

void Harness::runScene(engine::Scene* scene) { Director::getInstance()->runScene(scene); }

engine::Scene* Harness::scene() const {
    engine::Scene* running = Director::getInstance()->getRunningScene();
    // The cast gives null for an ordinary scene and also when nothing is running; in the latter
    // case the result is null.
    if (auto* transition = dynamic_cast<engine::Transition*>(running)) return transition->getInScene();
    return running;
}

void Harness::frames(int count) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(_step);
}

void Harness::advance(double seconds) { advance(seconds, _step); }

void Harness::advance(double seconds, double step) {
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // values.
    if (!(step > 0) || !(seconds > 0)) return;
    // Whole frames, the last one at or after the time asked for.
    long count = long(std::ceil(seconds / step - engine::kTimeEpsilon));
    // The epsilon in the count absorbs division error: a quotient a hair above 6 gives 6 frames,
    // not 7, while 0.11 s at 1/60 (6.6) gives 7.
    for (long i = 0; i < count; ++i) Director::getInstance()->mainLoop(step);
}

void Harness::advanceTo(double time) {
    // Without a positive step the clock would not move forward and the loop below could not end.
    if (!(_step > 0)) return;
    while (engine::FrameClock::now() + engine::kTimeEpsilon < time) Director::getInstance()->mainLoop(_step);
}

double Harness::now() const { return engine::FrameClock::now(); }

void Harness::press(float x, float y, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Began, id, {x, y});
}

void Harness::move(float x, float y, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Moved, id, {x, y});
}

void Harness::release(float x, float y, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Ended, id, {x, y});
}

void Harness::cancel(float x, float y, int id) {
    Director::getInstance()->queueTouch(engine::TouchPhase::Cancelled, id, {x, y});
}

void Harness::tap(float x, float y, int id) {
    press(x, y, id);
    frames(1);
    release(x, y, id);
    frames(1);
}

void Harness::drag(engine::Vec2 from, engine::Vec2 to, double seconds, int id) {
    press(from.x, from.y, id);
    frames(1);
    // At 1/60, 0.1 s gives 6 moves, so 8 frames with the press and the release; zero seconds still
    // gives one move.
    long steps = _step > 0 ? std::max(1L, long(std::ceil(seconds / _step - engine::kTimeEpsilon))) : 1;
    for (long i = 1; i <= steps; ++i) {
        // Computed from the start point each time, so rounding does not build up; four steps use
        // 0.25, 0.5, 0.75 and 1.
        engine::Vec2 at = from + (to - from) * (float(i) / float(steps));
        move(at.x, at.y, id);
        frames(1);
    }
    release(to.x, to.y, id);
    frames(1);
}

void Harness::pressKey(engine::KeyCode key) { Director::getInstance()->queueKey(key, true); }

void Harness::releaseKey(engine::KeyCode key) { Director::getInstance()->queueKey(key, false); }

void Harness::key(engine::KeyCode key) {
    pressKey(key);
    frames(1);
    releaseKey(key);
    frames(1);
}

std::vector<engine::Node*> Harness::findAllUnder(engine::Node* root, const std::function<bool(engine::Node*)>& match) {
    std::vector<engine::Node*> found;
    // A null root, as when no scene is running, yields an empty list.
    if (root) collect(root, match, found);
    return found;
}

std::vector<engine::Node*> Harness::findAll(const std::function<bool(engine::Node*)>& match) const {
    engine::Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::Transition*>(running)) {
        // The incoming scene goes first, so findByName and findByTag prefer its node when both
        // scenes hold a match. The transition node itself is not tested.
        std::vector<engine::Node*> found = findAllUnder(transition->getInScene(), match);
        for (engine::Node* node : findAllUnder(transition->getOutScene(), match)) found.push_back(node);
        return found;
    }
    return findAllUnder(running, match);
}

engine::Node* Harness::findByName(const std::string& name) const {
    std::vector<engine::Node*> found = findAll([&name](engine::Node* n) { return n->getName() == name; });
    return found.empty() ? nullptr : found.front();
}

engine::Node* Harness::findByTag(int tag) const {
    std::vector<engine::Node*> found = findAll([tag](engine::Node* n) { return n->getTag() == tag; });
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::Record> Harness::records(const std::string& kind) const { return engine::Recorder::ofKind(kind); }

std::vector<std::string> Harness::details(const std::string& kind) const {
    std::vector<std::string> found;
    for (const engine::Record& r : engine::Recorder::ofKind(kind)) found.push_back(r.detail);
    return found;
}

std::vector<PlayedSound> Harness::playedSounds() const {
    const std::string play = "play ", id = " id=", ogg = ".ogg";
    std::vector<PlayedSound> sounds;
    for (const engine::Record& r : engine::Recorder::ofKind("effect")) {
        if (r.detail.rfind(play, 0) != 0) continue;
        // For "play sfx/touch.ogg id=3" the last " id=" is at 18, so 13 characters from 5 give
        // "sfx/touch.ogg", cut below to "sfx/touch". Searching from the end keeps a path that
        // itself contains " id=" whole.
        std::string name = r.detail.substr(play.size(), r.detail.rfind(id) - play.size());
        if (name.size() > ogg.size() && name.compare(name.size() - ogg.size(), ogg.size(), ogg) == 0)
            name.resize(name.size() - ogg.size());
        sounds.push_back({r.time, name});
    }
    return sounds;
}

}  // namespace support
