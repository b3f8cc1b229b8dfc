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

    engine::Sprite* background = nullptr;
    engine::Sprite* pohonKelapa1 = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* pohonKelapa2 = nullptr;
    engine::Sprite* ibuBadan = nullptr;
    engine::Sprite* ibuBahuKanan = nullptr;
    engine::Sprite* ibuKepala = nullptr;
    engine::Sprite* ibuTanganKanan = nullptr;
    engine::Sprite* ibuTanganKiri = nullptr;
    engine::Sprite* anakBadan = nullptr;
    engine::Sprite* anakKepala = nullptr;
    engine::Sprite* anakTanganKanan = nullptr;
    engine::Sprite* anakTanganKiri = nullptr;
    engine::Sprite* ember = nullptr;
    engine::Sprite* kelapa2 = nullptr;
    engine::Sprite* kelapa1 = nullptr;
    engine::Sprite* roreQelumBadan = nullptr;
    engine::Sprite* roreQelumBahu = nullptr;
    engine::Sprite* roreQelumKepala = nullptr;
    engine::Sprite* roreQelumTangan = nullptr;
    engine::Sprite* glow1 = nullptr;
    engine::Sprite* glow2 = nullptr;
    engine::Sprite* roreQelum = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauKepala = nullptr;
    engine::Sprite* tsamudHijauTangan = nullptr;
    engine::Sprite* tsamudMerahTanganTelunjuk = nullptr;
    engine::Sprite* tsamudMerahTanganKanan = nullptr;
    engine::Sprite* tsamudMerahBadan = nullptr;
    engine::Sprite* tsamudMerahKepala = nullptr;
    engine::Sprite* tsamudMerahTanganKiri = nullptr;
    engine::Sprite* tsamudPinkTanganKanan = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkKepala = nullptr;
    engine::Sprite* tsamudPinkTanganKiri = nullptr;
    engine::Sprite* mata1 = nullptr;
    engine::Sprite* mata2 = nullptr;
};
