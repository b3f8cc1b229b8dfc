// Page 7 of the story: the bandits kill the camel. Nine bandits made of body parts stand around the
// prophet's camel with the arrow in its side; ten tap animations, one for each bandit and the camel.
#pragma once

#include "story/StoryPage.h"

// Holds the sprites of one story page and the methods that move them. The StoryPage base works
// from the tables that content() returns: they tie each sprite member to a picture and each
// playAnim method to a tap region. A playAnim method starts the actions, and the Finish method of
// the same name ends that tap. The methods use the sprite pointers without testing them, so the
// page must be built before any of them runs.
class SceneRead07 : public StoryPage {
public:
    // A new scene holding a new, built page 7 (tag 1).
    static engine::Scene* scene();
    std::string describe() const override { return "SceneRead07"; }

    // The tap table refers to these methods by member pointer, so they take no arguments and
    // return nothing. Their order here matches the rows of that table.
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
    // Meant to run as the last step of the matching action sequence, not to be called early: the
    // parts would still be moving.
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
    // Returns a reference to data shared by all instances, so it must not be changed for one page
    // object.
    const Content& content() const override;

private:
    // Each pointer is null until its sprite is made from the picture table. This class deletes
    // none of them.
    engine::Sprite* _background = nullptr;
    // From here on the members stand in creation order, which differs from the table's drawing
    // order at bandit 7.
    engine::Sprite* _bandit1BahuKiri = nullptr;
    engine::Sprite* _bandit1Badan = nullptr;
    engine::Sprite* _bandit1BahuKanan = nullptr;
    engine::Sprite* _bandit1Kepala = nullptr;
    engine::Sprite* _bandit1TanganKanan = nullptr;
    engine::Sprite* _bandit1TanganKiri = nullptr;
    engine::Sprite* _bandit2BahuKanan = nullptr;
    engine::Sprite* _bandit2Badan = nullptr;
    engine::Sprite* _bandit2Kepala = nullptr;
    engine::Sprite* _bandit2TanganKanan = nullptr;
    engine::Sprite* _bandit2TanganKiri = nullptr;
    // Bandits 3 and 4 have four parts each and bandit 2 has five, while the others have six.
    engine::Sprite* _bandit3Badan = nullptr;
    engine::Sprite* _bandit3BahuKanan = nullptr;
    engine::Sprite* _bandit3Kepala = nullptr;
    engine::Sprite* _bandit3TanganKanan = nullptr;
    engine::Sprite* _bandit4Badan = nullptr;
    engine::Sprite* _bandit4TanganKanan = nullptr;
    engine::Sprite* _bandit4Kepala = nullptr;
    engine::Sprite* _bandit4TanganKiri = nullptr;
    engine::Sprite* _bandit5BahuKanan = nullptr;
    engine::Sprite* _bandit5BahuKiri = nullptr;
    engine::Sprite* _bandit5Badan = nullptr;
    engine::Sprite* _bandit5Kepala = nullptr;
    engine::Sprite* _bandit5TanganKanan = nullptr;
    engine::Sprite* _bandit5TanganKiri = nullptr;
    engine::Sprite* _bandit6BahuKanan = nullptr;
    engine::Sprite* _bandit6BahuKiri = nullptr;
    engine::Sprite* _bandit6Badan = nullptr;
    engine::Sprite* _bandit6Kepala = nullptr;
    engine::Sprite* _bandit6TanganKanan = nullptr;
    engine::Sprite* _bandit6TanganKiri = nullptr;
    // Bandit 7's left shoulder is declared and made after his right one, yet drawn behind his body.
    engine::Sprite* _bandit7Badan = nullptr;
    engine::Sprite* _bandit7BahuKanan = nullptr;
    engine::Sprite* _bandit7BahuKiri = nullptr;
    engine::Sprite* _bandit7Kepala = nullptr;
    engine::Sprite* _bandit7TanganKanan = nullptr;
    engine::Sprite* _bandit7TanganKiri = nullptr;
    engine::Sprite* _bandit8BahuKanan = nullptr;
    engine::Sprite* _bandit8BahuKiri = nullptr;
    engine::Sprite* _bandit8Badan = nullptr;
    engine::Sprite* _bandit8Kepala = nullptr;
    engine::Sprite* _bandit8TanganKanan = nullptr;
    engine::Sprite* _bandit8TanganKiri = nullptr;
    engine::Sprite* _bandit9BahuKanan = nullptr;
    engine::Sprite* _bandit9Badan = nullptr;
    engine::Sprite* _bandit9BahuKiri = nullptr;
    engine::Sprite* _bandit9Kepala = nullptr;
    engine::Sprite* _bandit9TanganKanan = nullptr;
    engine::Sprite* _bandit9TanganKiri = nullptr;
    engine::Sprite* _untaEkor = nullptr;
    // The one camel part without an action; the tail, head and arrow move around it.
    engine::Sprite* _untaBadan = nullptr;
    engine::Sprite* _untaKepala = nullptr;
    engine::Sprite* _untaPanah = nullptr;
};
