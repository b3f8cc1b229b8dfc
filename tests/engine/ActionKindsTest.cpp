// Every kind of action and easing, driven by the director at two frame steps: the node reaches the
// values a person would see at each moment, and a clone made before the run behaves the same.
#include "ActionStage.h"

#include "engine/action/Actions.h"
#include "engine/action/Composite.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using actiontest::Stage;

namespace {

using Reader = float (*)(const Sprite&);
// The readers bring different properties to one type, float, so a single table can hold them. They
// are plain functions, not lambdas, because the clone test compares the pointers to pick its
// tolerance.
float X(const Sprite& n) { return n.getPositionX(); }
float Y(const Sprite& n) { return n.getPositionY(); }
float ScaleX(const Sprite& n) { return n.getScaleX(); }
float ScaleY(const Sprite& n) { return n.getScaleY(); }
float Rotation(const Sprite& n) { return n.getRotation(); }
// Opacity and colours are whole numbers from 0 to 255, so a reading can lie up to one away from
// the exact curve.
float Opacity(const Sprite& n) { return n.getOpacity(); }
float Red(const Sprite& n) { return n.getColor().r; }
float Green(const Sprite& n) { return n.getColor().g; }
// A yes or no becomes 1 or 0, to be compared like the other values.
float Visible(const Sprite& n) { return n.isVisible() ? 1 : 0; }
float Flipped(const Sprite& n) { return n.isFlippedX() ? 1 : 0; }

// Time counts from the start of the stage, not from the previous sample, so the samples of a case
// must be in rising order.
struct Sample {
    double time;
    float value;
};

struct KindCase {
    std::string name;
    // A factory and not an action, because the table is run at two frame steps and each run needs
    // a new action.
    std::function<Action*()> make;
    Reader read;
    std::vector<Sample> samples;
    // Runs before the action starts, as the start value is taken from the node. Empty for cases
    // content with the common starting state.
    std::function<void(Sprite&)> setup = nullptr;
    float tolerance = 1e-3f;
};

// Starting state of every node: (100, 100), scale 1, rotation 0, opaque, white, visible.
std::vector<KindCase> kindCases() {
    return {
        {"move to",
         [] {
             return MoveTo::create(1, {300, 100});
         },
         X,
         {{0.5, 200}, {1.0, 300}, {1.5, 300}}},
        {"move by",
         [] {
             // A move by an offset: y goes from 100 to 50, and half way it is 75. The last sample,
             // after the end, shows that the node stays put.
             return MoveBy::create(1, {200, -50});
         },
         Y,
         {{0.5, 75}, {1.0, 50}, {1.5, 50}}},
        {"jump by in place, height",
         [] {
             // Two hops of half a second each. At 0.2 s a hop is 0.4 done, and the parabola gives
             // 50 * 4 * 0.4 * 0.6 = 48 above 100. At 0.7 s the second hop is at the same point,
             // and at 0.5 s the node touches down.
             return JumpBy::create(1, {0, 0}, 50, 2);
         },
         Y,
         {{0.2, 148}, {0.5, 100}, {0.7, 148}, {1.0, 100}}},
        {"jump by forward, along",
         [] {
             return JumpBy::create(1, {100, 0}, 40, 1);
         },
         X,
         {{0.5, 150}, {1.0, 200}}},
        {"jump by forward, over",
         [] {
             // The same jump as in the case before, read on the other axis: the top is half way,
             // 40 above the start, and the landing is level.
             return JumpBy::create(1, {100, 0}, 40, 1);
         },
         Y,
         {{0.5, 140}, {1.0, 100}}},
        {"jump by downwards",
         [] {
             // A negative height turns the arc over, so the node dips to 70.
             return JumpBy::create(1, {0, 0}, -30, 1);
         },
         Y,
         {{0.5, 70}, {1.0, 100}}},
        {"scale to uniform", [] { return ScaleTo::create(1, 3); }, ScaleY, {{0.5, 2}, {1.0, 3}}},
        {"scale to x and y, x", [] { return ScaleTo::create(1, 2, 0.5f); }, ScaleX, {{0.5, 1.5f}, {1.0, 2}}},
        {"scale to x and y, y", [] { return ScaleTo::create(1, 2, 0.5f); }, ScaleY, {{0.5, 0.75f}, {1.0, 0.5f}}},
        {"scale to zero", [] { return ScaleTo::create(0.5, 0); }, ScaleX, {{0.3, 0.4f}, {0.5, 0}}},
        {"scale by from 2",
         [] { return ScaleBy::create(1, 3); },
         ScaleX,
         {{0.5, 4}, {1.0, 6}},
         [](Sprite& n) { n.setScale(2); }},
        {"scale by x and y", [] { return ScaleBy::create(1, 2, 3); }, ScaleY, {{0.5, 2}, {1.0, 3}}},
        {"rotate to", [] { return RotateTo::create(1, 90); }, Rotation, {{0.5, 45}, {1.0, 90}}},
        {"rotate to the short way",
         [] { return RotateTo::create(1, 10); },
         Rotation,
         {{0.5, 360}, {1.0, 10}},
         [](Sprite& n) { n.setRotation(350); }},
        {"rotate to from -50",
         [] { return RotateTo::create(0.6, 0); },
         Rotation,
         {{0.3, -25}, {0.6, 0}},
         [](Sprite& n) { n.setRotation(-50); }},
        {"rotate by", [] { return RotateBy::create(1, -720); }, Rotation, {{0.5, -360}, {1.0, -720}}},
        {"fade out", [] { return FadeOut::create(1); }, Opacity, {{0.2, 204}, {1.0, 0}}},
        {"fade in",
         [] { return FadeIn::create(0.5); },
         Opacity,
         {{0.1, 51}, {0.5, 255}},
         [](Sprite& n) { n.setOpacity(0); }},
        {"fade to", [] { return FadeTo::create(1, 55); }, Opacity, {{0.5, 155}, {1.0, 55}}},
        {"tint to, red", [] { return TintTo::create(1, 0, 128, 255); }, Red, {{0.2, 204}, {1.0, 0}}},
        {"tint to, green", [] { return TintTo::create(1, 0, 128, 255); }, Green, {{1.0, 128}}},
        {"place",
         [] {
             return Place::create({7, 8});
         },
         X,
         {{0.1, 7}}},
        {"hide", [] { return Hide::create(); }, Visible, {{0.1, 0}}},
        {"show", [] { return Show::create(); }, Visible, {{0.1, 1}}, [](Sprite& n) { n.setVisible(false); }},
        {"flip x", [] { return FlipX::create(true); }, Flipped, {{0.1, 1}}},
        {"flip x back",
         [] { return FlipX::create(false); },
         Flipped,
         {{0.1, 0}},
         [](Sprite& n) { n.setFlippedX(true); }},
        {"sequence with a delay",
         [] {
             // Nothing moves until the wait is over. At 0.7 s the move has run 0.2 of its 0.5 s,
             // which is 40 of 100 points.
             return Sequence::create({Wait::create(0.5), MoveBy::create(0.5, {100, 0})});
         },
         X,
         {{0.5, 100}, {0.7, 140}, {1.0, 200}}},
        {"spawn, longer child",
         [] {
             // The whole lasts as long as its longer child, so the move goes on after the fade has
             // ended.
             return Together::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5)});
         },
         X,
         {{0.5, 150}, {1.0, 200}}},
        {"spawn, shorter child",
         [] {
             // The fade keeps its own half second: at 0.3 s it is 0.6 done and 255 * 0.4 = 102 is
             // left. After its end the value must hold at 0.
             return Together::create({MoveBy::create(1, {100, 0}), FadeOut::create(0.5)});
         },
         Opacity,
         {{0.3, 102}, {0.5, 0}, {1.0, 0}}},
        {"repeat",
         [] {
             // Each round moves on from where the last one ended. At 0.5 s one round is complete
             // and the second is two thirds done: 100 + 10 + 6.6667. After three rounds it stays
             // at 130.
             return Repeat::create(MoveBy::create(0.3, {10, 0}), 3);
         },
         X,
         {{0.5, 116.6667f}, {0.9, 130}, {1.2, 130}}},
        {"repeat forever",
         [] { return Forever::create(RotateBy::create(0.4, 90)); },
         Rotation,
         {{1.0, 225}, {2.0, 450}}},
        // Easings over a move of 1000 points: the curve's value shows in the position.
        {"bounce out, first arc",
         [] {
             // Below 1 / 2.75 the curve is 7.5625 * t * t: at 0.3 that is 0.680625, so x is 100 +
             // 680.625.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::bounceOut());
         },
         X,
         {{0.3, 780.625f}}},
        {"bounce out, second arc",
         [] {
             // The second arc is centred on 1.5 / 2.75 and lifted by 0.75: at 0.6 it gives 0.0225
             // + 0.75 = 0.7725.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::bounceOut());
         },
         X,
         {{0.6, 872.5f}}},
        {"bounce out, third arc",
         [] {
             // The third arc is centred on 2.25 / 2.75 and lifted by 0.9375: at 0.8 it gives
             // 0.0025 + 0.9375 = 0.94.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::bounceOut());
         },
         X,
         {{0.8, 1040}}},
        {"bounce out, second arc again",
         [] {
             // Left of the middle of the second arc, where the curve is still falling: 0.015625 +
             // 0.75. The case also checks that the curve ends at exactly 1.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::bounceOut());
         },
         X,
         {{0.5, 865.625f}, {1.0, 1100}}},
        {"bounce out, last arc",
         [] {
             // Two seconds long, so that 1.9 s means a progress of 0.95, inside the last arc,
             // which starts at 2.5 / 2.75, about 0.909.
             return Eased::create(MoveBy::create(2, {1000, 0}), Easing::bounceOut());
         },
         X,
         {{1.9, 1084.53125f}, {2.0, 1100}}},
        {"back in",
         [] {
             // The curve first runs backwards: with the usual overshoot of 1.70158 it is
             // -0.0876975 half way, which puts x below its start at 100.
             return Eased::create(MoveTo::create(1, {1100, 100}), Easing::backIn());
         },
         X,
         {{0.5, 12.3025f}, {1.0, 1100}}},
        {"back out",
         [] {
             // The mirror image of back in: half way it is 1.0876975, past the goal, and it then
             // comes back to 1100.
             return Eased::create(MoveTo::create(1, {1100, 100}), Easing::backOut());
         },
         X,
         {{0.5, 1187.6975f}, {1.0, 1100}}},
        {"elastic out, default period",
         [] {
             // The default acts as a period of 0.3. At 0.5 the swing is 2^-5 * sin(150 degrees) =
             // 0.015625, added to 1.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::elasticOut());
         },
         X,
         {{0.5, 1115.625f}, {1.0, 1100}}},
        {"elastic out, period 0.45",
         [] {
             // A longer period shifts the phase: at 0.5 the sine is that of 310 degrees, so the
             // value is below 1, about 0.97606.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::elasticOut(0.45f));
         },
         X,
         {{0.5, 1076.0611f}, {1.0, 1100}}},
        {"sine out",
         [] {
             // Sine of 45 degrees, 0.7071068, at the half.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::sineOut());
         },
         X,
         {{0.5, 807.1068f}, {1.0, 1100}}},
        {"ease out rate 0.5",
         [] {
             // The exponent is 1 / rate. A rate below 1 therefore starts slowly: 0.5 squared is
             // 0.25, and 0.25 * 768 = 192 above 100.
             return Eased::create(MoveBy::create(0.8, {0, 768}), Easing::out(0.5f));
         },
         Y,
         {{0.4, 292}, {0.8, 868}}},
        {"ease out rate 2",
         [] {
             // With rate 2 the exponent is one half: the square root of 0.3 is 0.5477226.
             return Eased::create(MoveBy::create(1, {1000, 0}), Easing::out(2));
         },
         X,
         {{0.3, 647.7226f}}},
        {"elastic out over a spawn",
         [] {
             // The eased progress of 1.015625 must pass through the group to its children
             // unclipped, or the move would stop at 1100 instead of swinging beyond it.
             return Eased::create(Together::create({MoveBy::create(1, {1000, 0}), FadeOut::create(0.5)}),
                                  Easing::elasticOut());
         },
         X,
         {{0.5, 1115.625f}, {1.0, 1100}}},
        {"back out over a sequence",
         [] {
             // The eased progress at 0.5 s is 1.0876975, already inside the second child. Its own
             // progress is (1.0876975 - 0.5) / 0.5 = 1.175395, so a sequence must let its last
             // child overshoot.
             return Eased::create(Sequence::create({Wait::create(0.5), MoveBy::create(0.5, {1000, 0})}),
                                  Easing::backOut());
         },
         X,
         {{0.5, 1275.395f}, {1.0, 1100}}},
        {"elastic out scale",
         [] { return Eased::create(ScaleTo::create(0.5, 1), Easing::elasticOut(0.3f)); },
         ScaleX,
         {{0.5, 1}},
         [](Sprite& n) { n.setScale(0); }},
    };
}

