/*
 * Plays frame animations on sprites through the director's loop and checks which frame shows after
 * each step and in which step the action ends. A test builds a Stage for a running scene and an
 * EyeSheet for two frames cut from one texture, adds its nodes to the scene, runs an action and
 * then steps the director by a chosen time. Expected frames follow from the time elapsed, not from
 * a count of steps, so short and long steps are held to the same rule.
 */
#include "engine/scene/Animation.h"

#include "support/Harness.h"

#include "engine/action/Composite.h"
#include "engine/action/PlayFrames.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Two eye frames side by side on one sheet, as the pages and the splash cut them.
struct EyeSheet {
    // The buffer has to fit the image size: 70 x 24 pixels of 4 bytes make 6720 bytes. The two
    // rects of width 35 split the sheet with no gap.
    RefPtr<Texture> sheet = Texture::createWithImage(Image{70, 24, std::vector<uint8_t>(70 * 24 * 4, 200)});
    RefPtr<SpriteFrame> open = SpriteFrame::createWithTexture(sheet.get(), Rect(0, 0, 35, 24));
    RefPtr<SpriteFrame> shut = SpriteFrame::createWithTexture(sheet.get(), Rect(35, 0, 35, 24));
};

// Members are built in the order they stand, so the harness exists before the director is fetched
// and the scene is created, and it is the last to go.
struct Stage {
    support::Harness harness;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Stage() { harness.runScene(scene); }
};

}  // namespace

TEST(PlayFrames, EndsOnTheLastFrameInTheFirstStepAtOrAfterItsDuration) {
    Stage stage;
    EyeSheet eye;
    SpriteFrame* A = eye.open.get();
    SpriteFrame* B = eye.shut.get();
    struct Case {
        const char* name;
        std::vector<SpriteFrame*> frames;
        float delay;
        unsigned loops;
        int repeats;  // above 1: the animate action inside a repeat
        double dt;
    } cases[] = {
        // A window's eyes: shut, open, an animate action repeated three times, 1.2 s.
        {"repeated x3 at 60 fps", {B, A}, 0.2f, 1, 3, 1.0 / 60},
        {"repeated x3 at 20 fps", {B, A}, 0.2f, 1, 3, 0.05},
        {"repeated x3 in 0.25 s steps", {B, A}, 0.2f, 1, 3, 0.25},
        {"repeated x3 in one long step", {B, A}, 0.2f, 1, 3, 2.0},
        // The same as three loops of one animation.
        {"three loops at 60 fps", {B, A}, 0.2f, 3, 1, 1.0 / 60},
        {"three loops in 0.3 s steps", {B, A}, 0.2f, 3, 1, 0.3},
        // The mascot's blink: A B A B A once, 1 s.
        {"blink at 60 fps", {A, B, A, B, A}, 0.2f, 1, 1, 1.0 / 60},
        {"blink in 0.3 s steps", {A, B, A, B, A}, 0.2f, 1, 1, 0.3},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(A);
        stage.scene->addChild(sprite);
        Animation* animation = Animation::create(c.frames, c.delay, c.loops);
        PlayFrames* animate = PlayFrames::create(animation);
        // getDuration covers the animation's own loops but not an enclosing Repeat, hence the
        // extra factor. Two frames of 0.2 s, repeated three times, make 1.2 s, as do three loops.
        double duration = double(c.delay) * double(c.frames.size()) * c.loops * c.repeats;
        EXPECT_NEAR(animate->getDuration() * c.repeats, duration, 1e-6) << c.name;
        if (c.repeats > 1) sprite->runAction(Repeat::create(animate, c.repeats));
        else sprite->runAction(animate);

        double elapsed = 0;
        bool ended = false;
        while (!ended) {
            stage.director->mainLoop(c.dt);
            elapsed += c.dt;
            // The action must end in the first step that reaches the duration: in steps of 0.25 it
            // still runs at 1.0 and is gone at 1.25. The margin is needed because 0.2f lies
            // slightly above 0.2, so 24 steps of 0.05 would otherwise fall just short of 1.2.
            bool reached = elapsed + 1e-6 >= duration;
            ended = sprite->getNumberOfRunningActions() == 0;
            ASSERT_EQ(ended, reached) << c.name << " at " << elapsed;
            if (!ended) {
                // The remainder wraps loops and repeats alike: at 0.75 s, 0.75 / 0.2 gives index
                // 3, and 3 % 2 is the second frame.
                std::size_t expected = std::size_t(std::floor(elapsed / c.delay + 1e-6)) % c.frames.size();
                EXPECT_TRUE(sprite->isFrameDisplayed(c.frames[expected])) << c.name << " at " << elapsed;
            }
        }
        // The formula above would wrap back to the first frame here, as 6 % 2 is 0, so the end is
        // checked on its own.
        EXPECT_TRUE(sprite->isFrameDisplayed(c.frames.back())) << c.name;
        // The size is that of the frame, not of the 70 wide sheet.
        EXPECT_EQ(sprite->getContentSize(), Size(35, 24)) << c.name;
        sprite->removeFromParent();
    }
}

