/*
 * Pins down when behaviours get their lifecycle calls as objects are built, shown, hidden, spawned
 * in mid-frame, disabled and destroyed, and checks transform maths at the end. Recorder components
 * append "object.call" lines to a journal owned by the test, which is compared with the exact
 * expected sequence. Tests clear the journal between phases, so each comparison covers only the
 * calls made since. The journal is declared before the engine because components may still write
 * to it while the engine is torn down.
 */
#include <gtest/gtest.h>

#include "support/physics_helpers.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::engine_with_scene;
using testing::kFrame;

// Records every lifecycle call, with the object's name, into a shared journal.
class Recorder : public Behaviour {
    HH_BEHAVIOUR(Recorder)
  public:
    // Not owned, and null until the creator sets it; calls made before that are dropped by note().
    std::vector<std::string>* journal = nullptr;
    int value = 0;
    // Starts at -1, a value no test assigns, so a Start that never ran can be told from one that
    // saw the default 0.
    int value_seen_at_start = -1;

    void note(const std::string& what) {
        if (journal) journal->push_back(object().name + "." + what);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override {
        value_seen_at_start = value;
        note("Start");
    }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

TEST(Lifecycle, SceneObjectsWakeAfterTheBuildAndStartBeforeTheirFirstStep) {
    std::vector<std::string> journal;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& a = s.create("A");
        a.add<Recorder>().journal = &journal;
        // Nothing runs while the scene is being built.
        EXPECT_TRUE(journal.empty());
        GameObject& hidden = s.create("Hidden");
        hidden.add<Recorder>().journal = &journal;
        // Hidden before the build ends, so it has not been woken when the scene goes live and is
        // missing from the first journal.
        hidden.SetActive(false);
    });
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    journal.clear();
    e->tick(0.02);  // exactly one physics step
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    // The hidden object wakes the first time it is shown, and starts on the next frame.
    journal.clear();
    // find_any also reaches inactive objects. The calls come from inside SetActive, before any
    // tick.
    e->scene().find_any("Hidden")->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
    journal.clear();
    e->scene().find("Hidden")->SetActive(false);
    e->scene().find_any("Hidden")->SetActive(true);
    // Showing it a second time repeats OnEnable but not Awake, which runs once in an object's
    // life.
    EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.OnDisable", "Hidden.OnEnable"}));
}

TEST(Lifecycle, ObjectMadeDuringPlayWakesAtOnceButStartsAfterItsFieldsAreSet) {
    std::vector<std::string> journal;  // outlives the engine, which writes to it at the end
    auto e = engine_with_scene([](Scene&) {});
    GameObject& o = e->scene().create("Late");
    // During play Awake runs inside add(), while the journal is still null, so it leaves no line.
    Recorder& r = o.add<Recorder>();
    r.journal = &journal;  // set after Awake, as a creator would
    r.value = 42;
    e->tick(kFrame);
    // Start waited for the tick, so it saw 42 and not the default 0.
    EXPECT_EQ(r.value_seen_at_start, 42);
}

// Makes one object with a Recorder from inside the first physics step: in FixedUpdate, in a
// trigger callback (a kinematic ball sits in its volume) or in a routine waiting for a step.
class Spawner : public Behaviour {
    HH_BEHAVIOUR(Spawner)
  public:
    enum class Where { FixedUpdate, TriggerEnter, PhysicsRoutine };
    Where where = Where::FixedUpdate;
    std::vector<std::string>* journal = nullptr;

    void Start() override {
        if (where == Where::PhysicsRoutine) start_routine("Spawn_COR", Spawn_COR());
    }
    void FixedUpdate() override {
        if (where == Where::FixedUpdate) spawn();
    }
    void OnTriggerEnter(Collider&) override {
        if (where == Where::TriggerEnter) spawn();
    }

  private:
    Routine Spawn_COR() {
        co_await next_physics_step();
        spawn();
    }
    void spawn() {
        // FixedUpdate comes round again in the frame's second step; without this guard it would
        // make a second object.
        if (spawned_) return;
        spawned_ = true;
        // The journal is set after add() has already run Awake and OnEnable, which is why the
        // expected lines begin with Made.Start.
        scene().create("Made").add<Recorder>().journal = journal;
    }
    bool spawned_ = false;
};

