#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "game/player/Stairs_TRIG.h"
#include "scenes/world_builder.h"
#include "support/player_helpers.h"

namespace hh {
namespace {

using testing::BodyScene;

// The camera keeps the same offset when crouched that deltaCameraPosY holds when standing, taken
// from 0.3 instead of 0.9. With a camera height of 0.7 that gives 0.3 - 0.2 = 0.1.
constexpr float kCrouchedCamera = 0.3f - (0.9f - PlayerRig::kCameraHeight);

TEST(Crouching, TheButtonTogglesBetweenCrouchingAndStanding) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    Crouch& c = t.crouch();
    Image& button = *t.e->scene().find("Crouch_Button")->get<Image>();
    EXPECT_FLOAT_EQ(c.standingHeight, PlayerRig::kHeight);
    EXPECT_FLOAT_EQ(c.deltaCameraPosY, 0.9f - PlayerRig::kCameraHeight);

    // Goes through the UI queue, so the button's wiring is tested as well; the later toggles call
    // Button_Crouch() directly.
    t.e->ui().queue_click(*t.e->ui().find_button(t.e->scene(), "Crouch_Button"));
    t.seconds(1);
    EXPECT_TRUE(c.crouch_ON);
    EXPECT_TRUE(t.pc().sitting_ON);
    EXPECT_EQ(button.color, c.crouch_ON_button_color);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, c.sittingHeight);
    // down and up are set only while the body is changing height, so both must be clear once it
    // has settled.
    EXPECT_FALSE(c.down);
    EXPECT_NEAR(t.rig.camera->local_position.y, kCrouchedCamera, 0.03f);
    EXPECT_NEAR(t.foot(), 0, 0.03f);  // the bottom stays on the floor
    EXPECT_EQ(t.pc().state, "Sit");
    EXPECT_TRUE(t.pc().isGrounded);
    t.hold({0, 1});
    t.seconds(0.5);
    EXPECT_FLOAT_EQ(t.pc().current_speed, t.pc().sneak_speed);
    EXPECT_NEAR(t.body().velocity().z, 1, 0.05f);
    t.hold({0, 0});

    c.Button_Crouch();
    EXPECT_EQ(button.color, c.crouch_OFF_button_color);
    EXPECT_TRUE(c.up);
    t.seconds(1.5);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, PlayerRig::kHeight);
    EXPECT_FALSE(c.up);
    EXPECT_EQ(t.pc().state, "Stand");
    EXPECT_NEAR(t.foot(), 0, 0.03f);
}

TEST(Crouching, UnderALowCeilingTheBodyStaysDownUntilItIsClear) {
    // A slab whose underside is 1.2 above the floor, from z = 1 to z = 4.
    BodyScene t([](Scene& s) {
        build::solid_box(s, "Low_ceiling", {0, 1.45f, 2.5f}, {3, 0.5f, 3}, build::plain({}));
    });
    t.seconds(0.3);
    Crouch& c = t.crouch();
    c.Button_Crouch();
    t.seconds(1);
    t.hold({0, 1});
    t.seconds(2.5);  // 1 unit a second: under the middle of the slab
    t.hold({0, 0});
    // Everything below means something only if the body really is under the slab.
    ASSERT_NEAR(t.position().z, 2.5f, 0.3f);
    c.Button_Crouch();  // let go of the crouch
    // The ceiling is noticed within the call itself, with no frame in between, and the wish to
    // stand is kept for later.
    EXPECT_TRUE(c.ceiling);
    EXPECT_FALSE(c.up);
    t.seconds(2);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, c.sittingHeight);
    EXPECT_EQ(t.pc().state, "Sit");
    EXPECT_FLOAT_EQ(t.pc().current_speed, t.pc().sneak_speed);
    // Out from under the slab the body stands up by itself.
    t.hold({0, 1});
    t.seconds(2.5);
    t.hold({0, 0});
    t.seconds(1.5);
    // Only a lower bound: the slab ends at z = 4, and beyond it the body stands up and walks
    // faster than it sneaks.
    EXPECT_GT(t.position().z, 4.2f);
    EXPECT_FALSE(c.ceiling);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, PlayerRig::kHeight);
    EXPECT_EQ(t.pc().state, "Stand");
}

