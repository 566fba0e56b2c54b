/*
 * Trigger and collision events are checked from the receiving side. Journals attached to the
 * objects record each event as text made of its kind and the other object's name, while the tests
 * place bodies by code, advance the engine by fixed steps and compare what was written. An overlap
 * is expected to give one Enter, then a Stay for each further step, then one Exit, so the number
 * of steps fixes the number of events. Journals are cleared between phases wherever only the
 * newest events matter.
 */
#include <gtest/gtest.h>

#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::ball;
using testing::engine_with_scene;
using testing::PhysicsJournal;
using testing::solid_box;
using testing::steps;
using testing::trigger_box;

// A trigger volume 2 wide at the origin and a kinematic ball to the left of it.
struct VolumeScene : ::testing::Test {
    // Both pointers must be declared before the engine. Members are initialised in declaration
    // order and the engine's initialiser runs the builder that fills them; declared after it, they
    // would be reset to null.
    PhysicsJournal* volume = nullptr;
    PhysicsJournal* body = nullptr;
    std::unique_ptr<Engine> e = engine_with_scene([this](Scene& s) {
        volume = &trigger_box(s, "Volume", {0, 0, 0}, {2, 2, 2}).add<PhysicsJournal>();
        Rigidbody& rb = ball(s, "Ball", {-3, 0, 0}, 0.25f);
        rb.is_kinematic = true;
        body = &rb.object().add<PhysicsJournal>();
    });
    GameObject& ball_object() { return body->object(); }
    void move_ball_to(float x) { ball_object().local_position = {x, 0, 0}; }
    void clear() {
        volume->events.clear();
        body->events.clear();
    }
};

TEST_F(VolumeScene, ABodyPassingThroughAVolumeEntersStaysAndExitsOnBothSides) {
    std::vector<std::string> seen;
    // Thirteen positions from -3 to 3, one for each entry of the expected list.
    for (float x = -3; x <= 3.01f; x += 0.5f) {
        move_ball_to(x);
        steps(*e, 1);
        // The journal is emptied after each position, so a step without an event reads as an empty
        // string and not as the event before it.
        seen.push_back(volume->last());
        volume->events.clear();
    }
    // Inside while the ball's centre is less than 1.25 from the volume's: x = -1 .. 1.
    const std::vector<std::string> expected = {"",
                                               "",
                                               "",
                                               "",
                                               "TriggerEnter:Ball",
                                               "TriggerStay:Ball",
                                               "TriggerStay:Ball",
                                               "TriggerStay:Ball",
                                               "TriggerStay:Ball",
                                               "TriggerExit:Ball",
                                               "",
                                               "",
                                               ""};
    EXPECT_EQ(seen, expected);
    // The ball's own journal is never cleared during the pass, so it holds totals: four Stays, for
    // x = -0.5, 0, 0.5 and 1.
    EXPECT_EQ(body->count("TriggerEnter:Volume"), 1);
    EXPECT_EQ(body->count("TriggerStay:Volume"), 4);
    EXPECT_EQ(body->count("TriggerExit:Volume"), 1);
}

