// Page 2 of the story: the carvers and their idols. A statue in parts, four workers at their
// hammering, a flock of birds flapping from a two-frame sheet, a single bird, stones and a bucket;
// eight tap animations.
#pragma once

#include "story/StoryPage.h"

// Supplies page 2's tables through content() and the animations they point at. A playAnim method
// starts a tap under its number, and the matching finish method, called from within one of the
// started actions, ends it. The animations use the sprite pointers without checking them, so they
// need a page that has been built.
class SceneRead02 : public StoryPage {
public:
    // A new scene holding a new, built page 2 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead02"; }

    void playAnimBurungKelompok();
    void playAnimBurung();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimBapak4();
    void playAnimPatung();
    void playAnimBatu();
    // Called from the action sequences when an animation is done, not directly. They take no
    // arguments, so each body fixes its own tap number.
    void bBurungKelompokFinish();
    void bBurungFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bBapak4Finish();
    void bPatungFinish();
    void bBatuFinish();
    // Sound cues that sequences call partway through or at the end of a movement.
    void vjatuh();
    void vpaku1();
    void vpaku2();

protected:
    const Content& content() const override;

private:
    // Null until the page is built; the sprite table in content() names these fields through
    // pointers to members. Declaration order does not set drawing order: patungTanganKanan comes
    // before patungKepala here but is drawn above it.
    engine::Sprite* background = nullptr;
    engine::Sprite* burungTerbang1 = nullptr;
    engine::Sprite* burungTerbang2 = nullptr;
    engine::Sprite* burungTerbang3 = nullptr;
    engine::Sprite* burungTerbang4 = nullptr;
    engine::Sprite* burungTerbang5 = nullptr;
    engine::Sprite* patungBahuKanan = nullptr;
    engine::Sprite* patungTanganKiri = nullptr;
    engine::Sprite* patungBadan = nullptr;
    engine::Sprite* patungTanganKanan = nullptr;
    engine::Sprite* patungKepala = nullptr;
    engine::Sprite* panjat = nullptr;
    engine::Sprite* buruh1TanganPukul = nullptr;
    engine::Sprite* buruh1Badan = nullptr;
    engine::Sprite* buruh1Kepala = nullptr;
    engine::Sprite* buruh1TanganPegang = nullptr;
    engine::Sprite* buruh2Badan = nullptr;
    engine::Sprite* buruh2TanganPukul = nullptr;
    engine::Sprite* buruh2Kepala = nullptr;
    engine::Sprite* buruh3Badan = nullptr;
    engine::Sprite* buruh3Kepala = nullptr;
    engine::Sprite* buruh3TanganPasak = nullptr;
    engine::Sprite* buruh3TanganPukul = nullptr;
    engine::Sprite* buruh4BahuKiriElus = nullptr;
    engine::Sprite* buruh4Badan = nullptr;
    engine::Sprite* buruh4Kepala = nullptr;
    engine::Sprite* buruh4AnimasiBenjol = nullptr;
    engine::Sprite* buruh4AnimasiMataFlip = nullptr;
    engine::Sprite* buruh4TanganKanan = nullptr;
    engine::Sprite* buruh4TanganKiriElus = nullptr;
    engine::Sprite* burung = nullptr;
    engine::Sprite* patungRetakAnimasiPukul = nullptr;
    engine::Sprite* ember = nullptr;
    engine::Sprite* batu1 = nullptr;
    engine::Sprite* batu2 = nullptr;
    engine::Sprite* foreground = nullptr;

    // Gathers the pointers anew on each call, so it gives five nulls before the page is built.
    // Starting and stopping the flock both loop over it, so a bird added here is covered by both.
    std::array<engine::Sprite*, 5> flock() const {
        return {burungTerbang1, burungTerbang2, burungTerbang3, burungTerbang4, burungTerbang5};
    }
};
