/*
 * Checks how a View fits a design of 1024 x 768 into frames of other shapes, and how touches in
 * frame pixels come back as design points. Each Harness ties a view to a director, so the layout
 * is read from both: scale and view port from the view, window size from the director. Touches and
 * keys handed to the view wait until the harness runs a frame and then reach the listeners of the
 * running scene. The surface attributes and the default frame size are set through static calls,
 * outside any one view.
 */
#include "engine/director/View.h"

#include "support/Harness.h"

#include "engine/director/Director.h"
#include "engine/director/InputDispatcher.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::FitPolicy;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::View;
using support::Harness;

namespace {
// Gives the failure messages a readable name; a value without its own case comes out as "unknown".
const char* policyName(FitPolicy policy) {
    switch (policy) {
        case FitPolicy::ExactFit: return "exact fit";
        case FitPolicy::NoBorder: return "no border";
        case FitPolicy::ShowAll: return "show all";
        case FitPolicy::FixedHeight: return "fixed height";
        case FitPolicy::FixedWidth: return "fixed width";
        default: return "unknown";
    }
}
}  // namespace

TEST(ViewPolicies, TheFrameAndPolicyGiveTheWindowSizeScaleAndViewPort) {
    // FixedHeight on 1920 x 1080 shows the arithmetic. The scale is 1080 / 768 = 1.40625, and 1920
    // / 1.40625 = 1365.33 is raised to 1366 points. Those cover 1366 * 1.40625 = 1920.9375 pixels,
    // and centring the excess puts the view port at (1920 - 1920.9375) / 2 = -0.46875. ShowAll
    // takes the smaller of the two scales instead: 1024 * 1.40625 = 1440 pixels, leaving bars of
    // 240 on each side.
    struct Case {
        Size frame;
        FitPolicy policy;
        Size window;
        float scaleX, scaleY;
        Rect viewPort;
    } cases[] = {
        {{2048, 1536}, FitPolicy::FixedHeight, {1024, 768}, 2, 2, {0, 0, 2048, 1536}},
        {{1025, 768}, FitPolicy::FixedHeight, {1025, 768}, 1, 1, {0, 0, 1025, 768}},
        // The scaled width is rounded up to whole points.
        {{1920, 1080}, FitPolicy::FixedHeight, {1366, 768}, 1.40625f, 1.40625f, {-0.46875f, 0, 1920.9375f, 1080}},
        {{1280, 1024}, FitPolicy::FixedHeight, {960, 768}, 4.f / 3, 4.f / 3, {0, 0, 1280, 1024}},
        {{2048, 1536}, FitPolicy::FixedWidth, {1024, 768}, 2, 2, {0, 0, 2048, 1536}},
        {{1920, 1080}, FitPolicy::FixedWidth, {1024, 576}, 1.875f, 1.875f, {0, 0, 1920, 1080}},
        {{1280, 1024}, FitPolicy::FixedWidth, {1024, 820}, 1.25f, 1.25f, {0, -0.5f, 1280, 1025}},
        {{2048, 1536}, FitPolicy::ShowAll, {1024, 768}, 2, 2, {0, 0, 2048, 1536}},
        {{1920, 1080}, FitPolicy::ShowAll, {1024, 768}, 1.40625f, 1.40625f, {240, 0, 1440, 1080}},
        {{1280, 1024}, FitPolicy::ShowAll, {1024, 768}, 1.25f, 1.25f, {0, 32, 1280, 960}},
        {{1025, 768}, FitPolicy::ShowAll, {1024, 768}, 1, 1, {0.5f, 0, 1024, 768}},
        {{1920, 1080}, FitPolicy::ExactFit, {1024, 768}, 1.875f, 1.40625f, {0, 0, 1920, 1080}},
        {{1280, 1024}, FitPolicy::ExactFit, {1024, 768}, 1.25f, 4.f / 3, {0, 0, 1280, 1024}},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so no frame size or policy carries over from the one
        // before.
        Harness h(c.frame, {1024, 768}, c.policy);
        View* view = h.view();
        // Carried by each check below, since the loop alone would not show which row of the table
        // failed.
        std::string what = std::string(policyName(c.policy)) + " on " + std::to_string(int(c.frame.width)) + "x" +
                           std::to_string(int(c.frame.height));
        EXPECT_EQ(view->getFrameSize(), c.frame) << what;
        EXPECT_EQ(view->getFitPolicy(), c.policy) << what;
        EXPECT_EQ(h.director()->getWindowSize(), c.window) << what;
        EXPECT_EQ(h.director()->getShownSize(), c.window) << what;
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scaleX) << what;
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scaleY) << what;
        Rect port = view->getViewPortRect();
        // The origin can be negative, where the rounded-up window is slightly larger than the
        // frame: 820 points at 1.25 make 1025 pixels on a frame 1024 high, so half a pixel hangs
        // over at each end.
        EXPECT_NEAR(port.origin.x, c.viewPort.origin.x, 1e-3) << what;
        EXPECT_NEAR(port.origin.y, c.viewPort.origin.y, 1e-3) << what;
        EXPECT_NEAR(port.size.width, c.viewPort.size.width, 1e-3) << what;
        EXPECT_NEAR(port.size.height, c.viewPort.size.height, 1e-3) << what;
        // Scenes made now fill the window.
        EXPECT_EQ(engine::Scene::create()->getContentSize(), c.window) << what;
    }
}

