#include "app/StoryBookApp.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoUserData.h"
#include "monetisation/CrossAdsSettings.h"
#include "monetisation/ZelvoCrossAds.h"
#include "shell/SceneMenu.h"
#include "shell/SceneSplash.h"

#include "engine/base/HostSettings.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/director/View.h"

#include <memory>

namespace {
// The frame whose half is taken off the window's centre to find the design frame's corner.
constexpr engine::Size kDesignFrame{1024, 768};

// The scenes a host can open by name (the desktop player's --scene).
struct NamedScene {
    const char* name;
    engine::Scene* (*factory)();
};
const NamedScene kScenes[] = {
    {"SceneSplash", SceneSplash::scene},
    {"SceneMenu", SceneMenu::scene},
};

// Filled by the start hook; destroys the application when the process exits.
std::unique_ptr<StoryBookApp>& holder() {
    static std::unique_ptr<StoryBookApp> application;
    return application;
}
}  // namespace

StoryBookApp::StoryBookApp() = default;
StoryBookApp::~StoryBookApp() = default;

StoryBookApp* StoryBookApp::instance() { return holder().get(); }

void StoryBookApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::View::setGLContextAttrs(attrs);
}

bool StoryBookApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getOpenGLView();
    if (!view) {
        view = engine::View::create(kTitle);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60);

    view->setDesignResolutionSize(kDesignResolution.width, kDesignResolution.height,
                                  engine::ResolutionPolicy::FIXED_HEIGHT);
    // A screen wider than 4:3 shows the whole frame, letterboxed, instead of a wider window.
    if (director->getWinSize().width > kDesignResolution.width)
        view->setDesignResolutionSize(kDesignResolution.width, kDesignResolution.height,
                                      engine::ResolutionPolicy::SHOW_ALL);

    const engine::Size window = director->getWinSize();
    GlobalVar::winSize = engine::Vec2(window.width, window.height);
    GlobalVar::relativeSize = engine::Vec2(window.width * 0.5f - kDesignFrame.width * 0.5f,
                                           window.height * 0.5f - kDesignFrame.height * 0.5f);

    // Every sound asks the store for the resource root, so it is ready before the first scene.
    ZelvoUserData::init();
    // A host may name another cross-promotion server (the desktop player's --server).
    if (auto server = engine::HostSettings::get("cross-promotion-server")) CrossAdsSettings::setServerBase(*server);
    ZelvoCrossAds::initWithPackageName(GlobalVar::jniGetPackageName());

    // The splash, unless the host asks for another first scene by name.
    director->runWithScene(engine::SceneRegistry::createFirstScene(SceneSplash::scene));
    return true;
}

void StoryBookApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    ZelvoAudio::pauseAllEffects();
    ZelvoAudio::pauseBackgroundMusic();
}

void StoryBookApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    ZelvoAudio::resumeAllEffects();
    ZelvoAudio::resumeBackgroundMusic();
}

extern "C" JNIEXPORT void storybookStartHook(JNIEnv*) {
    engine::androidLogPrint(engine::ANDROID_LOG_DEBUG, "main", "storybookStartHook: creating StoryBookApp");
    holder() = std::make_unique<StoryBookApp>();
    for (const NamedScene& scene : kScenes) engine::SceneRegistry::add(scene.name, scene.factory);
}
