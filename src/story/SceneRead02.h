// Page 2 of the story: the carvers and their idols. A statue in parts, four workers at their
// hammering, a flock of birds flapping from a two-frame sheet, a single bird, stones and a bucket;
// eight tap animations.
#pragma once

#include "story/StoryPage.h"

// Supplies the data and animations of its page; startTap, finishTap, continueRing and the _ready
// flags come from the base class.
class SceneRead02 : public StoryPage {
public:
    // A new scene holding a new, built page 2 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead02"; }

    // These take no arguments because the tap table stores them as member pointers. They use their
    // sprites without a null check, so they may run only once the page has been built.
    void playAnimBurungKelompok();
    void playAnimBurung();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimBapak4();
    void playAnimPatung();
    void playAnimBatu();
    // Run as Call steps inside the actions, not called directly: each ends the tap that the
    // playAnim method of the same name began.
    void bBurungKelompokFinish();
    void bBurungFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bBapak4Finish();
    void bPatungFinish();
    void bBatuFinish();
    void vjatuh();
    void vpaku1();
    void vpaku2();

protected:
    const Content& content() const override;

private:
    // The sprite pointers stay null until the page is built from content()'s table, which names
    // each member. The order of declaration here therefore has no effect on drawing.
    engine::Sprite* _background = nullptr;
    engine::Sprite* _burungTerbang1 = nullptr;
    engine::Sprite* _burungTerbang2 = nullptr;
    engine::Sprite* _burungTerbang3 = nullptr;
    engine::Sprite* _burungTerbang4 = nullptr;
    engine::Sprite* _burungTerbang5 = nullptr;
    engine::Sprite* _patungBahuKanan = nullptr;
    engine::Sprite* _patungTanganKiri = nullptr;
    engine::Sprite* _patungBadan = nullptr;
    engine::Sprite* _patungTanganKanan = nullptr;
    engine::Sprite* _patungKepala = nullptr;
    engine::Sprite* _panjat = nullptr;
    engine::Sprite* _buruh1TanganPukul = nullptr;
    engine::Sprite* _buruh1Badan = nullptr;
    engine::Sprite* _buruh1Kepala = nullptr;
    engine::Sprite* _buruh1TanganPegang = nullptr;
    engine::Sprite* _buruh2Badan = nullptr;
    engine::Sprite* _buruh2TanganPukul = nullptr;
    engine::Sprite* _buruh2Kepala = nullptr;
    engine::Sprite* _buruh3Badan = nullptr;
    engine::Sprite* _buruh3Kepala = nullptr;
    engine::Sprite* _buruh3TanganPasak = nullptr;
    engine::Sprite* _buruh3TanganPukul = nullptr;
    engine::Sprite* _buruh4BahuKiriElus = nullptr;
    engine::Sprite* _buruh4Badan = nullptr;
    engine::Sprite* _buruh4Kepala = nullptr;
    engine::Sprite* _buruh4AnimasiBenjol = nullptr;
    engine::Sprite* _buruh4AnimasiMataFlip = nullptr;
    engine::Sprite* _buruh4TanganKanan = nullptr;
    engine::Sprite* _buruh4TanganKiriElus = nullptr;
    engine::Sprite* _burung = nullptr;
    engine::Sprite* _patungRetakAnimasiPukul = nullptr;
    engine::Sprite* _ember = nullptr;
    engine::Sprite* _batu1 = nullptr;
    engine::Sprite* _batu2 = nullptr;
    engine::Sprite* _foreground = nullptr;

    // Returns a fresh array of the five pointers, so callers may loop over it freely while the
    // sprites stay the page's own. Call it after the build; earlier it yields five nulls.
    std::array<engine::Sprite*, 5> flock() const {
        return {_burungTerbang1, _burungTerbang2, _burungTerbang3, _burungTerbang4, _burungTerbang5};
    }
};
