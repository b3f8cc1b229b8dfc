// The parental gate as an adult meets it: three prompts drawn at the build, five objects to pick in
// the prompts' order, undo, the open button only for the right three, and one hand-over to the menu
// or the parents' page 0.4 s after the press, through a 0.5 s fade.
#include "shell/ScenePersetujuan.h"

#include "shell/ShellKit.h"
#include "support/Harness.h"

#include "library/ZelvoAudio.h"
#include "shell/SceneMenu.h"
#include "shell/SceneSetting.h"

#include "engine/base/Random.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using engine::Sprite;
using engine::Vec2;

namespace {

// The layer's children in the order the gate adds them.
enum Child {
    // The values are indices into the layer's child list, so their order must match the order in
    // which the gate adds its children. Slots and prompts alternate, which puts slot i at kSlot0 +
    // 2 * i. The five choices run on from kChoice1, which is 13, and end at index 17.
    kBackground,
    kDialog,
    kBoard,
    kTitle,
    kSlot0,
    kPrompt0,
    kSlot1,
    kPrompt1,
    kSlot2,
    kPrompt2,
    kClose,
    kUndo,
    kOpen,
    kChoice1
};

// Centres of the three buttons; the layout test expects the same three positions of the nodes
// themselves.
const Vec2 kClosePoint{970, 714}, kUndoPoint{885, 425}, kOpenPoint{512, 250};
// Centre of choice k, counted from 1, in a row with a step of 140: choice 3 lies at 232 + 140 * 2
// = 512.
Vec2 choicePoint(int k) { return {232.0f + 140.0f * float(k - 1), 260}; }

// Choices stand 140 apart, so a width of 120 leaves gaps of 20 between them, while a width of 200
// makes neighbours overlap by 60.
std::vector<shellkit::Picture> pictures(int choiceWidth) {
    std::vector<shellkit::Picture> list = {
        {"gfx/BackgroundNotif.jpg", 1024, 768},
        {"gfx/PanelDialog.png", 820, 560},
        {"gfx/PersetujuanPanelGambar.png", 680, 170},
        {"gfx/PersetujuanTitle.png", 500, 90},
        {"gfx/ButtonClose.png", 90, 90},
        {"gfx/PersetujuanButtonUndo.png", 90, 90},
        {"gfx/PersetujuanButtonBuka.png", 220, 90},
    };
    static const char* const words[] = {"gfx/PersetujuanTeks1.png", "gfx/PersetujuanTeks2.png",
                                        "gfx/PersetujuanTeks3.png", "gfx/PersetujuanTeks4.png",
                                        "gfx/PersetujuanTeks5.png"};
    static const char* const objects[] = {"gfx/PersetujuanObject1.png", "gfx/PersetujuanObject2.png",
                                          "gfx/PersetujuanObject3.png", "gfx/PersetujuanObject4.png",
                                          "gfx/PersetujuanObject5.png"};
    static const char* const choices[] = {"gfx/PersetujuanPilihan1.png", "gfx/PersetujuanPilihan2.png",
                                          "gfx/PersetujuanPilihan3.png", "gfx/PersetujuanPilihan4.png",
                                          "gfx/PersetujuanPilihan5.png"};
    // Objects of different sizes, so that a slot's picture tells which object it shows.
    for (int i = 0; i < 5; ++i) {
        list.push_back({words[i], 180, 60});
        // The index i starts at 0, so object 1 is 100 wide and object 5 is 140. shownObject turns
        // these widths back into numbers, so the two formulas must change together.
        list.push_back({objects[i], 100 + 10 * i, 100});
        list.push_back({choices[i], choiceWidth, 120});
    }
    return list;
}

// Builds the gate before each test with pictures, sounds and scripted draws in place. The helpers
// find the nodes by their index in the layer and read the harness's journal for sounds and scene
// changes.
class GateTest : public ::testing::Test {
protected:
    void SetUp() override { build(120); }

