#include <gtest/gtest.h>

#include <cmath>

#include "scenes/world_builder.h"
#include "support/player_helpers.h"

namespace hh {
namespace {

using testing::BodyScene;
using testing::contacts_at;

constexpr float kStand = PlayerRig::kHeight * 0.5f;  // the body's centre above its feet

// A board whose top face rises at ANGLE degrees toward +Z from the floor at z = 0.
void ramp(Scene& s, const std::string& name, float angle, float length = 6) {
    const Quat tilt = math::euler(-angle, 0, 0);
    const Vec3 centre = Vec3{0, 0, 0} - tilt * Vec3{0, 0.15f, -length * 0.5f};
    build::solid_box(s, name, centre, {3, 0.3f, length}, {-angle, 0, 0}, build::plain({}));
}

// The point of a ramp's top face at distance ALONG up the slope.
Vec3 on_ramp(float angle, float along) {
    const float a = angle * math::kDeg2Rad;
    return {0, along * std::sin(a), along * std::cos(a)};
}

TEST(PlayerBody, StandingStillOnTheFloorStaysGroundedAndNeverLifts) {
    BodyScene t(nullptr);
    t.seconds(0.5);
    float highest = 0, longest_step = 0;
    for (int i = 0; i < 120; ++i) {
        t.e->run_frames(1);
        highest = std::max(highest, t.position().y);
        longest_step = std::max(longest_step, t.pc().stepTime);
    }
    EXPECT_TRUE(t.pc().isGrounded);
    EXPECT_EQ(t.pc().state, "Stand");
    EXPECT_FALSE(t.pc().move_ON);
    EXPECT_NEAR(highest, kStand, 0.005f);
    EXPECT_FLOAT_EQ(longest_step, 0);
    EXPECT_NEAR(glm::length(t.body().velocity()), 0, 0.01f);
}

TEST(PlayerBody, TheStickSteersTheBodyAtItsSpeeds) {
    struct Case {
        const char* name;
        Vec2 stick;
        bool run;
        Vec3 velocity;  // expected, on flat ground facing +Z
    };
    const Case cases[] = {
        {"forward", {0, 1}, false, {0, 0, 3}},
        {"backward", {0, -1}, false, {0, 0, -3}},
        {"half forward", {0, 0.5f}, false, {0, 0, 1.5f}},
        // Sideways input is scaled by the walking speed before the clamp: a third of the
        // stick's travel is already full speed.
        {"a third sideways", {0.34f, 0}, false, {3, 0, 0}},
        {"a sixth sideways", {1.0f / 6, 0}, false, {1.5f, 0, 0}},
        {"running", {0, 1}, true, {0, 0, 6}},
    };
    for (const Case& c : cases) {
        BodyScene t(nullptr);
        t.seconds(0.3);
        t.pc().isRun = c.run;
        t.hold(c.stick);
        t.seconds(0.5);
        EXPECT_TRUE(t.pc().move_ON) << c.name;
        EXPECT_NEAR(glm::length(t.body().velocity() - c.velocity), 0, 0.05f) << c.name;
        EXPECT_LE(glm::length(t.pc().targetVelocity), 1.0001f) << c.name;
    }
}

TEST(PlayerBody, GroundAt70DegreesHoldsRunningAndSteeperGroundSlides) {
    struct Case {
        float angle;
        bool slides;
    };
    for (const Case c : {Case{70, false}, Case{70.1f, true}}) {
        BodyScene t([&](Scene& s) { ramp(s, "Ramp", c.angle); }, {0, 0, -5});
        // Dropped onto the middle of the ramp, 0.3 above where its capsule would touch.
        const float a = c.angle * math::kDeg2Rad;
        const Vec3 surface = on_ramp(c.angle, 3);
        const Vec3 normal{0, std::cos(a), -std::sin(a)};
        const Vec3 touching =
            surface + normal * PlayerRig::kRadius + Vec3{0, kStand - PlayerRig::kRadius, 0};
        t.teleport(touching + Vec3{0, 0.3f, 0});
        t.pc().isRun = true;
        t.seconds(0.3);
        ASSERT_TRUE(t.pc().isGrounded) << c.angle;
        EXPECT_NEAR(t.pc().slopeAngle(), c.angle, 0.001f);
        EXPECT_EQ(t.pc().isSlides(), c.slides) << c.angle;
        EXPECT_FLOAT_EQ(t.pc().current_speed, c.slides ? 3.0f : 6.0f) << c.angle;
        if (c.slides) {
            // Sliding speed builds toward 8 units a second straight down the slope.
            const Vec3 down = glm::normalize(Vec3{0, -std::sin(a), -std::cos(a)});
            EXPECT_GT(glm::dot(t.pc().slopeDirection, down), 0.3f);
            EXPECT_NEAR(glm::length(glm::cross(t.pc().slopeDirection, down)), 0, 1e-3f);
        } else {
            EXPECT_EQ(t.pc().slopeDirection, Vec3(0, 0, 0));
        }
    }
}

TEST(PlayerBody, LowStepsAreClimbedAndHigherOnesStopTheBody) {
    struct Case {
        float height;
        bool climbed;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.2f, true}, Case{0.3f, false}}) {
        BodyScene t([&](Scene& s) {
            build::solid_box(s, "Step", {0, c.height * 0.5f, 3}, {3, c.height, 4},
                             build::plain({}));
        });
        t.seconds(0.3);
        t.hold({0, 1});
        t.seconds(1.5);
        if (c.climbed) {
            EXPECT_NEAR(t.foot(), c.height, 0.02f) << c.height;
            EXPECT_GT(t.position().z, 2.5f) << c.height;
        } else {
            EXPECT_NEAR(t.foot(), 0, 0.02f) << c.height;
            // Held at the step's face, 1 ahead, by the capsule's radius.
            EXPECT_NEAR(t.position().z, 1 - PlayerRig::kRadius, 0.05f) << c.height;
        }
    }
}

