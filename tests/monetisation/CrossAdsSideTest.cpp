// The side badge as a person sees it on a host layer: the more-games button with its changing icon,
// the four app icons only when all four pictures have arrived, where each part stands on each edge,
// the slide and the pop-in, and where the icons and the button lead.
#include "CrossAdsViewFixture.h"

#include "monetisation/ZelvoCrossAdsSide.h"

#include "engine/action/Actions.h"
#include "engine/scene/Menu.h"

#ifdef STORYBOOK_WITH_JVM
#include "support/JvmFixture.h"
#endif

#include <ostream>

using crossviews::CrossAdsViewTest;
using crossviews::isAt;
using crossviews::Unit;
using engine::Size;
using engine::Vec2;

namespace {

const std::vector<Unit> kFourIcons = {
    {11, "icon_ads1", 91, 91}, {12, "icon_ads2", 92, 92}, {13, "icon_ads3", 93, 93}, {14, "icon_ads4", 94, 94}};

class SideBadge : public CrossAdsViewTest {
protected:
    engine::Node* badge() const { return hostLayer->getChildByName("SIDE_ADS"); }
    engine::GradientLayer* strip() const { return dynamic_cast<engine::GradientLayer*>(badge()->getChildren().at(0)); }
    engine::Menu* menu() const { return dynamic_cast<engine::Menu*>(badge()->getChildren().at(1)); }
    engine::ButtonItem* moreGames() const { return dynamic_cast<engine::ButtonItem*>(menu()->getChildren().at(0)); }
    std::vector<engine::ButtonItem*> icons() const {
        std::vector<engine::ButtonItem*> found;
        for (std::size_t i = 1; i < menu()->getChildren().size(); ++i)
            found.push_back(dynamic_cast<engine::ButtonItem*>(menu()->getChildren()[i]));
        return found;
    }
    // The app's picture inside an icon's normal image.
    static engine::Node* pictureIn(engine::ButtonItem* icon) {
        const auto& inside = icon->getNormalImage()->getChildren();
        return inside.empty() ? nullptr : inside.front();
    }
    // The more-games button's small icon inside one of its images.
    static engine::Sprite* moreIconIn(engine::Node* image) {
        return image->getChildren().empty() ? nullptr : dynamic_cast<engine::Sprite*>(image->getChildren().front());
    }
};

// --- which parts show -------------------------------------------------------------------------

struct PictureCase {
    const char* label;
    std::vector<Unit> units;
    bool icons;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

class SideBadgePictures : public SideBadge, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SideBadgePictures, ShowsTheAppIconsOnlyWhenAllFourPicturesArrived) {
    const PictureCase& c = GetParam();
    launchWith(c.units);
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Left, 3);
    ASSERT_NE(badge(), nullptr);
    EXPECT_EQ(badge()->getLocalZOrder(), 3);
    EXPECT_EQ(icons().size(), c.icons ? 4u : 0u);
    // One view report for each icon, and none without them.
    EXPECT_EQ(allViewReports(), c.icons ? 4u : 0u);
    for (const Unit& u : c.units) EXPECT_EQ(viewReports(u.id), c.icons ? 1u : 0u) << u.name;
    // Without the icons the badge is in place at once and its strip stays clear.
    EXPECT_TRUE(isAt(badge()->getPosition(), c.icons ? Vec2(-130, 0) : Vec2(0, 0)));
    harness->advance(0.41);
    EXPECT_EQ(strip()->getOpacity(), c.icons ? 155 : 0);
    EXPECT_TRUE(isAt(badge()->getPosition(), {0, 0}));
    EXPECT_EQ(sizeOf(moreGames()), Size(130, 150));
    EXPECT_TRUE(isAt(moreGames()->getPosition(), {65, 693}));
    EXPECT_EQ(moreGames()->getScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Downloads, SideBadgePictures,
                         ::testing::Values(PictureCase{"NoUnits", {}, false},
                                           PictureCase{"ThreeOfFour",
                                                       {{11, "icon_ads1", 91, 91},
                                                        {12, "icon_ads2", 92, 92},
                                                        {13, "icon_ads3", 0, 0},
                                                        {14, "icon_ads4", 94, 94}},
                                                       false},
                                           PictureCase{"OnePictureEmpty",
                                                       {{11, "icon_ads1", 91, 91},
                                                        {12, "icon_ads2", -1, -1},
                                                        {13, "icon_ads3", 93, 93},
                                                        {14, "icon_ads4", 94, 94}},
                                                       false},
                                           PictureCase{"AllFour", kFourIcons, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- where the parts stand --------------------------------------------------------------------

struct LayoutCase {
    const char* label;
    int position;
    Size moreGamesPicture;
    Vec2 moreGamesAt;
    Size stripSize;
    Vec2 stripAt;
    Vec2 firstIcon, iconStep;
    Vec2 backAt;
    bool endFade;
    Vec2 badgeStart;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class SideBadgeLayout : public SideBadge, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SideBadgeLayout, StandsOnItsEdgeAndSlidesIn) {
    const LayoutCase& c = GetParam();
    launchWith(kFourIcons);
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Position(c.position), 0);

    EXPECT_EQ(sizeOf(moreGames()), c.moreGamesPicture);
    EXPECT_TRUE(isAt(moreGames()->getPosition(), c.moreGamesAt));
    EXPECT_EQ(strip()->getContentSize(), c.stripSize);
    EXPECT_TRUE(isAt(strip()->getPosition(), c.stripAt));
    ASSERT_EQ(icons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(isAt(icons()[i]->getPosition(), c.firstIcon + c.iconStep * float(i))) << i;
        EXPECT_EQ(icons()[i]->getScale(), 0.0f) << i;
    }
    const auto& onStrip = strip()->getChildren();
    ASSERT_EQ(onStrip.size(), c.endFade ? 2u : 1u);
    EXPECT_EQ(sizeOf(onStrip[0]), Size(120, 70));
    EXPECT_TRUE(isAt(onStrip[0]->getPosition(), c.backAt));
    if (c.endFade) {
        EXPECT_EQ(onStrip[1]->getContentSize(), Size(40, c.stripSize.height));
        EXPECT_TRUE(isAt(onStrip[1]->getPosition(), {c.stripSize.width, 0}));
    }

    // The badge waits 0.25 s out of the window, then slides in by 0.40 s.
    EXPECT_TRUE(isAt(badge()->getPosition(), c.badgeStart));
    harness->advance(0.25);
    EXPECT_TRUE(isAt(badge()->getPosition(), c.badgeStart));
    harness->advance(0.15);
    EXPECT_TRUE(isAt(badge()->getPosition(), {0, 0}));
    // The icons pop in one after the other, the last one done at 1.05 s.
    EXPECT_GT(icons()[0]->getScale(), 0.0f);
    EXPECT_EQ(icons()[3]->getScale(), 0.0f);
    harness->advance(0.65);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(icons()[i]->getScale(), 1.0f) << i;
}

// H 768, more-games 130 x 150 (B: 150 x 130), icon panel 110 x 110: on the left the gap between
// icons is ((768 - 150) - 4 * 110) / 5 - 3 = 32.6; on the top and bottom strips it is 20.
INSTANTIATE_TEST_SUITE_P(
    Edges, SideBadgeLayout,
    ::testing::Values(
        LayoutCase{"Left",
                   0,
                   {130, 150},
                   {65, 693},
                   {130, 768},
                   {0, 0},
                   {65, 530.4f},
                   {0, -142.6f},
                   {65, 40.6f},
                   false,
                   {-130, 0}},
        LayoutCase{
            "Top", 1, {130, 150}, {65, 693}, {650, 130}, {0, 638}, {205, 703}, {130, 0}, {325, 91}, true, {0, 130}},
        LayoutCase{
            "Bottom", 2, {150, 130}, {75, 65}, {670, 130}, {0, 0}, {225, 65}, {130, 0}, {335, -527}, true, {0, -130}},
        LayoutCase{"AnyOtherValue",
                   7,
                   {130, 150},
                   {65, 693},
                   {130, 768},
                   {0, 0},
                   {65, 530.4f},
                   {0, -142.6f},
                   {65, 40.6f},
                   false,
                   {0, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SideBadge, OnAFixedWidthWindowItKeepsToTheDesignFrame) {
    // 1024 x 1000 points: the design frame starts 116 points up, and the host layer is moved right.
    remakeHarness({1024, 1000}, {1024, 768}, engine::FitPolicy::FixedWidth);
    hostLayer->setPositionX(40);
    launchWith(kFourIcons);
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Left, 0);
    harness->advance(0.4);

    EXPECT_TRUE(isAt(badge()->getPosition(), {-40, 116}));
    EXPECT_EQ(strip()->getContentSize(), Size(130, 768));
    // Its top-left corner meets the design frame's.
    EXPECT_TRUE(isAt(centreOf(moreGames()), {65, 116 + 693}));
    EXPECT_TRUE(isAt(centreOf(icons()[3]), {65, 116 + 102.6f}));
}

// --- where it leads ---------------------------------------------------------------------------

TEST_F(SideBadge, EachIconOpensTheClickPageOfItsOwnUnit) {
    // Listed in another order than the icons stand, with ids of their own.
    launchWith(
        {{33, "icon_ads3", 93, 93}, {31, "icon_ads1", 91, 91}, {34, "icon_ads4", 94, 94}, {32, "icon_ads2", 92, 92}});
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Top, 0);
    harness->advance(1.1);

    ASSERT_EQ(icons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Icon i carries the picture of icon_ads(i + 1) and opens that unit's page.
        EXPECT_EQ(sizeOf(pictureIn(icons()[i])), Size(91.0f + i, 91.0f + i)) << i;
        const Vec2 at = centreOf(icons()[i]);
        harness->tap(at.x, at.y);
        ASSERT_EQ(urlsOpened().size(), std::size_t(i + 1));
        EXPECT_EQ(urlsOpened().back(), clickPage(31 + i)) << i;
        EXPECT_EQ(touchSounds(), std::size_t(i + 1));
    }
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run Layer"});
}

TEST_F(SideBadge, AnIconWhosePictureDoesNotDecodeShowsAnEmptyFrameAndOpensNothing) {
    launchWith({{11, "icon_ads1", 91, 91},
                {12, "icon_ads2", 92, 92},
                {13, "icon_ads3", crossviews::kNotAPicture, 0},
                {14, "icon_ads4", 94, 94}});
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Left, 0);
    harness->advance(1.1);

    // The file is there, so the four icons stand; the third holds no picture.
    ASSERT_EQ(icons().size(), 4u);
    EXPECT_EQ(sizeOf(pictureIn(icons()[2])), Size(0, 0));
    for (engine::ButtonItem* icon : icons()) {
        const Vec2 at = centreOf(icon);
        harness->tap(at.x, at.y);
    }
    EXPECT_EQ(urlsOpened(), (std::vector<std::string>{clickPage(11), clickPage(12), clickPage(14)}));
    EXPECT_EQ(harness->details("scene"), std::vector<std::string>{"run Layer"});
}

TEST_F(SideBadge, MoreGamesButtonStopsTheEffectsAndFadesToTheMoreAppsPage) {
    launchWith({});
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Bottom, 0);
    hostLayer->runAction(engine::Wait::create(10));
    harness->frames(1);
    const Vec2 at = centreOf(moreGames());
    EXPECT_TRUE(isAt(at, {75, 65}));
    harness->tap(at.x, at.y);

    EXPECT_EQ(harness->details("effect"), (std::vector<std::string>{"stop all", "play sfx/touch.ogg id=1"}));
    EXPECT_EQ(harness->details("scene"), (std::vector<std::string>{"run Layer", "replace SceneMore via fade 0.250"}));
    // The host layer's own actions are stopped as it leaves.
    EXPECT_EQ(hostLayer->getNumberOfRunningActions(), 0u);
}

TEST_F(SideBadge, MoreGamesIconChangesEverySecondWhileItsScaleStays) {
    launchWith({});
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Left, 0);
    engine::Sprite* shown = moreIconIn(moreGames()->getNormalImage());
    engine::Sprite* pressed = moreIconIn(moreGames()->getSelectedImage());
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(pressed, nullptr);
    const float scale = 100.0f / 120;
    // At the button's centre plus (-2, 23), inside each image.
    EXPECT_TRUE(isAt(shown->getPosition(), {65 - 2, 75 + 23}));

    const double start = harness->now();
    struct Step {
        double at;
        Size picture;
    } steps[] = {{0.5, {120, 120}}, {0.98, {120, 120}}, {1.0, {100, 80}}, {2.0, {60, 90}},
                 {3.0, {120, 120}}, {4.0, {100, 80}},   {7.0, {100, 80}}};
    for (const Step& step : steps) {
        harness->advanceTo(start + step.at);
        EXPECT_EQ(sizeOf(shown), step.picture) << step.at;
        EXPECT_FLOAT_EQ(shown->getScale(), scale) << step.at;
        EXPECT_EQ(sizeOf(pressed), Size(120, 120)) << step.at;
    }
}

// --- the four accessors -----------------------------------------------------------------------

TEST_F(SideBadge, AccessorsReachTheBadgeAndNothingElse) {
    launchWith({});
    engine::Node* other = engine::Node::create();
    other->setName("OTHER");
    hostLayer->addChild(other, 4);

    // Without a badge: the defaults, and nothing on the host changes.
    EXPECT_EQ(ZelvoCrossAdsSide::getZOrder(hostLayer), 0);
    EXPECT_FALSE(ZelvoCrossAdsSide::isVisible(hostLayer));
    ZelvoCrossAdsSide::setZOrder(hostLayer, 9);
    ZelvoCrossAdsSide::setVisible(hostLayer, false);
    EXPECT_EQ(other->getLocalZOrder(), 4);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(ZelvoCrossAdsSide::getZOrder(nullptr), 0);
    EXPECT_FALSE(ZelvoCrossAdsSide::isVisible(nullptr));

    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Left, 2);
    struct Step {
        int z;
        bool visible;
    } steps[] = {{2, true}, {7, false}, {-1, true}, {0, false}};
    for (const Step& step : steps) {
        ZelvoCrossAdsSide::setZOrder(hostLayer, step.z);
        ZelvoCrossAdsSide::setVisible(hostLayer, step.visible);
        EXPECT_EQ(ZelvoCrossAdsSide::getZOrder(hostLayer), step.z);
        EXPECT_EQ(ZelvoCrossAdsSide::isVisible(hostLayer), step.visible);
        EXPECT_EQ(badge()->getLocalZOrder(), step.z);
        EXPECT_EQ(badge()->isVisible(), step.visible);
    }
    EXPECT_EQ(other->getLocalZOrder(), 4);
    EXPECT_TRUE(other->isVisible());
}

