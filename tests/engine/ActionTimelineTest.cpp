// Timelines through the real director: the same page at different frame steps, time carried from
// one child to the next, by-actions that add up, jumps that land where they began, and actions
// without duration.
#include "ActionStage.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using actiontest::Stage;

namespace {

// Each test puts sprites on a fresh Stage, starts actions on them, steps the director by a chosen
// frame length and compares positions or call times with values worked out by hand. The idea
// behind most of them is that the frame step must not matter: time left over when one child ends
// goes into the next child within the same frame. Tables hold functions that make an action
// instead of the action itself, so each run gets a new one while its stage is alive. Stages follow
// one another and never overlap, because they share one director and one clock.
struct Heard {
    std::string name;
    double time;
};

// times and states run in parallel. A state is one flat list of 8 nodes with 8 values each, so
// value v of node n sits at n * 8 + v.
struct PageRun {
    std::vector<double> times;               // the checkpoints sampled
    std::vector<std::vector<float>> states;  // per checkpoint, every node's visible state
    std::vector<Heard> calls;
};

// A page's worth of the animations the book uses: shakes and a bouncing fall with fades, a jump
// while shrinking beside a second move, endless turns, a loader ticking by zero-length turns, a
// falling stone put back in one step, a fade-and-turn, the press squash, and hops in a repeat.
PageRun playPage(double dt) {
    Stage stage;
    PageRun run;
    // Makes a call action that notes its name and the clock at the moment it fires. It writes into
    // run by reference, so run has to live as long as the actions do.
    auto call = [&run](const char* name) {
        return Call::create([&run, name] { run.calls.push_back({name, Stage::now()}); });
    };
    std::vector<Sprite*> n;
    for (int i = 0; i < 8; ++i) n.push_back(stage.sprite());

    // The four shakes end at 0.8 s, where "fall" is heard. The fall lasts until 1.8, the fade
    // until 2.3, the way back until 3.3 and the second fade until 3.8, where "fallen" is heard.
    n[0]->runAction(Sequence::create(
        {MoveBy::create(0.2, {20, 0}), MoveBy::create(0.2, {-20, 0}), MoveBy::create(0.2, {20, 0}),
         MoveBy::create(0.2, {-20, 0}), call("fall"), Eased::create(MoveBy::create(1, {0, -300}), Easing::bounceOut()),
         FadeOut::create(0.5), MoveBy::create(1, {0, 300}), FadeIn::create(0.5), call("fallen")}));
    // The jump and the shrink take the first second and the wait the next, so "poing" comes at 2 s
    // and "mushroom" at 3 s.
    n[1]->runAction(
        Sequence::create({Together::create({JumpBy::create(1, {0, 0}, 50, 3), ScaleTo::create(1, 0)}), Wait::create(1),
                          call("poing"), Eased::create(ScaleTo::create(1, 1), Easing::bounceOut()), call("mushroom")}));
    // Runs beside the jump on the same node. Both change the position, so neither may overwrite
    // what the other has added.
    n[1]->runAction(MoveBy::create(2, {100, 0}));
    n[2]->runAction(Forever::create(RotateBy::create(10, 360)));
    // A turn of 30 degrees every 0.075 s. A step of 0.25 s has to fit in three of them and carry
    // 0.025 s over to the next step.
    n[3]->runAction(Forever::create(Sequence::create({Wait::create(0.075), RotateBy::create(0, 30)})));
    n[4]->runAction(
        Forever::create(Sequence::create({Wait::create(0.5), MoveBy::create(0.6, {0, -600}), FadeOut::create(0.5),
                                          MoveBy::create(0, {0, 600}), FadeIn::create(0.5)})));
    // The starting opacity and angle are set before the action, which fades and turns from them to
    // full and upright by 1.2 s.
    n[5]->setOpacity(0);
    n[5]->setRotation(-50);
    n[5]->runAction(Sequence::create(
        {Wait::create(0.6),
         Together::create({FadeIn::create(0.5), Eased::create(RotateTo::create(0.6, 0), Easing::bounceOut())})}));
    // The five scalings add up to 0.5 s, when "squashed" is heard.
    n[6]->runAction(Sequence::create({ScaleTo::create(0.15, 1.3f), ScaleTo::create(0.1, 0.5f), ScaleTo::create(0.1, 1),
                                      ScaleTo::create(0.075, 0.7f), ScaleTo::create(0.075, 1), call("squashed")}));
    // A round lasts 0.6 s with its call 0.35 s in, so the hops are heard at 0.35, 0.95, 1.55 and
    // 2.15 s. The elastic move takes over at 2.4 s.
    n[7]->runAction(Sequence::create(
        {Repeat::create(
             Sequence::create({JumpBy::create(0.35, {10, 0}, 20, 1), call("hop"), TintTo::create(0.25, 200, 100, 50)}),
             4),
         Eased::create(MoveBy::create(0.5, {50, 0}), Easing::elasticOut())}));

    // Every tenth of a second that this step lands on.
    for (int k = 1; k <= 42; ++k) {
        double time = k / 10.0;
        double frames = time / dt;
        // Keeps only the tenths that are a whole number of frames, with a margin for rounding. At
        // a step of 0.25 s, 0.1 s would be 0.4 frames and is skipped; 0.5, 1.0 and so on up to 4.0
        // remain, 8 checkpoints instead of 42.
        if (std::fabs(frames - std::round(frames)) > 1e-6) continue;
        stage.runUntil(time, dt);
        std::vector<float> state;
        // The order is x, y, scale x, scale y, rotation, opacity, red, green. The comparison
        // between steps relies on the last three being the byte values.
        for (Sprite* s : n)
            for (float v : {s->getPositionX(), s->getPositionY(), s->getScaleX(), s->getScaleY(), s->getRotation(),
                            float(s->getOpacity()), float(s->getColor().r), float(s->getColor().g)})
                state.push_back(v);
        run.times.push_back(time);
        run.states.push_back(state);
    }
    return run;
}

TEST(ActionTimeline, APageReachesTheSameStatesAtAnyFrameStep) {
    const PageRun reference = playPage(1.0 / 60);
    ASSERT_EQ(reference.times.size(), 42u);

    // At 1/60 s every call falls exactly on its time.
    const std::vector<Heard> expected = {
        {"hop", 0.35},  {"squashed", 0.5}, {"fall", 0.8},     {"hop", 0.95},   {"hop", 1.55},
        {"poing", 2.0}, {"hop", 2.15},     {"mushroom", 3.0}, {"fallen", 3.8},
    };
    // The sizes must match before the loop indexes both lists. At this step the order of the calls
    // is checked too.
    ASSERT_EQ(reference.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reference.calls[i].name, expected[i].name) << i;
        EXPECT_NEAR(reference.calls[i].time, expected[i].time, 1e-9) << expected[i].name;
    }

