// The more-apps scene against a catalogue served over HTTPS on 127.0.0.1: the page loads behind the
// turning loader, a link after a loaded page goes to the system's browser and the scene starts
// again, the close marker and the back key (on press) lead to the menu once, and a failed load
// shows the message box each time.
#include "shell/SceneMore.h"

#include "shell/ShellKit.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

#include "core/GlobalVar.h"
#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoAds.h"
#include "shell/SceneMenu.h"

#include "engine/base/HostSettings.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/WebView.h"
#include "engine/services/NetworkSettings.h"
#include "engine/services/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using support::LoopbackServer;

namespace {

// Every test gets its own asset folders, HTTPS server and harness. Several tests drop the harness,
// change a setting and build another in its place, while the server and its address stay the same
// for the whole test.
class MoreTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(folders.addPicture("internal/Loader.png", 120, 120));
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
        support::BookFolders::initStore();
        // The server speaks HTTPS with a test certificate, so the client must be given the
        // matching authority file before the first load. Without it the loads would end as
        // failures.
        engine::NetworkSettings settings;
        settings.caFile = support::TestCertificates::get().caFile();
        engine::NetworkSettings::setCurrent(settings);
        server.answer("/brand/tazu", "<html>the maker's apps</html>");
        server.answer("/app/kancil", "<html>another app</html>");
        // Only the start of the address is replaced. The scene still adds the path and the query
        // itself, which is what the tests compare.
        engine::HostSettings::set("catalogue", server.url(""));
        GlobalVar::language = LANG_IN;
        // The harness comes last, so the store, the network and the host settings are in place
        // before a scene can be built.
        harness.emplace();
    }
    // The harness goes first, while the server and the folders still exist. The host settings and
    // the language outlive a test, so they are put back here or the next test would inherit them.
    void TearDown() override {
        harness.reset();
        engine::HostSettings::clear();
        GlobalVar::language = LANG_IN;
    }

    void build() { harness->runScene(SceneMore::scene()); }
    // Searches the running scene on every call, so the result changes when a scene is replaced and
    // is null once no web view is left. Don't keep the pointer across a scene change without a
    // reference.
    engine::WebView* view() const { return harness->findFirstOf<engine::WebView>(); }
    engine::Sprite* loader() const { return harness->findFirstOf<engine::Sprite>(); }
    // Frames until every load under way has ended and told the scene.
    void settle() {
        // One wait is not enough: the frame that reports an ended load can also bring in a new
        // scene, whose own load then has to end. A failed assertion leaves only this helper, and
        // the calling test goes on.
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(support::waitForNetworkIdle());
            harness->frames(1);
        }
    }
    // The full address as the web records show it, for LANG_IN. The server counts requests by the
    // path alone, without the query.
    std::string catalogue() const { return server.url("/brand/tazu?lang=id"); }
    std::size_t touchSounds() const {
        std::size_t count = 0;
        // Compares only the beginning, since more text can follow the file name in an effect
        // record. Each match adds one.
        for (const std::string& e : harness->details("effect")) count += e.rfind("play sfx/touch.ogg", 0) == 0;
        return count;
    }

    support::BookFolders folders;
    LoopbackServer server{LoopbackServer::Kind::Https};
    std::optional<support::Harness> harness;
};

}  // namespace

