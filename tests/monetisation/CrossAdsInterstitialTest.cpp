// The full-screen advertisement as a person sees it: the exit ad fitted to the window, the pulsing
// install and breathing close buttons, pushed over the running scene only when its picture is
// there, and closed once, by the close button, the back key or the install button.
#include "CrossAdsViewFixture.h"

#include "monetisation/ZelvoCrossAdsInterstitial.h"

#include "engine/director/InputDispatcher.h"
#include "engine/director/Transition.h"
#include "engine/scene/Menu.h"

#ifdef STORYBOOK_WITH_JVM
#include "support/JvmFixture.h"
#endif

#include <functional>
#include <ostream>

using crossviews::CrossAdsViewTest;
using crossviews::isAt;
using crossviews::kEnglishAd;
using crossviews::kIndonesianAd;
using crossviews::Unit;
using engine::KeyCode;
using engine::Size;
using engine::Vec2;

namespace {

// Groups what the cases below share: finding the picture and the two buttons by their place in the
// scene's child list, and showing the ad with a counting callback. GoogleTest builds a new fixture
// for each test, so the counters start at zero without being reset.
class Interstitial : public CrossAdsViewTest {
protected:
    void SetUp() override {
        CrossAdsViewTest::SetUp();
        // The language is a global that outlives a test, and some tests here leave it at 1, so
        // each starts again from Indonesian.
        GlobalVar::language = 0;
    }

    // The picture, then the menu of the install and the close button.
    static engine::Sprite* adOf(engine::Scene* scene) {
        // The cast gives null when the first child is not a sprite. Callers use the result
        // unchecked, so a change in the order of the scene's children breaks these tests first.
        return dynamic_cast<engine::Sprite*>(scene->getChildren().at(0));
    }
    static engine::ButtonItem* buttonOf(engine::Scene* scene, int index) {
        // The menu is the scene's second child, and its own order decides the index: 0 is install,
        // 1 is close.
        return dynamic_cast<engine::ButtonItem*>(scene->getChildren().at(1)->getChildren().at(index));
    }
    static engine::ButtonItem* installOf(engine::Scene* scene) { return buttonOf(scene, 0); }
    static engine::ButtonItem* closeOf(engine::Scene* scene) { return buttonOf(scene, 1); }

    // Shows the interstitial with a callback that counts, and lets the slide-in end.
    void showAndWait() {
        ZelvoCrossAdsInterstitial::showInterstitial([this](engine::RefCounted* sender) {
            ++calls;
            told = sender;
        });
        // Longer than the 0.25 second slide, so the running scene read next is the interstitial
        // itself.
        harness->advance(0.3);
        shown = harness->director()->getRunningScene();
        // A failed ASSERT leaves only this helper and not the test that called it.
        ASSERT_NE(dynamic_cast<ZelvoCrossAdsInterstitial*>(shown.get()), nullptr);
    }

    int calls = 0;
    // Only compared, never dereferenced, and it owns nothing.
    engine::RefCounted* told = nullptr;
    // Holds a reference, so the scene outlives its pop and its address can still be compared with
    // what the callback was told.
    engine::RefPtr<engine::Scene> shown;
};

// --- fitting the window -----------------------------------------------------------------------

struct FitCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* label;
    Size frame;
    engine::FitPolicy policy;
    bool tablet;
    Size window;
    float scale;
};
// GoogleTest finds this through the type's namespace and prints the label in failures in place of
// raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class InterstitialFit : public Interstitial, public ::testing::WithParamInterface<FitCase> {};