TEST_F(VolumeScene, SwitchingEitherSideOffEndsTheOverlapAtOnceAndOnReturnItEntersAgain) {
    struct Case {
        const char* name;
        std::function<void(VolumeScene&, bool on)> toggle;
        bool volume_told;  // the volume's own behaviours still hear of it
        bool body_told;
    };
    // Disabling a collider leaves the behaviours on its object running, so both sides hear the
    // exit. Deactivating an object, directly or through its parent, silences its own behaviours,
    // and only the other side is told.
    const Case cases[] = {
        {"volume collider disabled",
         [](VolumeScene& t, bool on) { t.volume->object().get<BoxCollider>()->set_enabled(on); },
         true, true},
        {"volume deactivated", [](VolumeScene& t, bool on) { t.volume->object().SetActive(on); },
         false, true},
        {"ball deactivated", [](VolumeScene& t, bool on) { t.ball_object().SetActive(on); }, true,
         false},
        {"ball's parent deactivated",
         [](VolumeScene& t, bool on) {
             // Each call makes a new holder. Switching off puts the ball under one and deactivates
             // it, so the ball is never deactivated itself. Switching on only has to take the ball
             // out from under that first, still inactive holder; the second one stays empty.
             GameObject& holder = t.e->scene().create("Holder");
             if (!on) t.ball_object().set_parent(&holder);
             holder.SetActive(on);
             if (on) t.ball_object().set_parent(nullptr);
         },
         true, false},
    };
    for (const Case& c : cases) {
        // Each row replaces the fixture's engine. The new scene is built, and both journal
        // pointers redirected to it, before the assignment destroys the old engine.
        e = engine_with_scene([this](Scene& s) {
            volume = &trigger_box(s, "Volume", {0, 0, 0}, {2, 2, 2}).add<PhysicsJournal>();
            Rigidbody& rb = ball(s, "Ball", {0, 0, 0}, 0.25f);
            rb.is_kinematic = true;
            body = &rb.object().add<PhysicsJournal>();
        });
        // The ball starts inside, so the first step gives the Enter and the second the Stay that
        // the next line requires.
        steps(*e, 2);
        ASSERT_EQ(volume->last(), "TriggerStay:Ball") << c.name;
        clear();
        c.toggle(*this, false);
        // Reported inside the switch-off itself, before any step.
        EXPECT_EQ(volume->count("TriggerExit:Ball"), c.volume_told ? 1 : 0) << c.name;
        EXPECT_EQ(body->count("TriggerExit:Volume"), c.body_told ? 1 : 0) << c.name;
        // Further steps must not report the same exit again. The two flags add up as integers, so
        // the total is 2 when both sides were told and 1 otherwise.
        steps(*e, 3);
        EXPECT_EQ(volume->events.size() + body->events.size(),
                  static_cast<size_t>(c.volume_told + c.body_told))
            << c.name;
        clear();
        c.toggle(*this, true);
        steps(*e, 1);
        // Comparing whole journals shows that the return gives a single Enter, with no Stay and no
        // late Exit beside it.
        EXPECT_EQ(volume->events, (std::vector<std::string>{"TriggerEnter:Ball"})) << c.name;
        EXPECT_EQ(body->events, (std::vector<std::string>{"TriggerEnter:Volume"})) << c.name;
    }
}

TEST_F(VolumeScene, DestroyingTheBodyReportsItsExitAtOnce) {
    move_ball_to(0);
    steps(*e, 1);
    // The Enter is dropped here, so the journal can be compared with the exit alone.
    clear();
    // From here on only the volume's journal is read, because the ball's journal goes with its
    // object.
    e->scene().destroy(ball_object());
    EXPECT_EQ(volume->events, (std::vector<std::string>{"TriggerExit:Ball"}));
    steps(*e, 2);
    // The count stays at one: later steps do not report the exit a second time.
    EXPECT_EQ(volume->events.size(), 1u);
}

TEST_F(VolumeScene, NothingIsReportedWhileGameTimeStands) {
    move_ball_to(0);
    e->set_time_scale(0);
    // Frames still run, but at a time scale of 0 they bring no physics step, so the overlap goes
    // unnoticed. The first step afterwards therefore reports an Enter and not a Stay.
    e->run_frames(10);
    EXPECT_TRUE(volume->events.empty());
    e->set_time_scale(1);
    steps(*e, 1);
    EXPECT_EQ(volume->last(), "TriggerEnter:Ball");
}

TEST_F(VolumeScene, DisabledBehavioursHearNothing) {
    // Only the journal is disabled, not the collider, so the overlap itself still exists. The
    // ball's side shows it: three steps give one Enter and two Stays.
    volume->set_enabled(false);
    move_ball_to(0);
    steps(*e, 3);
    EXPECT_TRUE(volume->events.empty());
    EXPECT_EQ(body->count("TriggerStay:Volume"), 2);
}

// Three pairs overlap here, and only the kinematic body with the trigger volume is reported. Two
// static colliders give no event even if one is a trigger, and a kinematic body gives no collision
// with a static solid.
TEST(PhysicsContact, PairsWithoutAMovingBodyStaySilent) {
    PhysicsJournal* volume = nullptr;
    PhysicsJournal* wall = nullptr;
    PhysicsJournal* kinematic = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        volume = &trigger_box(s, "Volume", {0, 0, 0}, {2, 2, 2}).add<PhysicsJournal>();
        // A static wall inside a static volume, and a kinematic body inside the wall.
        wall = &solid_box(s, "Wall", {0, 0, 0}, {1, 1, 1}).add<PhysicsJournal>();
        // The wall's face is at x 0.5, so the ball's centre lies on it and half of the ball is
        // inside the wall.
        Rigidbody& rb = ball(s, "Kinematic", {0.5f, 0, 0}, 0.25f);
        rb.is_kinematic = true;
        kinematic = &rb.object().add<PhysicsJournal>();
    });
    steps(*e, 3);
    EXPECT_TRUE(wall->events.empty());  // neither the static volume nor the kinematic body
    EXPECT_EQ(volume->events,
              (std::vector<std::string>{"TriggerEnter:Kinematic", "TriggerStay:Kinematic",
                                        "TriggerStay:Kinematic"}));
    EXPECT_EQ(kinematic->count("TriggerStay:Volume"), 2);
    EXPECT_EQ(kinematic->count("CollisionEnter:Wall"), 0);
}

