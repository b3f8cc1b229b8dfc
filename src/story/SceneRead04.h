// Page 4 of the story: the rock splits and the she-camel comes out. The prophet over two turning
// glows, a rock in two halves with the camel behind it and three startled villagers; four tap
// animations, the rock's with a burst of flowers.
#pragma once

#include "story/StoryPage.h"

class SceneRead04 : public StoryPage {
public:
    // A new scene holding a new, built page 4 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead04"; }

    void playAnimRore();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void bRoreFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void vdramastis();
    // The flowers bursting from the camel's place as it leaps out.
    void punta();

protected:
    const Content& content() const override;
    // The two glows turn and the prophet's body parts hide: only his single picture is seen.
    void openingSteps() override;
    // The startled faces wait unseen behind the calm ones.
    void beforeMenu() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* unta = nullptr;
    engine::Sprite* batuGeser2 = nullptr;
    engine::Sprite* batuGeser1 = nullptr;
    engine::Sprite* roreQelumTangan = nullptr;
    engine::Sprite* roreQelumBadan = nullptr;
    engine::Sprite* roreQelumKepala = nullptr;
    engine::Sprite* glow1 = nullptr;
    engine::Sprite* glow2 = nullptr;
    engine::Sprite* roreQelum = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauTangan = nullptr;
    engine::Sprite* tsamudHijauKepala1 = nullptr;
    engine::Sprite* tsamudHijauKepala2 = nullptr;
    engine::Sprite* tsamudHijauSorban = nullptr;
    engine::Sprite* tsamudMerahBadan = nullptr;
    engine::Sprite* tsamudMerahKepala1 = nullptr;
    engine::Sprite* tsamudMerahKepala2 = nullptr;
    engine::Sprite* tsamudMerahRambut = nullptr;
    engine::Sprite* tsamudMerahTangan = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkKepala1 = nullptr;
    engine::Sprite* tsamudPinkKepala2 = nullptr;
    engine::Sprite* tsamudPinkRambut = nullptr;
    engine::Sprite* tsamudPinkTangan = nullptr;
};
