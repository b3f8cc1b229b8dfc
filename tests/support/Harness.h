// The engine harness every scene test drives: a fresh director on a view of a chosen frame and
// design size, a frame clock advanced in whole frames, touches and keys at design points, node
// finders, the journal since the harness started and the log lines written meanwhile.
//
// Input goes through the director's input queue, the same call the view makes once it has mapped
// the phone's pixels to design points: an event queued now is dispatched in the input phase of the
// next frame run. press, move, release, cancel, pressKey and releaseKey only queue; tap, drag and
// key also run the frames they need:
//   tap(x, y)          began in one frame, ended in the next (two frames, as a finger needs);
//   drag(a, b, s)      began at a, one move a frame along the line for s seconds (at least one),
//                      ended at b in the frame after the last move;
//   key(k)             pressed in one frame, released in the next.
// Touch ids default to 0; give different ids for fingers that are down together.
//
// The clock: frames(n) runs n frames of the current step (1/60 s unless set); advance(seconds)
// runs whole frames until at least that much time has passed, so the total lands on a frame.
//
// Every frame ends by draining the autorelease pool: a test that keeps a node, scene or action
// across frames that the engine does not hold (a scene built ahead, a finished action) keeps it
// in an engine::RefPtr.
//
// The destructor ends the director and its scenes, drains the autorelease pool and resets the
// frame clock and the journal, so a harness can be made again in the same test. Whatever the
// scenes write to as they exit must outlive the harness.
// Sounds, host calls and downloads are read from the journal by kind ("music", "effect", "host",
// "download"); a snapshot draws the running scene with engine::Renderer, or into a
// support::RecordingCanvas to read what each node drew. The story pages' PageFixture and the
// games' GameStage build on it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Recorder.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/View.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace support {

// An effect the sound engine played: the frame time, and its path without ".ogg" ("sfx/touch").
struct PlayedSound {
    double time;
    std::string name;
};

class Harness {
public:
    explicit Harness(engine::Size frame = {1024, 768}, engine::Size design = {1024, 768},
                     engine::FitPolicy policy = engine::FitPolicy::ExactFit);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Director* director() const;
    engine::View* view() const;

    // Scenes. runScene hands the scene to the director as the first scene.
    void runScene(engine::Scene* scene);
    // The director's running scene; while a transition runs, the scene it brings in.
    engine::Scene* scene() const;

    // The clock.
    void setStep(double seconds) { _step = seconds; }
    double step() const { return _step; }
    void frames(int count = 1);
    void advance(double seconds);
    void advance(double seconds, double step);
    // Runs frames until the frame clock reaches the time; none when it already has.
    void advanceTo(double time);
    double now() const;

    // Touches at design points, origin bottom left.
    void press(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void release(float x, float y, int id = 0);
    void cancel(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds, int id = 0);

    // Keys.
    void pressKey(engine::KeyCode key);
    void releaseKey(engine::KeyCode key);
    void key(engine::KeyCode key);

    // Finders over the running scene's tree (during a transition: the incoming scene's, then the
    // outgoing one's), depth first in drawing order.
    std::vector<engine::Node*> findAll(const std::function<bool(engine::Node*)>& match) const;
    engine::Node* findByName(const std::string& name) const;
    engine::Node* findByTag(int tag) const;
    template <class T>
    std::vector<T*> findAllOf() const {
        std::vector<T*> found;
        for (engine::Node* node : findAll([](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
            found.push_back(dynamic_cast<T*>(node));
        return found;
    }
    template <class T>
    T* findFirstOf() const {
        std::vector<T*> found = findAllOf<T>();
        return found.empty() ? nullptr : found.front();
    }
    // The same over any tree.
    static std::vector<engine::Node*> findAllUnder(engine::Node* root, const std::function<bool(engine::Node*)>& match);

    // The journal since the harness started.
    std::vector<engine::Record> records(const std::string& kind) const;
    std::vector<std::string> details(const std::string& kind) const;
    // The effects played ("play PATH id=N" records; stops and pauses are not sounds).
    std::vector<PlayedSound> playedSounds() const;

    // Log lines written since the harness started.
    const engine::LogCapture& log() const { return _log; }

private:
    engine::LogCapture _log;
    double _step = 1.0 / 60;
};

}  // namespace support
