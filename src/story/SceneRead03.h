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
    engine::Sprite* _background = nullptr;
    engine::Sprite* _pohon1 = nullptr;
    engine::Sprite* _pohon2 = nullptr;
    engine::Sprite* _foreground = nullptr;
    engine::Sprite* _patung1BahuKanan = nullptr;
    engine::Sprite* _patung1Badan = nullptr;
    engine::Sprite* _patung1BahuKiri = nullptr;
    engine::Sprite* _patung1Kepala = nullptr;
    engine::Sprite* _patung1TanganKanan = nullptr;
    engine::Sprite* _patung1TanganKiri = nullptr;
    engine::Sprite* _ototPatung1Animasi = nullptr;
    engine::Sprite* _patung2 = nullptr;
    engine::Sprite* _hatiPatung2Animasi = nullptr;
    engine::Sprite* _patung3Badan = nullptr;
    engine::Sprite* _patung3BahuKanan = nullptr;
    engine::Sprite* _patung3BahuKiri = nullptr;
    engine::Sprite* _patung3Kepala = nullptr;
    engine::Sprite* _patung3TanganKanan = nullptr;
    engine::Sprite* _patung3TanganKiri = nullptr;
    engine::Sprite* _tanyaPatung3Animasi = nullptr;
    engine::Sprite* _tsamudHijauTelunjuk = nullptr;
    engine::Sprite* _tsamudHijauTanganKanan = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauKepala = nullptr;
    engine::Sprite* _tsamudHijauTanganKiri = nullptr;
    engine::Sprite* _tsamudMerahBadan = nullptr;
    engine::Sprite* _tsamudMerahTangan = nullptr;
    engine::Sprite* _tsamudMerahKepala = nullptr;
    engine::Sprite* _tsamudPinkTanganKanan = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkTanganKiri = nullptr;
    engine::Sprite* _tsamudPinkKepala = nullptr;
    engine::Sprite* _roreQelumTanganKanan = nullptr;
    engine::Sprite* _roreQelumBadan = nullptr;
    engine::Sprite* _roreQelumBahuKiri = nullptr;
    engine::Sprite* _roreQelumKepala = nullptr;
    engine::Sprite* _roreQelumTanganKiri = nullptr;
    engine::Sprite* _glow1 = nullptr;
    engine::Sprite* _glow2 = nullptr;
    engine::Sprite* _roreQelum = nullptr;
};
