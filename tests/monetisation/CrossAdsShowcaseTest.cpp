// The scenes a host opens by name to see each cross-promotion view: registered by the start hook
// with the stand-ins they hand over to, waiting while the ad list is on its way, then showing
// their view with the downloaded pictures.
#include "monetisation/CrossAdsShowcase.h"

#include "CrossAdsViewFixture.h"

#include "engine/director/SceneRegistry.h"
#include "engine/jni/LoadEntry.h"
#include "engine/scene/Menu.h"

#include <functional>

using crossviews::CrossAdsViewTest;
using crossviews::Unit;

namespace {

// The picture sizes all differ, so a check can tell by size alone which unit's picture is shown.
const std::vector<Unit> kUnits = {{11, "icon_ads1", 91, 91},
                                  {12, "icon_ads2", 92, 92},
                                  {13, "icon_ads3", 93, 93},
                                  {14, "icon_ads4", 94, 94},
                                  {41, "exit_ads_id", 600, 400}};

class Showcase : public CrossAdsViewTest {
protected:
    // Null when no scene runs or when the running scene's first child is not a showcase, as after
    // the interstitial has put its own scene on stage.
    engine::Layer* showcaseLayer() const {
        engine::Scene* running = harness->director()->getRunningScene();
        return running ? dynamic_cast<CrossAdsShowcase*>(running->getChildren().at(0)) : nullptr;
    }
};

}  // namespace

TEST_F(Showcase, StartHookRegistersEveryViewAndTheScenesTheyLeadTo) {
    // The names are looked up only after the hook has run, since the hook is what registers them.
    engine::runLoadEntry(nullptr);
    struct Case {
        const char* name;
        const char* shows;
    } cases[] = {
        {"CrossAdsSideLeft", "CrossAdsShowcase"},
        {"CrossAdsSideTop", "CrossAdsShowcase"},
        {"CrossAdsSideBottom", "CrossAdsShowcase"},
        {"CrossAdsExitDialog", "CrossAdsShowcase"},
        {"CrossAdsInterstitial", "CrossAdsShowcase"},
        {"SceneMore", "SceneMore"},
        {"SceneBye", "SceneBye"},
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::Scene> scene = engine::SceneRegistry::create(c.name);
        ASSERT_NE(scene.get(), nullptr) << c.name;
        EXPECT_EQ(engine::Director::sceneName(scene.get()), c.shows) << c.name;
    }
}

TEST_F(Showcase, WaitsWhileTheListIsOnItsWay) {
    // Only the opening of the list is sent, so the transfer stays in flight until releaseStalls.
    server.stallAfter(crossads::kListPath, R"({"ads": [)", 4000);
    harness->director()->replaceScene(CrossAdsShowcase::sideLeft());
    harness->frames(1);
    ZelvoCrossAds::initWithPackageName(crossads::kPackage);
    ASSERT_TRUE(server.waitForRequests(crossads::kListPath, 1, 30));
    harness->advance(2);
    // Without this check a missing layer could not be told from a layer that has no badge yet.
    ASSERT_NE(showcaseLayer(), nullptr);
    EXPECT_EQ(showcaseLayer()->getChildByName("SIDE_ADS"), nullptr);

    // The list breaks off: the badge comes with its more-games button alone.
    server.releaseStalls();
    // This has to follow the release, because settle first waits for the network to be idle.
    settle();
    engine::Node* badge = showcaseLayer()->getChildByName("SIDE_ADS");
    ASSERT_NE(badge, nullptr);
    // Child 1 of the badge is its menu, where the more-games button comes first and the app icons
    // follow: 1 + 0 items here, 1 + 4 = 5 when all four pictures have arrived.
    EXPECT_EQ(badge->getChildren().at(1)->getChildrenCount(), 1u);
}

TEST_F(Showcase, EachShowsItsViewWithTheListsPictures) {
    launchWith(kUnits);
    struct Case {
        const char* label;
        // A factory and not a finished scene, so each scene is created only when its turn in the
        // loop comes.
        std::function<engine::Scene*()> scene;
        std::function<void()> check;
    } cases[] = {
        {"side, left", CrossAdsShowcase::sideLeft,
         [this] {
             engine::Node* badge = showcaseLayer()->getChildByName("SIDE_ADS");
             ASSERT_NE(badge, nullptr);
             EXPECT_EQ(badge->getChildren().at(1)->getChildrenCount(), 5u);
             EXPECT_EQ(badge->getPosition(), engine::Vec2(0, 0));
         }},
        {"side, top", CrossAdsShowcase::sideTop,
         [this] {
             engine::Node* badge = showcaseLayer()->getChildByName("SIDE_ADS");
             ASSERT_NE(badge, nullptr);
             // The strip is 130 high and stands against the top of the 768 point window: 768 - 130
             // = 638.
             EXPECT_EQ(badge->getChildren().at(0)->getPositionY(), 638);
         }},
        {"side, bottom", CrossAdsShowcase::sideBottom,
         [this] {
             engine::Node* badge = showcaseLayer()->getChildByName("SIDE_ADS");
             ASSERT_NE(badge, nullptr);
             // The bottom edge takes the wide button panel of 150 x 130; the other edges take the
             // one of 130 x 150.
             EXPECT_EQ(sizeOf(badge->getChildren().at(1)->getChildren().at(0)), engine::Size(150, 130));
         }},
        {"exit dialog", CrossAdsShowcase::exitDialog,
         [this] {
             engine::Node* dialog = showcaseLayer()->getChildByName("ZELVO_EXIT_ADS");
             ASSERT_NE(dialog, nullptr);
             EXPECT_EQ(dialog->getLocalZOrder(), 99);
             EXPECT_EQ(sizeOf(dialog->getChildByName("MENU")->getChildren().at(0)), engine::Size(600, 400));
         }},
        {"interstitial", CrossAdsShowcase::interstitial,
         [this] {
             // The interstitial is pushed as a scene of its own, so this case reads the journal
             // and the running scene instead of the showcase layer. Being last in the table, it
             // leaves no other case to start on top of the pushed scene.
             EXPECT_EQ(harness->details("scene").back(), "push ZelvoCrossAdsInterstitial via slide-top 0.250");
             EXPECT_EQ(engine::Director::sceneName(harness->director()->getRunningScene()),
                       "ZelvoCrossAdsInterstitial");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        harness->director()->replaceScene(c.scene());
        // The earlier view's reports are transfers too; the new view waits for them.
        settle();
        // Long enough for the side badge to come to rest: it slides in by 0.40 s and its last icon
        // has popped in at 1.05 s.
        harness->advance(1.5);
        // A failed ASSERT inside a check leaves only that lambda, so the remaining views are still
        // tried.
        c.check();
    }
    // Every view report names a listed unit: the views waited for the list.
    for (const std::string& detail : harness->details("http"))
        EXPECT_EQ(detail.find("/ads_view/0/"), std::string::npos) << detail;
    // The counts run over the whole loop, as all five views share one launch and one journal: each
    // of the three side badges reports unit 11 once.
    EXPECT_EQ(viewReports(11), 3u);
    EXPECT_EQ(viewReports(41), 4u);
}