    // The page ends where its description says: everything back in place, the hopper moved on.
    const std::vector<float>& end = reference.states.back();
    // The last checkpoint is at 4.2 s, after the final call at 3.8 s, so the finite timelines are
    // over. Index 8 is the x of node 1.
    EXPECT_FLOAT_EQ(end[0], 100);  // the shaken and fallen one is back
    EXPECT_FLOAT_EQ(end[1], 100);
    EXPECT_EQ(end[5], 255);
    EXPECT_FLOAT_EQ(end[8], 200);  // the jumper, moved by its second action
    EXPECT_FLOAT_EQ(end[9], 100);
    EXPECT_FLOAT_EQ(end[10], 1);
    EXPECT_FLOAT_EQ(end[5 * 8 + 4], 0);  // the fade-and-turn
    EXPECT_EQ(end[5 * 8 + 5], 255);
    EXPECT_FLOAT_EQ(end[7 * 8 + 0], 190);  // four hops of 10 and an elastic 50

    // A step of 0.1 s meets every checkpoint, while 0.25 s makes many children end in the middle
    // of a frame, which is where time could get lost.
    for (double dt : {1.0 / 10, 1.0 / 4}) {
        const PageRun run = playPage(dt);
        ASSERT_FALSE(run.times.empty());
        for (std::size_t i = 0; i < run.times.size(); ++i) {
            // Turns a time into its place in the reference run, which has every tenth from 0.1 s
            // on: 0.5 s becomes 5 - 1 = 4. Rounding guards against a product just below the whole
            // number.
            std::size_t r = std::size_t(std::lround(run.times[i] * 10)) - 1;
            ASSERT_NEAR(reference.times[r], run.times[i], 1e-9);
            for (std::size_t v = 0; v < run.states[i].size(); ++v) {
                // Opacity and colour are whole numbers, so a tiny difference in progress can shift
                // them by a full unit; they get a tolerance of 1.
                bool byte = v % 8 >= 5;
                EXPECT_NEAR(run.states[i][v], reference.states[r][v], byte ? 1.0f : 1e-2f)
                    << "node " << v / 8 << " value " << v % 8 << " at " << run.times[i] << " step " << dt;
            }
        }
        // Each call comes once, in the first frame at or after its time (calls sharing a frame come
        // in the order their actions were started).
        ASSERT_EQ(run.calls.size(), expected.size()) << dt;
        for (const Heard& call : expected) {
            // The end of the frame that contains the due time. At 0.25 s the hop due at 0.35 gives
            // ceil(1.4) = 2 frames, so 0.5 s. The small subtraction keeps a call that falls
            // exactly on a frame from being expected one frame later.
            double frame = std::ceil(call.time / dt - 1e-6) * dt;
            // Matches by name and time instead of by place in the list, because at 0.25 s the
            // first hop and "squashed" both land at 0.5 s and their order there is not the order
            // of their due times.
            int found = 0;
            for (const Heard& got : run.calls)
                if (got.name == call.name && std::fabs(got.time - frame) < 1e-9) ++found;
            EXPECT_EQ(found, 1) << call.name << " due at " << call.time << " step " << dt;
        }
    }
}