// The step rule on its own, with the contacts a collision would bring: the body stands
// grounded on the floor and is steered forward (+Z) unless a case says otherwise.
TEST(PlayerBody, TheStepRuleTakesTheHighestContactAheadUpToTheStepSize) {
    struct Case {
        const char* name;
        std::vector<Vec3> contacts;  // relative to the foot below the body's centre
        Vec2 stick;
        bool lifted;
        float vertical_speed;
    };
    const Case cases[] = {
        {"at the step size", {{0, 0.2f, 0.3f}}, {0, 1}, true, 4},
        {"just above it: a wall", {{0, 0.2001f, 0.3f}}, {0, 1}, false, 0},
        {"one high contact cancels the low ones",
         {{0, 0.15f, 0.3f}, {0, 0.25f, 0.3f}},
         {0, 1},
         false,
         0},
        {"at most 0.1: no speed up", {{0, 0.1f, 0.3f}}, {0, 1}, true, 0},
        {"the highest ahead wins", {{0, 0.05f, 0.3f}, {0, 0.18f, 0.25f}}, {0, 1}, true, 4},
        {"behind the body", {{0, 0.15f, -0.3f}}, {0, 1}, false, 0},
        {"60 degrees aside still counts",
         {{0.3f * std::sin(59.9f * math::kDeg2Rad), 0.15f,
           0.3f * std::cos(59.9f * math::kDeg2Rad)}},
         {0, 1},
         true,
         4},
        {"standing still", {{0, 0.15f, 0.3f}}, {0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        BodyScene t(nullptr);
        t.seconds(0.3);
        t.hold(c.stick);
        t.e->tick(0.02);  // one step, so the controller has its target velocity
        ASSERT_TRUE(t.pc().isGrounded);
        t.pc().stepTime = 0;
        t.body().set_velocity({0, -0.5f, 1});
        const Vec3 p = t.position();
        std::vector<Vec3> points;
        for (const Vec3& rel : c.contacts) points.push_back(Vec3{p.x, t.foot(), p.z} + rel);
        t.pc().OnCollisionStay(contacts_at(points));
        EXPECT_EQ(t.pc().stepTime > 0, c.lifted) << c.name;
        if (c.lifted) {
            EXPECT_FLOAT_EQ(t.pc().stepTime, 0.1f) << c.name;
            EXPECT_FLOAT_EQ(t.body().velocity().y, c.vertical_speed) << c.name;
            EXPECT_FLOAT_EQ(t.body().velocity().z, 1) << c.name;  // kept
        } else {
            EXPECT_FLOAT_EQ(t.body().velocity().y, -0.5f) << c.name;
        }
    }
}

TEST(PlayerBody, ShortFallsLandSilentlyAndLongerOnesDipAndSound) {
    struct Case {
        float drop;  // above the standing height
        bool landing;
    };
    for (const Case c : {Case{0.4f, false}, Case{1.5f, true}}) {
        BodyScene t(nullptr);
        t.seconds(0.3);
        const int sounds = t.pc().audioSource->play_count();
        t.teleport({0, kStand + c.drop, 0});
        bool dipped = false, flew = false;
        float longest_fall = 0;
        for (int i = 0; i < 90; ++i) {
            t.e->run_frames(1);
            dipped = dipped || t.crouch().down;
            flew = flew || t.pc().state == "Fly";
            longest_fall = std::max(longest_fall, t.pc().fallTime);
        }
        EXPECT_TRUE(flew) << c.drop;
        EXPECT_EQ(longest_fall > t.pc().minFallTime, c.landing) << c.drop;
        EXPECT_EQ(dipped, c.landing) << c.drop;
        EXPECT_EQ(t.pc().audioSource->play_count() - sounds, c.landing ? 1 : 0) << c.drop;
        // Back up after the dip, standing on the floor.
        EXPECT_NEAR(t.rig.controller->playerCollider->height, PlayerRig::kHeight, 0.06f);
        EXPECT_NEAR(t.foot(), 0, 0.03f) << c.drop;
        EXPECT_EQ(t.pc().state, "Stand") << c.drop;
        EXPECT_FLOAT_EQ(t.pc().fallTime, 0) << c.drop;
    }
}

TEST(PlayerBody, WalkingDownASlopeStaysOnTheGroundAndWalkingOffAnEdgeKeepsTheSpeed) {
    // Facing -Z, down a 30 degree ramp that ends at z = 0, then on over the floor.
    const float angle = 30;
    BodyScene t([&](Scene& s) { ramp(s, "Ramp", angle); }, {0, 0, 0}, 180);
    const Vec3 surface = on_ramp(angle, 4);
    t.teleport(surface + Vec3{0, kStand + 0.2f, 0});
    t.seconds(0.5);
    ASSERT_TRUE(t.pc().isGrounded);
    t.hold({0, 1});
    int airborne_steps = 0;
    for (int i = 0; i < 40; ++i) {
        t.e->tick(0.02);
        airborne_steps += t.pc().isGrounded ? 0 : 1;
    }
    EXPECT_EQ(airborne_steps, 0);
    EXPECT_LT(t.position().y, surface.y + kStand - 1);  // it went down

    // Off the end of a platform 2 high: the horizontal speed carries on through the air.
    BodyScene edge([](Scene& s) {
        build::solid_box(s, "Platform", {0, 1, 0}, {4, 2, 4}, build::plain({}));
    });
    edge.teleport({0, 2 + kStand, 1});
    edge.seconds(0.3);
    edge.hold({0, 1});
    while (edge.pc().isGrounded && edge.position().z < 5) edge.e->tick(0.02);
    edge.hold({0, 0});
    edge.e->tick(0.02);
    const Vec3 v = edge.body().velocity();
    EXPECT_FALSE(edge.pc().isGrounded);
    EXPECT_NEAR(v.z, 3, 0.1f);
}

TEST(PlayerBody, ABlockedBodyIgnoresGravityAndMovesNoMore) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    t.teleport({0, 3, 0});
    t.pc().BlockMoveAndLook();
    t.hold({0, 1});
    t.seconds(1);
    EXPECT_NEAR(t.position().y, 3, 1e-4f);
    EXPECT_NEAR(t.position().z, 0, 1e-4f);
    EXPECT_TRUE(t.body().is_kinematic);
    EXPECT_FALSE(t.pc().canLook);
    EXPECT_FALSE(t.pc().canMove);
    t.pc().UnBlockMoveAndLook();
    t.hold({0, 0});
    t.seconds(1);
    EXPECT_NEAR(t.foot(), 0, 0.03f);
}

// The stick held on while control is taken (a hiding place, a panel, a capture): the body
// is still and counts as not walking until control comes back.
TEST(PlayerBody, AStickHeldThroughABlockIsNoWalk) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    t.hold({0, 1});
    t.seconds(0.3);
    ASSERT_TRUE(t.pc().move_ON);
    t.pc().BlockMoveAndLook();
    EXPECT_FALSE(t.pc().move_ON);
    const Vec3 at = t.position();
    t.seconds(1);
    EXPECT_FALSE(t.pc().move_ON);
    EXPECT_NEAR(glm::length(t.position() - at), 0, 1e-4f);
    t.pc().UnBlockMoveAndLook();
    t.seconds(0.3);
    EXPECT_TRUE(t.pc().move_ON);
    EXPECT_GT(t.position().z, at.z + 0.3f);
}

TEST(PlayerBody, PosturesFollowTheGroundTheCrouchAndDragging) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    EXPECT_EQ(t.pc().state, "Stand");
    EXPECT_TRUE(t.rig.sway->enabled());
    EXPECT_TRUE(t.pc().canRun);

    t.teleport({0, 4, 0});
    t.seconds(0.2);
    EXPECT_EQ(t.pc().state, "Fly");
    EXPECT_FALSE(t.rig.sway->enabled());
    EXPECT_FALSE(t.pc().canJump);
    t.seconds(1.5);
    EXPECT_EQ(t.pc().state, "Stand");

    t.pc().drag_ON = true;
    t.hold({0, 1});
    t.seconds(0.3);
    EXPECT_EQ(t.pc().state, "Sit");
    EXPECT_FALSE(t.pc().canRun);
    EXPECT_FLOAT_EQ(t.pc().current_speed, 0.5f);
    t.pc().drag_ON = false;
    t.seconds(0.1);
    EXPECT_EQ(t.pc().state, "Stand");
}

}  // namespace
}  // namespace hh
