/*
 * Rigid bodies are run through a complete engine and checked by what the scene can observe: poses,
 * velocities, ray hits and the world's counts. A builder callback sets up the scene and hands out
 * raw pointers to its parts, the engine advances by a chosen number of fixed steps of 0.02 s, and
 * the results are compared with hand-worked values. The pointers belong to the scene they were
 * taken from, so they are read only while that engine lives. No engine is shared between tests,
 * and the table-driven tests build a new one for each row, so a row never inherits motion or sleep
 * from the one before.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/physics_helpers.h"

namespace hh {
namespace {

using testing::ball;
using testing::engine_with_scene;
using testing::floor_box;
using testing::solid_box;
using testing::steps;

TEST(PhysicsBody, ADynamicBodyFallsRestsAndWritesItsPoseBack) {
    Rigidbody* rb = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        floor_box(s);
        rb = &ball(s, "Ball", {0, 3, 0});
        rb->freeze_rotation = true;  // no rolling away from the spot
    });
    // Ten steps drop the ball only about 0.2 m of the 2.5 m to its resting height, so it is still
    // in free fall when its velocity is read.
    steps(*e, 10);
    // Free fall: v = g t after ten steps of 0.02 s.
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.2f, 0.05f);
    // The drop from 3 to 0.5 takes about 0.7 s. These steps bring the total to 3 s, which leaves
    // over two seconds to settle.
    steps(*e, 140);
    EXPECT_NEAR(rb->object().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
    // The floor has a collider but no Rigidbody, so the ball alone is counted.
    EXPECT_EQ(e->physics().bodies_in_world(), 1u);
}

TEST(PhysicsBody, KinematicBodiesFollowTheirObjectAndIgnoreGravity) {
    Rigidbody* kin = nullptr;
    Rigidbody* floating = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        kin = &ball(s, "Kinematic", {0, 5, 0});
        kin->is_kinematic = true;
        floating = &ball(s, "Floating", {5, 5, 0});
        floating->use_gravity = false;
    });
    // In these 0.4 s a body under gravity would fall about 0.8 m, far outside the float tolerance
    // of the checks below.
    steps(*e, 20);
    EXPECT_FLOAT_EQ(kin->object().position().y, 5.0f);
    EXPECT_FLOAT_EQ(floating->object().position().y, 5.0f);

    // Moved by code, the kinematic body is found where its object is.
    kin->object().local_position = {2, 1, 0};
    // No step runs between the move and this ray, so the query itself has to see the new pose. The
    // ball's centre is at y 1 and its radius 0.5, so the ray coming down from y 3 meets its top at
    // 1.5.
    auto hit = e->physics().raycast({2, 3, 0}, {0, -1, 0}, 5, layers::kAll, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->object(), &kin->object());
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);

    // A velocity written by code moves a body without gravity in a straight line.
    floating->set_velocity({1, 0, 0});
    // Fifty steps are one second, so a speed of 1 along X takes the body from x 5 to 6.
    steps(*e, 50);
    EXPECT_NEAR(floating->object().position().x, 6.0f, 0.01f);
    EXPECT_NEAR(floating->object().position().y, 5.0f, 1e-4f);
}

// The modes differ in whether the push is divided by the mass and whether it is scaled by the
// step. With mass 2, an impulse of 4 gives 4 / 2 = 2 while a velocity change of 4 gives 4; a force
// of 100 gives 100 / 2 * 0.02 = 1 while an acceleration of 100 gives 2. Gravity is off and only X
// is read, so nothing else adds to the result.
TEST(PhysicsBody, ForcesByMode) {
    struct Case {
        ForceMode mode;
        Vec3 push;
        float expected_vx;  // after one step, mass 2
    };
    const Case cases[] = {
        {ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {ForceMode::Force, {100, 0, 0}, 100.0f / 2 * 0.02f},
        {ForceMode::Acceleration, {100, 0, 0}, 100.0f * 0.02f},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            rb = &ball(s, "Ball", {0, 5, 0});
            rb->mass = 2;
            rb->use_gravity = false;
        });
        // This step brings the body into the world first, so the push acts on a live body. Pushes
        // given earlier than that have a test of their own further down.
        steps(*e, 1);
        rb->add_force(c.push, c.mode);
        steps(*e, 1);
        EXPECT_NEAR(rb->velocity().x, c.expected_vx, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST(PhysicsBody, FrozenRotationAndCentreOfMass) {
    Rigidbody* frozen = nullptr;
    Rigidbody* loose = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        // A board tilted 30 degrees about Z: boxes dropped on it turn unless frozen.
        solid_box(s, "Slope", {0, 0, 0}, {20, 1, 20}, {0, 0, 30});
        // The loop runs over the addresses of the two outer pointers, so one body of code both
        // picks the name and side of each box and stores the Rigidbody where the test reads it.
        for (auto* out : {&frozen, &loose}) {
            GameObject& o = s.create(out == &frozen ? "Frozen" : "Loose");
            o.local_position = {out == &frozen ? -2.0f : 2.0f, 3, 0};
            o.add<BoxCollider>();
            *out = &o.add<Rigidbody>();
        }
        frozen->freeze_rotation = true;
        loose->center_of_mass = {0, -0.4f, 0};
    });
    steps(*e, 100);
    EXPECT_LT(math::angle_between(frozen->object().up(), {0, 1, 0}), 1e-3f);
    // The limit is in degrees: no angle between two directions in radians could exceed 5.
    EXPECT_GT(math::angle_between(loose->object().up(), {0, 1, 0}), 5.0f);
    // The object's pose, not the centre of mass, is what the scene sees.
    EXPECT_NEAR(
        glm::length(loose->world_center_of_mass() - loose->object().transform_point({0, -0.4f, 0})),
        0.0f, 1e-4f);
}

TEST(PhysicsBody, ACapsuleResizedWhileRunningTakesItsNewShape) {
    CapsuleCollider* capsule = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        floor_box(s);
        GameObject& o = s.create("Body");
        o.local_position = {0, 1, 0};
        capsule = &o.add<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 2;
        o.add<Rigidbody>().freeze_rotation = true;
    });
    steps(*e, 50);
    // The height of whatever the ray meets first on the way down. A miss gives -1, which matches
    // neither expected height, so it fails the check instead of crashing on an empty hit.
    auto top = [&] {
        auto hit =
            e->physics().raycast({0, 5, 0}, {0, -1, 0}, 10, layers::kAll, QueryTriggers::Ignore);
        return hit ? hit->point.y : -1.0f;
    };
    // A capsule of height 2 centred at y 1 reaches from the floor at 0 up to 2.
    EXPECT_NEAR(top(), 2.0f, 0.02f);
    capsule->height = 0.6f;  // now a sphere: it drops to the floor
    // The shrunken shape is still centred at y 1, so its underside hangs at 0.7. Falling that far
    // takes about 0.4 s of the 1.2 s given here, and it then rests with its centre at 0.3.
    steps(*e, 60);
    EXPECT_NEAR(top(), 0.6f, 0.02f);
    EXPECT_NEAR(capsule->object().position().y, 0.3f, 0.02f);
}

TEST(PhysicsBody, MaterialsMixByTheStrongerCombineMode) {
    // Friction and bounce get the same combine mode, so a row needs to name only one.
    auto material = [](float friction, float bounce, PhysicsCombine mode) {
        auto m = std::make_shared<PhysicsMaterial>();
        m->friction = friction;
        m->bounciness = bounce;
        m->friction_combine = m->bounce_combine = mode;
        return m;
    };
    struct Case {
        const char* name;
        PhysicsMaterialPtr floor, box;
        bool slides;  // a box shoved along the floor keeps going
    };
    // A null material stands for the default one. The last two rows give the two sides different
    // modes so that the choice shows: friction 1 and 0 would average to 0.5, but the minimum gives
    // 0 and the box slides; in the last row the minimum would give 0, but the maximum gives 1 and
    // the box stops.
    const Case cases[] = {
        {"default", nullptr, nullptr, false},
        {"ice", material(0, 0, PhysicsCombine::Average), material(0, 0, PhysicsCombine::Average),
         true},
        {"minimum wins over average", material(1, 0, PhysicsCombine::Average),
         material(0, 0, PhysicsCombine::Minimum), true},
        {"maximum wins over minimum", material(1, 0, PhysicsCombine::Maximum),
         material(0, 0, PhysicsCombine::Minimum), false},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            floor_box(s).get<BoxCollider>()->material = c.floor;
            GameObject& o = s.create("Box");
            o.local_position = {0, 0.5f, 0};
            o.add<BoxCollider>().material = c.box;
            rb = &o.add<Rigidbody>();
            rb->freeze_rotation = true;
        });
        // The box starts with its underside on the floor; these steps let the contact form before
        // the shove.
        steps(*e, 5);
        rb->set_velocity({3, 0, 0});
        steps(*e, 50);
        // Without friction, one second at speed 3 carries the box about 3 m. With friction 0.5 it
        // would stop after 9 / (2 * 0.5 * 9.81), about 0.9 m, so 2.5 separates the two outcomes
        // clearly.
        EXPECT_EQ(rb->object().position().x > 2.5f, c.slides) << c.name;
    }

    // Bounciness: a ball dropped on a springy floor comes back up.
    for (float bounce : {0.0f, 1.0f}) {
        Rigidbody* rb = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            // Maximum wins over the other modes, so the floor's bounciness of 1 is not averaged
            // down by the ball's own material.
            floor_box(s).get<BoxCollider>()->material =
                material(0.6f, bounce, PhysicsCombine::Maximum);
            rb = &ball(s, "Ball", {0, 2, 0});
        });
        float highest_after_landing = 0;
        bool landed = false;
        for (int i = 0; i < 100; ++i) {
            steps(*e, 1);
            // The flag latches at the first upward velocity. Heights before that are left out, or
            // the starting height of 2 would count as a bounce.
            landed = landed || rb->velocity().y > 0;
            if (landed)
                highest_after_landing = std::max(highest_after_landing, rb->object().position().y);
        }
        // A ball at rest has its centre at 0.5, so passing 1.2 means winning back about half of
        // the 1.5 m drop. Comparing two booleans checks both directions: the springy floor must
        // exceed the limit and the dead one must not.
        EXPECT_EQ(highest_after_landing > 1.2f, bounce > 0) << bounce;
    }
}

TEST(PhysicsBody, TriangleMeshFloorsHoldBodiesAndStopRays) {
    Rigidbody* rb = nullptr;
    auto e = engine_with_scene([&](Scene& s) {
        auto mesh = std::make_shared<MeshData>();
        mesh->positions = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
        // Both triangles are wound so that their normals point up, and they share the diagonal
        // from corner 0 to corner 2. The ball at x = z = 0 and the ray at x = z = 3 both come down
        // exactly on that diagonal, so a gap along the seam would let them through.
        mesh->indices = {0, 2, 1, 0, 3, 2};
        GameObject& ground = s.create("Ground");
        ground.local_position = {0, 1, 0};
        ground.add<MeshCollider>().mesh = mesh;
        rb = &ball(s, "Ball", {0, 3, 0});
        rb->freeze_rotation = true;
    });
    steps(*e, 100);
    EXPECT_NEAR(rb->object().position().y, 1.5f, 0.02f);
    auto hit = e->physics().raycast({3, 5, 3}, {0, -1, 0}, 10, layers::kAll, QueryTriggers::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object().name, "Ground");
    // The mesh lies at y 0 in its own space and its object lifts it to 1, so a ray from y 5
    // travels 4.
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

TEST(PhysicsBody, SwitchedOffFloorsAndIgnoredLayersLetBodiesThrough) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject& floor)> act;
    };
    const Case cases[] = {
        {"collider disabled",
         [](Engine&, GameObject& f) { f.get<BoxCollider>()->set_enabled(false); }},
        {"object deactivated", [](Engine&, GameObject& f) { f.SetActive(false); }},
        {"object destroyed", [](Engine& e, GameObject& f) { e.scene().destroy(f); }},
        {"layers ignore each other",
         [](Engine& e, GameObject& f) {
             // The ball stays on layer 0, so the pair to switch off is 8 and 0.
             f.layer = 8;
             e.physics().set_layer_collision(8, 0, false);
         }},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = nullptr;
        GameObject* floor = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            floor = &floor_box(s);
            rb = &ball(s, "Ball", {0, 0.5f, 0});
        });
        // The ball must be resting on the floor before the act, so that an existing contact is
        // what gets withdrawn.
        steps(*e, 10);
        ASSERT_NEAR(rb->object().position().y, 0.5f, 0.02f) << c.name;
        c.act(*e, *floor);
        // In 0.6 s of free fall the ball drops about 1.8 m, from 0.5 to below -1. The floor
        // pointer is not used after the act, since one row destroys its object.
        steps(*e, 30);
        EXPECT_LT(rb->object().position().y, -1.0f) << c.name;
    }
}

// Steps until the body falls asleep; whether it did within SECONDS.
bool sleeps_within(Engine& e, const Rigidbody& rb, double seconds) {
    // Sleep is tested before each step, so a body already asleep costs none. The final read covers
    // a body that falls asleep in the very last step.
    for (double t = 0; t < seconds && !rb.sleeping(); t += Time::kFixedDelta) steps(e, 1);
    return rb.sleeping();
}

TEST(PhysicsBody, ARestingBodySleepsAndWakesWhenTouchedPushedOrMoved) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Rigidbody&)> act;
        // What shows it woke: the ball's height after a second, or its distance along X.
        float min_x, max_y;
    };
    // Each row proves waking by one bound only; this value, with a sign to suit, makes the other
    // bound always hold.
    const float kFar = 1e9f;
    const Case cases[] = {
        {"hit by a falling ball",
         [](Engine& e, Rigidbody&) {
             // The offset to -0.3 makes the blow land left of the sleeper's centre, so it is
             // knocked toward positive X.
             Rigidbody& other = ball(e.scene(), "Falling", {-0.3f, 3, 0});
             other.set_velocity({0, -4, 0});
         },
         0.05f, kFar},
        {"pushed",
         [](Engine&, Rigidbody& rb) {
             rb.add_force({50, 0, 0}, ForceMode::Impulse);
         },
         0.5f, kFar},
        {"given a velocity",
         [](Engine&, Rigidbody& rb) {
             rb.set_velocity({2, 0, 0});
         },
         0.5f, kFar},
        {"moved by code into the air",
         [](Engine&, Rigidbody& rb) {
             // A body left asleep in the air would stay at 3 and fail the bound of 2.9.
             rb.object().set_position({0, 3, 0});
         },
         -kFar, 2.9f},
        {"turned by code on a slope",
         [](Engine& e, Rigidbody&) {
             // The tilt lowers the floor on the negative X side and the ball rolls down it. Had it
             // slept on, it would have stayed at 0.5, above the bound of 0.4.
             e.scene().find("Floor")->set_euler_angles({0, 0, 20});
         },
         -kFar, 0.4f},
        {"its floor switched off",
         [](Engine& e, Rigidbody&) {
             e.scene().find("Floor")->get<BoxCollider>()->set_enabled(false);
         },
         -kFar, -1},
        {"its floor on a layer it passes through",
         [](Engine& e, Rigidbody&) {
             e.scene().find("Floor")->layer = 8;
             e.physics().set_layer_collision(8, 0, false);
         },
         -kFar, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* rb = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            floor_box(s);
            rb = &ball(s, "Ball", {0, 0.5f, 0});
        });
        // Without this the rows would prove nothing, since a ball that is still awake reacts to
        // the act anyway.
        ASSERT_TRUE(sleeps_within(*e, *rb, 5));
        // Asleep it stays where it is, and setting the velocity it has changes nothing.
        rb->set_velocity({0, 0, 0});
        steps(*e, 5);
        EXPECT_TRUE(rb->sleeping());
        c.act(*e, *rb);
        steps(*e, 50);
        EXPECT_GT(rb->object().position().x, c.min_x);
        EXPECT_LT(rb->object().position().y, c.max_y);
    }
}

// A push given while the world does not yet simulate the body has to be held and applied when it
// does. The expected speeds are the same as for a live body, so none of the push may be lost or
// applied twice.
TEST(PhysicsBody, VelocitiesAndForcesGivenBeforeTheBodyIsInTheWorldAreKept) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vec3 push;
        float expected_vx;  // after the body's first step, mass 2
    };
    const Case cases[] = {
        {"impulse", ForceMode::Impulse, {4, 0, 0}, 2.0f},
        {"velocity change", ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
        {"force", ForceMode::Force, {100, 0, 0}, 100.0f / 2 * 0.02f},
        {"acceleration", ForceMode::Acceleration, {100, 0, 0}, 100.0f * 0.02f},
    };
    auto floating_ball = [](Scene& s, bool kinematic) {
        Rigidbody& rb = ball(s, "Ball", {0, 5, 0});
        rb.mass = 2;
        rb.use_gravity = false;
        rb.is_kinematic = kinematic;
        return &rb;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Given by the scene's builder, before the first step.
        Rigidbody* rb = nullptr;
        auto e = engine_with_scene([&](Scene& s) {
            rb = floating_ball(s, false);
            rb->set_angular_velocity({0, 3, 0});
            rb->add_force(c.push, c.mode);
        });
        EXPECT_FALSE(rb->in_world());
        steps(*e, 1);
        EXPECT_NEAR(rb->velocity().x, c.expected_vx, 1e-3f);
        EXPECT_NEAR(rb->angular_velocity().y, 3.0f, 0.01f);  // less a step of angular drag

        // Given in the frame a kinematic body is let go, before the world knows.
        auto let_go = engine_with_scene([&](Scene& s) { rb = floating_ball(s, true); });
        steps(*let_go, 1);
        // This is a plain field, so the world learns of the change at the next step. The push
        // arrives in between, while the world still holds the body as kinematic.
        rb->is_kinematic = false;
        rb->add_force(c.push, c.mode);
        steps(*let_go, 1);
        EXPECT_NEAR(rb->velocity().x, c.expected_vx, 1e-3f);
    }
}

TEST(PhysicsBody, TheWorldEmptiesWhenTheSceneUnloads) {
    // The engine is set up by hand here because the test needs two registered scenes to switch
    // between.
    Engine e(testing::quiet_config());
    e.register_scene(0, "a", [](Scene& s) {
        floor_box(s);
        ball(s, "Ball", {0, 2, 0});
    });
    e.register_scene(1, "b", [](Scene&) {});
    e.load_scene_now(0);
    steps(e, 5);
    EXPECT_EQ(e.physics().colliders_in_world(), 2u);
    e.load_scene_now(1);
    // The counts are read after a step in the new, empty scene, so they also show that stepping
    // brings nothing of the old one back.
    steps(e, 1);
    EXPECT_EQ(e.physics().colliders_in_world(), 0u);
    EXPECT_EQ(e.physics().bodies_in_world(), 0u);
    EXPECT_EQ(e.physics().touching_pairs(), 0u);
}

}  // namespace
}  // namespace hh
