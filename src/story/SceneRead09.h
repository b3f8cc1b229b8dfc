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
    engine::Sprite* _background = nullptr;
    engine::Sprite* _pohon1 = nullptr;
    engine::Sprite* _pohon2 = nullptr;
    engine::Sprite* _foreground = nullptr;
    engine::Sprite* _patung1 = nullptr;
    engine::Sprite* _patung2 = nullptr;
    engine::Sprite* _petir1 = nullptr;
    engine::Sprite* _petir2 = nullptr;
    engine::Sprite* _petir3 = nullptr;
    engine::Sprite* _petir4 = nullptr;
    engine::Sprite* _petir5 = nullptr;
    engine::Sprite* _petir6 = nullptr;
    engine::Sprite* _awanBelakang = nullptr;
    engine::Sprite* _tanganKananBelakang = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauKepala = nullptr;
    engine::Sprite* _tanganKiriDepan = nullptr;
    engine::Sprite* _tsamudMerahBahuKanan = nullptr;
    engine::Sprite* _tsamudMerahBahuKiri = nullptr;
    engine::Sprite* _tsamudMerahKepala = nullptr;
    engine::Sprite* _tsamudMerahTanganBadan = nullptr;
    engine::Sprite* _tsamudMerahTanganKanan = nullptr;
    engine::Sprite* _tsamudMerahTanganKiri = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkKepala = nullptr;
    engine::Sprite* _tsamudPinkKepalaBenjol = nullptr;
    engine::Sprite* _tsamudPinkTangan = nullptr;
    engine::Sprite* _pecahan = nullptr;
    engine::Sprite* _tali = nullptr;
    engine::Sprite* _hujanBatu1 = nullptr;
    engine::Sprite* _hujanBatu2 = nullptr;
    engine::Sprite* _hujanBatu3 = nullptr;
    engine::Sprite* _hujanBatu4 = nullptr;
    engine::Sprite* _hujanBatu5 = nullptr;
    engine::Sprite* _hujanBatu6 = nullptr;
    engine::Sprite* _hujanBatu7 = nullptr;
    engine::Sprite* _hujanBatu8 = nullptr;
    engine::Sprite* _hujanBatu9 = nullptr;
    engine::Sprite* _hujanBatu10 = nullptr;
    engine::Sprite* _hujanBatu11 = nullptr;
    engine::Sprite* _hujanBatu12 = nullptr;
    engine::Sprite* _awanDepan = nullptr;
};
