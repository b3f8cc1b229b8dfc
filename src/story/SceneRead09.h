// Page 9 of the story, the last: the punishment. The ruined city under a storm of lightning and
// falling stones, three Tsamud men, the shards of a bowl and a rope; five tap animations. Its next
// scene is the closing scene.
#pragma once

#include "story/StoryPage.h"

class SceneRead09 : public StoryPage {
public:
    // A new scene holding a new, built page 9 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead09"; }

    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimMangkuk();
    void playAnimTali();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bMangkukFinish();
    void bTaliFinish();
    void vmangkuk();

protected:
    const Content& content() const override;
    // The storm: endless lightning fades and stone falls, running until the page is torn down.
    void beforeMenu() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* pohon1 = nullptr;
    engine::Sprite* pohon2 = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* patung1 = nullptr;
    engine::Sprite* patung2 = nullptr;
    engine::Sprite* petir1 = nullptr;
    engine::Sprite* petir2 = nullptr;
    engine::Sprite* petir3 = nullptr;
    engine::Sprite* petir4 = nullptr;
    engine::Sprite* petir5 = nullptr;
    engine::Sprite* petir6 = nullptr;
    engine::Sprite* awanBelakang = nullptr;
    engine::Sprite* tanganKananBelakang = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauKepala = nullptr;
    engine::Sprite* tanganKiriDepan = nullptr;
    engine::Sprite* tsamudMerahBahuKanan = nullptr;
    engine::Sprite* tsamudMerahBahuKiri = nullptr;
    engine::Sprite* tsamudMerahKepala = nullptr;
    engine::Sprite* tsamudMerahTanganBadan = nullptr;
    engine::Sprite* tsamudMerahTanganKanan = nullptr;
    engine::Sprite* tsamudMerahTanganKiri = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkKepala = nullptr;
    engine::Sprite* tsamudPinkKepalaBenjol = nullptr;
    engine::Sprite* tsamudPinkTangan = nullptr;
    engine::Sprite* pecahan = nullptr;
    engine::Sprite* tali = nullptr;
    engine::Sprite* hujanBatu1 = nullptr;
    engine::Sprite* hujanBatu2 = nullptr;
    engine::Sprite* hujanBatu3 = nullptr;
    engine::Sprite* hujanBatu4 = nullptr;
    engine::Sprite* hujanBatu5 = nullptr;
    engine::Sprite* hujanBatu6 = nullptr;
    engine::Sprite* hujanBatu7 = nullptr;
    engine::Sprite* hujanBatu8 = nullptr;
    engine::Sprite* hujanBatu9 = nullptr;
    engine::Sprite* hujanBatu10 = nullptr;
    engine::Sprite* hujanBatu11 = nullptr;
    engine::Sprite* hujanBatu12 = nullptr;
    engine::Sprite* awanDepan = nullptr;
};