TEST(Lifecycle, AnObjectMadeInAPhysicsStepStartsBeforeTheNextStepOfTheFrame) {
    using Where = Spawner::Where;
    for (Where where : {Where::FixedUpdate, Where::TriggerEnter, Where::PhysicsRoutine}) {
        std::vector<std::string> journal;
        auto e = engine_with_scene([&](Scene& s) {
            Spawner& spawner =
                testing::trigger_box(s, "Volume", {0, 0, 0}, {2, 2, 2}).add<Spawner>();
            spawner.where = where;
            spawner.journal = &journal;
            // It overlaps the volume from the outset, so the first step reports the trigger enter.
            testing::ball(s, "Ball", {0, 0, 0}, 0.25f).is_kinematic = true;
        });
        // Two steps in one frame: the object is made during the first and its Start must come
        // before the second. Its single FixedUpdate line is from that second step, whichever of
        // the three places made it.
        e->tick(2 * Time::kFixedDelta);
        EXPECT_EQ(journal, (std::vector<std::string>{"Made.Start", "Made.FixedUpdate",
                                                     "Made.Update", "Made.LateUpdate"}))
            << static_cast<int>(where);
    }
}

TEST(Lifecycle, DestructionWaitsForTheEndOfTheFrame) {
    std::vector<std::string> journal;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& parent = s.create("Parent");
        parent.add<Recorder>().journal = &journal;
        s.create("Child", &parent).add<Recorder>().journal = &journal;
    });
    e->tick(kFrame);
    journal.clear();
    GameObject* parent = e->scene().find("Parent");
    e->scene().destroy(*parent);
    // Still there this frame but no longer found.
    EXPECT_EQ(e->scene().find("Child"), nullptr);
    // destroy() only marks the objects; OnDisable and OnDestroy are held back until the next tick.
    EXPECT_TRUE(journal.empty());
    e->tick(kFrame);
    // Destroying the parent takes the child with it, and the parent gets both of its calls before
    // the child gets its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"Parent.OnDisable", "Parent.OnDestroy",
                                                 "Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_EQ(e->scene().find_any("Parent"), nullptr);
    EXPECT_EQ(e->behaviour_count(), 0u);
}

TEST(Lifecycle, DisablingABehaviourStopsItsUpdatesOnly) {
    std::vector<std::string> journal;
    auto e = engine_with_scene([&](Scene& s) { s.create("A").add<Recorder>().journal = &journal; });
    auto* r = e->scene().find("A")->get<Recorder>();
    e->tick(kFrame);
    journal.clear();
    // The journal was cleared just before, so the lone OnDisable below also proves that the
    // following tick brought no FixedUpdate, Update or LateUpdate.
    r->set_enabled(false);
    e->tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable"}));
}

TEST(Lifecycle, TemplatesAreBuiltAsRecipesAtTheGivenPose) {
    std::vector<std::string> journal;
    auto e = engine_with_scene([](Scene&) {});
    Scene::Recipe coin = [&](Scene& s) -> GameObject& {
        GameObject& root = s.create("Coin_copy");
        root.add<Recorder>().journal = &journal;
        s.create("Shine", &root).local_position = {0, 1, 0};
        // The recipe runs in full before anything wakes, even during play, so it can set fields
        // that Awake relies on.
        EXPECT_TRUE(journal.empty());
        return root;
    };
    GameObject& copy = e->scene().instantiate(coin, {1, 2, 3}, math::euler(0, 90, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Coin_copy.Awake", "Coin_copy.OnEnable"}));
    GameObject* shine = copy.find_child("Shine");
    ASSERT_NE(shine, nullptr);
    // The copy stands at y 2 and the child 1 above it; a yaw leaves heights alone, giving 3.
    EXPECT_NEAR(shine->position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(copy.forward().x, 1.0f, 1e-5f);  // +90 yaw turns forward to the right
}

TEST(Transforms, WorldPoseFollowsTheParentsAndEulerAnglesReadBackInRange) {
    auto e = engine_with_scene([](Scene&) {});
    GameObject& parent = e->scene().create("P");
    GameObject& child = e->scene().create("C", &parent);
    parent.local_position = {10, 0, 0};
    parent.set_euler_angles({0, 90, 0});
    child.local_position = {0, 0, 1};
    // The parent's +90 yaw turns the child's local +Z into world +X, so 10 + 1 = 11.
    EXPECT_NEAR(child.position().x, 11.0f, 1e-5f);
    child.set_position({10, 5, 0});
    // set_position takes a world position and works back to the local one; the parent sits at y 0,
    // so the height stays 5.
    EXPECT_NEAR(child.local_position.y, 5.0f, 1e-5f);
    const Vec3 angles = math::euler_angles(math::euler(-30, 200, 10));
    // Angles read back within 0 to 360, so a pitch of -30 comes out as 330 while 200 and 10 are
    // unchanged.
    EXPECT_NEAR(angles.x, 330.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 200.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace hh