    // The draws give the prompts; with the default draws the answer is 1, 2, 3.
    void build(int choiceWidth, const std::vector<int>& draws = {1, 2, 3}) {
        // Pictures, sounds, store and script all come before runScene, because the scene draws its
        // prompts and starts the theme while it is being built. An ASSERT that fails here ends
        // only build, but googletest then skips the test body, since SetUp has failed.
        shellkit::addPictures(folders, pictures(choiceWidth));
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
        support::BookFolders::initStore();
        engine::Random::script(draws);
        harness.runScene(ScenePersetujuan::scene());
    }

    // Looked up afresh on each call through the harness's current scene, so the helpers below fit
    // only while the gate is that scene.
    engine::Node* layer() const { return harness.scene()->getChildren().at(0); }
    Sprite* child(int index) const { return dynamic_cast<Sprite*>(layer()->getChildren().at(std::size_t(index))); }
    Sprite* slot(int i) const { return child(kSlot0 + 2 * i); }
    Sprite* prompt(int i) const { return child(kPrompt0 + 2 * i); }
    // Choices count from 1, so choice 5 is child 13 + 5 - 1 = 17.
    Sprite* choice(int k) const { return child(kChoice1 + k - 1); }

    // The object number a slot shows, or 0 when it shows none: the objects differ by width.
    int shownObject(int i) const {
        // An empty slot has to be caught before the width is read: a width of 0 would come out as
        // -100 / 10 + 1 = -9 instead of 0.
        if (!slot(i)->isVisible() || !slot(i)->getTexture()) return 0;
        // An object 120 wide gives 20 / 10 + 1 = 3.
        return int(slot(i)->getContentSize().width - 100) / 10 + 1;
    }
    std::vector<int> shownObjects() const { return {shownObject(0), shownObject(1), shownObject(2)}; }

    // Presses take 0.4 s; the next one starts once this one has acted.
    void pressAndWait(Vec2 point) {
        // The extra 0.05 s carries the clock past the moment the press acts, so callers can check
        // the result at once.
        harness.tap(point.x, point.y);
        harness.advance(0.45);
    }
    // Each pick has landed in its slot before the next tap, so the slots fill in the order of the
    // list.
    void pick(std::initializer_list<int> ks) {
        for (int k : ks) pressAndWait(choicePoint(k));
    }
    // The button must be both visible and at full size, because undo hides it and also shrinks it
    // to 0.
    bool openShown() const { return child(kOpen)->isVisible() && child(kOpen)->getScale() == 1; }
    bool choicesShown() const {
        for (int k = 1; k <= 5; ++k)
            if (choice(k)->getScale() != 1) return false;
        return true;
    }
    std::size_t touchSounds() const {
        std::size_t count = 0;
        // rfind with position 0 matches only at the start of the entry, so whatever follows the
        // file name is ignored. The comparison adds 1 or 0.
        for (const std::string& e : harness.details("effect")) count += e.rfind("play sfx/touch.ogg", 0) == 0;
        return count;
    }
    // Leaves out the "run" entry of the first scene, so an empty list means that the gate has
    // handed over to nobody.
    std::vector<std::string> replaces() const {
        std::vector<std::string> found;
        for (const std::string& s : harness.details("scene"))
            if (s.rfind("replace ", 0) == 0) found.push_back(s);
        return found;
    }

    // Members are destroyed in reverse order, so the harness goes first, while the folders its
    // scene was loaded from still exist.
    support::BookFolders folders;
    support::Harness harness;
};

}  // namespace

