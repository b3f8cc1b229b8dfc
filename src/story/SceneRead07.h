// Page 7 of the story: the bandits kill the camel. Nine bandits made of body parts stand around the
// prophet's camel with the arrow in its side; ten tap animations, one for each bandit and the camel.
#pragma once

#include "story/StoryPage.h"

// Keeps one sprite pointer for each movable or fixed part of the page, so that a tap can move the
// parts of a figure separately. The pointers start null and are tied to pictures by the table in
// content(). The play methods use them without a null check, so the page must be built before one
// runs. A play method starts a tap and its action later calls the finish method of the same name,
// which ends it. The class itself deletes no sprite.
class SceneRead07 : public StoryPage {
public:
    // A new scene holding a new, built page 7 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead07"; }

    // Named in the tap table of content(), whose row order gives the index: playAnimOrang1 is 0
    // and playAnimUnta is 9.
    void playAnimOrang1();
    void playAnimOrang2();
    void playAnimOrang3();
    void playAnimOrang4();
    void playAnimOrang5();
    void playAnimOrang6();
    void playAnimOrang7();
    void playAnimOrang8();
    void playAnimOrang9();
    void playAnimUnta();
    // Called at the end of an action started by the matching play method, not directly by a tap.
    void bOrang1Finish();
    void bOrang2Finish();
    void bOrang3Finish();
    void bOrang4Finish();
    void bOrang5Finish();
    void bOrang6Finish();
    void bOrang7Finish();
    void bOrang8Finish();
    void bOrang9Finish();
    void bUntaFinish();

protected:
    const Content& content() const override;

private:
    // The members stand in creation order, while the table in content() is in drawing order; the
    // two differ just for bandit 7.
    engine::Sprite* background = nullptr;
    engine::Sprite* bandit1BahuKiri = nullptr;
    engine::Sprite* bandit1Badan = nullptr;
    engine::Sprite* bandit1BahuKanan = nullptr;
    engine::Sprite* bandit1Kepala = nullptr;
    engine::Sprite* bandit1TanganKanan = nullptr;
    engine::Sprite* bandit1TanganKiri = nullptr;
    engine::Sprite* bandit2BahuKanan = nullptr;
    engine::Sprite* bandit2Badan = nullptr;
    engine::Sprite* bandit2Kepala = nullptr;
    engine::Sprite* bandit2TanganKanan = nullptr;
    engine::Sprite* bandit2TanganKiri = nullptr;
    // These four parts step aside together, so a part added to bandit 3 needs the same move in
    // playAnimOrang3.
    engine::Sprite* bandit3Badan = nullptr;
    engine::Sprite* bandit3BahuKanan = nullptr;
    engine::Sprite* bandit3Kepala = nullptr;
    engine::Sprite* bandit3TanganKanan = nullptr;
    engine::Sprite* bandit4Badan = nullptr;
    engine::Sprite* bandit4TanganKanan = nullptr;
    engine::Sprite* bandit4Kepala = nullptr;
    engine::Sprite* bandit4TanganKiri = nullptr;
    engine::Sprite* bandit5BahuKanan = nullptr;
    engine::Sprite* bandit5BahuKiri = nullptr;
    engine::Sprite* bandit5Badan = nullptr;
    engine::Sprite* bandit5Kepala = nullptr;
    engine::Sprite* bandit5TanganKanan = nullptr;
    engine::Sprite* bandit5TanganKiri = nullptr;
    engine::Sprite* bandit6BahuKanan = nullptr;
    engine::Sprite* bandit6BahuKiri = nullptr;
    engine::Sprite* bandit6Badan = nullptr;
    engine::Sprite* bandit6Kepala = nullptr;
    engine::Sprite* bandit6TanganKanan = nullptr;
    engine::Sprite* bandit6TanganKiri = nullptr;
    // Bandit 7's left shoulder is declared and made after his right one, yet drawn behind his body.
    engine::Sprite* bandit7Badan = nullptr;
    engine::Sprite* bandit7BahuKanan = nullptr;
    engine::Sprite* bandit7BahuKiri = nullptr;
    engine::Sprite* bandit7Kepala = nullptr;
    engine::Sprite* bandit7TanganKanan = nullptr;
    engine::Sprite* bandit7TanganKiri = nullptr;
    engine::Sprite* bandit8BahuKanan = nullptr;
    engine::Sprite* bandit8BahuKiri = nullptr;
    engine::Sprite* bandit8Badan = nullptr;
    engine::Sprite* bandit8Kepala = nullptr;
    engine::Sprite* bandit8TanganKanan = nullptr;
    engine::Sprite* bandit8TanganKiri = nullptr;
    engine::Sprite* bandit9BahuKanan = nullptr;
    engine::Sprite* bandit9Badan = nullptr;
    engine::Sprite* bandit9BahuKiri = nullptr;
    engine::Sprite* bandit9Kepala = nullptr;
    engine::Sprite* bandit9TanganKanan = nullptr;
    engine::Sprite* bandit9TanganKiri = nullptr;
    engine::Sprite* untaEkor = nullptr;
    // The body has no action: tail, head and arrow move against it.
    engine::Sprite* untaBadan = nullptr;
    engine::Sprite* untaKepala = nullptr;
    // Last in the table, so it is drawn over the camel.
    engine::Sprite* untaPanah = nullptr;
};