TEST(ActionTimeline, ACallDeepInALongTimelineFallsOnItsFrame) {
    // Progress in single precision would land these a hair short of their time and a frame late.
    struct Case {
        // The waits before the call are whole numbers of frames at 1/60 s, such as 45.7 * 60 =
        // 2742, so the call is expected right on the frame.
        double before, after;
    } cases[] = {{60, 2}, {45.7, 10}, {100.1, 1}, {61.2, 10}};
    for (const auto& c : cases) {
        Stage stage;
        Sprite* node = stage.sprite();
        // A negative time stands for a call that never came, which fails the comparison below.
        double called = -1;
        node->runAction(Sequence::create(
            {Wait::create(c.before), Call::create([&called] { called = Stage::now(); }), Wait::create(c.after)}));
        stage.runUntil(c.before + 0.5, 1.0 / 60);
        // The tolerance is far smaller than a frame, so being one frame late fails.
        EXPECT_NEAR(called, c.before, 1e-6) << c.before << " then " << c.after;
    }
}

TEST(ActionTimeline, TimeLeftInAStepGoesToTheNextChild) {
    // In the first row 0.3 s passes: the first move ends at 0.25 and the other 0.05 s is a fifth
    // of the second move, giving (200, 120). In the repeat inside a sequence 0.75 s passes: two
    // rounds take 0.6 s and reach (120, 120), then 0.15 of 0.4 s moves 15 down, to 105. A timeline
    // that dropped the leftover at each change of child would fall short of these.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        double dt;
        int frames;
        Vec2 expected;
    } cases[] = {
        {"sequence",
         [] {
             return Sequence::create({MoveBy::create(0.25, {100, 0}), MoveBy::create(0.25, {0, 100})});
         },
         0.1,
         3,
         {200, 120}},
        {"several short children in one step",
         [] {
             return Sequence::create({MoveBy::create(0.05, {10, 0}), MoveBy::create(0.05, {10, 0}),
                                      MoveBy::create(0.05, {10, 0}), MoveBy::create(1, {100, 0})});
         },
         0.5,
         1,
         {165, 100}},
        {"repeat",
         [] {
             return Repeat::create(MoveBy::create(0.3, {30, 0}), 3);
         },
         0.25,
         2,
         {150, 100}},
        {"repeat forever",
         [] {
             return Forever::create(MoveBy::create(0.3, {30, 0}));
         },
         0.25,
         4,
         {200, 100}},
        {"repeat inside a sequence",
         [] {
             return Sequence::create(
                 {Repeat::create(Sequence::create({MoveBy::create(0.15, {10, 0}), MoveBy::create(0.15, {0, 10})}), 2),
                  MoveBy::create(0.4, {0, -40})});
         },
         0.25,
         3,
         {120, 105}},
        {"spawn inside a sequence",
         [] {
             return Sequence::create({Together::create({MoveBy::create(0.2, {20, 0}), MoveBy::create(0.1, {0, 10})}),
                                      MoveBy::create(0.2, {0, 20})});
         },
         0.25,
         1,
         {120, 115}},
        {"eased child",
         [] {
             return Sequence::create(
                 {Eased::create(MoveBy::create(0.2, {100, 0}), Easing::out(0.5f)), MoveBy::create(0.2, {0, 100})});
         },
         0.3,
         1,
         {200, 150}},
    };
    for (const auto& c : cases) {
        Stage stage;
        Sprite* node = stage.sprite();
        node->runAction(c.make());
        // Steps a fixed number of frames, because the rows are worked out for exactly frames * dt
        // seconds.
        stage.frames(c.frames, c.dt);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3) << c.name;
    }
}

