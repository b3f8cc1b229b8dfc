#include "Player.h"

#include "TestScene.h"
#include "Timeline.h"

#include "engine/action/Action.h"
#include "engine/base/FrameClock.h"
#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/base/Random.h"
#include "engine/base/Recorder.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/HeldClock.h"
#include "engine/director/InputDispatcher.h"
#include "engine/director/SceneRegistry.h"
#include "engine/director/Transition.h"
#include "engine/director/View.h"
#include "engine/draw/Renderer.h"
#include "engine/jni/LoadEntry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/WebView.h"
#include "engine/services/Files.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/TempFile.h"

#if defined(STORYBOOK_WITH_JVM)
#include "jvm/JavaHost.h"
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <set>

#if defined(STORYBOOK_SANITIZE_ADDRESS) || defined(STORYBOOK_SANITIZE_THREAD)
// Set for either sanitizer. It compiles out onCrash and the call that installs it, so a crash
// signal is not taken over here.
#define STORYBOOK_SANITIZED 1
#endif

namespace player {

namespace {

// Slack for comparisons with the frame clock, so that rounding does not put off by a whole frame
// something that is due now.
constexpr double kEpsilon = engine::kTimeEpsilon;
const char* const kTitle = "storybook";

// On one line, whatever outside text the message holds; callers cut what may be long.
void complain(const std::string& message) { std::fprintf(stderr, "storybook: %s\n", engine::oneLine(message).c_str()); }

// Only puts the current folder in front: "..", "." and links stay as they are. An empty path stays
// empty, and a relative one comes back unchanged when the current folder cannot be read.
std::string absolute(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) return path;
    return std::string(here) + "/" + path;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

#if !defined(STORYBOOK_SANITIZED)
// A crash ends the command with status 1, as its callers expect, after the timeline so far.
extern "C" void onCrash(int signal) {
    // Downloads and writes in flight leave nothing behind.
    engine::TempFile::removeAllLive();
    // A plain array and write() are used because a signal can arrive while stdio or the allocator
    // is in the middle of its work. The length leaves out the closing zero byte.
    const char message[] = "storybook: the application crashed\n";
    ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    (void)signal;
    // Skips destructors and exit handlers, which could trip over the broken state. Returning
    // instead would run the faulting instruction again.
    std::_Exit(kExitFailed);
}

// Installed before the VM starts, so that the VM keeps them as the handlers it chains to: it takes
// these signals for its own null checks and hands on those that are not its own. A fatal error of
// the VM itself ends in abort(), and so here too.
void catchCrashes() {
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(signal, &action, nullptr);
}
#endif

// SIGINT and SIGTERM end the run the way its clock does: the handler only notes the signal and
// stops the wait for transfers in flight, and the frame loop then ends the run, its transfers
// cancelled and their temporary files removed. Atomic, since the handler may run on any thread.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");

extern "C" void onStop(int signal) {
    stopSignal = signal;
    engine::HeldClock::interrupt();
}

// Installed before the VM starts; the VM leaves these signals to the program. A second one of the
// same kind ends the command at once.
void catchStops() {
    struct sigaction action {};
    action.sa_handler = onStop;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) ::sigaction(signal, &action, nullptr);
}

// The ids of the fingers down. A new finger takes the lowest id that no finger down holds, as a
// phone numbers them; the ids given back are kept in order, so thousands of fingers at one moment
// cost a logarithm each.
class TouchIds {
public:
    int take() {
        if (_returned.empty()) return _next++;
        const int id = *_returned.begin();
        _returned.erase(_returned.begin());
        return id;
    }
    void giveBack(int id) { _returned.insert(id); }

private:
    std::set<int> _returned;  // the ids below _next that no finger holds
    int _next = 0;
};

// A finger or key that lasts several frames: each step queues the next event for the next frame,
// as the tests' harness plays them.
struct Gesture {
    ScriptEvent event;
    // The touch id of a tap or drag; a key has -1, since it is no touch.
    int id = 0;
    long moves = 0;  // a drag's moves, one a frame
    // The number of steps taken so far; at 0 nothing has been queued yet.
    long stage = 0;
    // Set together with the last event. playDue removes the gesture before it returns, so a
    // finished one is not kept for the next frame.
    bool done = false;
};

// Searches depth first, a node before its children, and returns the first web view met. Null is
// accepted because there may be no running scene.
engine::WebView* findWebView(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* view = dynamic_cast<engine::WebView*>(node)) return view;
    for (engine::Node* child : node->getChildren())
        if (engine::WebView* view = findWebView(child)) return view;
    return nullptr;
}

