// Page 4 as a child meets it: the rock that splits with a burst of flowers, the three startled
// villagers, the prophet seen only as his picture over two turning glows, the ring of automatic
// mode and the turns to pages 3 and 5.
#include "story/SceneRead04.h"

#include "story/PageFixture.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/ParticlePresets.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "engine/services/Files.h"

#include <cmath>
#include <filesystem>

using storytest::PageFixture;

namespace {

constexpr engine::Vec2 kRock{400, 550};
constexpr engine::Vec2 kRed{680, 100};
constexpr engine::Vec2 kPink{800, 100};
constexpr engine::Vec2 kGreen{940, 100};
// Pictures that end a tap a whole turn further than they began, which looks the same, or that turn
// all the time; the startled-faces test follows the hair.
const std::vector<std::string> kTurning = {"GlowPreviewScene.png", "SceneRead04/TsamudMerahRambut.png",
                                           "SceneRead04/TsamudPinkRambut.png"};

class Page4 : public PageFixture {
protected:
    // The flower bursts on the page now.
    std::vector<engine::FlowerParticles*> bursts() const {
        std::vector<engine::FlowerParticles*> found;
        if (engine::Node* layer = page())
            for (engine::Node* child : layer->getChildren())
                if (auto* burst = dynamic_cast<engine::FlowerParticles*>(child)) found.push_back(burst);
        return found;
    }
    int count(const std::string& sound) const {
        int n = 0;
        for (const storytest::Sound& s : played())
            if (s.name == sound) ++n;
        return n;
    }
};

// How far an angle is from the other, in whole turns left out.
float apart(float degrees, float other) { return std::fabs(std::remainder(degrees - other, 360.0f)); }

}  // namespace

TEST_F(Page4, EachRegionStartsItsAnimationAndIsReadyAgainAtItsFinish) {
    readMode();
    open(SceneRead04::scene);
    checkTaps(
        {
            // The rock opens, the camel leaps and the rock closes: ready again only at 4.5 s.
            {"playAnimRore",
             kRock,
             {{0, "sfx/Shared/Allahuakhbar"}, {1, "sfx/Shared/Scene4Dramastis"}},
             {"RoreQelum.png", "SceneRead04/BatuGeser1.png", "SceneRead04/BatuGeser2.png", "SceneRead04/Unta.png"},
             4.5,
             4.5},
            {"playAnimBapak1",
             kRed,
             {{0, "sfx/Shared/Scene4BapakKaget1"}},
             {"SceneRead04/TsamudMerahKepala1.png", "SceneRead04/TsamudMerahKepala2.png",
              "SceneRead04/TsamudMerahTangan.png"},
             3,
             3},
            {"playAnimBapak2",
             kPink,
             {{0, "sfx/Shared/Scene4BapakKaget2"}},
             {"SceneRead04/TsamudPinkKepala1.png", "SceneRead04/TsamudPinkKepala2.png",
              "SceneRead04/TsamudPinkTangan.png"},
             3,
             3},
            // Ready again when the turban is back at 4 s, though the startled face is gone at 3 s.
            {"playAnimBapak3",
             kGreen,
             {{0, "sfx/Shared/Scene4BapakKaget3"}},
             {"SceneRead04/TsamudHijauKepala1.png", "SceneRead04/TsamudHijauKepala2.png",
              "SceneRead04/TsamudHijauSorban.png", "SceneRead04/TsamudHijauTangan.png"},
             4,
             4},
        },
        kTurning);
}

TEST_F(Page4, TheRockWinsOverTheRedVillagerWhereTheirRegionsMeet) {
    // Voice off, so only the taps sound.
    setMode(false, true, false);
    open(SceneRead04::scene);
    // The corners and the middle of the shared rectangle x 623 to 651, y 323 to 344.
    const engine::Vec2 points[] = {{623, 323}, {651, 344}, {637, 333}, {651, 323}};
    double t = 0.5;
    for (engine::Vec2 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        tapAt(t, p);
        EXPECT_EQ(playedNames(t - frame(), t + 0.2), std::vector<std::string>{"sfx/Shared/Allahuakhbar"});
        // While the rock runs, the same point starts the villager; with both running, nothing.
        tapAt(t + 0.5, p);
        EXPECT_EQ(playedNames(t + 0.5 - frame(), t + 0.7), std::vector<std::string>{"sfx/Shared/Scene4BapakKaget1"});
        tapAt(t + 2.5, p);
        EXPECT_TRUE(playedNames(t + 2.5 - frame(), t + 2.7).empty());
        t += 5;
    }
}

