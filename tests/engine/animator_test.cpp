/*
 * Checks the animator's state machine: triggers, timed events, one-shot states and layers. A small
 * controller is put on an object beside a behaviour that counts footsteps, so the tests can
 * compare the state names with the number of events that fired. Triggers take effect on a tick, so
 * each test steps the engine between setting one and looking at the state.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;

class Feet : public Behaviour {
    HH_BEHAVIOUR(Feet)
  public:
    int steps = 0;
    void Awake() override {
        // Animation events reach the behaviour by this name, which has to match the one in the
        // controller's events exactly.
        register_call("Step_sound_play", [this] { ++steps; });
    }
};

// A walker with a looping walk (two steps a lap), a chase, and a one-shot cough.
AnimatorController walker_controller() {
    AnimLayer base;
    base.name = "Base";
    base.default_state = "Walk";
    // The looping states name no successor, while Cough plays for 2 seconds and then goes to Walk
    // without a trigger.
    base.states = {
        {"Walk", 1.0f, true, "", {{0.25f, "Step_sound_play"}, {0.75f, "Step_sound_play"}}},
        {"\u0421hase", 0.5f, true, "", {{0.2f, "Step_sound_play"}}},
        {"Cough", 2.0f, false, "Walk", {}}};
    // An empty source matches whatever state the layer is in; the last transition applies only
    // from the chase. U+0421 is the Cyrillic letter that looks like a Latin C.
    base.transitions = {
        {"", "\u0421hase", "\u0421hase"}, {"", "Cough", "Cough"}, {"\u0421hase", "Walk", "Walk"}};
    AnimLayer doors;
    doors.name = "Doors";
    // Starts with no weight, yet its states still advance, as the layer test relies on.
    doors.weight = 0;
    doors.default_state = "Idle";
    doors.states = {{"Idle", 1, true, "", {}}, {"Open_door", 1.5f, false, "Idle", {}}};
    doors.transitions = {{"", "Open_door", "Open_door"}};
    return {{base, doors}};
}

struct AnimatorTest : ::testing::Test {
    std::unique_ptr<Engine> e = testing::engine_with_scene([](Scene& s) {
        GameObject& g = s.create("Grandfather");
        g.add<Feet>();
        g.add<Animator>().set_controller(walker_controller());
    });
    // Members are initialised in declaration order, so the engine has to stay declared above these
    // two references into its scene.
    Animator& anim = *e->scene().find("Grandfather")->get<Animator>();
    Feet& feet = *e->scene().find("Grandfather")->get<Feet>();
};

TEST_F(AnimatorTest, TriggersChangeStateAndTheCyrillicNameIsItsOwn) {
    EXPECT_EQ(anim.current_state(0), "Walk");
    anim.SetTrigger("Chase");  // Latin C: no such trigger is used, it stays pending
    anim.SetTrigger("\u0421hase");
    e->tick(kFrame);
    EXPECT_TRUE(anim.IsName(0, "\u0421hase"));
    EXPECT_FALSE(anim.IsName(0, "Chase"));
    EXPECT_TRUE(anim.trigger_pending("Chase"));
    EXPECT_FALSE(anim.trigger_pending("\u0421hase"));
    anim.SetTrigger("Walk");
    e->tick(kFrame);
    EXPECT_EQ(anim.current_state(0), "Walk");
}

TEST_F(AnimatorTest, EventsCallTheirOperationsOncePerPassingAndOneShotsMoveOn) {
    testing::run_seconds(*e, 2.0);
    EXPECT_EQ(feet.steps, 4);  // two laps of two steps
    anim.SetTrigger("Cough");
    e->tick(kFrame);
    EXPECT_EQ(anim.current_state(0), "Cough");
    // Together with the tick above, this is just past Cough's 2 seconds. Walk has then run for
    // less than 0.1 s, short of its first step at 0.25, so the count stays at 4.
    testing::run_seconds(*e, 2.05);
    EXPECT_EQ(anim.current_state(0), "Walk");
    EXPECT_EQ(feet.steps, 4);  // no footsteps while coughing
}

TEST_F(AnimatorTest, LayersHaveWeightsAndDisablingFreezesTheController) {
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(1), 0.0f);
    anim.SetLayerWeight(1, 1);
    anim.SetTrigger("Open_door");
    e->tick(kFrame);
    EXPECT_EQ(anim.current_state(1), "Open_door");
    EXPECT_EQ(anim.current_state(0), "Walk");

    anim.set_enabled(false);
    const int steps = feet.steps;
    // Three seconds would have finished the 1.5-second Open_door, so staying in it proves that the
    // clock stopped.
    testing::run_seconds(*e, 3);
    EXPECT_EQ(feet.steps, steps);
    EXPECT_EQ(anim.current_state(1), "Open_door");
    anim.set_enabled(true);
    // Resumes where it froze, and 2 seconds are enough to reach the end and fall back to Idle.
    testing::run_seconds(*e, 2);
    EXPECT_EQ(anim.current_state(1), "Idle");
}

}  // namespace
}  // namespace hh
