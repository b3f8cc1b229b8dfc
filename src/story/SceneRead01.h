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
    engine::Sprite* background = nullptr;
    engine::Sprite* pohon2 = nullptr;
    engine::Sprite* pohon1 = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* buahKelapa = nullptr;
    engine::Sprite* buahSemangka = nullptr;
    engine::Sprite* gerobakBuah = nullptr;
    engine::Sprite* pedagang1Tubuh = nullptr;
    engine::Sprite* pedagang1Kepala = nullptr;
    engine::Sprite* pedagang1Tangan = nullptr;
    engine::Sprite* pedagang2Tubuh = nullptr;
    engine::Sprite* pedagang2Kepala = nullptr;
    engine::Sprite* pedagang2TanganKanan = nullptr;
    engine::Sprite* pedagang2TanganKiri = nullptr;
    engine::Sprite* pedagang3Tubuh = nullptr;
    engine::Sprite* pedagang3TanganKanan = nullptr;
    engine::Sprite* pedagang3Kepala = nullptr;
    engine::Sprite* pedagang3TanganKiri = nullptr;
    engine::Sprite* ayamEkor = nullptr;
    engine::Sprite* ayamWadah = nullptr;
    engine::Sprite* ayamKepala = nullptr;
};