TEST_F(Page4, AutomaticModeRunsTheRingFromTheRockAndTurnsToPage5) {
    automaticMode();
    open(SceneRead04::scene);
    checkRing(
        {
            {0, "sfx/Shared/Allahuakhbar"},          // the rock
            {1, "sfx/Shared/Scene4Dramastis"},       //   it opens
            {4.5, "sfx/Shared/Scene4BapakKaget1"},   // red villager
            {7.5, "sfx/Shared/Scene4BapakKaget2"},   // pink villager
            {10.5, "sfx/Shared/Scene4BapakKaget3"},  // green villager
            {14.5, "sfx/Shared/Allahuakhbar"},       // the rock again
            {15.5, "sfx/Shared/Scene4Dramastis"},
            {19, "sfx/Shared/Scene4BapakKaget1"},
            {22, "sfx/Shared/Scene4BapakKaget2"},
        },
        22.85);
    harness.advanceTo(23);
    const std::vector<engine::Record> changes = sceneChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].detail, "replace SceneRead05 via page-turn 1.000");
    EXPECT_NEAR(changes[0].time, 22.9, 1.5 * frame());
}

TEST_F(Page4, PreviousTurnsBackToPage3) {
    readMode();
    open(SceneRead04::scene);
    harness.advanceTo(2);
    tapOn(button("ButtonPrev.png"));
    harness.advanceTo(3);
    const std::vector<engine::Record> changes = sceneChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].detail, "replace SceneRead03 via page-turn-back 1.000");
}

TEST_F(Page4, GlowsTurnAndTheProphetShowsOnlyAsHisPictureWhateverIsTapped) {
    readMode();
    open(SceneRead04::scene);
    const std::vector<engine::Sprite*> glows = sprites("GlowPreviewScene.png");
    ASSERT_EQ(glows.size(), 2u);
    const char* parts[] = {"SceneRead04/RoreQelumTangan.png", "SceneRead04/RoreQelumBadan.png",
                           "SceneRead04/RoreQelumKepala.png"};
    const engine::Vec2 taps[] = {kRock, kRed, kPink, kGreen, {580, 400}};
    for (int second = 1; second <= 16; ++second) {
        const double t = second * 1.0;
        harness.advanceTo(t);
        // One turn in 10 s one way, one in 5 s the other.
        EXPECT_LT(apart(glows[0]->getRotation(), float(36 * t)), 1.0f) << t;
        EXPECT_LT(apart(glows[1]->getRotation(), float(-72 * t)), 1.0f) << t;
        for (const char* part : parts) {
            ASSERT_NE(sprite(part), nullptr) << part;
            EXPECT_FALSE(sprite(part)->isVisible()) << part << " at " << t;
        }
        EXPECT_TRUE(sprite("RoreQelum.png")->isVisible());
        const engine::Vec2 p = taps[second % std::size(taps)];
        harness.tap(p.x, p.y);
    }
}

TEST_F(Page4, StartledFacesShowOnlyWhileTheirVillagerIsStartled) {
    readMode();
    open(SceneRead04::scene);
    struct Case {
        engine::Vec2 point;
        const char* calm;
        const char* startled;
        const char* hair;  // flies up spinning; the green villager's turban vanishes instead
    } cases[] = {
        {kRed, "SceneRead04/TsamudMerahKepala1.png", "SceneRead04/TsamudMerahKepala2.png",
         "SceneRead04/TsamudMerahRambut.png"},
        {kPink, "SceneRead04/TsamudPinkKepala1.png", "SceneRead04/TsamudPinkKepala2.png",
         "SceneRead04/TsamudPinkRambut.png"},
        {kGreen, "SceneRead04/TsamudHijauKepala1.png", "SceneRead04/TsamudHijauKepala2.png", nullptr},
    };
    auto opacity = [&](const char* picture) { return int(sprite(picture)->getOpacity()); };
    harness.advanceTo(0.5);
    for (const Case& c : cases) {
        EXPECT_EQ(opacity(c.calm), 255) << c.calm;
        EXPECT_EQ(opacity(c.startled), 0) << c.startled;
    }
    double t = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startled);
        const engine::Vec2 hairAt = c.hair ? sprite(c.hair)->getPosition() : engine::Vec2();
        tapAt(t, c.point);
        harness.advanceTo(t + 1.5);
        EXPECT_EQ(opacity(c.calm), 0);
        EXPECT_EQ(opacity(c.startled), 255);
        if (c.hair) {
            EXPECT_GT(sprite(c.hair)->getPosition().y, hairAt.y + 100);
        }
        for (const Case& other : cases) {
            if (&other == &c) continue;
            EXPECT_EQ(opacity(other.calm), 255) << other.calm;
            EXPECT_EQ(opacity(other.startled), 0) << other.startled;
        }
        harness.advanceTo(t + 4.1);
        EXPECT_EQ(opacity(c.calm), 255);
        EXPECT_EQ(opacity(c.startled), 0);
        if (c.hair) {
            EXPECT_EQ(sprite(c.hair)->getPosition(), hairAt);
            EXPECT_LT(apart(sprite(c.hair)->getRotation(), 0), 0.01f);
        }
        t += 5;
    }
}

