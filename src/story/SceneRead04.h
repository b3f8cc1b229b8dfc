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
    engine::Sprite* _background = nullptr;
    engine::Sprite* _unta = nullptr;
    engine::Sprite* _batuGeser2 = nullptr;
    engine::Sprite* _batuGeser1 = nullptr;
    engine::Sprite* _roreQelumTangan = nullptr;
    engine::Sprite* _roreQelumBadan = nullptr;
    engine::Sprite* _roreQelumKepala = nullptr;
    engine::Sprite* _glow1 = nullptr;
    engine::Sprite* _glow2 = nullptr;
    engine::Sprite* _roreQelum = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauTangan = nullptr;
    engine::Sprite* _tsamudHijauKepala1 = nullptr;
    engine::Sprite* _tsamudHijauKepala2 = nullptr;
    engine::Sprite* _tsamudHijauSorban = nullptr;
    engine::Sprite* _tsamudMerahBadan = nullptr;
    engine::Sprite* _tsamudMerahKepala1 = nullptr;
    engine::Sprite* _tsamudMerahKepala2 = nullptr;
    engine::Sprite* _tsamudMerahRambut = nullptr;
    engine::Sprite* _tsamudMerahTangan = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkKepala1 = nullptr;
    engine::Sprite* _tsamudPinkKepala2 = nullptr;
    engine::Sprite* _tsamudPinkRambut = nullptr;
    engine::Sprite* _tsamudPinkTangan = nullptr;
};