TEST(PhysicsContact, ATriggerOnABodysChildTellsTheChildAndTheBody) {
    PhysicsJournal* body = nullptr;
    PhysicsJournal* sensor = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        solid_box(s, "Crate", {2.2f, 0, 0}, {1, 1, 1});
        Rigidbody& rb = ball(s, "Body", {0, 0, 0}, 0.25f);
        rb.is_kinematic = true;
        body = &rb.object().add<PhysicsJournal>();
        // The sensor spans x 0.5 to 1.5 and the crate begins at 1.7, so they start 0.2 apart.
        GameObject& child = trigger_box(s, "Sensor", {1, 0, 0}, {1, 1, 1}, &rb.object());
        sensor = &child.add<PhysicsJournal>();
    });
    steps(*e, 1);
    EXPECT_TRUE(sensor->events.empty());
    // The body turns and carries its sensor into the crate.
    body->object().local_position = {0.8f, 0, 0};
    // The move by 0.8 takes the sensor to 1.3 to 2.3, well into the crate, while the body's own
    // ball ends at 1.05. The event can only come from the sensor, yet the body's journal receives
    // it too.
    steps(*e, 1);
    EXPECT_EQ(sensor->events, (std::vector<std::string>{"TriggerEnter:Crate"}));
    EXPECT_EQ(body->events, (std::vector<std::string>{"TriggerEnter:Crate"}));
}

// Volumes and bodies of the shapes whose overlap is decided by a distance test alone.
GameObject& shaped(Scene& s, const std::string& name, Collider::Kind kind, const Vec3& at) {
    GameObject& o = s.create(name);
    o.local_position = at;
    switch (kind) {
        case Collider::Kind::Capsule: {
            auto& c = o.add<CapsuleCollider>();
            c.radius = 0.3f;
            c.height = 1.8f;
            break;
        }
        case Collider::Kind::Sphere:
            o.add<SphereCollider>().radius = 0.3f;
            break;
        default:
            o.add<BoxCollider>();  // 1 wide under a scale of 1
            // The scale makes the box 2 wide, so its faces lie 1 from its centre.
            o.local_scale = {2, 2, 2};
            break;
    }
    return o;
}

TEST(PhysicsContact, ABodyAnyDepthInsideAVolumeIsInsideAndOnlyAnOverlapCounts) {
    struct Case {
        const char* name;
        Collider::Kind volume, body;
        float reach;  // centre distance along x at which the two just touch
    };
    // The reach is the sum of both half widths along X: 1 for the box, 0.3 for a capsule or
    // sphere. That gives 1.3 against a box and 0.6 between two round shapes.
    const Case cases[] = {
        {"capsule through a box", Collider::Kind::Box, Collider::Kind::Capsule, 1.3f},
        {"sphere through a capsule", Collider::Kind::Capsule, Collider::Kind::Sphere, 0.6f},
        {"capsule through a capsule", Collider::Kind::Capsule, Collider::Kind::Capsule, 0.6f},
        {"sphere through a box", Collider::Kind::Box, Collider::Kind::Sphere, 1.3f},
    };
    for (const Case& c : cases) {
        PhysicsJournal* volume = nullptr;
        GameObject* body = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            GameObject& v = shaped(s, "Volume", c.volume, {0, 0, 0});
            v.get<Collider>()->is_trigger = true;
            volume = &v.add<PhysicsJournal>();
            body = &shaped(s, "Body", c.body, {-3, 0, 0});
            body->add<Rigidbody>().is_kinematic = true;
        });
        // A gap, a slight overlap, the centre (the shapes' cores deep in each other), and out.
        const float gap = 0.05f;
        // The order matters, as each expected event depends on the position before it. With a
        // reach of 1.3 the body goes from -1.35, just outside, to -1.25, just inside. At 0 the
        // centres coincide, where a distance between the shapes gives no direction, and 0.01 is
        // the near miss of that case.
        const std::vector<std::pair<float, std::string>> path = {
            {-3, ""},
            {-c.reach - gap, ""},
            {-c.reach + gap, "TriggerEnter:Body"},
            {0, "TriggerStay:Body"},
            {0.01f, "TriggerStay:Body"},
            {c.reach - gap, "TriggerStay:Body"},
            {c.reach + gap, "TriggerExit:Body"},
            {3, ""},
        };
        for (const auto& [x, told] : path) {
            volume->events.clear();
            body->local_position = {x, 0, 0};
            steps(*e, 1);
            EXPECT_EQ(volume->last(), told) << c.name << " at x " << x;
            // The last event alone would hide an Exit and an Enter reported in the same step.
            EXPECT_LE(volume->events.size(), 1u) << c.name << " at x " << x;
        }
    }
}