TEST(ActionKinds, ReachTheirValuesAtEveryStepAndTheirClonesMatch) {
    // A fine and a coarse step: the value at a given time must not depend on the number of frames
    // that led to it.
    for (double dt : {1.0 / 60, 1.0 / 10}) {
        for (const KindCase& c : kindCases()) {
            Stage stage;
            Sprite* original = stage.sprite();
            Sprite* copy = stage.sprite();
            if (c.setup) {
                c.setup(*original);
                c.setup(*copy);
            }
            Action* action = c.make();
            ASSERT_NE(action, nullptr) << c.name;
            // Cloned before the action runs, so both start from the same untouched settings and
            // each takes its start value from its own node.
            Action* clone = action->clone();
            original->runAction(action);
            copy->runAction(clone);
            for (const Sample& s : c.samples) {
                stage.runUntil(s.time, dt);
                // The channels held as whole numbers get a tolerance of one unit; the other
                // readings keep that of the case.
                float tolerance = c.read == Opacity || c.read == Red || c.read == Green ? 1.0f : c.tolerance;
                EXPECT_NEAR(c.read(*original), s.value, tolerance) << c.name << " at " << s.time << " step " << dt;
                // Exact equality is fair here: both nodes went through the same frames with the
                // same arithmetic.
                EXPECT_EQ(c.read(*copy), c.read(*original)) << c.name << " clone at " << s.time << " step " << dt;
            }
        }
    }
}

