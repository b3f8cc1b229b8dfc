// Page 3 of the story: the prophet is called and rejected. Three carved statues (the second one a
// three-frame sheet), three angry villagers, two trees and the prophet over two turning glows;
// nine tap animations.
#pragma once

#include "story/StoryPage.h"

class SceneRead03 : public StoryPage {
public:
    // A new scene holding a new, built page 3 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead03"; }

    void playAnimPatung1();
    void playAnimPatung2();
    void playAnimPatung3();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimRore();
    void playAnimPohon1();
    void playAnimPohon2();
    void bPatung1Finish();
    void bPatung2Finish();
    void bPatung3Finish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bRoreFinish();
    void bPohon1Finish();
    void bPohon2Finish();

protected:
    const Content& content() const override;
    // The two glows turn and the prophet's body parts hide: only his single picture is seen.
    void openingSteps() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* pohon1 = nullptr;
    engine::Sprite* pohon2 = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* patung1BahuKanan = nullptr;
    engine::Sprite* patung1Badan = nullptr;
    engine::Sprite* patung1BahuKiri = nullptr;
    engine::Sprite* patung1Kepala = nullptr;
    engine::Sprite* patung1TanganKanan = nullptr;
    engine::Sprite* patung1TanganKiri = nullptr;
    engine::Sprite* ototPatung1Animasi = nullptr;
    engine::Sprite* patung2 = nullptr;
    engine::Sprite* hatiPatung2Animasi = nullptr;
    engine::Sprite* patung3Badan = nullptr;
    engine::Sprite* patung3BahuKanan = nullptr;
    engine::Sprite* patung3BahuKiri = nullptr;
    engine::Sprite* patung3Kepala = nullptr;
    engine::Sprite* patung3TanganKanan = nullptr;
    engine::Sprite* patung3TanganKiri = nullptr;
    engine::Sprite* tanyaPatung3Animasi = nullptr;
    engine::Sprite* tsamudHijauTelunjuk = nullptr;
    engine::Sprite* tsamudHijauTanganKanan = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauKepala = nullptr;
    engine::Sprite* tsamudHijauTanganKiri = nullptr;
    engine::Sprite* tsamudMerahBadan = nullptr;
    engine::Sprite* tsamudMerahTangan = nullptr;
    engine::Sprite* tsamudMerahKepala = nullptr;
    engine::Sprite* tsamudPinkTanganKanan = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkTanganKiri = nullptr;
    engine::Sprite* tsamudPinkKepala = nullptr;
    engine::Sprite* roreQelumTanganKanan = nullptr;
    engine::Sprite* roreQelumBadan = nullptr;
    engine::Sprite* roreQelumBahuKiri = nullptr;
    engine::Sprite* roreQelumKepala = nullptr;
    engine::Sprite* roreQelumTanganKiri = nullptr;
    engine::Sprite* glow1 = nullptr;
    engine::Sprite* glow2 = nullptr;
    engine::Sprite* roreQelum = nullptr;
};