TEST(Crouching, ABlockedBodyNeitherCrouchesNorStands) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    t.pc().BlockMoveAndLook();
    // A press during a block is held back, not lost: the body crouches after the unblock below
    // without a second press.
    t.crouch().Button_Crouch();
    t.seconds(1);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, PlayerRig::kHeight);
    EXPECT_FLOAT_EQ(t.rig.camera->local_position.y, PlayerRig::kCameraHeight);
    t.pc().UnBlockMoveAndLook();
    t.seconds(1);
    EXPECT_FLOAT_EQ(t.pc().playerCollider->height, t.crouch().sittingHeight);
}

// A staircase climbing toward +Z from z = 1 with its trigger volume, optionally gripping.
struct StairsScene {
    Stairs_TRIG* trig = nullptr;
    Collider* surface = nullptr;
    // Combining by maximum lets the friction of 1 win over a lower value on the body's side of the
    // contact.
    PhysicsMaterialPtr grip = [] {
        auto m = std::make_shared<PhysicsMaterial>();
        m->friction = 1;
        m->friction_combine = PhysicsCombine::Maximum;
        return m;
    }();
    // Has to stay the last member. Its builder writes trig and surface and reads grip, and members
    // are initialised in the order they are declared, so the null defaults above must already be
    // in place.
    BodyScene t;

    explicit StairsScene(bool with_trigger)
        : t([this, with_trigger](Scene& s) {
              const build::Staircase st =
                  build::stairs(s, "Stairs", {0, 0, 1}, 10, 0.18f, 0.28f, 2, build::plain({}));
              surface = st.walk_surface->get<BoxCollider>();
              // trig stays null in this case, so a test that passes false must not use it.
              if (!with_trigger) return;
              // Spans z = 0.9 to 3.9 and y = 0 to 3, so the body enters it just before the first
              // step at z = 1.
              GameObject& v = build::trigger_box(s, "Stairs_volume", {0, 1.5f, 2.4f}, {2, 3, 3});
              trig = &v.add<Stairs_TRIG>();
              trig->stairs_collider = surface;
              trig->stairs_ph_mat_1 = grip;
          }) {}
};

TEST(Stairs, OnTheStairsTheBobGrowsAndAStillPlayerGrips) {
    StairsScene st(true);
    BodyScene& t = st.t;
    t.seconds(0.3);
    // Read before the stairs are reached; the trigger must bring back exactly this value when the
    // body leaves.
    const float walking = t.rig.sway->swingAmplit_Walk;
    t.hold({0, 1});
    t.seconds(0.8);
    ASSERT_GT(t.foot(), 0.2f);  // on the way up
    EXPECT_FLOAT_EQ(t.rig.sway->swingAmplit_Walk, st.trig->stairs_SwingAmplitWalk);
    EXPECT_FLOAT_EQ(st.trig->start_SwingAmplitWalk, walking);
    EXPECT_EQ(st.surface->material, nullptr);  // moving: no grip

    t.hold({0, 0});
    t.seconds(0.2);
    EXPECT_EQ(st.surface->material, st.grip);
    const Vec3 still = t.position();
    // Long enough for even a slow creep to show.
    t.seconds(2);
    EXPECT_NEAR(glm::length(t.position() - still), 0, 0.02f);

    t.hold({0, -1});
    t.seconds(0.1);
    EXPECT_EQ(st.surface->material, nullptr);
    t.seconds(2);  // back down and off
    EXPECT_FLOAT_EQ(t.rig.sway->swingAmplit_Walk, walking);
    EXPECT_EQ(st.surface->material, nullptr);
}

// The counterpart to the test above: the same climb without the trigger drifts by more than 0.1,
// which shows that the grip is what holds the body there.
TEST(Stairs, WithoutTheGripAStillPlayerSlidesDown) {
    StairsScene st(false);
    BodyScene& t = st.t;
    t.seconds(0.3);
    t.hold({0, 1});
    t.seconds(0.8);
    t.hold({0, 0});
    t.seconds(0.2);
    const Vec3 still = t.position();
    t.seconds(2);
    EXPECT_GT(glm::length(t.position() - still), 0.1f);
}

}  // namespace
}  // namespace hh