TEST_F(MoreTest, TheCatalogueLoadsBehindTheTurningLoaderThenShows) {
    GlobalVar::relativeSize = {448, 0};
    // Set to true first, so that the false expected below can only come from building the scene.
    ZelvoAds::_allowBanner = true;
    build();
    engine::Node* layer = harness->scene()->getChildren().at(0);
    EXPECT_EQ(layer->getTag(), engine::Node::kNoTag);
    EXPECT_FALSE(ZelvoAds::_allowBanner);
    // The whole list is compared, so an extra host call or a different order fails as well.
    EXPECT_EQ(shellkit::hostCalls(),
              (std::vector<std::string>{
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"SceneMore\"",
                  "com/zelvoworks/library/AdMobBannerWrapper.hideBanner ()V"}));
    auto* white = harness->findFirstOf<engine::ColorLayer>();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getColor(), engine::Rgb(255, 255, 255));
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(loader()->getColor(), engine::Rgb(255, 102, 0));
    EXPECT_EQ(loader()->getPosition(), engine::Vec2(960, 384));
    EXPECT_EQ(loader()->getScale(), 0.75f);
    EXPECT_EQ(loader()->getLocalZOrder(), 10);
    const engine::Size shown = harness->director()->getShownSize();
    EXPECT_EQ(view()->getContentSize(), shown);
    EXPECT_EQ(view()->getPosition(), engine::Vec2(shown.width / 2, shown.height / 2));
    EXPECT_TRUE(view()->getScalesPageToFit());
    // The view stays hidden until its page has finished, otherwise it would cover the white layer
    // while loading.
    EXPECT_FALSE(view()->isVisible());

    // The first address passes the should-start step too, and loads.
    harness->frames(1);
    EXPECT_EQ(harness->details("web"), std::vector<std::string>{"load " + catalogue()});
    EXPECT_TRUE(loader()->isVisible());
    settle();
    EXPECT_EQ(harness->details("web"), (std::vector<std::string>{"load " + catalogue(), "finish " + catalogue()}));
    EXPECT_FALSE(loader()->isVisible());
    EXPECT_TRUE(view()->isVisible());
    // A single request shows that letting the first address through the should-start step does not
    // fetch the page twice.
    EXPECT_EQ(server.requests("/brand/tazu"), 1u);

    // A twelfth of a turn every 0.075 s, shown or not.
    const double start = harness->now();
    const float turned = loader()->getRotation();
    harness->advanceTo(start + 0.9);
    // 0.9 s holds 12 steps of 0.075 s, and 12 x 30 = 360 degrees. The tolerance allows one step
    // more or less, depending on where the frames fall. The angle has to keep growing past 360 for
    // this difference to work.
    EXPECT_NEAR(loader()->getRotation() - turned, 360, 30.5);
    // A multiple of 30 shows that the loader jumps from step to step and does not turn smoothly.
    EXPECT_EQ(int(loader()->getRotation()) % 30, 0);
}

TEST_F(MoreTest, TheLanguageAndTheHostSettingsChooseTheCatalogueAddress) {
    struct Case {
        int language;
        const char* brand;  // the host's "catalogue-brand", or null
        std::string path;
    } cases[] = {
        // clang-format off
        {LANG_IN, nullptr,         "/brand/tazu?lang=id"},
        {LANG_EN, nullptr,         "/brand/tazu?lang=en"},
        {LANG_FR, nullptr,         "/brand/zelvoworks"},
        {LANG_JA, "kidsapps",      "/brand/kidsapps"},
        {LANG_JA, "no/such brand", "/brand/zelvoworks"},  // refused, with a log line
        // clang-format on
    };
    // The order of the cases matters. A brand stays set for the following rounds, and a null brand
    // does not remove it, so the cases without one come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        harness.reset();
        GlobalVar::language = c.language;
        if (c.brand) engine::HostSettings::set("catalogue-brand", c.brand);
        harness.emplace();
        build();
        harness->frames(1);
        // Checked before the load ends, so it does not matter that the server has no page prepared
        // for some of these paths.
        EXPECT_EQ(harness->details("web"), std::vector<std::string>{"load " + server.url(c.path)});
        settle();
    }
}