TEST_F(GateTest, BuildsItsLayoutWithThePromptsOfTheDrawnAnswer) {
    const auto& children = layer()->getChildren();
    // Thirteen fixed children and five choices.
    ASSERT_EQ(children.size(), 18u);
    // Listed in the order of Child. From the fifth entry on, each slot at height 430 is followed
    // by its prompt at 575 in the same column.
    const Vec2 positions[] = {{512, 384}, {512, 384}, {512, 430}, {512, 795}, {292, 430}, {292, 575},
                              {512, 430}, {512, 575}, {732, 430}, {732, 575}, {970, 714}, {885, 425},
                              {512, 250}, {232, 260}, {372, 260}, {512, 260}, {652, 260}, {792, 260}};
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->getPosition(), positions[i]) << i;
        EXPECT_EQ(children[i]->getLocalZOrder(), 0) << i;
    }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(prompt(i)->getTexture()) << i;
        // The default draws 1, 2, 3 give prompt i the word picture i + 1.
        EXPECT_EQ(prompt(i)->getTexture()->getPath(),
                  folders.assets() + "gfx/PersetujuanTeks" + std::to_string(i + 1) + ".png");
        EXPECT_FALSE(slot(i)->getTexture()) << i;
    }
    EXPECT_FALSE(child(kUndo)->isVisible());
    EXPECT_FALSE(child(kOpen)->isVisible());
    EXPECT_EQ(layer()->getTag(), 1);
    // The whole list is compared, so any further host call during the build fails the test too.
    EXPECT_EQ(shellkit::hostCalls(),
              std::vector<std::string>{
                  "com/zelvoworks/library/FirebaseWrapper.logScreen (Ljava/lang/String;)V \"ScenePersetujuan\""});
    EXPECT_EQ(harness.details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
}

TEST(GateDraw, TheFirstTwoPromptsNeverMatchTheThirdMayRepeatEither) {
    struct Case {
        // The first three numbers go to the first, second and third prompt, and the rest are
        // redraws of the first. With 5, 5, 1, 5, 5, 3 the prompts start as 5, 5, 1; the first is
        // drawn as 5 twice more, then as 3, which leaves 3, 5, 1.
        std::vector<int> draws;
        std::vector<int> expected;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}},
        {{4, 4, 4, 2}, {2, 4, 4}},  // the first is drawn again until it differs from the second
        {{5, 5, 1, 5, 5, 3}, {3, 5, 1}},
        {{2, 3, 2}, {2, 3, 2}},   // the third may repeat the first
        {{9, -3, 5}, {5, 1, 5}},  // draws stay within 1 to 5
    };
    support::BookFolders folders;
    shellkit::addPictures(folders, pictures(120));
    support::BookFolders::initStore();
    for (const Case& c : cases) {
        // A new harness for each case; the pictures and the store are shared by them all.
        support::Harness harness;
        engine::Random::script(c.draws);
        harness.runScene(ScenePersetujuan::scene());
        engine::Node* layer = harness.scene()->getChildren().at(0);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            auto* prompt = dynamic_cast<Sprite*>(layer->getChildren().at(std::size_t(kPrompt0 + 2 * i)));
            ASSERT_TRUE(prompt && prompt->getTexture());
            const std::string path = prompt->getTexture()->getPath();
            // The path ends in a digit and ".png", so the fifth character from the end is the
            // prompt's number.
            shown.push_back(path[path.size() - 5] - '0');
        }
        EXPECT_EQ(shown, c.expected);
        // Shows that the gate used up every scripted draw, redraws included.
        EXPECT_EQ(engine::Random::scriptedLeft(), 0u);
    }
}

