/*
 * These tests drive particle emitters through the director's main loop with chosen step lengths,
 * then check how many particles live, when emission stops and when an emitter leaves its layer.
 * Each test sets up a running scene with one layer, adds an emitter and steps time by hand. The
 * particle list is also compared between two runs with the same seed and with the calls recorded
 * by a canvas. Where the step varies, limits are given in terms of that step, because changes show
 * only at the end of one.
 */
#include "support/Harness.h"
#include "support/RecordingCanvas.h"

#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Members are built in the order they are declared, so the harness stands before the scene and
// layer are created and is the last to go. The scene and layer are plain pointers that the Stage
// doesn't own.
struct Stage {
    support::Harness harness;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    Stage() {
        scene->addChild(layer);
        harness.runScene(scene);
    }
};

// An opaque white square of 8 by 8 pixels with four bytes each, 256 bytes in all.
Texture* star() { return Texture::createWithImage(Image{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)}); }

}  // namespace

TEST(ParticleBurst, AFlowerBurstOfOneSecondRemovesItselfAfterItsLastParticleDies) {
    // Seeding again for each step length starts every round from the same random sequence,
    // whatever ran before.
    for (double dt : {1.0 / 60, 0.05, 0.25}) {
        Random::seed(Random::kDefaultSeed);
        Stage stage;
        // The mini-games' sparkle burst.
        RefPtr<FlowerParticles> burst = FlowerParticles::create();
        // The burst is held by a RefPtr because it takes itself off the layer, and the checks
        // after the loop still read it.
        burst->setTexture(star());
        burst->setDuration(1);
        burst->setSpeed(150);
        burst->setLife(1);
        burst->setPosition(512, 384);
        burst->setAutoRemoveOnFinish(true);
        stage.layer->addChild(burst.get(), 1);

        double time = 0;
        int most = 0, previous = 0;
        double longestLife = 0;
        // The limit of 10 s makes a burst that never leaves fail the checks below instead of
        // hanging the test.
        while (burst->getParent() && time < 10) {
            stage.director->mainLoop(dt);
            time += dt;
            int count = burst->getParticleCount();
            most = std::max(most, count);
            // Emission stops once the duration has passed.
            if (time > 1 + dt + 1e-9) {
                EXPECT_LE(count, previous) << dt << " at " << time;
            }
            if (burst->getParent()) {
                // An emitter still on the layer must be emitting or have live particles, so it may
                // not linger for even one step once both have ended.
                EXPECT_TRUE(burst->isActive() || count > 0) << dt << " at " << time;
                // Time now plus time left is the moment this particle will die. The largest such
                // value predicts when the emitter should leave.
                for (const auto& p : burst->getParticles()) longestLife = std::max(longestLife, time + p.timeToLive);
            }
            previous = count;
        }
        EXPECT_FALSE(burst->getParent()) << dt;
        EXPECT_FALSE(burst->isActive()) << dt;
        EXPECT_EQ(burst->getParticleCount(), 0) << dt;
        EXPECT_GE(time + 1e-9, 1.0) << dt;
        // It leaves in the step in which its longest-lived particle dies: life 1 +- 1 s after birth.
        EXPECT_NEAR(time, longestLife, dt + 1e-6) << dt;
        // The latest birth is at 1 s and the longest life is 1 + 1 = 2 s, so 3 s plus one step is
        // the limit.
        EXPECT_LE(time, 1 + 2 + dt + 1e-6) << dt;
        // About 62 particles a second at the preset's rate.
        EXPECT_GT(most, 20) << dt;
        EXPECT_LE(most, 70) << dt;
        EXPECT_EQ(burst->getNumberOfRunningActions(), 0u);
    }
}

TEST(ParticleBurst, WithoutAutoRemoveTheEmptyEmitterStays) {
    Stage stage;
    // The camel's flower burst: 2 s of emission, then an empty emitter on the layer.
    FlowerParticles* flower = FlowerParticles::create();
    flower->setSpeed(160);
    flower->setDuration(2);
    flower->setBlendAdditive(true);
    stage.layer->addChild(flower, 10);
    // 720 frames make 12 s, enough for the 2 s of emission and for the last particles to die.
    for (int i = 0; i < 60 * 12; ++i) stage.director->mainLoop(1.0 / 60);
    EXPECT_EQ(flower->getParent(), stage.layer);
    EXPECT_FALSE(flower->isActive());
    EXPECT_EQ(flower->getParticleCount(), 0);

    // A preset left at its endless duration never finishes, even when asked to remove itself.
    FlowerParticles* endless = FlowerParticles::create();
    endless->setAutoRemoveOnFinish(true);
    stage.layer->addChild(endless);
    for (int i = 0; i < 20; ++i) stage.director->mainLoop(0.5);
    EXPECT_EQ(endless->getParent(), stage.layer);
    EXPECT_TRUE(endless->isActive());
    // The preset's rate is its total over its life, so births and deaths balance close to the
    // total of 250, which is also the cap.
    EXPECT_GT(endless->getParticleCount(), 200);
    EXPECT_LE(endless->getParticleCount(), 250);
}

