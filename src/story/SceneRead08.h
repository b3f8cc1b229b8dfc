// Page 8 of the story: the villagers demand the punishment. Two coconut palms, a mother with her
// child and a bucket, the prophet's picture over two turning glows, three angry villagers and two
// pairs of eyes peeping out of windows; eleven tap animations.
#pragma once

#include "story/StoryPage.h"

class SceneRead08 : public StoryPage {
public:
    // A new scene holding a new, built page 8 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead08"; }

    void playAnimMata1();
    void playAnimMata2();
    void playAnimKelapa1();
    void playAnimKelapa2();
    void playAnimIbu();
    void playAnimAnak();
    void playAnimRore();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimEmber();
    void bMata1Finish();
    void bMata2Finish();
    void bKelapa1Finish();
    void bKelapa2Finish();
    void bIbuFinish();
    void bAnakFinish();
    void bRoreFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bEmberFinish();
    void vjatuh();
    void vpohonkepala();

protected:
    const Content& content() const override;
    void openingSteps() override;

private:
    // The window eyes blink by showing the sheet's second frame and then the first again.
    engine::TimedAction* blink() const;

    engine::Sprite* _background = nullptr;
    engine::Sprite* _pohonKelapa1 = nullptr;
    engine::Sprite* _foreground = nullptr;
    engine::Sprite* _pohonKelapa2 = nullptr;
    engine::Sprite* _ibuBadan = nullptr;
    engine::Sprite* _ibuBahuKanan = nullptr;
    engine::Sprite* _ibuKepala = nullptr;
    engine::Sprite* _ibuTanganKanan = nullptr;
    engine::Sprite* _ibuTanganKiri = nullptr;
    engine::Sprite* _anakBadan = nullptr;
    engine::Sprite* _anakKepala = nullptr;
    engine::Sprite* _anakTanganKanan = nullptr;
    engine::Sprite* _anakTanganKiri = nullptr;
    engine::Sprite* _ember = nullptr;
    engine::Sprite* _kelapa2 = nullptr;
    engine::Sprite* _kelapa1 = nullptr;
    engine::Sprite* _roreQelumBadan = nullptr;
    engine::Sprite* _roreQelumBahu = nullptr;
    engine::Sprite* _roreQelumKepala = nullptr;
    engine::Sprite* _roreQelumTangan = nullptr;
    engine::Sprite* _glow1 = nullptr;
    engine::Sprite* _glow2 = nullptr;
    engine::Sprite* _roreQelum = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauKepala = nullptr;
    engine::Sprite* _tsamudHijauTangan = nullptr;
    engine::Sprite* _tsamudMerahTanganTelunjuk = nullptr;
    engine::Sprite* _tsamudMerahTanganKanan = nullptr;
    engine::Sprite* _tsamudMerahBadan = nullptr;
    engine::Sprite* _tsamudMerahKepala = nullptr;
    engine::Sprite* _tsamudMerahTanganKiri = nullptr;
    engine::Sprite* _tsamudPinkTanganKanan = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkKepala = nullptr;
    engine::Sprite* _tsamudPinkTanganKiri = nullptr;
    engine::Sprite* _mata1 = nullptr;
    engine::Sprite* _mata2 = nullptr;
};