TEST_F(MoreTest, ARefusedCatalogueIsLoggedOnceForEachValue) {
    struct Case {
        const char* value;
        std::size_t lines;  // refusals logged so far
    } cases[] = {
        // clang-format off
        {"https://x:99999999", 1},
        {"https://x:99999999", 1},  // the same value, in a second opening
        {"https://[", 2},
        // clang-format on
    };
    // Captures across all rounds, so the expected counts are running totals: 1 after the first
    // value, still 1 when it is repeated in a new harness, 2 after a different one.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        harness.reset();
        // Neither value can be used as an address: the first has a port above 65535, the second
        // opens a bracket that is never closed.
        engine::HostSettings::set("catalogue", c.value);
        harness.emplace();
        build();
        harness->frames(1);
        // A refused setting falls back to the built-in host, while the path and the language query
        // are added as usual.
        EXPECT_EQ(harness->details("web"),
                  std::vector<std::string>{"load https://apps.zelvoworks.example/brand/tazu?lang=id"});
        EXPECT_EQ(log.count("Catalogue setting catalogue"), c.lines);
    }
}

TEST_F(MoreTest, ALinkAfterALoadedPageGoesToTheBrowserAndTheSceneStartsAgain) {
    // Music is started before the scene, so the single music record at the end proves that neither
    // the link nor the restart stopped it or started it again.
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    build();
    settle();
    engine::Node* first = harness->scene()->getChildren().at(0);
    const std::string link = server.url("/app/kancil");
    view()->followLink(link);
    harness->frames(1);
    EXPECT_EQ(harness->details("url"), std::vector<std::string>{"open " + link});
    EXPECT_EQ(harness->details("scene"), (std::vector<std::string>{"run SceneMore", "replace SceneMore via none"}));
    // The replacement is already on record, and one more frame runs before the new scene's layer
    // is read.
    harness->frames(1);
    engine::Node* second = harness->scene()->getChildren().at(0);
    EXPECT_NE(second, first);
    // The new scene starts over: its catalogue loads behind the loader.
    EXPECT_TRUE(loader()->isVisible());
    EXPECT_FALSE(view()->isVisible());
    settle();
    std::vector<std::string> web = harness->details("web");
    ASSERT_FALSE(web.empty());
    EXPECT_EQ(web.back(), "finish " + catalogue());
    // One request for each start of the scene: the restart fetches the catalogue anew.
    EXPECT_EQ(server.requests("/brand/tazu"), 2u);
    // Music and effects are left alone.
    EXPECT_EQ(harness->details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    EXPECT_TRUE(harness->details("effect").empty());
}

TEST_F(MoreTest, TheCloseMarkerLeadsToTheMenuWhetherOrNotAPageHadLoaded) {
    struct Case {
        const char* name;
        bool loadFirst;
        const char* scheme;  // the host's "catalogue-close-scheme", or null
        std::string link;
        bool closes;
    } cases[] = {
        {"while loading", false, nullptr, "zelvo:exit", true},
        {"after a page", true, nullptr, "https://apps.example/back?to=zelvo:exit", true},
        {"another scheme", true, "tazuapps", "tazuapps:exit", true},
        {"the default under another scheme", true, "tazuapps", "zelvo:exit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.reset();
        if (c.scheme) engine::HostSettings::set("catalogue-close-scheme", c.scheme);
        harness.emplace();
        build();
        if (c.loadFirst) settle();
        else harness->frames(1);
        // The marker may stand anywhere in the address: the second case carries it inside the
        // query of an ordinary https link and still closes.
        view()->followLink(c.link);
        harness->frames(1);
        if (c.closes) {
            EXPECT_EQ(touchSounds(), 1u);
            EXPECT_EQ(harness->details("scene"),
                      (std::vector<std::string>{"run SceneMore", "replace SceneMenu via fade 0.250"}));
            // The marker is caught before the view loads it, so it must not appear in any web
            // record, whether as a load, a finish or a failure.
            for (const std::string& w : harness->details("web")) EXPECT_EQ(w.find(c.link), std::string::npos) << w;
            EXPECT_TRUE(harness->details("url").empty());
            harness->advance(0.5);
            EXPECT_NE(harness->findFirstOf<SceneMenu>(), nullptr);
        } else {
            // With the scheme set to tazuapps, zelvo:exit is a link like any other. As a page has
            // loaded, it goes to the browser and makes no touch sound.
            EXPECT_EQ(touchSounds(), 0u);
            EXPECT_EQ(harness->details("url"), std::vector<std::string>{"open " + c.link});
        }
        settle();
        // Puts the default scheme back, because a case with a null scheme sets nothing and would
        // otherwise run with the previous one.
        engine::HostSettings::set("catalogue-close-scheme", "zelvo");
    }
}

TEST_F(MoreTest, EveryFailedLoadShowsTheMessageBox) {
    // Replaces the page prepared in SetUp. The server does answer, but an error status has to
    // count as a failed load too.
    server.answer("/brand/tazu", "down", 503);
    build();
    settle();
    EXPECT_EQ(harness->details("web"), (std::vector<std::string>{"load " + catalogue(), "fail " + catalogue()}));
    EXPECT_TRUE(loader()->isVisible());
    EXPECT_FALSE(view()->isVisible());
    // A second failure in the same scene, raised directly on the view, must bring a second box.
    view()->failLoading();
    settle();
    const auto boxes = engine::messageBoxesShown();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.title, "Could not connect to server.\nCheck your internet connection");
        EXPECT_EQ(box.text, "Connection Failed");
    }
    // The scene stays until the back key; a link after a failure still loads in the view.
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run SceneMore"});
    const std::string link = server.url("/app/kancil");
    view()->followLink(link);
    settle();
    EXPECT_TRUE(harness->details("url").empty());
    EXPECT_EQ(harness->details("web").back(), "finish " + link);
}

