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
    engine::Sprite* _background = nullptr;
    engine::Sprite* _tsamudHijauBadan = nullptr;
    engine::Sprite* _tsamudHijauKepala = nullptr;
    engine::Sprite* _tsamudMerahBadan = nullptr;
    engine::Sprite* _tsamudMerahKepala = nullptr;
    engine::Sprite* _tsamudPinkBadan = nullptr;
    engine::Sprite* _tsamudPinkKepala = nullptr;
    engine::Sprite* _foreground = nullptr;
    engine::Sprite* _apel1 = nullptr;
    engine::Sprite* _apel2 = nullptr;
    engine::Sprite* _jamur2 = nullptr;
    engine::Sprite* _jamur1 = nullptr;
    engine::Sprite* _jamur3 = nullptr;
    engine::Sprite* _kelapa2 = nullptr;
    engine::Sprite* _kelapa1 = nullptr;
    engine::Sprite* _roreQelumBadan = nullptr;
    engine::Sprite* _roreQelumKepala = nullptr;
    engine::Sprite* _roreQelumTanganKanan = nullptr;
    engine::Sprite* _roreQelumTanganKiri = nullptr;
    engine::Sprite* _glow1 = nullptr;
    engine::Sprite* _glow2 = nullptr;
    engine::Sprite* _roreQelum = nullptr;
    engine::Sprite* _tidurAnimasi = nullptr;
    engine::Sprite* _untaEkor = nullptr;
    engine::Sprite* _untaBadan = nullptr;
    engine::Sprite* _untaTelingaBelakang = nullptr;
    engine::Sprite* _untaTelingaDepan = nullptr;
    engine::Sprite* _untaKepala = nullptr;
    engine::Sprite* _untaKunyah = nullptr;
};
