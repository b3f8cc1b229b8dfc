// Page 5 of the story: the camel among the people. Three villagers, the camel built from its parts,
// the prophet over two turning glows beside a sleep picture, apples, mushrooms and coconuts; ten
// tap animations.
#pragma once

#include "story/StoryPage.h"

class SceneRead05 : public StoryPage {
public:
    // A new scene holding a new, built page 5 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead05"; }

    void playAnimKelapa();
    void playAnimApel1();
    void playAnimApel2();
    void playAnimJamur1();
    void playAnimJamur2();
    void playAnimUnta();
    void playAnimRore();
    void playAnimBapak1();
    void playAnimBapak2();
    void playAnimBapak3();
    void bKelapaFinish();
    void bApel1Finish();
    void bApel2Finish();
    void bJamur1Finish();
    void bJamur2Finish();
    void bUntaFinish();
    void bRoreFinish();
    void bBapak1Finish();
    void bBapak2Finish();
    void bBapak3Finish();
    void vpoing();
    void vpoing2();

protected:
    const Content& content() const override;
    // The two glows turn and the prophet's body parts hide: only his single picture is seen.
    void openingSteps() override;

private:
    engine::Sprite* background = nullptr;
    engine::Sprite* tsamudHijauBadan = nullptr;
    engine::Sprite* tsamudHijauKepala = nullptr;
    engine::Sprite* tsamudMerahBadan = nullptr;
    engine::Sprite* tsamudMerahKepala = nullptr;
    engine::Sprite* tsamudPinkBadan = nullptr;
    engine::Sprite* tsamudPinkKepala = nullptr;
    engine::Sprite* foreground = nullptr;
    engine::Sprite* apel1 = nullptr;
    engine::Sprite* apel2 = nullptr;
    engine::Sprite* jamur2 = nullptr;
    engine::Sprite* jamur1 = nullptr;
    engine::Sprite* jamur3 = nullptr;
    engine::Sprite* kelapa2 = nullptr;
    engine::Sprite* kelapa1 = nullptr;
    engine::Sprite* roreQelumBadan = nullptr;
    engine::Sprite* roreQelumKepala = nullptr;
    engine::Sprite* roreQelumTanganKanan = nullptr;
    engine::Sprite* roreQelumTanganKiri = nullptr;
    engine::Sprite* glow1 = nullptr;
    engine::Sprite* glow2 = nullptr;
    engine::Sprite* roreQelum = nullptr;
    engine::Sprite* tidurAnimasi = nullptr;
    engine::Sprite* untaEkor = nullptr;
    engine::Sprite* untaBadan = nullptr;
    engine::Sprite* untaTelingaBelakang = nullptr;
    engine::Sprite* untaTelingaDepan = nullptr;
    engine::Sprite* untaKepala = nullptr;
    engine::Sprite* untaKunyah = nullptr;
};
