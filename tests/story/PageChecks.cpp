/*
 * Drives an open story page through the stage's harness and compares what it plays and shows with
 * a timetable. checkTapAnimations() reads the resting poses once, then for each case starts the
 * animation, taps on both sides of its finish step and hands the cues to expectSounds() as clock
 * times. Each case ends with expectPoses() against that first reading, so an offset left by one
 * case also shows up in the later ones.
 */
#include "story/PageChecks.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace pagecheck {

namespace {

std::size_t count(const support::StoryStage& stage, const std::string& name) {
    std::size_t n = 0;
    for (const support::StoryStage::Sound& sound : stage.effects()) n += sound.name == name;
    return n;
}

std::string listed(const std::vector<support::StoryStage::Sound>& sounds) {
    std::ostringstream text;
    for (const auto& sound : sounds) text << "  " << sound.time << " " << sound.name << "\n";
    return text.str();
}

}  // namespace

std::vector<Pose> stillPoses(support::StoryStage& stage) {
    std::vector<Pose> poses;
    // Without a page the list stays empty. Direct children are examined, not their descendants.
    if (engine::Layer* page = stage.page())
        for (engine::Node* child : page->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite || sprite->getNumberOfRunningActions() > 0) continue;
            poses.push_back({sprite, sprite->getPosition(), sprite->getRotation(), sprite->getScale(),
                             sprite->getOpacity(), sprite->isVisible()});
        }
    return poses;
}

void expectPoses(const std::vector<Pose>& before, const std::string& what) {
    for (const Pose& pose : before) {
        engine::Sprite* s = pose.sprite.get();
        EXPECT_NEAR(s->getPosition().x, pose.position.x, 0.01) << what;
        EXPECT_NEAR(s->getPosition().y, pose.position.y, 0.01) << what;
        EXPECT_NEAR(s->getRotation(), pose.rotation, 0.01) << what;
        EXPECT_NEAR(s->getScale(), pose.scale, 0.001) << what;
        EXPECT_EQ(int(s->getOpacity()), pose.opacity) << what;
        EXPECT_EQ(s->isVisible(), pose.visible) << what;
    }
}

// Every case needs at least one sound: front() on an empty list is undefined, and the first name
// is what reveals a new start.
void checkTapAnimations(support::StoryStage& stage, std::span<const TapCase> cases) {
    support::Harness& harness = stage.harness();
    harness.advance(0.5);
    const std::vector<Pose> built = stillPoses(stage);
    // An empty list would let expectPoses() pass without comparing anything.
    ASSERT_FALSE(built.empty());
    for (const TapCase& c : cases) {
        std::ostringstream what;
        what << "tap at (" << c.at.x << ", " << c.at.y << ")";
        const std::string first = c.sounds.front().name;

        // The began touch is handled in the next frame: that frame starts the animation.
        harness.press(c.at.x, c.at.y);
        harness.frames(1);
        const double start = harness.now();
        harness.release(c.at.x, c.at.y);
        harness.advanceTo(start + c.finish - 2 * kFrame);
        const std::size_t played = count(stage, first);
        harness.tap(c.at.x, c.at.y);  // handled one frame before the finish step
        EXPECT_EQ(count(stage, first), played) << what.str() << ": started again before its finish";

        std::vector<Cue> shifted;
        // Cue times count from the start: with a start at 10 and a cue at 0.5, the sound is due at
        // 10.5 on the clock.
        for (const Cue& cue : c.sounds) shifted.push_back({start + cue.at, cue.name});
        expectSounds(stage, start - kFrame / 2, start + c.finish + kFrame / 2, shifted);

        harness.tap(c.at.x, c.at.y);  // handled in the frame after the finish step
        harness.frames(1);
        EXPECT_EQ(count(stage, first), played + 1) << what.str() << ": not ready again after its finish";

        // The second run must end before the poses are compared and before the next case taps.
        harness.advance(c.finish + 0.1);
        expectPoses(built, what.str());
    }
}

void expectSounds(const support::StoryStage& stage, double from, double to, std::span<const Cue> expected) {
    const std::vector<support::StoryStage::Sound> actual = stage.effectsBetween(from, to);
    // Each played sound can satisfy one cue only, so two equal cues need two sounds.
    std::vector<bool> matched(actual.size(), false);
    for (const Cue& cue : expected) {
        bool found = false;
        for (std::size_t i = 0; i < actual.size() && !found; ++i)
            if (!matched[i] && actual[i].name == cue.name && std::abs(actual[i].time - cue.at) <= kFrame + 1e-6)
                matched[i] = found = true;
        EXPECT_TRUE(found) << cue.name << " at " << cue.at << "; played:\n" << listed(actual);
    }
    // Whatever no cue claimed was played without being scheduled.
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_TRUE(matched[i]) << "unexpected " << actual[i].name << " at " << actual[i].time;
}

std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: C3 A9 counts once, for C3.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace pagecheck