TEST(ActionKinds, EndExactlyOnTheirEndValues) {
    // Float progress must not leave an action a hair short of where it was sent.
    struct Case {
        const char* name;
        // A bare function pointer, so the lambdas below capture nothing and spell out Action* as
        // their return type.
        Action* (*make)();
        Reader read;
        float end;
    } cases[] = {
        {"move to",
         []() -> Action* {
             return MoveTo::create(0.7, {333.3f, 0.1f});
         },
         X, 333.3f},
        {"scale to", []() -> Action* { return ScaleTo::create(0.35, 0.7f); }, ScaleX, 0.7f},
        {"rotate to", []() -> Action* { return RotateTo::create(0.35, -33.3f); }, Rotation, -33.3f},
        {"bounced scale", []() -> Action* { return Eased::create(ScaleTo::create(1, 1.3f), Easing::bounceOut()); },
         ScaleX, 1.3f},
        {"backed move",
         []() -> Action* {
             // The curve passes the goal on its way, so the last step has to bring the node back
             // to it exactly.
             return Eased::create(MoveTo::create(1, {512.7f, 0}), Easing::backOut());
         },
         X, 512.7f},
        {"sequence of scales",
         []() -> Action* {
             // Five scales, 0.5 s in all. Each starts where the one before ended, so a rounding
             // error left by one would pass to the next.
             return Sequence::create({ScaleTo::create(0.15, 1.3f), ScaleTo::create(0.1, 0.5f), ScaleTo::create(0.1, 1),
                                      ScaleTo::create(0.075, 0.7f), ScaleTo::create(0.075, 1)});
         },
         ScaleX, 1},
    };
    // 0.07 does not go evenly into 1 s or 0.5 s, so some actions meet their end in the middle of a
    // frame.
    for (double dt : {1.0 / 60, 0.07}) {
        for (const auto& c : cases) {
            Stage stage;
            Sprite* node = stage.sprite();
            node->runAction(c.make());
            // Twice the longest duration in the table, so each action is over by now.
            stage.runUntil(2, dt);
            EXPECT_EQ(c.read(*node), c.end) << c.name << " step " << dt;
            // A finished action must also be dropped by the node, not merely stand still.
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        }
    }
}

