#include <gtest/gtest.h>

#include <functional>

#include "support/log_lines.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::kFrame;
using testing::Logged;
using testing::run_seconds;

class Timed : public Behaviour {
    HH_BEHAVIOUR(Timed)
  public:
    std::vector<std::string> steps;
    int calls = 0;

    void Awake() override {
        register_call("Hint_OFF", [this] { ++calls; });
    }
    Routine Wait_COR(double seconds) {
        steps.push_back("begin");
        co_await wait(seconds);
        steps.push_back("after wait");
        co_await next_frame();
        steps.push_back("after frame");
    }
    Routine Inner_COR() {
        steps.push_back("inner");
        co_await wait(0.5);
        steps.push_back("inner done");
    }
    Routine Outer_COR() {
        co_await Inner_COR();
        steps.push_back("outer done");
    }
    Routine Self_stop_COR() {
        steps.push_back("running");
        stop_routine("Self_stop_COR");
        steps.push_back("still runs to its next wait");
        co_await next_frame();
        steps.push_back("never");
    }
    Routine Instant_COR() {
        ++calls;
        co_return;
    }
    Routine Middle_COR() {
        co_await Instant_COR();
        co_await next_frame();
        steps.push_back("middle done");
    }
    // Tens of thousands of routines awaited in turn, each ending without a wait: control passes
    // back and forth through the scheduler, so the stack stays as deep as for one.
    Routine Many_COR(int count) {
        for (int i = 0; i < count; ++i) co_await Instant_COR();
        co_await Middle_COR();
        steps.push_back("many done");
    }
    Routine Physics_COR() {
        co_await next_physics_step();
        steps.push_back("step");
    }
};

struct RoutineTest : ::testing::Test {
    // Must stay above t, whose initializer searches this engine's scene; members are initialized
    // in the order they are declared.
    std::unique_ptr<Engine> e = engine_with_scene([](Scene& s) { s.create("T").add<Timed>(); });
    Timed& t = *e->scene().find("T")->get<Timed>();
};

TEST_F(RoutineTest, WaitCountsGameSecondsAndStandsStillAtTimeScaleZero) {
    t.start_routine("Wait_COR", t.Wait_COR(1.0));
    EXPECT_EQ(t.steps, (std::vector<std::string>{"begin"}));  // runs at once up to its wait
    run_seconds(*e, 0.5);
    e->set_time_scale(0);
    e->run_frames(600);  // ten real seconds frozen
    EXPECT_EQ(t.steps.size(), 1u);
    e->set_time_scale(1);
    // Half of the 1.0 second wait passed before the freeze, so 30 frames are left. After 29 the
    // routine still waits, and the next tick resumes it.
    e->run_frames(29);
    EXPECT_EQ(t.steps.size(), 1u);
    e->tick(kFrame);
    EXPECT_EQ(t.steps.back(), "after wait");
    // next_frame resumes on a later tick than the one that ended the wait, so the two steps need
    // two ticks.
    e->tick(kFrame);
    EXPECT_EQ(t.steps.back(), "after frame");
    EXPECT_FALSE(t.is_routine_running("Wait_COR"));
}

TEST_F(RoutineTest, HalfTimeScaleTakesTwiceTheFrames) {
    e->set_time_scale(0.5);
    t.start_routine("Wait_COR", t.Wait_COR(1.0));
    // At half scale a frame adds 1/120 of a game second, so a wait of 1.0 lasts 120 frames and is
    // still pending after 119.
    e->run_frames(119);
    EXPECT_EQ(t.steps.size(), 1u);
    e->tick(kFrame);
    EXPECT_EQ(t.steps.size(), 2u);
}