TEST_P(InterstitialFit, FillsTheWindowsHeightOnPhonesAndItsWidthOnTabletsOrAnExactFit) {
    const FitCase& c = GetParam();
#ifdef STORYBOOK_WITH_JVM
    ASSERT_TRUE(support::Jvm::start());
    // The answer has to be in place before the scene is built below, as the expected scale depends
    // on it.
    support::Jvm::answer("com/zelvoworks/wrapper/RozediviWrapper.isTablet", c.tablet ? "true" : "false");
#else
    if (c.tablet) GTEST_SKIP() << "a tablet is the host's answer";
#endif
    remakeHarness(c.frame, {1024, 768}, c.policy);
    const Size window = harness->director()->getWindowSize();
    ASSERT_NEAR(window.width, c.window.width, 0.01);
    ASSERT_NEAR(window.height, c.window.height, 0.01);
    launchWith({kIndonesianAd});

    // Built directly and never pushed, so the reference here keeps it alive. The view report
    // expected next therefore comes from building the scene and not from showing it.
    engine::RefPtr<engine::Scene> scene = ZelvoCrossAdsInterstitial::scene();
    ASSERT_NE(scene.get(), nullptr);
    EXPECT_EQ(viewReports(41), 1u);
    engine::Sprite* ad = adOf(scene.get());
    EXPECT_EQ(sizeOf(ad), Size(600, 400));
    EXPECT_NEAR(ad->getScaleX(), c.scale, 1e-4);
    EXPECT_NEAR(ad->getScaleY(), c.scale, 1e-4);
    EXPECT_TRUE(isAt(ad->getPosition(), {window.width / 2, window.height / 2}));
    // Both buttons are placed from the window's edges and not from the picture, which can be
    // larger than the window.
    EXPECT_TRUE(isAt(installOf(scene.get())->getPosition(), {window.width / 2, 55}));
    EXPECT_FLOAT_EQ(installOf(scene.get())->getScale(), 1.225f);
    EXPECT_EQ(sizeOf(installOf(scene.get())), Size(210, 84));
    EXPECT_TRUE(isAt(closeOf(scene.get())->getPosition(), {window.width - 60, window.height - 40}));
    EXPECT_EQ(sizeOf(closeOf(scene.get())), Size(80, 80));
}

// The picture is 600 by 400. On a phone with ShowAll the height decides: 768 / 400 = 1.92, which
// makes it 1152 wide in a 1024 window, so 64 units are cut off at each side. On the tablet the
// width decides: 1366 / 600 is about 2.277, so it is about 911 high in a 768 window. Window sizes
// are expected rounded up: 768 * 1920 / 1080 is 1365.33 and becomes 1366.
INSTANTIATE_TEST_SUITE_P(
    Windows, InterstitialFit,
    ::testing::Values(
        FitCase{"ExactFit", {1024, 768}, engine::FitPolicy::ExactFit, false, {1024, 768}, 1024.0f / 600},
        FitCase{"ShowAll", {1920, 1080}, engine::FitPolicy::ShowAll, false, {1024, 768}, 768.0f / 400},
        FitCase{"WideFixedHeight", {1920, 1080}, engine::FitPolicy::FixedHeight, false, {1366.0f, 768}, 768.0f / 400},
        FitCase{"TallFixedWidth", {1080, 1920}, engine::FitPolicy::FixedWidth, false, {1024, 1821.0f}, 1821.0f / 400},
        FitCase{
            "TabletFixedHeight", {1920, 1080}, engine::FitPolicy::FixedHeight, true, {1366.0f, 768}, 1366.0f / 600}),
    [](const auto& info) { return std::string(info.param.label); });

// --- showing it -------------------------------------------------------------------------------

TEST_F(Interstitial, SlidesInOverTheRunningSceneWhenItsPictureIsThere) {
    launchWith({kIndonesianAd});
    engine::Scene* below = harness->director()->getRunningScene();
    EXPECT_TRUE(ZelvoCrossAdsInterstitial::isLoaded());
    ZelvoCrossAdsInterstitial::showInterstitial([this](engine::RefCounted*) { ++calls; });
    harness->frames(1);

    EXPECT_EQ(harness->details("scene"),
              (std::vector<std::string>{"run Layer", "push ZelvoCrossAdsInterstitial via slide-top 0.250"}));
    EXPECT_EQ(harness->director()->sceneStackSize(), 2u);
    // Still one report after the push, so building and showing together count as a single view.
    EXPECT_EQ(viewReports(41), 1u);
    harness->advance(0.25);
    EXPECT_FALSE(harness->director()->isTransitionRunning());
    EXPECT_NE(dynamic_cast<ZelvoCrossAdsInterstitial*>(harness->director()->getRunningScene()), nullptr);
    // The scene below waits on the director's stack.
    EXPECT_EQ(hostLayer->getParent(), below);
    // Left alone, the ad stays: no timer closes it or runs the callback.
    harness->advance(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(harness->director()->sceneStackSize(), 2u);
}

TEST_F(Interstitial, WithoutItsPictureTheCallbackRunsAtOnceWithTheRunningScene) {
    // Indonesian has no picture (its address answers 404); English is not even listed.
    launchWith({{41, "exit_ads_id", 0, 0}});
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        GlobalVar::language = language;
        EXPECT_FALSE(ZelvoCrossAdsInterstitial::isLoaded());
        // Each round expects exactly one call, so the count from the round before must go.
        calls = 0;
        ZelvoCrossAdsInterstitial::showInterstitial([this](engine::RefCounted* sender) {
            ++calls;
            told = sender;
        });
        // Checked before any frame has run, which proves that the callback is called inside
        // showInterstitial itself.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(told, harness->director()->getRunningScene());
        harness->advance(1);
        EXPECT_EQ(calls, 1);
    }
    ZelvoCrossAdsInterstitial::showInterstitial(ZelvoCrossAdsInterstitial::getEmptyCallback());
    harness->frames(1);
    // Covers all three attempts above: none of them pushed a scene.
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run Layer"});
    EXPECT_EQ(allViewReports(), 0u);
}

