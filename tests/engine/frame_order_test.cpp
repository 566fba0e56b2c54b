#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/anim/rig_poser.h"
#include "engine/nav/navigation.h"
#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::ball;
using testing::engine_with_scene;
using testing::kFrame;
using Journal = std::vector<std::string>;

// Writes each part of the frame it takes part in. On the volume: a kinematic ball moved inside
// by the first FixedUpdate is reported by the same step's callbacks.
class FrameJournal : public Behaviour {
    HH_BEHAVIOUR(FrameJournal)
  public:
    Journal* journal = nullptr;
    GameObject* ball = nullptr;

    void Awake() override {
        register_call("Note_call", [this] { note("delayed call"); });
    }
    void Start() override {
        note("Start");
        start_routine("Step_COR", Step_COR());
        start_routine("Frame_COR", Frame_COR());
        invoke_repeating("Note_call", 0, 2 * Time::kFixedDelta);  // every frame of two steps
    }
    void FixedUpdate() override {
        note("FixedUpdate");
        ball->local_position = {0, 3, 0};
    }
    void OnTriggerEnter(Collider& o) override { note("TriggerEnter:" + o.object().name); }
    void OnTriggerStay(Collider& o) override { note("TriggerStay:" + o.object().name); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }

  private:
    void note(const std::string& what) { journal->push_back(what); }
    Routine Step_COR() {
        for (;;) {
            co_await next_physics_step();
            note("routine after step");
        }
    }
    Routine Frame_COR() {
        for (;;) {
            co_await next_frame();
            note("routine after frame");
        }
    }
};

// A body resting on the floor, telling of its contact.
class ContactJournal : public Behaviour {
    HH_BEHAVIOUR(ContactJournal)
  public:
    Journal* journal = nullptr;
    void OnCollisionEnter(const Collision& c) override {
        journal->push_back("CollisionEnter:" + c.object().name);
    }
    void OnCollisionStay(const Collision& c) override {
        journal->push_back("CollisionStay:" + c.object().name);
    }
};

// The real engine systems, each noting when the engine advances it.
template <class System>
class Journaled : public System {
  public:
    Journal* journal = nullptr;
    std::string label;
    void advance(float seconds) override {
        journal->push_back(label);
        System::advance(seconds);
    }
};

template <class System>
void add_journaled(GameObject& o, Journal& journal, const std::string& label) {
    auto& s = o.add<Journaled<System>>();
    s.journal = &journal;
    s.label = label;
}

GameObject& nav_floor(Scene& s) {
    GameObject& o = s.create("Nav_floor");
    o.local_position = {0, -0.5f, 0};
    o.local_scale = {20, 1, 20};
    o.add<NavMeshSource>();
    return o;
}

struct FrameOrder : ::testing::Test {
    Journal journal;
    std::unique_ptr<Engine> e = engine_with_scene([this](Scene& s) {
        nav_floor(s);
        // Systems first and in reverse phase order: their phases, not creation, set the order.
        GameObject& rig = s.create("Rig");
        rig.local_position = {5, 0, 5};
        add_journaled<RigPoser>(rig, journal, "rig posers");
        add_journaled<Animator>(rig, journal, "animators");
        add_journaled<NavMeshAgent>(rig, journal, "agents");

        testing::floor_box(s);
        Rigidbody& resting = ball(s, "Ball", {-5, 0.49f, 0});
        resting.freeze_rotation = true;
        resting.object().add<ContactJournal>().journal = &journal;

        Rigidbody& mover = ball(s, "Mover", {0, 3, 8}, 0.25f);
        mover.is_kinematic = true;
        GameObject& volume = testing::trigger_box(s, "Volume", {0, 3, 0}, {2, 2, 2});
        auto& frame = volume.add<FrameJournal>();
        frame.journal = &journal;
        frame.ball = &mover.object();
    });
};

TEST_F(FrameOrder, PhysicsStepsThenUpdatesThenEngineSystemsThenLateUpdate) {
    e->tick(2 * Time::kFixedDelta);  // the first frame, of two physics steps
    e->tick(2 * Time::kFixedDelta);
    const Journal expected = {
        // First frame: start, then each step's FixedUpdate, world step, callbacks, routines.
        "Start",
        "FixedUpdate",
        "CollisionEnter:Floor",
        "TriggerEnter:Mover",
        "routine after step",
        "FixedUpdate",
        "CollisionStay:Floor",
        "TriggerStay:Mover",
        "routine after step",
        "Update",
        "delayed call",  // the frame routine started this frame waits for the next one
        "agents",
        "animators",
        "rig posers",
        "LateUpdate",
        // Second frame.
        "FixedUpdate",
        "CollisionStay:Floor",
        "TriggerStay:Mover",
        "routine after step",
        "FixedUpdate",
        "CollisionStay:Floor",
        "TriggerStay:Mover",
        "routine after step",
        "Update",
        "routine after frame",
        "delayed call",
        "agents",
        "animators",
        "rig posers",
        "LateUpdate",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameOrder, TimeScaleZeroRunsNoStepAndALongFrameCountsAsAQuarterSecond) {
    e->tick(2 * Time::kFixedDelta);
    e->set_time_scale(0);
    journal.clear();
    e->tick(kFrame);
    // Game time stands still: no step, and the repeating call is not due again yet.
    EXPECT_EQ(journal, (Journal{"Update", "routine after frame", "agents", "animators",
                                "rig posers", "LateUpdate"}));

    e->set_time_scale(1);
    journal.clear();
    const double before = e->time().time;
    e->tick(2.0);  // a stall
    EXPECT_NEAR(e->time().time - before, 0.25, 1e-9);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "FixedUpdate"), 12);  // 0.24 s of steps
}

