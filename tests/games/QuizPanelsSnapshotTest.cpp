// The quiz's timer and score as the window draws them on the demo assets, whose rounded font
// measures like the phone's: each label's glyphs inside its 120 x 96 box at (164, 48) of its panel,
// against the side it is aligned to and centred in height, and inside the 1024 x 768 frame.
#include "support/Harness.h"
#include "support/RecordingCanvas.h"
#include "support/TempFolder.h"

#include "games/SceneGame04.h"
#include "library/ZelvoUserData.h"

#include "engine/draw/Renderer.h"
#include "engine/scene/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/KeyValueStore.h"

#include <gtest/gtest.h>

namespace {

// Glyph side bearings and the font's line box keep the ink a few points off the box's edges.
constexpr float kSlack = 6;

struct DemoBook {
    DemoBook() {
        engine::KeyValueStore::destroyInstance();
        engine::Files::setResourceRoot(STORYBOOK_DEMO_ASSETS);
        engine::Files::setWritableFolder(writable.path());
        ZelvoUserData::init();
    }
    ~DemoBook() { engine::KeyValueStore::destroyInstance(); }
    support::TempFolder writable;
    support::Harness harness;
};

}  // namespace

TEST(QuizPanelsSnapshot, TimerAndScoreSitInTheirBoxesOfTheirPanelsInsideTheFrame) {
    DemoBook book;
    book.harness.runScene(SceneGame04::scene());
    book.harness.frames(1);
    struct Case {
        const char* text;
        bool leftAligned;
    } cases[] = {{"01:00", true}, {"0000", false}};
    for (const Case& c : cases) {
        engine::LabelTTF* label = nullptr;
        for (engine::LabelTTF* found : book.harness.findAllOf<engine::LabelTTF>())
            if (found->getString() == c.text) label = found;
        ASSERT_NE(label, nullptr) << c.text;
        ASSERT_NE(label->getParent(), nullptr) << c.text;

        support::RecordingCanvas canvas;
        engine::drawTree(book.harness.scene(), canvas, engine::AffineTransform::identity());
        engine::Rect ink;
        for (const support::DrawCall& call : canvas.calls)
            if (call.kind == support::DrawCall::Kind::Mask && call.toWindow == label->toWorldTransform())
                ink = support::inkBounds(call);
        ASSERT_GT(ink.size.width, 0) << c.text;

        const engine::Vec2 centre = label->getParent()->toWorld({164, 48});
        const engine::Rect box(centre.x - 60, centre.y - 48, 120, 96);
        EXPECT_GE(ink.getMinX(), box.getMinX()) << c.text << ": " << ink << " in " << box;
        EXPECT_LE(ink.getMaxX(), box.getMaxX()) << c.text << ": " << ink << " in " << box;
        EXPECT_GE(ink.getMinY(), box.getMinY()) << c.text << ": " << ink << " in " << box;
        EXPECT_LE(ink.getMaxY(), box.getMaxY()) << c.text << ": " << ink << " in " << box;
        if (c.leftAligned) EXPECT_NEAR(ink.getMinX(), box.getMinX(), kSlack) << c.text << ": " << ink;
        else EXPECT_NEAR(ink.getMaxX(), box.getMaxX(), kSlack) << c.text << ": " << ink;
        EXPECT_NEAR(ink.getMidY(), centre.y, kSlack) << c.text << ": " << ink;
        EXPECT_GE(ink.getMinX(), 0) << c.text;
        EXPECT_LE(ink.getMaxX(), 1024) << c.text;
        EXPECT_LE(ink.getMaxY(), 768) << c.text;
    }
}