TEST(ActionTimeline, InstantChildrenActInOrderInTheStepThatReachesThem) {
    Stage stage;
    Sprite* node = stage.sprite();
    std::vector<float> seen;
    auto look = [&seen] { return Call::create([&seen](Node* n) { seen.push_back(n->getPositionX()); }); };
    // One step of 0.5 s runs the whole chain. The two moves use up 0.1 s, the looks see 110, 120
    // and, after the placing, 0. The last move gets the remaining 0.4 s of its second and ends at
    // 40.
    node->runAction(Sequence::create({MoveBy::create(0.05, {10, 0}), look(), MoveBy::create(0.05, {10, 0}), look(),
                                      Place::create({0, 0}), look(), Hide::create(), MoveBy::create(1, {100, 0})}));
    stage.frame(0.5);
    EXPECT_EQ(seen, (std::vector<float>{110, 120, 0}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3);
}

TEST(ActionTimeline, AChildStartsWhenTheSequenceReachesIt) {
    // The move starts from where the node is at 0.5 s, not from where it was when the sequence began.
    Stage stage;
    Sprite* node = stage.sprite();
    node->runAction(Sequence::create({Wait::create(0.5), MoveTo::create(0.5, {300, 100})}));
    stage.runUntil(0.3, 0.1);
    // Moved while the wait is still running. The move then goes from 200 to 300 in 0.5 s and is at
    // 260 after 0.3 s; had it taken its start at the beginning of the sequence, it would be at 100
    // + 0.6 * 200 = 220.
    node->setPositionX(200);
    stage.runUntil(0.8, 0.1);
    EXPECT_NEAR(node->getPositionX(), 260, 1e-3);
    stage.runUntil(1.0, 0.1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 300);
}

TEST(ActionTimeline, ByActionsOnOneNodeAddUp) {
    // half is the position at 0.5 s and end the one after everything has finished. In the jump
    // forward, half time is the top of the only jump: y is 100 + 50 from the move + 40 from the
    // jump = 190. The double jump in place touches the ground at half time, so its y is back at
    // 100.
    struct Case {
        const char* name;
        std::vector<std::function<Action*()>> actions;
        Vec2 half, end;
        float rotation;
    } cases[] = {
        {"two moves",
         {[] {
              return MoveBy::create(1, {100, 0});
          },
          [] {
              return MoveBy::create(0.5, {0, 60});
          }},
         {150, 160},
         {200, 160},
         0},
        {"a move and a jump in place",
         {[] {
              return MoveBy::create(1, {100, 0});
          },
          [] {
              return JumpBy::create(1, {0, 0}, 50, 2);
          }},
         {150, 100},
         {200, 100},
         0},
        {"a move and a jump forward",
         {[] {
              return MoveBy::create(1, {0, 100});
          },
          [] {
              return JumpBy::create(1, {100, 0}, 40, 1);
          }},
         {150, 190},
         {200, 200},
         0},
        {"two turns",
         {[] { return RotateBy::create(1, 90); }, [] { return RotateBy::create(1, -30); }},
         {100, 100},
         {100, 100},
         60},
        {"a sequence of moves beside a move",
         {[] {
              return Sequence::create({MoveBy::create(0.5, {0, 50}), MoveBy::create(0.5, {0, -100})});
          },
          [] {
              return MoveBy::create(1, {-100, 0});
          }},
         {50, 150},
         {0, 50},
         0},
    };
    for (double dt : {1.0 / 60, 0.1}) {
        for (const auto& c : cases) {
            Stage stage;
            Sprite* node = stage.sprite();
            for (const auto& make : c.actions) node->runAction(make());
            stage.runUntil(0.5, dt);
            EXPECT_NEAR(node->getPositionX(), c.half.x, 1e-3) << c.name << " step " << dt;
            EXPECT_NEAR(node->getPositionY(), c.half.y, 1e-3) << c.name << " step " << dt;
            // Runs half a second beyond the longest action, so one that went on past its end would
            // show.
            stage.runUntil(1.5, dt);
            EXPECT_NEAR(node->getPositionX(), c.end.x, 1e-3) << c.name << " step " << dt;
            EXPECT_NEAR(node->getPositionY(), c.end.y, 1e-3) << c.name << " step " << dt;
            EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3) << c.name << " step " << dt;
        }
    }
}