class Run {
public:
    Run(const Options& options, std::vector<ScriptEvent> script) : _options(options), _script(std::move(script)) {}

    int start();

private:
    bool startHost();
    int launch();
    void loop();
    void takeSnapshotsDue();
    void playDue();
    void stepGesture(Gesture& gesture);
    void act(const ScriptEvent& event);

    const Options& _options;
    std::vector<ScriptEvent> _script;
    std::size_t _nextEvent = 0;
    std::size_t _nextSnapshot = 0;
    std::vector<Gesture> _gestures;
    TouchIds _touchIds;
    engine::Renderer _renderer;
    // True only after this process has started a VM; start() then ends with _Exit instead of
    // returning.
    bool _hostRunning = false;
    // A failed snapshot does not stop the run. It is remembered here, and start() turns a good
    // exit code into a failed one at the end.
    bool _snapshotFailed = false;
};

// On each path that returns true the engine's load entry has run before launch(): through the VM
// when Java loads the library, otherwise by the direct call with a null VM.
bool Run::startHost() {
    if (_options.noHost) {
        engine::runLoadEntry(nullptr);
        return true;
    }
#if defined(STORYBOOK_WITH_JVM)
    // The wording of this message decides what follows: its beginning is all that tells a machine
    // without Java from a host that failed. The prefix tested below must stay the same as the text
    // in startJavaHost.
    std::string error;
    JavaHostOptions host;
    // start() has set this folder already and runCommand has made it, so the VM can write its
    // report there.
    host.crashReportFolder = engine::Files::getWritableFolder();
    if (startJavaHost(host, &error)) {
        _hostRunning = true;
        return true;
    }
    // Without Java on the machine the book runs without its host; a host that is there and fails
    // is an error.
    if (error.rfind("no Java runtime found", 0) != 0) {
        complain("the host could not start: " + error);
        return false;
    }
    complain(error + "; running without the host");
#else
    complain("built without the JVM; running without the host");
#endif
    engine::runLoadEntry(nullptr);
    return true;
}

int Run::launch() {
    engine::Director* director = engine::Director::getInstance();
    engine::Application* app = engine::Application::getInstance();
    std::string name = _options.scene;
    if (!app && name.empty()) {
        name = "TestScene";
        complain("the library has no application; opening TestScene");
    }
    if (!name.empty() && !engine::SceneRegistry::has(name)) {
        complain("--scene: unknown scene " + engine::excerpt(name) +
                 " (known scenes: " + joinNames(engine::SceneRegistry::names()) + ")");
        return kExitBadUsage;
    }

    if (app) {
        // The application opens the named scene as its first one, after the rest of its launch.
        engine::SceneRegistry::setFirstScene(name);
        app->surfaceAttributes();
        // The launch step makes its view from the default frame size and runs its first scene.
        if (!app->launch()) {
            complain("the application's launch step failed");
            return kExitFailed;
        }
    }
    if (!director->getView()) director->setView(engine::View::create(kTitle));
    if (!name.empty() && !app) {
        engine::Scene* scene = engine::SceneRegistry::create(name);
        if (!scene) {
            complain("the scene " + engine::excerpt(name) + " could not be made");
            return kExitFailed;
        }
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runScene(scene);
    }
    return kExitDone;
}

// Points are design points, as the harness gives them.
void Run::stepGesture(Gesture& g) {
    if (g.done) return;
    engine::Director* director = engine::Director::getInstance();
    const long stage = g.stage++;
    switch (g.event.kind) {
        case ScriptEvent::Kind::Tap:
            director->queueTouch(stage == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, g.id,
                                 g.event.from);
            g.done = stage >= 1;
            break;
        case ScriptEvent::Kind::Key:
            director->queueKey(engine::KeyCode::BACK, stage == 0);
            g.done = stage >= 1;
            break;
        case ScriptEvent::Kind::Drag:
            if (stage == 0) {
                director->queueTouch(engine::TouchPhase::Began, g.id, g.event.from);
            } else if (stage <= g.moves) {
                float share = float(stage) / float(g.moves);
                director->queueTouch(engine::TouchPhase::Moved, g.id,
                                     g.event.from + (g.event.to - g.event.from) * share);
            } else {
                director->queueTouch(engine::TouchPhase::Ended, g.id, g.event.to);
                g.done = true;
            }
            break;
        default: g.done = true; break;
    }
    // The finger is lifted: a gesture that starts later in this frame may take its id.
    if (g.done && g.id >= 0) _touchIds.giveBack(g.id);
}