TEST_F(MoreTest, TheBackKeyActsWhenPressedAndOnlyIt) {
    build();
    settle();
    harness->key(engine::KeyCode::MENU);
    // A release without a press before it. If the scene acted on release, it would leave here and
    // the record would grow beyond its first entry.
    harness->releaseKey(engine::KeyCode::BACK);
    harness->frames(2);
    EXPECT_EQ(harness->details("scene").size(), 1u);
    harness->pressKey(engine::KeyCode::BACK);
    harness->frames(1);
    EXPECT_EQ(harness->details("scene"),
              (std::vector<std::string>{"run SceneMore", "replace SceneMenu via fade 0.250"}));
    EXPECT_EQ(touchSounds(), 1u);
    // The web view is gone one frame after the press, well before the 0.25 s fade can end.
    EXPECT_EQ(view(), nullptr);
    // The scene stops no effect and no music.
    const std::vector<std::string> effects = harness->details("effect");
    EXPECT_TRUE(
        std::none_of(effects.begin(), effects.end(), [](const std::string& e) { return e.rfind("stop", 0) == 0; }));
    EXPECT_TRUE(harness->details("music").empty());
}

TEST_F(MoreTest, ASecondCloseInTheSameFrameStartsNothing) {
    struct Case {
        const char* name;
        bool secondIsLink;
    } cases[] = {{"back key twice", false}, {"back key and the close link", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.reset();
        harness.emplace();
        build();
        settle();
        // The first close takes the view out of the scene. This reference keeps it alive, so that
        // the second close can still be sent through it.
        engine::RefPtr<engine::WebView> kept(view());
        // No frame runs between the two closes, so the second arrives before the director has had
        // a frame to change scenes.
        harness->pressKey(engine::KeyCode::BACK);
        if (c.secondIsLink) kept->followLink("zelvo:exit");
        else harness->pressKey(engine::KeyCode::BACK);
        harness->frames(3);
        EXPECT_EQ(harness->details("scene"),
                  (std::vector<std::string>{"run SceneMore", "replace SceneMenu via fade 0.250"}));
        // The second close must be turned away before its sound as well as before its scene
        // change.
        EXPECT_EQ(touchSounds(), 1u);
        EXPECT_EQ(kept->getParent(), nullptr);
    }
}