TEST(ParticleEmission, EmitsAtItsRateOverItsDurationWhateverTheStep) {
    for (double dt : {1.0 / 60, 0.1, 0.25, 0.5}) {
        Stage stage;
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1000);
        system->setEmissionRate(10);
        system->setDuration(1);
        // The long life keeps every particle alive through the 3 s loop, so the count equals the
        // number emitted: 10 a second for 1 s.
        system->setLife(100);
        stage.layer->addChild(system);
        // At a step of 0.25 s each step owes 2.5 particles, so the fraction has to carry over to
        // reach exactly 10. Running on to 3 s shows that nothing more is emitted.
        for (double t = 0; t < 3; t += dt) stage.director->mainLoop(dt);
        EXPECT_EQ(system->getParticleCount(), 10) << dt;
        EXPECT_FALSE(system->isActive()) << dt;
    }
    // No more than the total at a time, however high the rate.
    Stage stage;
    ExplosionParticles* burst = ExplosionParticles::create();
    burst->setTotalParticles(100);
    burst->setDuration(0.5f);
    burst->setLife(0.8f);
    burst->setLifeVar(0);
    stage.layer->addChild(burst);
    stage.director->mainLoop(1.0 / 60);
    // The preset emits 7000 a second, about 116 in the first frame, so the cap of 100 is already
    // reached here.
    EXPECT_EQ(burst->getParticleCount(), 100);
    for (int i = 0; i < 60; ++i) {
        stage.director->mainLoop(1.0 / 60);
        EXPECT_LE(burst->getParticleCount(), 100);
    }
}