#ifdef STORYBOOK_WITH_JVM

// --- tablets and standard-definition pictures -------------------------------------------------

struct DeviceCase {
    const char* label;
    int position;
    bool tablet;
    int capability;
    float s;
    Vec2 moreGamesAt;
    Size stripSize;
    Vec2 firstIcon;
    Size backPicture;
    float pictureScale;
};
void PrintTo(const DeviceCase& c, std::ostream* out) { *out << c.label; }

class SideBadgeDevice : public SideBadge, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(SideBadgeDevice, ScalesForTabletsAndTakesSmallPicturesWhenAsked) {
    const DeviceCase& c = GetParam();
    ASSERT_TRUE(support::Jvm::start());
    support::Jvm::answer("com/zelvoworks/wrapper/RozediviWrapper.isTablet", c.tablet ? "true" : "false");
    support::Jvm::answer("com/zelvoworks/wrapper/RozediviWrapper.getDeviceCapabilityCode",
                         std::to_string(c.capability));
    launchWith(kFourIcons);
    ZelvoCrossAdsSide::add(hostLayer, ZelvoCrossAdsSide::Position(c.position), 0);
    harness->advance(1.1);

    // The button is drawn at the scale its place was worked out with: its top-left corner
    // meets the top of the strip's left edge.
    EXPECT_FLOAT_EQ(moreGames()->getScale(), c.s);
    EXPECT_TRUE(isAt(moreGames()->getPosition(), c.moreGamesAt));
    const engine::Rect box = moreGames()->getBoundingBox();
    EXPECT_TRUE(isAt({box.origin.x, box.origin.y + box.size.height}, {0, 768}));
    EXPECT_EQ(strip()->getContentSize(), c.stripSize);
    EXPECT_TRUE(isAt(icons()[0]->getPosition(), c.firstIcon));
    for (engine::ButtonItem* icon : icons()) {
        EXPECT_FLOAT_EQ(icon->getScale(), c.s);
        EXPECT_FLOAT_EQ(pictureIn(icon)->getScale(), c.pictureScale);
    }
    EXPECT_EQ(sizeOf(strip()->getChildren().at(0)), c.backPicture);
    EXPECT_EQ(support::Jvm::jniWarnings(), std::vector<std::string>{});
}

// On a tablet the top strip is worked out at s = 0.7: 650 x 130 becomes 455 x 91, the button
// stands at (0.7 * 65, 768 - 0.7 * 75), the first icon at 0.7 * 65 + 0.7 * (65 + 55 + 20).
INSTANTIATE_TEST_SUITE_P(
    Devices, SideBadgeDevice,
    ::testing::Values(
        DeviceCase{"PhoneTop", 1, false, 2, 1.0f, {65, 693}, {650, 130}, {205, 703}, {120, 70}, 1.0f},
        DeviceCase{"TabletTop", 1, true, 2, 0.7f, {45.5f, 715.5f}, {455, 91}, {143.5f, 722.5f}, {120, 70}, 1.0f},
        DeviceCase{"TabletLeft", 0, true, 2, 1.0f, {65, 693}, {130, 768}, {65, 530.4f}, {120, 70}, 1.0f},
        DeviceCase{"StandardDefinition", 0, false, 1, 1.0f, {65, 693}, {130, 768}, {65, 530.4f}, {60, 35}, 0.5f}),
    [](const auto& info) { return std::string(info.param.label); });

#endif  // STORYBOOK_WITH_JVM

}  // namespace