// Which of the other side's colliders a volume was told about.
class OverlapRecorder : public Behaviour {
    HH_BEHAVIOUR(OverlapRecorder)
  public:
    std::vector<const Collider*> entered, exited;
    // Only the address is kept, to tell colliders of the same object apart; the journal's text
    // names the object alone.
    void OnTriggerEnter(Collider& o) override { entered.push_back(&o); }
    void OnTriggerExit(Collider& o) override { exited.push_back(&o); }
};

TEST(PhysicsContact, AVolumeIsToldWhichPartOfABodyEnteredIt) {
    OverlapRecorder* volume = nullptr;
    const Collider* head = nullptr;
    const Collider* foot = nullptr;
    GameObject* body = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& v = shaped(s, "Volume", Collider::Kind::Box, {0, 0, 0});
        v.get<Collider>()->is_trigger = true;
        volume = &v.add<OverlapRecorder>();
        body = &s.create("Body");
        body->local_position = {-3, 0, 0};
        auto& sphere = body->add<SphereCollider>();
        sphere.radius = 0.3f;
        // The sphere spans y 1.7 to 2.3 and the volume ends at 1, so at body height 0 only the
        // capsule can enter.
        sphere.center = {0, 2, 0};  // above the volume, whatever x
        head = &sphere;
        auto& capsule = body->add<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1;
        foot = &capsule;
        body->add<Rigidbody>().is_kinematic = true;
    });
    steps(*e, 1);
    body->local_position = {0, 0, 0};
    // The second step would show a repeated Enter; an overlap that merely goes on must not add to
    // the list.
    steps(*e, 2);
    EXPECT_EQ(volume->entered, (std::vector<const Collider*>{foot}));
    body->local_position = {-3, 0, 0};
    steps(*e, 1);
    EXPECT_EQ(volume->exited, (std::vector<const Collider*>{foot}));
    // Lower, both parts are in.
    volume->entered.clear();
    // At this height the sphere spans 0.5 to 1.1 and the capsule -1.7 to -0.7, so both cross the
    // volume, which spans -1 to 1.
    body->local_position = {0, -1.2f, 0};
    steps(*e, 1);
    // The order is part of the check: the sphere, added to the body first, is reported first.
    EXPECT_EQ(volume->entered, (std::vector<const Collider*>{head, foot}));
}

TEST(PhysicsContact, ABodyThatFallsAsleepInsideAVolumeStaysInside) {
    PhysicsJournal* volume = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        testing::floor_box(s);
        GameObject& v = shaped(s, "Volume", Collider::Kind::Box, {0, 1, 0});
        v.get<Collider>()->is_trigger = true;
        volume = &v.add<PhysicsJournal>();
        // The pill is 1.8 tall, so its underside starts 0.05 above the floor. It settles almost at
        // once and has the rest of the eight seconds to fall asleep, within the volume's span of 0
        // to 2 throughout.
        GameObject& pill = shaped(s, "Pill", Collider::Kind::Capsule, {0, 0.95f, 0});
        pill.add<Rigidbody>().freeze_rotation = true;
    });
    steps(*e, 400);
    // Without this the counts below could come from a body that never slept.
    ASSERT_TRUE(e->scene().find_any("Pill")->get<Rigidbody>()->sleeping());
    EXPECT_EQ(volume->count("TriggerEnter:Pill"), 1);
    // One Enter and 399 Stays account for all 400 steps, so the steps spent asleep were reported
    // as well.
    EXPECT_EQ(volume->count("TriggerStay:Pill"), 399);
    EXPECT_EQ(volume->count("TriggerExit:Pill"), 0);
}

