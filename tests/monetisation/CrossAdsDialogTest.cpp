// The exit dialog as a person sees it over a host layer: the veil, the panel dropping in and the ad
// popping up, the close, exit and install buttons, the closing motion and the closed callback, and
// that a dialog closes once however often it is asked to.
#include "CrossAdsViewFixture.h"

#include "library/ZelvoAudio.h"
#include "monetisation/ZelvoCrossAdsDialog.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"

#include <ostream>

using crossviews::CrossAdsViewTest;
using crossviews::isAt;
using crossviews::kEnglishAd;
using crossviews::kIndonesianAd;
using crossviews::Unit;
using engine::Size;
using engine::Vec2;

namespace {

// Fixture that puts the dialog on the host layer and finds its parts again by name, tag or place
// among the children. A change to the order in which the dialog adds its parts therefore has to be
// carried into these helpers.
class ExitDialog : public CrossAdsViewTest {
protected:
    void SetUp() override {
        CrossAdsViewTest::SetUp();
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 30));
        GlobalVar::language = 0;
        // The dialog's settings are static and outlive a test, so the two scales are put back
        // here. -100 means unset: the panel is then stretched to a fixed size of its own.
        ZelvoCrossAdsDialog::setExitAdsPanelScale(-100);
        ZelvoCrossAdsDialog::setExitAdsImageScale(1);
    }

    // The panel and close button a caller hands over: 400 x 300 and 70 x 72 under "gfx/".
    void show(const ButtonCallback& callback, int z = 2) {
        ZelvoCrossAdsDialog::showExitAds(hostLayer, ZelvoRes::createSprite("Dialog/Panel.png", false),
                                         ZelvoRes::createButton("Dialog/Close.png", 0, 0), callback, z);
    }
    void showWithLocalCallback(const ButtonCallback& closed) {
        ZelvoCrossAdsDialog::showExitAdsWithLocalCallback(hostLayer, "Dialog/Panel.png", "Dialog/Close.png", closed, 5);
    }
    // Captures the counter by reference, so it must be alive whenever the callback can still run.
    // The sender is kept only when a place for it is given.
    ButtonCallback counting(int& calls, engine::RefCounted** sender = nullptr) {
        return [&calls, sender](engine::RefCounted* s) {
            ++calls;
            if (sender) *sender = s;
        };
    }

    // An open dialog carries this name. Closing renames it to the one looked up by closing(), so a
    // second hide no longer finds it and cannot start the motion again.
    engine::Node* dialog() const { return hostLayer->getChildByName("ZELVO_EXIT_ADS"); }
    engine::Node* closing() const { return hostLayer->getChildByName("LAYER_USED"); }
    static engine::Node* veilOf(engine::Node* d) { return d->getChildByTag(5); }
    // Taken by position: the panel is the second child, behind the veil.
    static engine::Node* panelOf(engine::Node* d) { return d->getChildren().at(1); }
    static engine::Menu* menuOf(engine::Node* d) { return dynamic_cast<engine::Menu*>(d->getChildByName("MENU")); }
    // In the menu's order: the ad, the close, the exit and the install button.
    static engine::ButtonItem* item(engine::Node* d, int index) {
        return dynamic_cast<engine::ButtonItem*>(menuOf(d)->getChildren().at(index));
    }
    // Reads the centre at the moment of the tap, so it also hits a part that is moving.
    void tapOn(engine::Node* node) {
        const Vec2 at = centreOf(node);
        harness->tap(at.x, at.y);
    }
};

}  // namespace