TEST(ActionTimeline, AMoveByFollowsWhateverElseMovesTheNode) {
    Stage stage;
    Sprite* node = stage.sprite();
    node->runAction(MoveBy::create(1, {100, 0}));
    stage.runUntil(0.5, 0.1);
    // Half the move is done and x is 150, so this puts the node at 200. The remaining 50 are added
    // to wherever it now stands, giving 250; positions worked out from the start would pull it
    // back to 200. The move has no vertical part and must leave y at 300.
    node->setPosition(node->getPositionX() + 50, 300);
    stage.runUntil(1.0, 0.1);
    EXPECT_NEAR(node->getPositionX(), 250, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionY(), 300);
}

TEST(ActionTimeline, AJumpInPlaceLandsExactlyWhereItBegan) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
    } cases[] = {
        {"three jumps",
         [] {
             return JumpBy::create(1, {0, 0}, 50, 3);
         }},
        {"downward jumps repeated",
         [] {
             return Repeat::create(JumpBy::create(0.4, {0, 0}, -30, 2), 3);
         }},
        {"beside a shrink",
         [] {
             return Together::create({JumpBy::create(1, {0, 0}, 50, 3), ScaleTo::create(1, 0)});
         }},
        {"in a sequence",
         [] {
             return Sequence::create({JumpBy::create(0.5, {0, 0}, 25, 1), JumpBy::create(0.7, {0, 0}, 60, 4)});
         }},
    };
    // Steps of 0.07 and 0.3 s do not divide the jump times evenly, so landings fall inside a
    // frame.
    for (double dt : {1.0 / 60, 0.1, 0.07, 0.3}) {
        for (const auto& c : cases) {
            Stage stage;
            Sprite* node = stage.sprite();
            // Fractions that a float can't hold exactly, so adding and taking away small offsets
            // could leave a trace that round numbers would hide.
            node->setPosition(123.45f, 67.89f);
            node->runAction(c.make());
            stage.runUntil(0.25, dt);
            EXPECT_NE(node->getPosition(), Vec2(123.45f, 67.89f)) << c.name << " is in the air";
            stage.runUntil(2, dt);
            // Compared exactly and not within a tolerance: the landing must give back the very
            // same floats.
            EXPECT_EQ(node->getPosition(), Vec2(123.45f, 67.89f)) << c.name << " step " << dt;
        }
    }
}