TEST(ActionKinds, CallStepsCallTheirFunctionsOnce) {
    // Counts its calls and remembers the node it was given, so both forms of method call can be
    // told apart.
    struct Probe : public Node {
        int hits = 0;
        Node* seen = nullptr;
        void hit() { ++hits; }
        void hitWith(Node* node) {
            ++hits;
            seen = node;
        }
    };
    Stage stage;
    Sprite* node = stage.sprite();
    Probe* probe = new Probe();
    probe->autorelease();
    // The autorelease pool gives up its hold on the probe when it is drained. This second
    // reference keeps the probe alive for the checks after the frames.
    RefPtr<Probe> keep(probe);
    int closureHits = 0;
    Node* closureSeen = nullptr;
    node->runAction(Sequence::create({
        Call::create([&] { ++closureHits; }),
        Call::create([&](Node* n) { closureSeen = n; }),
        Call::create(probe, &Probe::hit),
        Call::create(probe, &Probe::hitWith),
        // A method of a base class bound to the derived object.
        Call::create(probe, &Node::stopAllActions),
    }));
    // More frames than the steps need, so a step repeated on a later frame would raise the counts.
    stage.frames(10, 1.0 / 60);
    EXPECT_EQ(closureHits, 1);
    EXPECT_EQ(closureSeen, node);
    // One from hit and one from hitWith.
    EXPECT_EQ(probe->hits, 2);
    // The method is called on the probe, but its argument is the node that runs the action.
    EXPECT_EQ(probe->seen, node);
}