TEST_F(ExitDialog, DropsInWithTheAdOverAVeil) {
    launchWith({kIndonesianAd});
    // Moves the host off the origin to show that the dialog makes up for it: at -30 inside the
    // host it still covers the screen from 0.
    hostLayer->setPositionX(30);
    int closes = 0;
    show(counting(closes), 4);
    EXPECT_TRUE(ZelvoCrossAdsDialog::isShowingExitAds());
    engine::Node* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getLocalZOrder(), 4);
    EXPECT_TRUE(isAt(d->getPosition(), {-30, 0}));
    EXPECT_EQ(menuOf(d)->getLocalZOrder(), 1);
    EXPECT_EQ(menuOf(d)->getChildrenCount(), 4u);
    EXPECT_EQ(viewReports(41), 3u);  // the ad, its pressed look and its shadow

    engine::Node* veil = veilOf(d);
    engine::Node* panel = panelOf(d);
    engine::ButtonItem *ad = item(d, 0), *close = item(d, 1), *exitButton = item(d, 2), *install = item(d, 3);
    EXPECT_EQ(veil->getContentSize(), Size(1024, 768));
    EXPECT_EQ(sizeOf(ad), Size(600, 400));
    EXPECT_EQ(close->getName(), "CLOSE");
    EXPECT_EQ(sizeOf(exitButton), Size(200, 80));
    EXPECT_EQ(sizeOf(install), Size(210, 84));
    // The panel stretched to 723 x 547, the close button on its final top-right corner.
    EXPECT_FLOAT_EQ(panel->getScaleX(), 723.0f / 400);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 547.0f / 300);
    // Half of 723 x 547 from the centre, at 873.5, 657.5. The panel itself is still above the
    // screen, so the place is worked out from where it will land.
    EXPECT_TRUE(isAt(close->getPosition(), {512 + 361.5f, 384 + 273.5f}));
    // The two buttons stand 120 to the left and right of the centre at 512.
    EXPECT_TRUE(isAt(exitButton->getPosition(), {392, 192}));
    EXPECT_TRUE(isAt(install->getPosition(), {632, 192}));
    // The shadow lies behind the ad, centred on it.
    engine::Node* shadow = nullptr;
    // The shadow is a child of the ad, so it pops up along with it, and only its z order of -1
    // tells it from the ad's other children.
    for (engine::Node* child : ad->getChildren())
        if (child->getLocalZOrder() == -1) shadow = child;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getColor(), engine::Rgb::BLACK);
    EXPECT_EQ(shadow->getOpacity(), 155);
    // The shadow of a 600 x 400 ad sticks out by 7.5 at each side and by 10 above and below.
    EXPECT_FLOAT_EQ(shadow->getScaleX(), 1.025f);
    EXPECT_FLOAT_EQ(shadow->getScaleY(), 1.05f);
    EXPECT_TRUE(isAt(shadow->getPosition(), {300, 200}));
    EXPECT_EQ(sizeOf(shadow), Size(600, 400));

    // The veil darkens until 0.35 s, the panel drops from 0.15 s to 0.40 s, the ad and the buttons
    // pop up from 0.25 s to 0.50 s.
    enum Panel { Above, Dropping, Down };
    // The stages of the drop: one screen height above its place, somewhere between, or arrived.
    struct Moment {
        double at;
        int veil;  // -1: on its way
        Panel panel;
        float pop;  // -1: on its way
    } moments[] = {
        {0.0, 0, Above, 0},    {0.15, -1, Above, 0}, {0.25, -1, Dropping, 0}, {0.35, 125, Dropping, -1},
        {0.40, 125, Down, -1}, {0.5, 125, Down, 1},  {2.0, 125, Down, 1},
    };
    // Moments are counted from one start, so the rounding of frames does not add up from row to
    // row.
    const double start = harness->now();
    for (const Moment& m : moments) {
        harness->advanceTo(start + m.at);
        SCOPED_TRACE(m.at);
        // While the veil is on its way only the bounds are checked, so the curve of the fade may
        // change without breaking the test.
        if (m.veil < 0) EXPECT_TRUE(veil->getOpacity() > 0 && veil->getOpacity() < 125) << int(veil->getOpacity());
        else EXPECT_EQ(veil->getOpacity(), m.veil);
        const float y = panel->getPositionY();
        EXPECT_FLOAT_EQ(panel->getPositionX(), 512);
        if (m.panel == Above) EXPECT_FLOAT_EQ(y, 384 + 768);
        else if (m.panel == Down) EXPECT_FLOAT_EQ(y, 384);
        else EXPECT_TRUE(y > 384 && y < 384 + 768) << y;
        // The ad does not move with the panel.
        EXPECT_TRUE(isAt(ad->getPosition(), {512, 434}));
        // On the way a part only has to be larger than 0; no upper bound is set. The exact size
        // counts before and after the pop.
        for (engine::ButtonItem* popping : {ad, close, exitButton, install}) {
            if (m.pop < 0) EXPECT_GT(popping->getScale(), 0.0f);
            else EXPECT_NEAR(popping->getScale(), m.pop, 1e-5);
        }
    }
    // Opening alone neither calls back nor plays a sound.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(harness->details("effect").empty());
}

