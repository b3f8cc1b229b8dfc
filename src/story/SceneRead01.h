// Page 1 of the story: the people of Tsamud in plenty. A market street between two trees, a fruit
// cart, three laughing merchants and a chicken on a basket; seven tap animations.
#pragma once

#include "story/StoryPage.h"

class SceneRead01 : public StoryPage {
public:
    // A new scene holding a new, built page 1 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead01"; }

    void playAnimPohon1();
    void playAnimPohon2();
    void playAnimBuah();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void playAnimAyam();
    void bPohon1Finish();
    void bPohon2Finish();
    void bBuahFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void bAyamFinish();
    void vayam();
    void vjatuh();

protected:
    const Content& content() const override;

private:
    engine::Sprite* _background = nullptr;
    engine::Sprite* _pohon2 = nullptr;
    engine::Sprite* _pohon1 = nullptr;
    engine::Sprite* _foreground = nullptr;
    engine::Sprite* _buahKelapa = nullptr;
    engine::Sprite* _buahSemangka = nullptr;
    engine::Sprite* _gerobakBuah = nullptr;
    engine::Sprite* _pedagang1Tubuh = nullptr;
    engine::Sprite* _pedagang1Kepala = nullptr;
    engine::Sprite* _pedagang1Tangan = nullptr;
    engine::Sprite* _pedagang2Tubuh = nullptr;
    engine::Sprite* _pedagang2Kepala = nullptr;
    engine::Sprite* _pedagang2TanganKanan = nullptr;
    engine::Sprite* _pedagang2TanganKiri = nullptr;
    engine::Sprite* _pedagang3Tubuh = nullptr;
    engine::Sprite* _pedagang3TanganKanan = nullptr;
    engine::Sprite* _pedagang3Kepala = nullptr;
    engine::Sprite* _pedagang3TanganKiri = nullptr;
    engine::Sprite* _ayamEkor = nullptr;
    engine::Sprite* _ayamWadah = nullptr;
    engine::Sprite* _ayamKepala = nullptr;
};