TEST(ViewPolicies, ANewFrameSizeIsLaidOutAgainUnderThePolicy) {
    Harness h({1920, 1080}, {1024, 768}, FitPolicy::FixedHeight);
    EXPECT_EQ(h.director()->getWindowSize(), Size(1366, 768));
    // The policy and the design height of 768 stay in force, so only the width moves: 2048 / 2 =
    // 1024, and then 1280 / (4 / 3) = 960. The new size can be read at once, without running a
    // frame.
    h.view()->setFrameSize(2048, 1536);
    EXPECT_EQ(h.director()->getWindowSize(), Size(1024, 768));
    h.view()->setFrameSize(1280, 1024);
    EXPECT_EQ(h.director()->getWindowSize(), Size(960, 768));

    // The launch step's switch: fixed height first, then show-all on the design frame.
    h.view()->setFrameSize(1920, 1080);
    // Changing the policy lays the view out again too. The window drops from 1366 points to the
    // design width of 1024, while the scale stays at 1.40625 because height is the tighter side
    // under both policies.
    h.view()->setDesignSize(1024, 768, FitPolicy::ShowAll);
    EXPECT_EQ(h.director()->getWindowSize(), Size(1024, 768));
    EXPECT_FLOAT_EQ(h.view()->getScaleX(), 1.40625f);
}