// A panel scale as set, with the scales the panel must take and the corner where the close button
// then belongs, before that button's own offset.
struct LookCase {
    const char* label;
    float panelScale;
    Vec2 panelScales;  // x and y
    Vec2 closeAt;
};
// Found by GoogleTest through the argument's type, so a failure shows the label and not the raw
// bytes of the struct.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.label; }

class ExitDialogLook : public ExitDialog, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ExitDialogLook, SettingsScaleAndMoveTheirParts) {
    const LookCase& c = GetParam();
    launchWith({kIndonesianAd});
    // All settings are made before show, since the places are checked as soon as the dialog is
    // built.
    ZelvoCrossAdsDialog::setExitAdsPanelScale(c.panelScale);
    ZelvoCrossAdsDialog::setExitAdsImageScale(0.5f);
    ZelvoCrossAdsDialog::setExitAdsPanelOffset({10, 20});
    ZelvoCrossAdsDialog::setExitAdsImageOffset({3, 4});
    ZelvoCrossAdsDialog::setExitAdsCloseBtnOffset({5, 6});
    ZelvoCrossAdsDialog::setExitAdsInstallBtnOffset({7, 8});
    ZelvoCrossAdsDialog::setExitAdsExitBtnOffset({-9, -10});
    int closes = 0;
    show(counting(closes));
    engine::Node* d = dialog();