TEST(PlayFrames, StoppedHalfwayKeepsTheFrameItShows) {
    Stage stage;
    EyeSheet eye;
    Sprite* sprite = Sprite::createWithSpriteFrame(eye.open.get());
    stage.scene->addChild(sprite);
    // Three loops take 1.2 s, so the stop at 0.40 s falls well inside the run.
    sprite->runAction(PlayFrames::create(Animation::create({eye.shut.get(), eye.open.get()}, 0.2f, 3)));
    for (int i = 0; i < 15; ++i) stage.director->mainLoop(1.0 / 60);  // 0.25 s: the second frame shows
    EXPECT_TRUE(sprite->isFrameDisplayed(eye.open.get()));
    for (int i = 0; i < 3; ++i) stage.director->mainLoop(1.0 / 20);  // 0.40 s: back on the first
    EXPECT_TRUE(sprite->isFrameDisplayed(eye.shut.get()));
    sprite->stopAllActions();
    // This takes the time to 1.4 s, past the end at 1.2 s, so an action still alive would have
    // left the open frame showing.
    stage.director->mainLoop(1.0);
    EXPECT_TRUE(sprite->isFrameDisplayed(eye.shut.get()));
}

TEST(PlayFrames, NeedsAnAnimationAndOnlyTakesItsTimeOnOtherNodes) {
    Stage stage;
    EyeSheet eye;
    // Without an animation there is no action, so a caller has to check the result before running
    // it.
    EXPECT_EQ(PlayFrames::create(nullptr), nullptr);

    // Null frames are left out; loops below one count as one.
    Animation* animation = Animation::create({eye.shut.get(), nullptr, eye.open.get()}, 0.25f, 0);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(animation->getLoops(), 1u);
    // The null frame adds no time: 2 x 0.25 x 1 is 0.5, not 0.75.
    EXPECT_DOUBLE_EQ(animation->getDuration(), 0.5);

    Node* plain = Node::create();
    stage.scene->addChild(plain);
    // A plain node has no frame to show, yet the action lasts its full 0.5 s: still running at
    // 0.25, gone at 0.5.
    plain->runAction(PlayFrames::create(animation));
    stage.director->mainLoop(0.25);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);
    stage.director->mainLoop(0.25);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);

    // Without frames or delay it completes in one step; with no frames the sprite is left alone.
    Sprite* sprite = Sprite::createWithSpriteFrame(eye.open.get());
    stage.scene->addChild(sprite);
    sprite->runAction(PlayFrames::create(Animation::create({}, 0.2f)));
    // Both actions run on one sprite in the same step. The first changes nothing, so the frame
    // seen afterwards is the last one of this animation.
    sprite->runAction(PlayFrames::create(Animation::create({eye.open.get(), eye.shut.get()}, 0)));
    stage.director->mainLoop(1.0 / 60);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(sprite->isFrameDisplayed(eye.shut.get()));

    // A copy runs the same animation on another sprite.
    PlayFrames* original = PlayFrames::create(Animation::create({eye.shut.get()}, 0.1f));
    Sprite* other = Sprite::createWithSpriteFrame(eye.open.get());
    stage.scene->addChild(other);
    // The sprite starts on the open frame, so the shut one can only come from the copy; the
    // original is not run.
    other->runAction(original->clone());
    stage.director->mainLoop(0.1);
    EXPECT_TRUE(other->isFrameDisplayed(eye.shut.get()));
}