void Run::act(const ScriptEvent& event) {
    engine::Recorder::add("input", event.describe());
    engine::Director* director = engine::Director::getInstance();
    engine::Application* app = engine::Application::getInstance();
    switch (event.kind) {
        case ScriptEvent::Kind::Tap:
        case ScriptEvent::Kind::Drag:
        case ScriptEvent::Kind::Key: {
            Gesture g;
            g.event = event;
            g.id = event.kind == ScriptEvent::Kind::Key ? -1 : _touchIds.take();
            g.moves = std::max(1L, long(std::ceil(event.seconds / _options.step - kEpsilon)));
            _gestures.push_back(g);
            break;
        }
        case ScriptEvent::Kind::KeyDown: director->queueKey(engine::KeyCode::BACK, true); break;
        case ScriptEvent::Kind::KeyUp: director->queueKey(engine::KeyCode::BACK, false); break;
        case ScriptEvent::Kind::Background:
            if (app) app->enterBackground();
            else director->stopAnimation();
            break;
        case ScriptEvent::Kind::Foreground:
            if (app) app->enterForeground();
            else director->startAnimation();
            break;
        case ScriptEvent::Kind::Follow:
        case ScriptEvent::Kind::FailWeb: {
            engine::Scene* running = director->getRunningScene();
            if (auto* transition = dynamic_cast<engine::Transition*>(running)) running = transition->getInScene();
            engine::WebView* view = findWebView(running);
            if (!view) {
                engine::log("storybook: no web view on the scene for %s (script line %d)",
                            engine::excerpt(event.describe()).c_str(), event.line);
            } else if (event.kind == ScriptEvent::Kind::Follow) {
                view->followLink(event.url);
            } else {
                view->failLoading();
            }
            break;
        }
    }
}

// Events happen at the first clock time at or after theirs and reach the scene in the next frame,
// as a touch between two frames does.
void Run::playDue() {
    const double now = engine::FrameClock::now();
    // Older gestures step before new events act. A finger that lifts now is then marked done, so
    // its id is free for a tap that starts in this frame, and its release is queued ahead of the
    // new touch.
    for (Gesture& g : _gestures) stepGesture(g);
    // act() appends to the list, so this old size marks where the new gestures begin. They take
    // their first step below, and no gesture steps twice in a frame. Removal waits until after
    // that loop, since it would shift the positions.
    const std::size_t underWay = _gestures.size();
    while (_nextEvent < _script.size() && _script[_nextEvent].time <= now + kEpsilon) act(_script[_nextEvent++]);
    for (std::size_t i = underWay; i < _gestures.size(); ++i) stepGesture(_gestures[i]);
    _gestures.erase(std::remove_if(_gestures.begin(), _gestures.end(), [](const Gesture& g) { return g.done; }),
                    _gestures.end());
}

void Run::takeSnapshotsDue() {
    const double now = engine::FrameClock::now();
    while (_nextSnapshot < _options.snapshots.size() && _options.snapshots[_nextSnapshot] <= now + kEpsilon) {
        const double time = _options.snapshots[_nextSnapshot++];
        const std::string name = snapshotName(time);
        const std::string shown = _options.snapshotFolder.empty()         ? name
                                  : _options.snapshotFolder.back() == '/' ? _options.snapshotFolder + name
                                                                          : _options.snapshotFolder + "/" + name;
        std::string folder = _options.snapshotFolder.empty() ? std::string(".") : _options.snapshotFolder;
        std::string path = absolute(folder) + "/" + name;
        _renderer.drawFrame();
        std::string error;
        if (!_renderer.writePng(path, &error)) {
            complain("snapshot " + engine::excerpt(shown) + " not written: " + error);
            _snapshotFailed = true;
            continue;
        }
        engine::Recorder::add("snapshot", shown);
    }
}

void Run::loop() {
    engine::Director* director = engine::Director::getInstance();
    const double until = _options.until;
    while (true) {
        if (const int signal = stopSignal) {
            engine::Recorder::add("end", signal == SIGINT ? "signal SIGINT" : "signal SIGTERM");
            return;
        }
        takeSnapshotsDue();
        if (director->isEnded()) {
            engine::Recorder::add("end", "exit");
            return;
        }
        if (engine::FrameClock::now() + kEpsilon >= until) {
            engine::Recorder::add("end", "time");
            return;
        }
        playDue();
        director->mainLoop(_options.step);
    }
}