    EXPECT_FLOAT_EQ(panelOf(d)->getScaleX(), c.panelScales.x);
    EXPECT_FLOAT_EQ(panelOf(d)->getScaleY(), c.panelScales.y);
    // 512 + 10 and 384 + 768 + 20. The ad checked next is at 512 + 10 + 3 and 434 + 20 + 4.
    EXPECT_TRUE(isAt(panelOf(d)->getPosition(), {522, 1172}));
    // The ad starts from the panel's offset place, then takes its own offset.
    EXPECT_TRUE(isAt(item(d, 0)->getPosition(), {525, 458}));
    // The close button's corner ignores the panel's offset.
    EXPECT_TRUE(isAt(item(d, 1)->getPosition(), c.closeAt + Vec2(5, 6)));
    // Exit and install take only their own offsets: 392 - 9 and 192 - 10 here, 632 + 7 and 192 + 8
    // next. The panel's offset is not added.
    EXPECT_TRUE(isAt(item(d, 2)->getPosition(), {383, 182}));
    EXPECT_TRUE(isAt(item(d, 3)->getPosition(), {639, 200}));
    harness->advance(0.5);
    // The drop ends at the offset place, 384 + 20, not at the plain centre.
    EXPECT_TRUE(isAt(panelOf(d)->getPosition(), {522, 404}));
    // The image scale is where the ad's pop ends; the buttons still grow to 1.
    EXPECT_FLOAT_EQ(item(d, 0)->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(item(d, 1)->getScale(), 1.0f);
}

// "Even" puts the corner at half of 400 x 0.8 and 300 x 0.8 from the centre, so 160 and 120.
// "Zero" shows that 0 is a real scale and not taken for unset: the corner falls on the centre
// itself.
INSTANTIATE_TEST_SUITE_P(
    PanelScales, ExitDialogLook,
    ::testing::Values(LookCase{"Unset", -100, {723.0f / 400, 547.0f / 300}, {512 + 361.5f, 384 + 273.5f}},
                      LookCase{"Even", 0.8f, {0.8f, 0.8f}, {512 + 160, 384 + 120}},
                      LookCase{"Zero", 0, {0, 0}, {512, 384}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ExitDialog, LanguageOneShowsTheEnglishAdAndButtons) {
    // The third unit matches neither language and must not be picked in any row. Language 6 has no
    // ad of its own and gets the Indonesian one.
    launchWith({kIndonesianAd, kEnglishAd, {43, "exit_ads_xx", 0, 0}});
    struct Case {
        int language;
        int id;
        Size ad, exitButton, install;
    } cases[] = {
        {0, 41, {600, 400}, {200, 80}, {210, 84}},
        {1, 42, {500, 350}, {202, 82}, {212, 86}},
        {6, 41, {600, 400}, {200, 80}, {210, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GlobalVar::language = c.language;
        EXPECT_TRUE(ZelvoCrossAdsDialog::isExitAdsLoaded());
        const std::size_t before = viewReports(c.id);
        int closes = 0;
        show(counting(closes));
        engine::Node* d = dialog();
        ASSERT_NE(d, nullptr);
        // Three more reports for each showing, compared with the count before because the total
        // runs on through the loop.
        EXPECT_EQ(viewReports(c.id), before + 3);
        EXPECT_EQ(sizeOf(item(d, 0)), c.ad);
        EXPECT_EQ(sizeOf(item(d, 2)), c.exitButton);
        EXPECT_EQ(sizeOf(item(d, 3)), c.install);
        // Taken off directly, with no closing motion, so the next row opens on an empty host.
        hostLayer->removeChild(d);
    }
}

TEST_F(ExitDialog, ItsOwnCloseButtonClosesItOnceAndThenTellsTheCallback) {
    launchWith({kIndonesianAd});
    int closed = 0;
    engine::RefCounted* told = nullptr;
    showWithLocalCallback(counting(closed, &told));
    engine::Node* d = dialog();
    ASSERT_NE(d, nullptr);
    // The 5 passed by showWithLocalCallback does not become the z order: a dialog opened this way
    // lies at 99.
    EXPECT_EQ(d->getLocalZOrder(), 99);
    harness->advance(0.5);

    tapOn(item(d, 1));
    // The later checks are timed from here, as the tap itself may use up frames.
    const double pressed = harness->now();
    EXPECT_EQ(dialog(), nullptr);
    // The same node under its new name: the dialog stays on the host until its motion ends, and
    // counts as showing that long.
    EXPECT_EQ(closing(), d);
    EXPECT_EQ(touchSounds(), 1u);
    EXPECT_TRUE(ZelvoCrossAdsDialog::isShowingExitAds());
    EXPECT_EQ(closed, 0);

    // While it moves away, neither its buttons nor another hide start anything.
    harness->advance(0.1);
    // Taps all four buttons where they are now, in motion. The checks below show no sound, no page
    // opened and no change of scene.
    for (int index : {1, 0, 2, 3}) tapOn(item(d, index));
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    EXPECT_EQ(touchSounds(), 1u);
    EXPECT_TRUE(urlsOpened().empty());
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run Layer"});

    // Brackets the end of the motion: at 0.3 s the dialog is still there, by 0.35 s it is gone and
    // the closed callback has run.
    harness->advanceTo(pressed + 0.3);
    EXPECT_EQ(closing(), d);
    EXPECT_TRUE(ZelvoCrossAdsDialog::isShowingExitAds());
    harness->advanceTo(pressed + 0.35);
    EXPECT_EQ(closing(), nullptr);
    EXPECT_FALSE(ZelvoCrossAdsDialog::isShowingExitAds());
    EXPECT_EQ(closed, 1);
    // The closed callback gets the running scene as its sender, not the button that was pressed.
    EXPECT_EQ(told, harness->director()->getRunningScene());
    // Waits well past the end to catch a second call that comes late.
    harness->advance(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(touchSounds(), 1u);
}

TEST_F(ExitDialog, ClosingMotionReversesTheOpening) {
    launchWith({kIndonesianAd});
    int closes = 0;
    show(counting(closes));
    harness->advance(1);
    // Holds a reference, because the host lets go of the dialog when the motion ends and the raw
    // pointers to its parts are read after that.
    engine::RefPtr<engine::Node> d = dialog();
    engine::Node* veil = veilOf(d.get());
    engine::Node* panel = panelOf(d.get());
    engine::Node* menu = menuOf(d.get());
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    // Just short of the end, so veil and panel are still on their way; one frame later everything
    // has arrived.
    harness->advance(0.33);
    EXPECT_GT(veil->getOpacity(), 0);
    EXPECT_LT(panel->getPositionY(), 384.0f + 768);
    harness->frames(1);
    EXPECT_EQ(veil->getOpacity(), 0);
    EXPECT_TRUE(isAt(panel->getPosition(), {512, 384 + 768}));
    // The menu leaves as a whole, by the same 768 as the panel, while the veil only fades and
    // stays in place.
    EXPECT_TRUE(isAt(menu->getPosition(), {0, 768}));
    EXPECT_TRUE(isAt(veil->getPosition(), {0, 0}));
    EXPECT_EQ(d->getParent(), nullptr);
}

TEST_F(ExitDialog, CloseCallbackRunsOnceHoweverTheDialogIsClosed) {
    launchWith({kIndonesianAd});
    // A close can come from the button, from outside or from within the callback; in each
    // combination the callback must count exactly one call.
    struct Case {
        const char* label;
        bool callbackHides;  // the caller's close callback closes the dialog itself
        bool pressClose;     // or the caller closes it from outside
        int hides;
    } cases[] = {
        {"pressed, the callback hides", true, true, 0},
        {"hidden from outside", false, false, 1},
        {"hidden twice in a row", false, false, 2},
        {"hidden from outside, the callback hides too", true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        int calls = 0;
        engine::Layer* host = hostLayer;
        show([&calls, host, hides = c.callbackHides](engine::RefCounted*) {
            ++calls;
            // Hides the dialog from inside its own close callback. By then this must find nothing
            // left to close, or the callback would call itself again.
            if (hides) ZelvoCrossAdsDialog::hideExitAds(host);
        });
        harness->advance(0.5);
        engine::Node* d = dialog();
        if (c.pressClose) tapOn(item(d, 1));
        for (int i = 0; i < c.hides; ++i) ZelvoCrossAdsDialog::hideExitAds(hostLayer);
        EXPECT_EQ(dialog(), nullptr);
        // The close callback runs at once, before the motion. The closed callback of the other
        // tests comes only when the motion is over.
        EXPECT_EQ(calls, 1);
        harness->advance(0.4);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(closing(), nullptr);
        EXPECT_FALSE(ZelvoCrossAdsDialog::isShowingExitAds());
    }
}

TEST_F(ExitDialog, HidingALayerWithoutADialogDoesNothing) {
    launchWith({kIndonesianAd});
    int closed = 0;
    // Set directly, so that a motion started by mistake would be counted at its end.
    ZelvoCrossAdsDialog::_exitAdsClosedCallback = counting(closed);
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    // A null layer is accepted and ignored.
    ZelvoCrossAdsDialog::hideExitAds(nullptr);
    harness->advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(hostLayer->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(harness->details("effect").empty());
}

TEST_F(ExitDialog, LaterDialogTellsTheClosedCallbackOfAnEarlierLocalOne) {
    launchWith({kIndonesianAd});
    int closed = 0;
    showWithLocalCallback(counting(closed));
    harness->advance(0.5);
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    harness->advance(0.4);
    ASSERT_EQ(closed, 1);

    int closes = 0;
    // This call brings no closed callback of its own and leaves the earlier one set, so the close
    // below calls that one a second time.
    show(counting(closes));
    EXPECT_TRUE(ZelvoCrossAdsDialog::isShowingExitAds());
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    harness->advance(0.4);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(ExitDialog, InstallAndTheAdOpenTheClickPageOnlyWhenTheAdIsShown) {
    struct Case {
        const char* label;
        Unit ad;
        bool shown;
    } cases[] = {{"downloaded", kIndonesianAd, true}, {"missing", {41, "exit_ads_id", 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The first row launches with the ad. The second keeps the launched unit and deletes its
        // picture from disk.
        if (ZelvoCrossAds::adsVector.empty()) launchWith({c.ad});
        else engine::Files::removeFile(folders.writable() + "internal/unit_exit_ads_id_ads.png");
        EXPECT_EQ(ZelvoCrossAdsDialog::isExitAdsLoaded(), c.shown);
        // Both are running totals, so the checks below compare against the counts taken here.
        const std::size_t opened = urlsOpened().size(), sounds = touchSounds();
        int closes = 0;
        show(counting(closes));
        harness->advance(0.5);
        engine::Node* d = dialog();
        // Without the picture the dialog still opens, with an ad item of size 0 that cannot be
        // tapped.
        EXPECT_EQ(sizeOf(item(d, 0)), c.shown ? Size(600, 400) : Size(0, 0));

        tapOn(item(d, 3));
        if (c.shown) tapOn(item(d, 0));
        // Install clicks audibly even with no ad to open, so the second row has one sound and no
        // page.
        EXPECT_EQ(touchSounds(), sounds + (c.shown ? 2 : 1));
        EXPECT_EQ(urlsOpened().size(), opened + (c.shown ? 2 : 0));
        for (std::size_t i = opened; i < urlsOpened().size(); ++i) EXPECT_EQ(urlsOpened()[i], clickPage(41));
        // Install leaves the dialog up.
        EXPECT_EQ(dialog(), d);
        EXPECT_EQ(closes, 0);
        hostLayer->removeChild(d);
    }
}

TEST_F(ExitDialog, ExitButtonSilencesEverythingAndFadesToTheGoodbyeScene) {
    launchWith({kIndonesianAd});
    // A long action on a child and one on the layer itself, to show that the exit button stops the
    // whole tree and not just its top.
    engine::Node* busy = engine::Node::create();
    hostLayer->addChild(busy);
    busy->runAction(engine::RotateBy::create(10, 90));
    hostLayer->runAction(engine::Wait::create(10));
    ZelvoAudio::playBackgroundMusic("sfx/theme", true);
    int closes = 0, closed = 0;
    // Both callbacks are counted, since leaving the book is not a close and must call neither.
    ZelvoCrossAdsDialog::_exitAdsClosedCallback = counting(closed);
    show(counting(closes));
    harness->advance(0.5);

    tapOn(item(dialog(), 2));
    // The dialog stops the music, and the goodbye scene, built for the fade, stops it once more.
    EXPECT_EQ(harness->details("music"), (std::vector<std::string>{"play sfx/theme.ogg loop", "stop", "stop"}));
    // The order matters: a stop after the touch sound would cut off the tap's own sound.
    EXPECT_EQ(harness->details("effect"), (std::vector<std::string>{"stop all", "play sfx/touch.ogg id=1"}));
    EXPECT_EQ(harness->details("scene"), (std::vector<std::string>{"run Layer", "replace SceneBye via fade 0.200"}));
    EXPECT_EQ(hostLayer->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(busy->getNumberOfRunningActions(), 0u);

    // The dialog leaves with its scene: closing it now starts nothing and tells nobody.
    ZelvoCrossAdsDialog::hideExitAds(hostLayer);
    // Runs far beyond the 0.2 s fade, so a closing motion that had started would have ended and
    // called back by now.
    harness->advance(1);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(touchSounds(), 1u);
    // Still the launch and the one replacement; the late hide did not start another change of
    // scene.
    EXPECT_EQ(harness->details("scene").size(), 2u);
}