// Meshes are tested a triangle at a time, whichever side is the volume.
TEST(PhysicsContact, VolumesMeetTriangleMeshesAsOtherShapes) {
    // Both mesh colliders share this one flat square: the first uses it as a trigger, the second
    // as a solid floor. They are 10 apart, so the two pairs do not disturb each other.
    auto square = std::make_shared<MeshData>();
    square->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    square->indices = {0, 2, 1, 0, 3, 2};
    PhysicsJournal* mesh_volume = nullptr;
    PhysicsJournal* sensor = nullptr;
    GameObject* ball_object = nullptr;
    GameObject* carrier = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        GameObject& v = s.create("MeshVolume");
        auto& m = v.add<MeshCollider>();
        m.mesh = square;
        m.is_trigger = true;
        mesh_volume = &v.add<PhysicsJournal>();
        Rigidbody& rb = ball(s, "Ball", {0, 2, 0}, 0.25f);
        rb.is_kinematic = true;
        ball_object = &rb.object();
        // A body carrying a box sensor, above a solid mesh floor far off.
        GameObject& floor = s.create("MeshFloor");
        floor.local_position = {10, 0, 0};
        floor.add<MeshCollider>().mesh = square;
        Rigidbody& body = ball(s, "Carrier", {10, 3, 0}, 0.25f);
        body.is_kinematic = true;
        carrier = &body.object();
        // The sensor hangs 1 below the carrier, so it starts centred at y 2, with its underside
        // 1.5 above the mesh.
        sensor = &trigger_box(s, "Sensor", {0, -1, 0}, {1, 1, 1}, carrier).add<PhysicsJournal>();
    });
    steps(*e, 1);
    EXPECT_TRUE(mesh_volume->events.empty());
    EXPECT_TRUE(sensor->events.empty());
    ball_object->local_position = {0, 0.1f, 0};
    // The square has no thickness, so a shape overlaps it by crossing its plane. The ball at 0.1
    // does so with its radius of 0.25, and the sensor now spans -0.3 to 0.7, while the carrier's
    // own ball stays clear above at 0.95.
    carrier->local_position = {10, 1.2f, 0};
    steps(*e, 2);
    EXPECT_EQ(mesh_volume->events,
              (std::vector<std::string>{"TriggerEnter:Ball", "TriggerStay:Ball"}));
    EXPECT_EQ(sensor->events,
              (std::vector<std::string>{"TriggerEnter:MeshFloor", "TriggerStay:MeshFloor"}));
}

TEST(PhysicsContact, CollisionsReportContactsToBothSides) {
    PhysicsJournal* floor = nullptr;
    PhysicsJournal* ball_log = nullptr;
    Rigidbody* rb = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        floor = &testing::floor_box(s).add<PhysicsJournal>();
        rb = &ball(s, "Ball", {0, 1, 0});
        rb->freeze_rotation = true;
        ball_log = &rb->object().add<PhysicsJournal>();
    });
    // The ball falls 0.5 m in about 16 steps, which leaves some 24 in contact, enough for more
    // than 20 Stays.
    steps(*e, 40);
    EXPECT_EQ(ball_log->count("CollisionEnter:Floor"), 1);
    EXPECT_GT(ball_log->count("CollisionStay:Floor"), 20);
    EXPECT_EQ(floor->count("CollisionEnter:Ball"), 1);

    const Collision& seen_by_ball = ball_log->collisions.back();
    // The field names the other side's body. The floor has none, so the ball sees null, while the
    // floor sees the ball's Rigidbody below.
    EXPECT_EQ(seen_by_ball.rigidbody, nullptr);
    ASSERT_FALSE(seen_by_ball.contacts.empty());
    for (const ContactPoint& c : seen_by_ball.contacts) {
        EXPECT_NEAR(c.point.y, 0.0f, 0.02f);
        EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
        EXPECT_EQ(c.other_collider, floor->object().get<BoxCollider>());
    }
    const Collision& seen_by_floor = floor->collisions.back();
    EXPECT_EQ(seen_by_floor.rigidbody, rb);
    ASSERT_FALSE(seen_by_floor.contacts.empty());
    // The normal points toward the side being told, so the same contact reads +1 for the ball and
    // -1 for the floor.
    EXPECT_NEAR(seen_by_floor.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seen_by_floor.contacts[0].point.y, 0.0f, 0.02f);

    // Lifted away by code, the ball leaves the floor.
    rb->object().local_position = {0, 5, 0};
    // One step is enough: the world takes up the pose written by code, finds the pair apart and
    // tells both sides.
    steps(*e, 1);
    EXPECT_EQ(ball_log->last(), "CollisionExit:Floor");
    EXPECT_EQ(floor->last(), "CollisionExit:Ball");
}

}  // namespace
}  // namespace hh