int Run::start() {
    engine::Files::setResourceRoot(absolute(_options.assets));
    engine::Files::setWritableFolder(absolute(_options.data));
    engine::View::setDefaultFrameSize(_options.frame);
    engine::Random::seed(_options.seed);
    if (_options.allowHttp) {
        engine::NetworkSettings settings = engine::NetworkSettings::current();
        settings.allowPlainHttp = true;
        engine::NetworkSettings::setCurrent(settings);
    }
    // Handed to the application, which knows what they are for.
    if (!_options.server.empty()) engine::HostSettings::set("cross-promotion-server", _options.server);
    if (!_options.catalogue.empty()) engine::HostSettings::set("catalogue", _options.catalogue);
    if (!_options.socialPage.empty()) engine::HostSettings::set("facebook-page", _options.socialPage);
    if (!_options.stickerShop.empty()) engine::HostSettings::set("sticker-shop", _options.stickerShop);
    if (!_options.story.empty()) engine::HostSettings::set("story-mode", _options.story);
    engine::SceneRegistry::add("TestScene", [] { return TestScene::scene(); });
    // The frame clock is the only clock of the book: its threads and the network keep to it, so a
    // run's timeline is the same on every run and machine.
    engine::HeldClock::hold();

    startTimeline();
#if !defined(STORYBOOK_SANITIZED)
    catchCrashes();
#endif
    catchStops();
    int code = kExitDone;
    if (!startHost()) {
        code = kExitFailed;
    } else {
        try {
            code = launch();
            if (code == kExitDone) loop();
        } catch (const std::exception& error) {
            complain(std::string("the application crashed: ") + error.what());
            code = kExitFailed;
        } catch (...) {
            complain("the application crashed");
            code = kExitFailed;
        }
    }
    // However the run ended, no transfer goes on and no temporary file of one is left.
    if (!engine::HeldClock::endRun()) complain("a transfer did not end when it was cancelled");
    stopTimeline();
    if (code == kExitDone && stopSignal != 0) code = kExitSignalled + stopSignal;
    if (code == kExitDone && _snapshotFailed) code = kExitFailed;

    // What the scenes do while they are taken down is not part of the run's timeline.
    engine::Director::destroyInstance();
    engine::TextureCache::destroyInstance();
    std::fflush(stdout);
    std::fflush(stderr);
    // Threads of the VM and of the book may still run; the process ends without unwinding under them.
    if (_hostRunning) std::_Exit(code);
    return code;
}

}  // namespace

int runCommand(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    if (!parseOptions(args, STORYBOOK_DEMO_ASSETS, options, error)) {
        complain(error);
        std::fprintf(stderr, "Try 'storybook --help'.\n");
        return kExitBadUsage;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return kExitDone;
    }

    std::vector<ScriptEvent> script;
    if (!options.script.empty() && !loadScript(options.script, options.until, script, error)) {
        complain(error);
        return kExitBadUsage;
    }

    const std::string assets = absolute(options.assets);
    if (!isFolder(assets)) {
        if (options.assetsGiven) {
            complain("--assets: " + engine::excerpt(options.assets) + " is not a folder");
            return kExitBadUsage;
        }
        // The missing pictures are each logged as the scenes ask for them.
        complain("the demo assets are not built (" + assets + "); pictures and sounds will be missing");
    }

    if (!options.dataGiven) {
        options.data = defaultDataFolder();
        if (options.data.empty()) {
            complain("no writable folder: give --data DIR, or set HOME or XDG_DATA_HOME");
            return kExitFailed;
        }
    }
    if (!engine::Files::makeFolder(absolute(options.data))) {
        complain(std::string(options.dataGiven ? "--data: " : "") + "cannot make the writable folder " +
                 engine::excerpt(options.data));
        return options.dataGiven ? kExitBadUsage : kExitFailed;
    }

    if (!options.snapshots.empty() && !options.snapshotFolder.empty() &&
        !engine::Files::makeFolder(absolute(options.snapshotFolder))) {
        complain("--snapshots: cannot make the folder " + engine::excerpt(options.snapshotFolder));
        return kExitBadUsage;
    }

    Run run(options, std::move(script));
    return run.start();
}

}  // namespace player
