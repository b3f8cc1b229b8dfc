// Each page's narration as the window draws it in the demo fonts, which measure like the phone's:
// the glyphs of the four lines centred on x 558 in their rows of the narration panel and inside the
// 1024 x 768 frame. (The widest, page 8's fourth line and page 4's third, leave 17 and 21 points.)
#include "story/PageFixture.h"
#include "support/RecordingCanvas.h"

#include "story/SceneRead01.h"
#include "story/SceneRead02.h"
#include "story/SceneRead03.h"
#include "story/SceneRead04.h"
#include "story/SceneRead05.h"
#include "story/SceneRead06.h"
#include "story/SceneRead07.h"
#include "story/SceneRead08.h"
#include "story/SceneRead09.h"

#include "engine/draw/Renderer.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr float kCentreX = 558;
const float kRows[4] = {747, 721, 695, 669};
// Rows are 26 points apart; a line's glyphs stay within half of that around its row.
constexpr float kHalfRow = 13;
// Glyph side bearings move the ink off the label's centre by a point or two.
constexpr float kCentreSlack = 3;
constexpr float kFrameWidth = 1024, kFrameHeight = 768;

// The glyphs of every label in the running scene, as the window shows it, top line first.
std::vector<engine::Rect> drawnLines(support::Harness& harness) {
    support::RecordingCanvas canvas;
    engine::drawTree(harness.scene(), canvas, engine::AffineTransform::identity());
    std::vector<engine::Rect> ink;
    for (const support::DrawCall& call : canvas.calls)
        if (call.kind == support::DrawCall::Kind::Mask) ink.push_back(support::inkBounds(call));
    std::sort(ink.begin(), ink.end(),
              [](const engine::Rect& a, const engine::Rect& b) { return a.getMidY() > b.getMidY(); });
    return ink;
}

class NarrationSnapshot : public storytest::PageFixture {};

}  // namespace

TEST_F(NarrationSnapshot, EachPagesFourLinesSitInTheirRowsOfThePanelInsideTheFrame) {
    struct Page {
        const char* name;
        engine::Scene* (*scene)();
    } pages[] = {
        {"SceneRead01", SceneRead01::scene}, {"SceneRead02", SceneRead02::scene}, {"SceneRead03", SceneRead03::scene},
        {"SceneRead04", SceneRead04::scene}, {"SceneRead05", SceneRead05::scene}, {"SceneRead06", SceneRead06::scene},
        {"SceneRead07", SceneRead07::scene}, {"SceneRead08", SceneRead08::scene}, {"SceneRead09", SceneRead09::scene},
    };
    for (const Page& page : pages) {
        restart();
        readMode();
        open(page.scene);
        harness.frames(1);
        const std::vector<engine::Rect> ink = drawnLines(harness);
        ASSERT_EQ(ink.size(), 4u) << page.name;
        for (std::size_t i = 0; i < 4; ++i) {
            const engine::Rect& line = ink[i];
            const std::string where = std::string(page.name) + " line " + std::to_string(i + 1);
            EXPECT_GT(line.size.width, 0) << where;
            EXPECT_NEAR(line.getMidX(), kCentreX, kCentreSlack) << where;
            EXPECT_GE(line.getMinY(), kRows[i] - kHalfRow) << where;
            EXPECT_LE(line.getMaxY(), kRows[i] + kHalfRow) << where;
            EXPECT_LE(line.getMaxY(), kFrameHeight) << where;
            EXPECT_GE(line.getMinX(), 0) << where << ": " << line;
            EXPECT_LE(line.getMaxX(), kFrameWidth) << where << ": " << line;
        }
    }
}