TEST_F(RoutineTest, StopByNameAndDeactivationEndRoutines) {
    t.start_routine("Wait_COR", t.Wait_COR(1.0));
    t.stop_routine("Wait_COR");
    run_seconds(*e, 2);
    EXPECT_EQ(t.steps.size(), 1u);

    t.start_routine("Wait_COR", t.Wait_COR(1.0));
    t.object().SetActive(false);
    // Switching the object back on does not revive the routine. The two steps below are one
    // "begin" from each start.
    t.object().SetActive(true);
    run_seconds(*e, 2);
    EXPECT_EQ(t.steps.size(), 2u);  // the second one began and never went on
    EXPECT_EQ(e->routine_count(), 0u);

    // A routine cannot start on an inactive object.
    t.object().SetActive(false);
    t.start_routine("Wait_COR", t.Wait_COR(1.0));
    EXPECT_EQ(e->routine_count(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheBehaviourKeepsItsRoutines) {
    t.start_routine("Wait_COR", t.Wait_COR(0.5));
    t.set_enabled(false);
    run_seconds(*e, 1);
    // The 0.5 second wait and the frame after it both passed while the behaviour was disabled.
    EXPECT_EQ(t.steps.back(), "after frame");
}

// A hiding place (A) runs the camera's move (B's code) as its own routine.
class Camera_move : public Behaviour {
    HH_BEHAVIOUR(Camera_move)
  public:
    int ticks = 0;
    // It has no end of its own, so a counter that stops rising means that something outside ended
    // the routine.
    Routine Move_COR() {
        for (;;) {
            co_await next_frame();
            ++ticks;
        }
    }
};
class Hiding_place : public Behaviour {
    HH_BEHAVIOUR(Hiding_place)
};

TEST(RoutineOwner, ARoutineEndsWithItsOwnersObjectWhoeverWroteItsCode) {
    // Each case acts on one of the two objects; runs_on says whether the routine should survive
    // that.
    struct Case {
        const char* name;
        std::function<void(Hiding_place&, Camera_move&)> act;
        bool runs_on;
    };
    const std::vector<Case> cases = {
        {"owner deactivated", [](Hiding_place& a, Camera_move&) { a.object().SetActive(false); },
         false},
        {"owner destroyed", [](Hiding_place& a, Camera_move&) { a.scene().destroy(a.object()); },
         false},
        {"owner disabled only", [](Hiding_place& a, Camera_move&) { a.set_enabled(false); }, true},
        {"code's object deactivated",
         [](Hiding_place&, Camera_move& b) { b.object().SetActive(false); }, true},
    };
    for (const Case& c : cases) {
        auto e = engine_with_scene([](Scene& s) {
            s.create("Wardrobe").add<Hiding_place>();
            s.create("Camera").add<Camera_move>();
        });
        auto& a = *e->scene().find("Wardrobe")->get<Hiding_place>();
        auto& b = *e->scene().find("Camera")->get<Camera_move>();
        // The coroutine body works on b and counts there, but starting it through a makes a its
        // owner.
        a.start_routine("Move_COR", b.Move_COR());
        e->run_frames(3);
        ASSERT_EQ(b.ticks, 3) << c.name;
        c.act(a, b);
        e->run_frames(3);
        // Three ticks were counted before the act; a surviving routine adds three more and reaches
        // 6, an ended one stays at 3.
        EXPECT_EQ(b.ticks, c.runs_on ? 6 : 3) << c.name;
        EXPECT_EQ(e->routine_count(), c.runs_on ? 1u : 0u) << c.name;
    }
}

TEST_F(RoutineTest, AwaitedRoutineRunsInPlaceAndStoppingTheOuterEndsBoth) {
    t.start_routine("Outer_COR", t.Outer_COR());
    // Long enough for the inner wait of 0.5 to end and for control to return to the outer routine.
    run_seconds(*e, 0.6);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));

    t.steps.clear();
    t.start_routine("Outer_COR", t.Outer_COR());
    t.stop_routine("Outer_COR");
    run_seconds(*e, 1);
    // The second start got as far as the inner wait. With the inner routine left running, "inner
    // done" would follow.
    EXPECT_EQ(t.steps, (std::vector<std::string>{"inner"}));
}

