// Page 6 of the story: the rich widow and the plotters. The widow's house with a hanging mirror,
// the widow and her sparkle, three Tsamud men, the young man Musadda, a vase, two books and an
// ornamental bowl; nine tap animations.
#pragma once

#include "story/StoryPage.h"

class SceneRead06 : public StoryPage {
public:
    // A new scene holding a new, built page 6 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead06"; }

    void playAnimCermin();
    void playAnimBuku();
    void playAnimGuci();
    void playAnimMangkuk();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimCewek();
    void playAnimCowok();
    void bCerminFinish();
    void bBukuFinish();
    void bGuciFinish();
    void bMangkukFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bCewekFinish();
    void bCowokFinish();
    void vcermin();
    void vjatuhbuku();
    void vjatuhvas();
    void vjatuhpiring();

protected:
    const Content& content() const override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* cermin = nullptr;
    engine::Sprite* pilar1 = nullptr;
    engine::Sprite* pilar2 = nullptr;
    engine::Sprite* musaddaBahuKanan = nullptr;
    engine::Sprite* musaddaBadan = nullptr;
    engine::Sprite* musaddaBahuKiri = nullptr;
    engine::Sprite* musaddaKepala = nullptr;
    engine::Sprite* musaddaTanganKanan = nullptr;
    engine::Sprite* shaduqRambut = nullptr;
    engine::Sprite* shaduqBadan = nullptr;
    engine::Sprite* shaduqKepala = nullptr;
    engine::Sprite* shaduqTanganKanan = nullptr;
    engine::Sprite* shaduqTanganKiri = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauKepala = nullptr;
    engine::Sprite* tsamudHijauTangan = nullptr;
    engine::Sprite* tsamudMerahBadan = nullptr;
    engine::Sprite* tsamudMerahKepala = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkKepala = nullptr;
    engine::Sprite* vas = nullptr;
    engine::Sprite* buku2 = nullptr;
    engine::Sprite* buku1 = nullptr;
    engine::Sprite* hiasanWadah = nullptr;
    engine::Sprite* hiasanTutup = nullptr;
    engine::Sprite* partikelClingCling = nullptr;
};