TEST(ParticlePresets, StartFromTheirOwnValues) {
    Stage stage;
    RefPtr<ExplosionParticles> explosion = ExplosionParticles::create();
    EXPECT_EQ(explosion->getTotalParticles(), 700);
    EXPECT_FLOAT_EQ(explosion->getDuration(), 0.1f);
    // 700 particles over 0.1 s.
    EXPECT_FLOAT_EQ(explosion->getEmissionRate(), 7000);
    EXPECT_EQ(explosion->getGravity(), Vec2(0, 0));
    EXPECT_EQ(explosion->getRadialAccel(), 0);
    EXPECT_EQ(explosion->getAngle(), 90);
    EXPECT_EQ(explosion->getAngleVar(), 360);
    EXPECT_EQ(explosion->getLifeVar(), 2);
    EXPECT_EQ(explosion->getStartSize(), 15);
    EXPECT_EQ(explosion->getStartSizeVar(), 10);
    EXPECT_EQ(explosion->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(explosion->getStartColor(), RgbaF(0.7f, 0.1f, 0.2f, 1.0f));
    EXPECT_EQ(explosion->getStartColorVar(), RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(explosion->getEndColor(), RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(explosion->getEndColorVar(), RgbaF(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_FALSE(explosion->isBlendAdditive());
    EXPECT_FALSE(explosion->isAutoRemoveOnFinish());
    // The rate stays when the scene changes the total and the duration.
    explosion->setTotalParticles(100);
    explosion->setDuration(0.5f);
    // A rate worked out again from the new values would be 100 / 0.5 = 200.
    EXPECT_FLOAT_EQ(explosion->getEmissionRate(), 7000);

    RefPtr<FlowerParticles> flower = FlowerParticles::create();
    EXPECT_EQ(flower->getTotalParticles(), 250);
    EXPECT_EQ(flower->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_FLOAT_EQ(flower->getEmissionRate(), 250 / flower->getLife());
    EXPECT_LT(flower->getRadialAccel(), 0);
    EXPECT_GT(flower->getTangentialAccel(), 0);
    EXPECT_TRUE(flower->isBlendAdditive());
    EXPECT_EQ(flower->getEndSize(), ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    EXPECT_EQ(flower->getTexture(), nullptr);
}

TEST(ParticleEmission, TheSameSeedGivesTheSameBurst) {
    std::vector<ParticleSystem::Particle> first;
    for (int run = 0; run < 2; ++run) {
        // Seeded before the stage is built, so that whatever draws random numbers from here on
        // does so alike in both runs.
        Random::seed(1234);
        Stage stage;
        ExplosionParticles* burst = ExplosionParticles::create();
        burst->setPosVar(Vec2(30, 10));
        burst->setStartSpin(360);
        burst->setTangentialAccel(100);
        stage.layer->addChild(burst);
        for (int i = 0; i < 10; ++i) stage.director->mainLoop(1.0 / 60);
        ASSERT_GT(burst->getParticleCount(), 0);
        if (run == 0) {
            // A copy, because the burst goes with its stage when this round ends.
            first = burst->getParticles();
            continue;
        }
        ASSERT_EQ(burst->getParticles().size(), first.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Compared exactly and not with a tolerance, since equal seeds and equal steps repeat
            // the same arithmetic.
            EXPECT_EQ(burst->getParticles()[i].position, first[i].position) << i;
            EXPECT_EQ(burst->getParticles()[i].rotation, first[i].rotation) << i;
        }
    }
    // Spread as asked: within the position variance when born, moving in every direction.
    Stage stage;
    ExplosionParticles* burst = ExplosionParticles::create();
    burst->setPosVar(Vec2(30, 10));
    // Without speed, and with the preset's zero gravity and radial pull, a particle is still where
    // it was born after one frame.
    burst->setSpeed(0);
    burst->setSpeedVar(0);
    stage.layer->addChild(burst);
    stage.director->mainLoop(1.0 / 60);
    bool left = false, right = false;
    for (const auto& p : burst->getParticles()) {
        EXPECT_LE(std::fabs(p.position.x), 30.0f);
        EXPECT_LE(std::fabs(p.position.y), 10.0f);
        // Needs particles in the outer half of both sides, so births bunched in the middle or on
        // one side would fail.
        left |= p.position.x < -15;
        right |= p.position.x > 15;
    }
    EXPECT_TRUE(left && right);
}

TEST(ParticleDrawing, EachParticleIsAQuadOfItsTextureRectangle) {
    Stage stage;
    RefPtr<Texture> sheet = Texture::createWithImage(Image{32, 16, std::vector<uint8_t>(32 * 16 * 4, 255)});
    ExplosionParticles* burst = ExplosionParticles::create();
    burst->setTotalParticles(20);
    // Uses the right half of the sheet, so a draw that ignored the rectangle would show up in the
    // source check.
    burst->setTextureWithRect(sheet.get(), Rect(16, 0, 16, 16));
    burst->setBlendAdditive(true);
    stage.layer->addChild(burst);
    stage.director->mainLoop(1.0 / 60);
    ASSERT_EQ(burst->getParticleCount(), 20);
    support::RecordingCanvas canvas;
    burst->draw(canvas, AffineTransform::identity());
    std::size_t drawn = 0;
    // Particles of size zero or less are not drawn, so they are left out of the expected number of
    // calls.
    for (const auto& p : burst->getParticles()) drawn += p.size > 0;
    ASSERT_EQ(canvas.calls.size(), drawn);
    // i walks the particles and k the recorded calls. k moves on only for drawn particles, which
    // relies on drawing in list order.
    for (std::size_t i = 0, k = 0; i < burst->getParticles().size(); ++i) {
        const auto& p = burst->getParticles()[i];
        if (p.size <= 0) continue;
        const auto& call = canvas.calls[k++];
        EXPECT_EQ(call.texture, sheet.get());
        EXPECT_EQ(call.source, Rect(16, 0, 16, 16));
        // The square is centred on its own origin and the transform moves it into place. As draw()
        // was given the identity, that place is the particle's position itself.
        EXPECT_EQ(call.dest, Rect(-p.size / 2, -p.size / 2, p.size, p.size));
        EXPECT_TRUE(call.additive);
        EXPECT_TRUE(call.toWindow.apply(Vec2()).fuzzyEquals(p.position, 1e-3f));
    }
    // The whole picture when no rectangle is given; plain squares without a texture.
    burst->setTexture(sheet.get());
    EXPECT_EQ(burst->getTextureRect(), Rect(0, 0, 32, 16));
    burst->setTexture(nullptr);
    // Clears the textured calls so that the first entry below comes from the draw without a
    // texture.
    canvas.calls.clear();
    burst->draw(canvas, AffineTransform::identity());
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].kind, support::DrawCall::Kind::Rect);
}