TEST(ViewPolicies, BadSizesChangeNothingAndNeverDivideByZero) {
    Harness h({1920, 1080}, {1024, 768}, FitPolicy::ShowAll);
    // One side of zero or below is enough to have the whole call ignored, policy included. That is
    // why ExactFit is passed here and ShowAll is still expected afterwards.
    h.view()->setDesignSize(0, 768, FitPolicy::ExactFit);
    h.view()->setDesignSize(1024, -1, FitPolicy::ExactFit);
    EXPECT_EQ(h.view()->getFitPolicy(), FitPolicy::ShowAll);
    EXPECT_EQ(h.director()->getWindowSize(), Size(1024, 768));

    // With an empty frame a scale worked out as frame over design would be 0, and mapping a pixel
    // divides by the scale. The point and the scale must stay finite all the same.
    h.view()->setFrameSize(0, 0);
    Vec2 p = h.view()->pixelToDesign({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p;
    EXPECT_TRUE(std::isfinite(h.view()->getScaleX()));
}

TEST(ViewTouches, PixelsFromTheTopLeftMapToDesignPointsFromTheBottomLeft) {
    // The mapping takes off the view port's origin, divides by the scale and flips y against the
    // window height. Pixel (100, 540) under ShowAll on 1920 x 1080 gives x = (100 - 240) / 1.40625
    // = -99.5556 and y = 768 - 540 / 1.40625 = 384. On 1280 x 1024 the top bar is 32 pixels high,
    // so pixel row 0 lands at 768 + 32 / 1.25 = 793.6, above the design frame. Points on a bar are
    // not clamped.
    struct Case {
        Size frame;
        FitPolicy policy;
        Vec2 pixel;
        Vec2 design;
    } cases[] = {
        {{1024, 768}, FitPolicy::ExactFit, {0, 0}, {0, 768}},
        {{1024, 768}, FitPolicy::ExactFit, {1024, 768}, {1024, 0}},
        {{1024, 768}, FitPolicy::ExactFit, {100, 200}, {100, 568}},
        {{2048, 1536}, FitPolicy::FixedHeight, {200, 400}, {100, 568}},
        {{1920, 1080}, FitPolicy::ExactFit, {1920, 0}, {1024, 768}},
        {{1920, 1080}, FitPolicy::FixedHeight, {960, 540}, {683, 384}},
        // Letterboxed: the picture sits between bars, and a touch on a bar lies outside the design frame.
        {{1920, 1080}, FitPolicy::ShowAll, {240, 0}, {0, 768}},
        {{1920, 1080}, FitPolicy::ShowAll, {1680, 1080}, {1024, 0}},
        {{1920, 1080}, FitPolicy::ShowAll, {960, 540}, {512, 384}},
        {{1920, 1080}, FitPolicy::ShowAll, {100, 540}, {-99.5556f, 384}},
        {{1280, 1024}, FitPolicy::ShowAll, {640, 32}, {512, 768}},
        {{1280, 1024}, FitPolicy::ShowAll, {640, 992}, {512, 0}},
        {{1280, 1024}, FitPolicy::ShowAll, {0, 0}, {0, 793.6f}},
    };
    for (const Case& c : cases) {
        Harness h(c.frame, {1024, 768}, c.policy);
        Vec2 got = h.view()->pixelToDesign(c.pixel);
        EXPECT_TRUE(got.fuzzyEquals(c.design, 1e-3f))
            << policyName(c.policy) << " " << c.frame << " pixel " << c.pixel << " gave " << got;
    }
}

TEST(ViewTouches, TheHostsTouchesAndKeysReachTheSceneInTheNextFrame) {
    Harness h({1920, 1080}, {1024, 768}, FitPolicy::ShowAll);
    // The scene has to be running before the listeners are added, because they are attached to it.
    h.runScene(engine::Scene::create());
    std::vector<Vec2> began, ended;
    std::vector<engine::KeyCode> keys;
    auto* touch = engine::TouchListener::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    touch->onTouchEnded = [&](engine::Touch* t, engine::Event*) { ended.push_back(t->getLocation()); };
    auto* keyboard = engine::KeyListener::create();
    keyboard->onKeyReleased = [&](engine::KeyCode k, engine::Event*) { keys.push_back(k); };
    auto* dispatcher = h.director()->getInputDispatcher();
    dispatcher->addListener(touch, h.scene());
    dispatcher->addListener(keyboard, h.scene());

    // The pixel is the middle of the frame and should arrive as (512, 384). The touch ends at the
    // picture's lower right corner, x = 240 + 1440 = 1680, which maps to (1024, 0). Both calls use
    // touch number 0, so they belong to one touch.
    h.view()->handleTouchBegin(0, 960, 540);
    h.view()->handleTouchEnd(0, 1680, 1080);
    // The host passes a plain number for the key, and false reports a release, the only key event
    // listened for here.
    h.view()->handleKey(6, false);
    // Nothing may reach the listeners from inside the host's call; the events are held until the
    // next frame.
    EXPECT_TRUE(began.empty());
    EXPECT_TRUE(keys.empty());
    h.frames(1);
    // These have to be ASSERTs, since began[0] and ended[0] are read right after them.
    ASSERT_EQ(began.size(), 1u);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_TRUE(began[0].fuzzyEquals({512, 384}, 1e-3f)) << began[0];
    EXPECT_TRUE(ended[0].fuzzyEquals({1024, 0}, 1e-3f)) << ended[0];
    EXPECT_EQ(keys, (std::vector<engine::KeyCode>{engine::KeyCode::BACK}));
    // Pins the number itself: hosts send 6, so giving BACK another value would break them even if
    // the rest still compiled.
    EXPECT_EQ(int(engine::KeyCode::BACK), 6);
}

TEST(ViewSurface, TheDrawingSurfaceAttributesAreKeptAsAsked) {
    // Needs a process in which the attributes have not been set yet, as they belong to the class
    // and not to a view.
    EXPECT_FALSE(View::hasSurfaceAttributes());
    engine::SurfaceAttributes asked;
    asked.depthBits = 16;
    asked.stencilBits = 0;
    View::setSurfaceAttributes(asked);
    EXPECT_TRUE(View::hasSurfaceAttributes());
    EXPECT_EQ(View::getSurfaceAttributes(), asked);
    // redBits was never assigned above, so the 8 is the default that SurfaceAttributes starts
    // with.
    EXPECT_EQ(View::getSurfaceAttributes().redBits, 8);
    EXPECT_EQ(View::getSurfaceAttributes().depthBits, 16);
}

TEST(ViewSurface, AViewTakesTheHostsDefaultFrameSizeAndTitle) {
    Harness h;  // drains what the test made
    // Has to come before create, because the new view takes its frame size from this default.
    View::setDefaultFrameSize({1280, 800});
    engine::RefPtr<View> view(View::create("Tazu Rore Qelum"));
    EXPECT_EQ(view->getTitle(), "Tazu Rore Qelum");
    EXPECT_EQ(view->getFrameSize(), Size(1280, 800));
    // Until setDesignSize is called, the design size equals the frame size.
    EXPECT_EQ(view->getDesignSize(), Size(1280, 800));
}