// ---- what behaviours see of the engine systems ----

AnimatorController idle_and_walk() {
    AnimLayer base;
    base.name = "Base";
    base.default_state = "Idle";
    base.states = {{"Idle", 1, true, "", {}}, {"Walk", 1, true, "", {}}};
    base.transitions = {{"Idle", "Walk", "Walk"}};
    return {{base}};
}

std::vector<StatePose> swinging_arm() {
    StatePose walk;
    walk.state = "Walk";
    walk.curves = {{"Arm", {0, 0, 0}, {30, 0, 0}, 1, 0}};
    return {walk};
}

// Sends the walker off in its first Update and notes, in Update and in LateUpdate, where the
// agent is, the animator's state and time and the arm's pose.
class Observer : public Behaviour {
    HH_BEHAVIOUR(Observer)
  public:
    Journal seen;

    void Update() override {
        if (!sent) {
            object().get<NavMeshAgent>()->SetDestination({0, 0, 5});
            object().get<Animator>()->SetTrigger("Walk");
            sent = true;
        }
        note("Update");
    }
    void LateUpdate() override { note("LateUpdate"); }

  private:
    void note(const char* where) {
        const Animator& anim = *object().get<Animator>();
        const GameObject& arm = *object().find_child("Arm");
        char line[160];
        std::snprintf(line, sizeof line, "%s z=%.5f %s t=%.5f arm=%.4f", where,
                      object().position().z, anim.current_state(0).c_str(), anim.state_time(0),
                      arm.local_rotation.x);
        seen.push_back(line);
    }
    bool sent = false;
};

Journal observe_walker(bool observer_first) {
    auto e = engine_with_scene([observer_first](Scene& s) {
        nav_floor(s);
        GameObject& walker = s.create("Walker");
        walker.local_position = {0, 0, -5};
        s.create("Arm", &walker).local_position = {0.3f, 1.4f, 0};
        if (observer_first) walker.add<Observer>();
        walker.add<NavMeshAgent>();
        walker.add<Animator>().set_controller(idle_and_walk());
        walker.add<RigPoser>().poses = swinging_arm();
        if (!observer_first) walker.add<Observer>();
    });
    e->run_frames(5);
    return e->scene().find("Walker")->get<Observer>()->seen;
}

TEST(EngineSystems, BehavioursSeeTheSameWhicheverOrderTheComponentsWereAddedIn) {
    const Journal observer_first = observe_walker(true);
    const Journal observer_last = observe_walker(false);
    EXPECT_EQ(observer_first, observer_last);

    // The first frame's destination and trigger are followed in that frame, and the arm is
    // posed from the state the animator reached.
    ASSERT_EQ(observer_first.size(), 10u);
    EXPECT_EQ(observer_first[0], "Update z=-5.00000 Idle t=0.00000 arm=0.0000");
    EXPECT_NE(observer_first[1].find("Walk t=0.01667"), std::string::npos) << observer_first[1];
    EXPECT_EQ(observer_first[1].find("z=-5.00000"), std::string::npos) << observer_first[1];
    EXPECT_EQ(observer_first[1].find("arm=0.0000"), std::string::npos) << observer_first[1];
}

TEST(EngineSystems, SwitchedOffSystemsStandStillAndDestroyedOnesAreDropped) {
    auto e = engine_with_scene([](Scene& s) {
        nav_floor(s);
        GameObject& walker = s.create("Walker");
        walker.local_position = {0, 0, -5};
        walker.add<NavMeshAgent>();
        walker.add<Animator>().set_controller(idle_and_walk());
    });
    GameObject& walker = *e->scene().find("Walker");
    auto& agent = *walker.get<NavMeshAgent>();
    auto& anim = *walker.get<Animator>();
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_EQ(e->system_count(), 2u);

    agent.set_enabled(false);
    e->run_frames(10);
    EXPECT_FLOAT_EQ(walker.position().z, -5.0f);
    agent.set_enabled(true);
    walker.SetActive(false);
    const float animated = anim.state_time(0);
    e->run_frames(10);
    EXPECT_FLOAT_EQ(walker.position().z, -5.0f);
    EXPECT_FLOAT_EQ(anim.state_time(0), animated);
    walker.SetActive(true);
    e->run_frames(10);
    EXPECT_GT(walker.position().z, -5.0f);

    e->scene().destroy(walker);
    e->tick(kFrame);
    EXPECT_EQ(e->system_count(), 0u);
}

}  // namespace
}  // namespace hh