TEST(ActionTimeline, ActionsWithoutDurationCompleteInOneStep) {
    int calls = 0;
    struct Case {
        const char* name;
        // The counter is handed in so that the calls inside an action can raise it; rows without
        // calls ignore it.
        std::function<Action*(int&)> make;
        Vec2 position;
        int calls;
    } cases[] = {
        {"move by",
         [](int&) {
             return MoveBy::create(0, {0, 300});
         },
         {100, 400},
         0},
        {"move to",
         [](int&) {
             return MoveTo::create(0, {5, 6});
         },
         {5, 6},
         0},
        {"jump by",
         [](int&) {
             return JumpBy::create(0, {10, 0}, 50, 2);
         },
         {110, 100},
         0},
        {"delay", [](int&) { return Wait::create(0); }, {100, 100}, 0},
        {"empty sequence", [](int&) { return Sequence::create({}); }, {100, 100}, 0},
        {"sequence of them",
         [](int& n) {
             return Sequence::create(
                 {MoveBy::create(0, {10, 0}), Call::create([&n] { ++n; }), MoveBy::create(0, {10, 0})});
         },
         {120, 100},
         1},
        {"spawn of them",
         [](int&) {
             return Together::create({MoveBy::create(0, {10, 0}), MoveBy::create(0, {0, 10})});
         },
         {110, 110},
         0},
        {"repeat of a move",
         [](int&) {
             return Repeat::create(MoveBy::create(0, {10, 0}), 3);
         },
         {130, 100},
         0},
        {"repeat of a call", [](int& n) { return Repeat::create(Call::create([&n] { ++n; }), 3); }, {100, 100}, 3},
        {"repeat no times", [](int& n) { return Repeat::create(Call::create([&n] { ++n; }), 0); }, {100, 100}, 0},
        {"eased",
         [](int&) {
             return Eased::create(MoveBy::create(0, {10, 0}), Easing::bounceOut());
         },
         {110, 100},
         0},
    };
    for (const auto& c : cases) {
        Stage stage;
        Sprite* node = stage.sprite();
        // The counter is shared by all rows and has to start at zero before the action is made and
        // run.
        calls = 0;
        node->runAction(c.make(calls));
        stage.frame(1.0 / 60);
        EXPECT_EQ(node->getPosition(), c.position) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        // The action must be finished and removed in its first frame, even an empty sequence or a
        // repeat of zero times.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // Further frames must not apply the action a second time.
        stage.frames(3, 1.0 / 60);
        EXPECT_EQ(node->getPosition(), c.position) << c.name << " stays";
        EXPECT_EQ(calls, c.calls) << c.name << " stays";
    }
}

TEST(ActionTimeline, RepeatingForeverWithoutDurationRunsOnceAStep) {
    Stage stage;
    Sprite* turner = stage.sprite();
    Sprite* caller = stage.sprite();
    int calls = 0;
    // A round without length uses up no time, so carrying the leftover onwards would never end.
    // One round a step is the rule: 5 frames turn 5 * 30 = 150 degrees, and the action is still
    // running afterwards.
    turner->runAction(Forever::create(RotateBy::create(0, 30)));
    caller->runAction(Forever::create(Sequence::create({Call::create([&calls] { ++calls; })})));
    stage.frames(5, 1.0 / 60);
    EXPECT_FLOAT_EQ(turner->getRotation(), 150);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(turner->getNumberOfRunningActions(), 1u);
}

TEST(ActionTimeline, ForeverRunsItsRoundStartInTheStepThatBeginsIt) {
    // A call at the start of each round of one second: 0 s (the first step), 1 s, 2 s.
    for (double dt : {1.0 / 60, 0.1, 0.3}) {
        Stage stage;
        Sprite* node = stage.sprite();
        std::vector<double> times;
        node->runAction(Forever::create(
            Sequence::create({Call::create([&times] { times.push_back(Stage::now()); }), Wait::create(1)})));
        // Ends before the fourth round is due at 3 s, also at a step of 0.3 s, where the last
        // frame ends at 2.7 s.
        stage.runUntil(2.5, dt);
        ASSERT_EQ(times.size(), 3u) << dt;
        // The first call is seen at the end of the first frame, so at dt. At 0.3 s the later ones
        // come at 1.2 and 2.1 s. The third is not 2.4: rounds keep to whole seconds and do not
        // slip by the lateness of the frame before.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(times[std::size_t(i)], i == 0 ? dt : std::ceil(i / dt - 1e-6) * dt, 1e-9)
                << i << " step " << dt;
    }
}

}  // namespace
