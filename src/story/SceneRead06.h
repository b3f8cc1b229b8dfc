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
    engine::Sprite* _background = nullptr;
    engine::Sprite* _cermin = nullptr;
    engine::Sprite* _pilar1 = nullptr;
    engine::Sprite* _pilar2 = nullptr;
    engine::Sprite* _musaddaBahuKanan = nullptr;
    engine::Sprite* _musaddaBadan = nullptr;
    engine::Sprite* _musaddaBahuKiri = nullptr;
    engine::Sprite* _musaddaKepala = nullptr;
    engine::Sprite* _musaddaTanganKanan = nullptr;
    engine::Sprite* _shaduqRambut = nullptr;
    engine::Sprite* _shaduqBadan = nullptr;
    engine::Sprite* _shaduqKepala = nullptr;
    engine::Sprite* _shaduqTanganKanan = nullptr;
    engine::Sprite* _shaduqTanganKiri = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauKepala = nullptr;
    engine::Sprite* _tsamudHijauTangan = nullptr;
    engine::Sprite* _tsamudMerahBadan = nullptr;
    engine::Sprite* _tsamudMerahKepala = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkKepala = nullptr;
    engine::Sprite* _vas = nullptr;
    engine::Sprite* _buku2 = nullptr;
    engine::Sprite* _buku1 = nullptr;
    engine::Sprite* _hiasanWadah = nullptr;
    engine::Sprite* _hiasanTutup = nullptr;
    engine::Sprite* _partikelClingCling = nullptr;
};