TEST_F(GateTest, TakesNoTouchOrBackKeyInItsFirst0Point7Seconds) {
    shellkit::UnclaimedTouches unclaimed;
    harness.advanceTo(0.55);
    harness.tap(choicePoint(1).x, choicePoint(1).y);
    harness.tap(kClosePoint.x, kClosePoint.y);
    harness.key(engine::KeyCode::BACK);
    // Two taps and a key were sent; only the taps count as touches.
    EXPECT_EQ(unclaimed.count(), 2);
    harness.advanceTo(0.72);
    harness.tap(10, 10);  // outside every button: claimed, and nothing changes
    EXPECT_EQ(unclaimed.count(), 2);
    // Runs far beyond the 0.4 s of a press, so that anything the early input had started would
    // show up by now.
    harness.advanceTo(3);
    EXPECT_TRUE(harness.details("effect").empty());
    EXPECT_EQ(shownObjects(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(harness.details("scene"), std::vector<std::string>{"run ScenePersetujuan"});
}

TEST_F(GateTest, OpeningGrowsTheChoicesButtonAndPromptsAndDropsTheTitle) {
    struct Case {
        // At 0.45 s everything checked is still at its starting value. By 2.2 s the opening is
        // over and the title has come down by 140; the other tests wait until then before they
        // press.
        double time;
        float choice1, choice5, close, prompt2;
        float titleY;
    } cases[] = {
        {0.45, 0, 0, 0, 0, 795},
        {2.2, 1, 1, 1, 1, 655},
    };
    for (const Case& c : cases) {
        harness.advanceTo(c.time);
        EXPECT_NEAR(choice(1)->getScale(), c.choice1, 1e-3) << c.time;
        EXPECT_NEAR(choice(5)->getScale(), c.choice5, 1e-3) << c.time;
        EXPECT_NEAR(child(kClose)->getScale(), c.close, 1e-3) << c.time;
        EXPECT_NEAR(prompt(2)->getScale(), c.prompt2, 1e-3) << c.time;
        EXPECT_NEAR(child(kTitle)->getPositionY(), c.titleY, 0.5) << c.time;
    }
}

TEST_F(GateTest, TheRightThreeInOrderOpenTheGateToTheParentsPage) {
    harness.advanceTo(2.2);
    harness.tap(choicePoint(1).x, choicePoint(1).y);
    // The checks at 0.35 s and 0.45 s after this time enclose the moment at which the pick acts.
    const double touched = harness.now();
    // The pick sounds and shows 0.4 s after the touch.
    harness.advanceTo(touched + 0.35);
    EXPECT_EQ(touchSounds(), 0u);
    EXPECT_EQ(shownObjects(), (std::vector<int>{0, 0, 0}));
    harness.advanceTo(touched + 0.45);
    EXPECT_EQ(touchSounds(), 1u);
    EXPECT_EQ(shownObjects(), (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(child(kUndo)->isVisible());

    pick({2, 3});
    EXPECT_EQ(shownObjects(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(openShown());
    // Only the right answer shrinks the choices away; a wrong one leaves them at full size.
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(choice(k)->getScale(), 0) << k;

    // Puts an effect in the journal just ahead of the press, so there is one for the gate to stop
    // on leaving.
    ZelvoAudio::playEffect("sfx/touch", 1.0f, false, false);
    harness.tap(kOpenPoint.x, kOpenPoint.y);
    const double opened = harness.now();
    harness.advanceTo(opened + 0.35);
    EXPECT_TRUE(replaces().empty());
    harness.advanceTo(opened + 0.45);
    ASSERT_EQ(replaces(), std::vector<std::string>{"replace SceneSetting via fade 0.500"});
    // The effects stop before the open press's own touch sound, which sounds through the fade.
    const auto effects = harness.details("effect");
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[effects.size() - 2], "stop all");
    EXPECT_EQ(effects.back().rfind("play sfx/touch.ogg", 0), 0u) << effects.back();
    // The theme plays on.
    EXPECT_EQ(harness.details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    // The hand-over at 0.4 s and the 0.5 s fade end about 0.9 s after the press, so the parents'
    // page has fully come in.
    harness.advanceTo(opened + 1.5);
    EXPECT_NE(harness.findFirstOf<SceneSetting>(), nullptr);
}

// The answer is compared place by place: 2, 1, 3 holds the same objects as 1, 2, 3 and still
// fails.
TEST_F(GateTest, TheRightObjectsInTheWrongOrderKeepTheGateShut) {
    harness.advanceTo(2.2);
    pick({2, 1, 3});
    EXPECT_EQ(shownObjects(), (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(openShown());
    EXPECT_TRUE(choicesShown());
    // With three picks held no choice takes a press.
    const std::size_t sounds = touchSounds();
    pick({4});
    EXPECT_EQ(touchSounds(), sounds);
    EXPECT_EQ(shownObjects(), (std::vector<int>{2, 1, 3}));

    // Undo takes the last pick back; the right one then opens the gate.
    pressAndWait(kUndoPoint);
    EXPECT_EQ(shownObjects(), (std::vector<int>{2, 1, 0}));
    // Picks come off last in, first out: after 2, 1, 0 these two presses take back 1 and then 2.
    pressAndWait(kUndoPoint);
    pressAndWait(kUndoPoint);
    EXPECT_EQ(shownObjects(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(child(kUndo)->isVisible());
    EXPECT_EQ(child(kUndo)->getScale(), 0);
    pick({1, 2, 3});
    EXPECT_TRUE(openShown());
    // The prompts stayed as drawn at the build.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(prompt(i)->getTexture()->getPath(),
                  folders.assets() + "gfx/PersetujuanTeks" + std::to_string(i + 1) + ".png");
}

TEST_F(GateTest, UndoAfterTheRightThreeShutsTheGateAndBringsTheChoicesBack) {
    harness.advanceTo(2.2);
    pick({1, 2, 3});
    ASSERT_TRUE(openShown());
    pressAndWait(kUndoPoint);
    EXPECT_FALSE(child(kOpen)->isVisible());
    EXPECT_EQ(child(kOpen)->getScale(), 0);
    EXPECT_TRUE(choicesShown());
    // Undo freed just the third slot, so this pick lands there and the first two stay.
    pick({5});
    EXPECT_EQ(shownObjects(), (std::vector<int>{1, 2, 5}));
    EXPECT_FALSE(openShown());
}

TEST_F(GateTest, UndoWithNothingPickedTakesNothingBackAndLeavesTheGateWhole) {
    // The layer is the gate itself; the cast gives access to its undo step.
    auto* gate = dynamic_cast<ScenePersetujuan*>(layer());
    ASSERT_NE(gate, nullptr);
    harness.advanceTo(2.2);
    // A tap where the hidden undo button sits, and the undo step run by whoever calls it.
    pressAndWait(kUndoPoint);
    // Direct calls pass by the button and its press, so hiding the button is not enough: the step
    // itself has to cope with zero picks.
    gate->ButtonUndoCallback();
    gate->ButtonUndoCallback();
    EXPECT_EQ(touchSounds(), 0u);
    EXPECT_TRUE(child(kBackground)->isVisible());
    EXPECT_FALSE(child(kUndo)->isVisible());
    // Back to nothing picked, once more.
    pick({1});
    pressAndWait(kUndoPoint);
    gate->ButtonUndoCallback();
    // One sound for the pick and one for the undo press; the direct call on an empty gate adds
    // none.
    EXPECT_EQ(touchSounds(), 2u);
    EXPECT_EQ(shownObjects(), (std::vector<int>{0, 0, 0}));
    // The answer is whole: the right three still open the gate.
    pick({1, 2, 3});
    EXPECT_EQ(shownObjects(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(openShown());
    EXPECT_TRUE(child(kBackground)->isVisible());
}

TEST_F(GateTest, UndoAndOpenPressesTakeNoTouchUntilTheyEnd) {
    harness.advanceTo(2.2);
    pick({1});
    // Created after the first pick, so it counts only the touches from here on.
    shellkit::UnclaimedTouches unclaimed;
    harness.tap(kUndoPoint.x, kUndoPoint.y);
    harness.advance(0.1);
    // Falls 0.1 s into the undo press, while the gate still turns touches away.
    harness.tap(choicePoint(2).x, choicePoint(2).y);
    EXPECT_EQ(unclaimed.count(), 1);
    harness.advance(0.5);
    EXPECT_EQ(shownObjects(), (std::vector<int>{0, 0, 0}));
    // The press is over, so the choice claims this touch and the count stays at 1.
    harness.tap(choicePoint(2).x, choicePoint(2).y);
    EXPECT_EQ(unclaimed.count(), 1);
}

// A choice is not used up by being picked: with the prompts 4, 1, 4, choice 4 has to fill both the
// first and the third slot.
TEST(GateRepeat, AThirdPromptRepeatingTheFirstOpensWhenThatChoiceIsPickedTwice) {
    support::BookFolders folders;
    shellkit::addPictures(folders, pictures(120));
    support::BookFolders::initStore();
    support::Harness harness;
    engine::Random::script({4, 1, 4});
    harness.runScene(ScenePersetujuan::scene());
    harness.advanceTo(2.2);
    for (int k : {4, 1, 4}) {
        harness.tap(choicePoint(k).x, choicePoint(k).y);
        harness.advance(0.45);
    }
    engine::Node* open = harness.scene()->getChildren().at(0)->getChildren().at(kOpen);
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->getScale(), 1);
}

TEST(GateOverlap, ATouchOnOverlappingChoicesNeverHoldsMoreThanThreePicks) {
    // Choices 200 wide, 140 apart: a touch 70 points right of choice 1 hits choices 1 and 2.
    struct Case {
        // Picks made before the overlapping touch. They are tapped at their centres, which even at
        // a width of 200 lie outside the neighbouring choices: 652 is beyond choice 3, which ends
        // at 612, and short of choice 5, which starts at 692.
        std::vector<int> heldFirst;
        std::vector<int> expected;
    } cases[] = {
        {{}, {1, 2, 0}},      // two slots free: both choices start their picks
        {{4, 5}, {4, 5, 1}},  // one slot free: only the first choice hit starts
    };
    for (const Case& c : cases) {
        support::BookFolders folders;
        shellkit::addPictures(folders, pictures(200));
        ASSERT_TRUE(folders.addSound("sfx/touch.ogg", 0.3));
        support::BookFolders::initStore();
        support::Harness harness;
        engine::Random::script({1, 2, 3});
        harness.runScene(ScenePersetujuan::scene());
        harness.advanceTo(2.2);
        for (int k : c.heldFirst) {
            harness.tap(choicePoint(k).x, choicePoint(k).y);
            harness.advance(0.45);
        }
        // Choice 1 covers 132 to 332 and choice 2 covers 272 to 472, so x = 302 lies in both;
        // choice 3 starts only at 412.
        harness.tap(302, 260);
        harness.advance(0.45);
        engine::Node* layer = harness.scene()->getChildren().at(0);
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i) {
            auto* slot = dynamic_cast<Sprite*>(layer->getChildren().at(std::size_t(kSlot0 + 2 * i)));
            shown.push_back(slot->isVisible() && slot->getTexture() ? int(slot->getContentSize().width - 100) / 10 + 1
                                                                    : 0);
        }
        EXPECT_EQ(shown, c.expected);
        // One touch sound a pick.
        EXPECT_EQ(harness.details("effect").size(),
                  std::size_t(std::count_if(c.expected.begin(), c.expected.end(), [](int k) { return k != 0; })));
    }
}

TEST(GateLeaving, CloseAndTheBackKeyLeadToTheMenuOnce) {
    struct Case {
        const char* name;
        std::function<void(support::Harness&)> press;
    };
    // Every way to repeat a close within its 0.4 s press: one hand-over, to the menu.
    const Case cases[] = {
        {"tap close", [](support::Harness& h) { h.tap(kClosePoint.x, kClosePoint.y); }},
        {"back key", [](support::Harness& h) { h.key(engine::KeyCode::BACK); }},
        {"back key twice",
         [](support::Harness& h) {
             h.key(engine::KeyCode::BACK);
             h.advance(0.1);
             h.key(engine::KeyCode::BACK);
         }},
        {"back key, then close",
         [](support::Harness& h) {
             h.key(engine::KeyCode::BACK);
             h.advance(0.1);
             h.tap(kClosePoint.x, kClosePoint.y);
         }},
    };
    support::BookFolders folders;
    shellkit::addPictures(folders, pictures(120));
    ASSERT_TRUE(folders.addSound("sfx/theme.ogg", 60));
    support::BookFolders::initStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The music is driven through static calls rather than through the harness. Stopping it
        // first lets each case's gate start the theme anew, which the check for a single play
        // entry needs.
        ZelvoAudio::stopBackgroundMusic();
        support::Harness harness;
        engine::Random::script({1, 2, 3});
        harness.runScene(ScenePersetujuan::scene());
        harness.advanceTo(2.2);
        c.press(harness);
        harness.advanceTo(2.2 + 0.45);
        // Brings the clock to about 2.85 s. A repeat pressed at 2.3 s would act at 2.7 s, so a
        // second hand-over would already be in the journal.
        harness.advance(0.2);
        ASSERT_EQ(harness.records("scene").size(), 2u);
        const engine::Record handOver = harness.records("scene")[1];
        EXPECT_EQ(handOver.detail, "replace SceneMenu via fade 0.500");
        // Timed from the first press: 2.6 s is expected, and a hand-over caused by the repeat, at
        // 2.7 s, would lie outside the tolerance.
        EXPECT_NEAR(handOver.time, 2.2 + 0.4, 0.05);
        harness.advance(1.5);
        EXPECT_EQ(harness.records("scene").size(), 2u);
        EXPECT_NE(harness.findFirstOf<SceneMenu>(), nullptr);
        EXPECT_EQ(harness.details("music"), std::vector<std::string>{"play sfx/theme.ogg loop"});
    }
}

TEST_F(GateTest, ABackKeyDuringTheGatesLastPressesStartsNoSecondHandOver) {
    harness.advanceTo(2.2);
    pick({1, 2, 3});
    // The back key does not freeze the gate; the open button pressed during its press must not
    // start a fade of its own.
    harness.key(engine::KeyCode::BACK);
    harness.advance(0.1);
    // This press would act 0.5 s after the back key, 0.1 s after the hand-over to the menu has
    // begun.
    harness.tap(kOpenPoint.x, kOpenPoint.y);
    harness.advance(2.0);
    EXPECT_EQ(replaces(), std::vector<std::string>{"replace SceneMenu via fade 0.500"});
}

TEST_F(GateTest, OnlyTheReleasedBackKeyActs) {
    harness.advanceTo(2.2);
    harness.pressKey(engine::KeyCode::BACK);
    harness.frames(1);
    // A full press of another key while back is held down must not count as its release.
    harness.key(engine::KeyCode::MENU);
    harness.advance(1.0);
    EXPECT_TRUE(replaces().empty());
    harness.releaseKey(engine::KeyCode::BACK);
    harness.advance(1.0);
    EXPECT_EQ(replaces(), std::vector<std::string>{"replace SceneMenu via fade 0.500"});
}

TEST(GateWithoutPictures, AMissingObjectLeavesItsSlotEmptyAndIsFlagged) {
    support::BookFolders folders;
    std::vector<shellkit::Picture> list = pictures(120);
    // Object 2 is missing from the package.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [](const shellkit::Picture& p) { return std::string(p.path) == "gfx/PersetujuanObject2.png"; }),
        list.end());
    shellkit::addPictures(folders, list);
    support::BookFolders::initStore();
    support::Harness harness;
    engine::Random::script({1, 2, 3});
    harness.runScene(ScenePersetujuan::scene());
    harness.advanceTo(2.2);
    // Fills the first two slots with objects 1 and 3, so the second slot holds a real picture
    // before the missing one is picked into it.
    for (int k : {1, 3}) {
        harness.tap(choicePoint(k).x, choicePoint(k).y);
        harness.advance(0.45);
    }
    // Undo, then pick 2 into the slot that showed object 3.
    harness.tap(kUndoPoint.x, kUndoPoint.y);
    harness.advance(0.45);
    harness.tap(choicePoint(2).x, choicePoint(2).y);
    harness.advance(0.45);
    EXPECT_TRUE(harness.log().contains("HILANG gfx/PersetujuanObject2.png"));
    auto* slot1 = dynamic_cast<Sprite*>(harness.scene()->getChildren().at(0)->getChildren().at(kSlot1));
    EXPECT_TRUE(slot1->isVisible());
    // The slot must drop object 3's picture and size; keeping them would show an object that was
    // not picked.
    EXPECT_FALSE(slot1->getTexture());
    EXPECT_EQ(slot1->getContentSize(), engine::Size(0, 0));
}