TEST_F(Interstitial, WithAPictureThatDoesNotDecodeTheCallbackRunsAtOnceAsWithoutOne) {
    launchWith({{41, "exit_ads_id", crossviews::kNotAPicture, 0}});
    // The file arrived, but no ad can be shown from it.
    EXPECT_TRUE(ZelvoCrossAdsInterstitial::isLoaded());
    ZelvoCrossAdsInterstitial::showInterstitial([this](engine::RefCounted* sender) {
        ++calls;
        told = sender;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(told, harness->director()->getRunningScene());
    harness->advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run Layer"});
    EXPECT_EQ(harness->director()->sceneStackSize(), 1u);
    // An ad that could not be drawn must not be counted as seen.
    EXPECT_EQ(allViewReports(), 0u);
    EXPECT_TRUE(urlsOpened().empty());
}

TEST_F(Interstitial, EnglishShowsTheEnglishAdAndInstallButton) {
    // Both ads are listed, so the language alone decides which one is shown, reported and opened.
    launchWith({kIndonesianAd, kEnglishAd});
    GlobalVar::language = 1;
    showAndWait();
    EXPECT_EQ(sizeOf(adOf(shown.get())), Size(500, 350));
    EXPECT_EQ(sizeOf(installOf(shown.get())), Size(212, 86));
    EXPECT_EQ(viewReports(42), 1u);
    EXPECT_EQ(viewReports(41), 0u);
    const Vec2 at = centreOf(installOf(shown.get()));
    harness->tap(at.x, at.y);
    EXPECT_EQ(urlsOpened(), std::vector<std::string>{clickPage(42)});
}

TEST_F(Interstitial, InstallPulsesAndCloseBreathesForEver) {
    launchWith({kIndonesianAd});
    ZelvoCrossAdsInterstitial::showInterstitial(ZelvoCrossAdsInterstitial::getEmptyCallback());
    harness->frames(1);
    // Taken after the first frame, so the moments below count from when the scene is up and not
    // from the call.
    const double start = harness->now();
    engine::Scene* scene = harness->scene();
    engine::ButtonItem* install = installOf(scene);
    engine::ButtonItem* close = closeOf(scene);
    // Install repeats each second around its base scale of 1.225: halfway it is 1.13 times as wide
    // and 0.87 times as high. Close rests for one second, then shrinks to 0.8 and grows back over
    // two. At 60 seconds it is 59 into that cycle, 29 full rounds and one second, so it is at its
    // smallest.
    struct Moment {
        double at;
        Vec2 install, close;
    } moments[] = {
        {0.5, {1.38425f, 1.06575f}, {1, 1}},       {1.0, {1.225f, 1.274f}, {1, 1}},
        {1.5, {1.38425f, 1.06575f}, {0.9f, 0.9f}}, {2.0, {1.225f, 1.274f}, {0.8f, 0.8f}},
        {3.0, {1.225f, 1.274f}, {1, 1}},           {60.0, {1.225f, 1.274f}, {0.8f, 0.8f}},
    };
    for (const Moment& m : moments) {
        // Moves to an absolute time, so the moments must be listed in rising order.
        harness->advanceTo(start + m.at);
        SCOPED_TRACE(m.at);
        EXPECT_NEAR(install->getScaleX(), m.install.x, 1e-4);
        EXPECT_NEAR(install->getScaleY(), m.install.y, 1e-4);
        EXPECT_NEAR(close->getScaleX(), m.close.x, 1e-4);
        EXPECT_NEAR(close->getScaleY(), m.close.y, 1e-4);
    }
}

// --- closing it -------------------------------------------------------------------------------

struct CloseCase {
    const char* label;
    // Performs one way of closing, including the frames it needs for its input to take effect.
    std::function<void(support::Harness&, engine::Scene*)> act;
    // Whether this way must also open the ad's click page.
    bool opens;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.label; }

class InterstitialClose : public Interstitial, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialClose, PopsOnceAndTellsTheCallbackOnce) {
    launchWith({kIndonesianAd});
    showAndWait();
    engine::Scene* scene = shown.get();
    GetParam().act(*harness, scene);

    EXPECT_EQ(calls, 1);
    // Told while the interstitial is still the running scene; the one below comes back next frame.
    EXPECT_EQ(told, scene);
    harness->frames(1);
    EXPECT_EQ(harness->details("scene"),
              (std::vector<std::string>{"run Layer", "push ZelvoCrossAdsInterstitial via slide-top 0.250", "pop"}));
    EXPECT_EQ(harness->director()->sceneStackSize(), 1u);
    EXPECT_FALSE(harness->director()->isEnded());
    EXPECT_EQ(hostLayer->getParent(), harness->director()->getRunningScene());
    EXPECT_EQ(urlsOpened(), GetParam().opens ? std::vector<std::string>{clickPage(41)} : std::vector<std::string>{});

    // Nothing of it is heard from again.
    harness->key(KeyCode::BACK);
    harness->advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(harness->details("scene").size(), 3u);
    EXPECT_TRUE(harness->details("effect").empty());
}

Vec2 centreIn(engine::Scene* scene, int button) {
    engine::Node* node = scene->getChildren().at(1)->getChildren().at(button);
    // Converting from the button's own space takes in its current scale, so the point stays right
    // while the button pulses.
    return node->toWorld({node->getContentSize().width / 2, node->getContentSize().height / 2});
}
void tapClose(support::Harness& h, engine::Scene* s) { h.tap(centreIn(s, 1).x, centreIn(s, 1).y); }
void tapInstall(support::Harness& h, engine::Scene* s) { h.tap(centreIn(s, 0).x, centreIn(s, 0).y); }
void pressBack(support::Harness& h, engine::Scene*) {
    h.pressKey(KeyCode::BACK);
    h.frames(1);
}
// Both presses come before the pop has taken effect, so the second still meets the interstitial
// and must be ignored.
void pressBackTwiceInOneFrame(support::Harness& h, engine::Scene*) {
    h.pressKey(KeyCode::BACK);
    h.pressKey(KeyCode::BACK);
    h.frames(1);
}
void releaseInstallAndPressBackInOneFrame(support::Harness& h, engine::Scene* s) {
    const Vec2 at = centreIn(s, 0);
    h.press(at.x, at.y);
    // The touch gets a frame of its own, so that the release and the back key then fall together
    // in the next one. The release comes first, so the click page is expected to open, yet the
    // callback runs once.
    h.frames(1);
    h.release(at.x, at.y);
    h.pressKey(KeyCode::BACK);
    h.frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InterstitialClose,
    ::testing::Values(CloseCase{"CloseButton", tapClose, false}, CloseCase{"BackKeyPressed", pressBack, false},
                      CloseCase{"InstallButton", tapInstall, true},
                      CloseCase{"BackKeyTwiceInOneFrame", pressBackTwiceInOneFrame, false},
                      CloseCase{"InstallAndBackInOneFrame", releaseInstallAndPressBackInOneFrame, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Interstitial, ReleasingTheBackKeyDoesNotClose) {
    launchWith({kIndonesianAd});
    showAndWait();
    // Closing hangs on the press, so a release without one, such as from a key held since before
    // the ad, changes nothing.
    harness->releaseKey(KeyCode::BACK);
    harness->advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(harness->director()->getRunningScene(), shown.get());
}

TEST_F(Interstitial, ALaterShowReplacesTheStoredCallback) {
    launchWith({kIndonesianAd});
    int first = 0, second = 0;
    ZelvoCrossAdsInterstitial::showInterstitial([&first](engine::RefCounted*) { ++first; });
    // Called before any frame has run. One back press then leaves a single scene on the stack, so
    // the two calls must not stack two interstitials, and only the later callback is told.
    ZelvoCrossAdsInterstitial::showInterstitial([&second](engine::RefCounted*) { ++second; });
    harness->advance(0.3);
    harness->key(KeyCode::BACK);
    harness->frames(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(harness->director()->sceneStackSize(), 1u);
}

}  // namespace