TEST(ActionKinds, CreateFunctionsRefuseMissingActionsAndBadCurves) {
    Stage stage;
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(Forever::create(nullptr), nullptr);
    EXPECT_EQ(Eased::create(nullptr, Easing::bounceOut()), nullptr);
    EXPECT_EQ(Eased::create(nullptr, Easing::out(2)), nullptr);
    // The cast gives the null pointer a type, from which the compiler can choose the overload.
    EXPECT_EQ(Call::create(static_cast<Node*>(nullptr), &Node::stopAllActions), nullptr);

    // Null steps are left out of a sequence; a bad rate or period is logged and eases sensibly.
    LogCapture logs;
    // The action starts at once in spite of the null before it: the checks below find the whole
    // move of 100 done at 0.5 s.
    Sprite* node = stage.sprite();
    node->runAction(Sequence::create({nullptr, MoveBy::create(0.5, {100, 0}), nullptr}));
    Sprite* eased = stage.sprite();
    eased->runAction(Together::create({Eased::create(MoveBy::create(1, {100, 0}), Easing::out(0)),
                                       Eased::create(ScaleTo::create(1, 2), Easing::elasticOut(-1))}));
    stage.runUntil(0.5, 0.1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    // With the rate of 0 refused, the move is even: half the time gives half of the 100 points.
    EXPECT_NEAR(eased->getPositionX(), 150, 1e-3);
    EXPECT_TRUE(logs.contains("rate"));
    EXPECT_TRUE(logs.contains("period"));
    stage.runUntil(1, 0.1);
    // The refused period spoils neither the run nor the end value.
    EXPECT_FLOAT_EQ(eased->getScaleX(), 2);
}

}  // namespace