TEST_F(RoutineTest, RoutinesEndingAtOnceHandBackWithoutGrowingTheStack) {
    t.start_routine("Many_COR", t.Many_COR(50000));
    EXPECT_EQ(t.calls, 50001);  // all ran before the start returned, up to the middle's wait
    EXPECT_TRUE(t.steps.empty());
    e->run_frames(2);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"middle done", "many done"}));
    EXPECT_EQ(e->routine_count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    t.start_routine("Self_stop_COR", t.Self_stop_COR());
    e->run_frames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"running", "still runs to its next wait"}));
}

TEST_F(RoutineTest, PhysicsStepWaitsNeedAStepAndTimeScaleZeroHasNone) {
    e->set_time_scale(0);
    t.start_routine("Physics_COR", t.Physics_COR());
    e->run_frames(100);
    EXPECT_TRUE(t.steps.empty());
    e->set_time_scale(1);
    // This tick is long enough to contain one physics step, which the 100 frames at scale zero did
    // not bring.
    e->tick(0.02);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"step"}));
}

TEST_F(RoutineTest, DelayedCallsCountGameTimeAndCancelThenScheduleLeavesOne) {
    t.invoke("Hint_OFF", 1.0);
    // If the cancelled call survived beside its replacement, calls would reach 2 below.
    t.cancel_invoke("Hint_OFF");
    t.invoke("Hint_OFF", 1.0);
    EXPECT_TRUE(t.is_invoking("Hint_OFF"));
    e->set_time_scale(0);
    e->run_frames(300);
    EXPECT_EQ(t.calls, 0);
    e->set_time_scale(1);
    run_seconds(*e, 1.0);
    EXPECT_EQ(t.calls, 1);
    EXPECT_FALSE(t.is_invoking("Hint_OFF"));
    // A call made with invoke fires once, so more time adds nothing.
    run_seconds(*e, 2.0);
    EXPECT_EQ(t.calls, 1);
}

TEST_F(RoutineTest, DelayedCallsOutliveDeactivationButNotDestruction) {
    t.invoke("Hint_OFF", 0.5);
    t.object().SetActive(false);
    run_seconds(*e, 1);
    EXPECT_EQ(t.calls, 1);

    // Cancelled while its object is off, it never comes.
    t.invoke("Hint_OFF", 0.5);
    t.object().SetActive(false);
    t.cancel_invoke("Hint_OFF");
    run_seconds(*e, 1);
    EXPECT_EQ(t.calls, 1);
    t.object().SetActive(true);

    t.invoke("Hint_OFF", 0.5);
    e->scene().destroy(t.object());
    e->tick(kFrame);
    run_seconds(*e, 1);  // would touch freed memory under the sanitizer if it still ran
    // The object behind t is gone by now, so the check asks the engine and no longer reads
    // t.calls.
    EXPECT_EQ(e->behaviour_count(), 0u);
}

TEST_F(RoutineTest, RepeatingCallsAndUnknownNames) {
    // The first number is the delay, the second the interval: calls come at 0.2, 0.4, 0.6, 0.8 and
    // 1.0, five in the first second.
    t.invoke_repeating("Hint_OFF", 0.2, 0.2);
    run_seconds(*e, 1.0);
    EXPECT_EQ(t.calls, 5);
    t.cancel_invoke("Hint_OFF");
    run_seconds(*e, 1.0);
    EXPECT_EQ(t.calls, 5);

    // An unregistered name schedules nothing and leaves an error naming the call, the class and
    // the object.
    t.invoke("No_such_call", 0.1);
    EXPECT_FALSE(t.is_invoking("No_such_call"));
    EXPECT_TRUE(Logged(e->log(), Log::Level::Error,
                       "Delayed call No_such_call is not registered in Timed on object T"));
}

}  // namespace
}  // namespace hh