TEST_F(Page4, TheRockSendsOutABurstOfFlowersThatLeavesOnceItsLastFlowerHasFaded) {
    readMode();
    open(SceneRead04::scene);
    const double start = 1;
    tapAt(start, kRock);
    harness.advanceTo(start + 1.45);
    EXPECT_TRUE(bursts().empty());
    harness.advanceTo(start + 1.55);
    ASSERT_EQ(bursts().size(), 1u);
    engine::FlowerParticles* burst = bursts().front();
    EXPECT_EQ(burst->getPosition(), engine::Vec2(342, 469));
    EXPECT_EQ(burst->getSpeed(), 160);
    EXPECT_EQ(burst->getDuration(), 2);
    EXPECT_TRUE(burst->isBlendAdditive());
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->getPath(), engine::Files::fullPath("gfx/crystal.png"));
    // Above the pictures, the narration and the controls.
    EXPECT_EQ(burst->getLocalZOrder(), 10);
    EXPECT_EQ(page()->getChildren().back(), burst);

    // It emits from 1.5 to 3.5 s; its flowers live on for a while after.
    harness.advanceTo(start + 3.45);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    harness.advanceTo(start + 3.55);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0);
    // The flowers live 5 s at most.
    while (!bursts().empty() && harness.now() < start + 10) harness.frames(1);
    EXPECT_TRUE(bursts().empty());
    EXPECT_LE(harness.now(), start + 3.5 + 5 + frame());
}

TEST_F(Page4, APageLeftOpenGathersNoEmptyBursts) {
    // Automatic mode without the voice: the ring runs on and the page never turns.
    setMode(true, true, false);
    open(SceneRead04::scene);
    std::size_t most = 0;
    for (int second = 1; second <= 150; ++second) {
        harness.advanceTo(second);
        most = std::max(most, bursts().size());
    }
    EXPECT_GE(count("sfx/Shared/Allahuakhbar"), 10);
    EXPECT_EQ(most, 1u);
    EXPECT_TRUE(sceneChanges().empty());
}

TEST_F(Page4, ALeavingPageStaysSilentWhileTheRockOpens) {
    readMode();
    open(SceneRead04::scene);
    tapAt(0.5, kRock);
    harness.advanceTo(0.6);
    tapOn(button("ButtonHome.png"));
    harness.advanceTo(3);
    ASSERT_EQ(sceneChanges().size(), 1u);
    EXPECT_EQ(sceneChanges()[0].detail, "replace SceneMenu via fade 1.000");
    // The rock's sound was due at 1.5 s, after the page had begun to leave.
    EXPECT_EQ(count("sfx/Shared/Scene4Dramastis"), 0);
}

TEST_F(Page4, ABurstWithoutItsPictureIsFlaggedAndThePageRunsOn) {
    // The demo assets without the flowers' picture.
    support::TempFolder assets;
    std::filesystem::copy(STORYBOOK_DEMO_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(assets.path() + "gfx/crystal.png"));
    engine::Files::setResourceRoot(assets.path());
    readMode();
    open(SceneRead04::scene);
    tapAt(1, kRock);
    harness.advanceTo(3);
    EXPECT_TRUE(harness.log().contains("HILANG gfx/crystal.png"));
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts().front()->getTexture(), nullptr);
    tapAt(5.6, kRock);
    EXPECT_EQ(count("sfx/Shared/Allahuakhbar"), 2);
}
