#include "app/StoryBookApp.h"

#include "core/CustomVar.h"
#include "core/GlobalVar.h"
#include "core/HostLinks.h"
#include "games/SceneGame01.h"
#include "games/SceneGame02.h"
#include "games/SceneGame03.h"
#include "games/SceneGame04.h"
#include "games/SceneResult.h"
#include "library/ZelvoAudio.h"
#include "library/ZelvoUserData.h"
#include "monetisation/CrossAdsSettings.h"
#include "monetisation/CrossAdsShowcase.h"
#include "monetisation/ZelvoCrossAds.h"
#include "shell/SceneBye.h"
#include "shell/SceneMenu.h"
#include "shell/SceneMore.h"
#include "shell/ScenePersetujuan.h"
#include "shell/SceneSetting.h"
#include "shell/SceneSplash.h"
#include "shell/SceneTamat.h"
#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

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
    {"ScenePersetujuan", ScenePersetujuan::scene},
    {"SceneSetting", SceneSetting::scene},
    {"SceneTamat", SceneTamat::scene},
    {"SceneMore", SceneMore::scene},
    {"SceneBye", SceneBye::scene},
    {"SceneResult", SceneResult::scene},
    {"SceneGame01", SceneGame01::scene},
    {"SceneGame02", SceneGame02::scene},
    {"SceneGame03", SceneGame03::scene},
    {"SceneGame04", SceneGame04::scene},
    // The cross-promotion views, each shown by itself on a plain host layer.
    {"CrossAdsSideLeft", CrossAdsShowcase::sideLeft},
    {"CrossAdsSideTop", CrossAdsShowcase::sideTop},
    {"CrossAdsSideBottom", CrossAdsShowcase::sideBottom},
    {"CrossAdsExitDialog", CrossAdsShowcase::exitDialog},
    {"CrossAdsInterstitial", CrossAdsShowcase::interstitial},
    {"SceneRead01", SceneRead01::scene},
    {"SceneRead02", SceneRead02::scene},
    {"SceneRead03", SceneRead03::scene},
    {"SceneRead04", SceneRead04::scene},
    {"SceneRead05", SceneRead05::scene},
    {"SceneRead06", SceneRead06::scene},
    {"SceneRead07", SceneRead07::scene},
    {"SceneRead08", SceneRead08::scene},
    {"SceneRead09", SceneRead09::scene},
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

void StoryBookApp::surfaceAttributes() {
    engine::SurfaceAttributes attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    engine::View::setSurfaceAttributes(attrs);
}

bool StoryBookApp::launch() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (!view) {
        view = engine::View::create(kTitle);
        director->setView(view);
    }
    director->setFrameInterval(1.0f / 60);

    view->setDesignSize(kDesignResolution.width, kDesignResolution.height, engine::FitPolicy::FixedHeight);
    // A screen wider than 4:3 shows the whole frame, letterboxed, instead of a wider window.
    if (director->getWindowSize().width > kDesignResolution.width)
        view->setDesignSize(kDesignResolution.width, kDesignResolution.height, engine::FitPolicy::ShowAll);

    const engine::Size window = director->getWindowSize();
    GlobalVar::winSize = engine::Vec2(window.width, window.height);
    GlobalVar::relativeSize = engine::Vec2(window.width * 0.5f - kDesignFrame.width * 0.5f,
                                           window.height * 0.5f - kDesignFrame.height * 0.5f);

    // Every sound asks the store for the resource root, so it is ready before the first scene.
    ZelvoUserData::init();
    // A host may name another cross-promotion server (the desktop player's --server).
    if (auto server = engine::HostSettings::get("cross-promotion-server")) CrossAdsSettings::setServerBase(*server);
    // And other pages of the maker's (the player's --social-page and --sticker-shop).
    HostLinks::takeHostSettings();
    ZelvoCrossAds::initWithPackageName(GlobalVar::jniGetPackageName());

    // A host may start the story in a mode, as the menu's automatic or read button does (the
    // desktop player's --story).
    if (auto story = engine::HostSettings::get("story-mode")) {
        const bool automatic = *story == "auto";
        if (automatic || *story == "read") CustomVar::setStoryMode(automatic);
    }

    // The splash, unless the host asks for another first scene by name.
    director->runScene(engine::SceneRegistry::createFirstScene(SceneSplash::scene));
    return true;
}

void StoryBookApp::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    ZelvoAudio::pauseAllEffects();
    ZelvoAudio::pauseBackgroundMusic();
}

void StoryBookApp::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    ZelvoAudio::resumeAllEffects();
    ZelvoAudio::resumeBackgroundMusic();
}

extern "C" JNIEXPORT void storybookStartHook(JNIEnv*) {
    engine::androidLogPrint(engine::ANDROID_LOG_DEBUG, "main", "storybookStartHook: creating StoryBookApp");
    holder() = std::make_unique<StoryBookApp>();
    for (const NamedScene& scene : kScenes) engine::SceneRegistry::add(scene.name, scene.factory);
}
