#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/interaction/Drag_objects.h"
#include "game/interaction/Grab_objects.h"
#include "game/player/PhisController.h"
#include "scenes/carry_props.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

// The camera stands at (0, 1.6, 0) looking along +Z and reaches 1.7 ahead. A shelf brings a
// box to eye height 1 unit ahead; a crate stands on the floor 1 unit ahead.
constexpr float kShelfTop = 1.5f;
const Vec2 kFingerAt{900, 300};  // on the look zone, clear of every button

// carrying is filled in while the scene is built, so grab(), drag() and hold_distance() may be
// used only after build_room(). Each further build_room() replaces it.
struct CarryTest : ::testing::Test, PlayerScene {
    carry_props::Carrying carrying;

    void build_room(const std::function<void(Scene&)>& things) {
        build([this, things](Scene& s, PlayerScene& p) {
            carrying = carry_props::add_carrying(s, *p.ui.hub);
            things(s);
        });
        frames(2);
    }
    // The shelf is centred at half its height, so its top is at 1.5. It reaches from 0.9 to 1.3
    // along Z, and the box at 1.0 therefore rests on it.
    void shelf_with_box(Scene& s, const std::string& name = "Box") {
        build::solid_box(s, "Shelf", {0, kShelfTop * 0.5f, 1.1f}, {0.8f, kShelfTop, 0.4f},
                         build::plain({}));
        carry_props::place_carry_box(s, name, {0, kShelfTop, 1.0f});
    }
    Grab_objects& grab() { return *carrying.grab; }
    Drag_objects& drag() { return *carrying.drag; }
    Rigidbody& body(const std::string& name) { return *object(name).get<Rigidbody>(); }
    void finger_down() {
        e->input().touch_down(0, kFingerAt);
        frames(1);
    }
    void finger_up() {
        e->input().touch_up(0);
        frames(1);
    }
    // Press and release fall in separate frames, so the press is seen before it is taken back.
    void right_click() {
        e->input().mouse_button(1, true);
        frames(1);
        e->input().mouse_button(1, false);
        frames(1);
    }
    // Tilts the view down until the line of sight meets the floor about a unit ahead.
    void look_down() {
        // Sixty steps is a cap, so a view that cannot tilt far enough ends the loop instead of
        // hanging the test.
        for (int i = 0; i < 60 && ui.camera->forward().y > -0.7f; ++i) ok("look 0 -20");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_LT(ui.camera->forward().y, -0.6f);
    }
    // Returns the box to the shelf with its centre 0.125 above the top. It is made kinematic again
    // because letting go had handed it over to gravity.
    void put_box_back() {
        object("Box").set_position({0, kShelfTop + 0.125f, 1.0f});
        body("Box").is_kinematic = true;
        frames(2);
    }
    float hold_distance(const std::string& name) {
        return glm::length(object(name).position() - carrying.hold_point->position());
    }
};

TEST_F(CarryTest, AGrabbedBoxFliesToTheHoldPointRidesWithTheCameraAndFallsWhenLetGo) {
    build_room([this](Scene& s) { shelf_with_box(s); });
    finger_down();
    EXPECT_EQ(grab().grab_obj_TR, &object("Box"));
    EXPECT_TRUE(grab().grab_ON);
    EXPECT_TRUE(body("Box").is_kinematic);

    // grab_ON is true only during the flight. Afterwards grab_obj_TR still names the box, so the
    // two together tell flying, held and empty apart.
    ASSERT_TRUE(testing::run_until(
        *e, [&] { return !grab().grab_ON; }, 1));
    EXPECT_LT(hold_distance("Box"), 1e-4f);
    // Being a child of the hold point is what makes the box follow the view without any further
    // movement code.
    EXPECT_EQ(object("Box").parent(), carrying.hold_point);
    ok("look 200 0");
    EXPECT_LT(hold_distance("Box"), 1e-4f) << "a held box turns with the view";

    finger_up();
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    EXPECT_EQ(object("Box").parent(), nullptr);
    EXPECT_FALSE(body("Box").is_kinematic);
    const float held_y = object("Box").position().y;
    // Free fall under ordinary gravity covers about 0.44 units in 0.3 s, so 0.2 leaves a wide
    // margin.
    seconds(0.3);
    EXPECT_LT(object("Box").position().y, held_y - 0.2f);
}

TEST_F(CarryTest, ABoxLetGoOnItsWayFallsFromWhereItWasAndCannotBeThrownBeforeArriving) {
    build_room([this](Scene& s) { shelf_with_box(s); });
    // Slowed so that the box is still on its way after the frames below: one in finger_down(),
    // three here and two in right_click().
    grab().grab_speed = 0.5f;
    const Vec3 start = object("Box").position();
    finger_down();
    frames(3);
    ASSERT_TRUE(grab().grab_ON);
    right_click();
    EXPECT_EQ(grab().grab_obj_TR, &object("Box")) << "no throw on the way";
    EXPECT_TRUE(body("Box").is_kinematic);

    const Vec3 on_the_way = object("Box").position();
    EXPECT_GT(glm::length(on_the_way - start), 0.01f);
    // Confirms that the box has not arrived yet, or the release below would test a held box
    // instead.
    EXPECT_GT(hold_distance("Box"), grab().min_to_grab_point_dist);
    finger_up();
    EXPECT_FALSE(grab().grab_ON);
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    EXPECT_FALSE(body("Box").is_kinematic);
    // finger_up() runs a frame after the release, so a little falling is allowed for.
    EXPECT_LT(glm::length(object("Box").position() - on_the_way), 0.05f);
}

TEST_F(CarryTest, AHeldBoxIsThrownAlongTheLineOfSightByTheSecondaryButton) {
    build_room([this](Scene& s) { shelf_with_box(s); });
    finger_down();
    // The throw works only from the hand, so the box has to arrive first.
    ASSERT_TRUE(testing::run_until(
        *e, [&] { return grab().Holding(); }, 1));
    e->input().mouse_button(1, true);
    frames(1);
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    EXPECT_EQ(object("Box").parent(), nullptr);
    EXPECT_FALSE(body("Box").is_kinematic);
    // The throw is applied on the press, and the velocity is read after one more frame.
    frames(1);
    const Vec3 v = body("Box").velocity();
    EXPECT_GT(v.z, 0.8f * grab().throw_power) << "thrown the way the camera looks";
    e->input().mouse_button(1, false);
    // The finger stayed down during the throw. Lifting it now finds an empty hand and must not
    // disturb anything.
    finger_up();
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
}

TEST_F(CarryTest, TheLeftMouseButtonIsThePointerAndALateSecondFingerIsNot) {
    build_room([this](Scene& s) { shelf_with_box(s); });
    // A desktop click comes as the button and as a finger at once: one grab.
    e->input().mouse_button(0, true);
    e->input().touch_down(5, kFingerAt);
    frames(1);
    EXPECT_EQ(grab().grab_obj_TR, &object("Box"));
    e->input().touch_up(5);  // the finger going first does not count
    frames(1);
    EXPECT_EQ(grab().grab_obj_TR, &object("Box"));
    e->input().mouse_button(0, false);
    frames(1);
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    // The box fell when it was let go, so it has to go back in reach for the second half.
    put_box_back();

    // A finger landing while another is down is not the first touch, nor does it become
    // the first when that one lifts.
    finger_down();
    ASSERT_EQ(grab().grab_obj_TR, &object("Box"));
    e->input().touch_down(1, {200, 200});
    frames(1);
    finger_up();
    EXPECT_EQ(grab().grab_obj_TR, nullptr) << "the first finger lifted";
    // The second finger is still down with the box in reach again. Were it promoted to first
    // touch, the box would be grabbed here.
    put_box_back();
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    e->input().touch_up(1);
    frames(1);
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
}

TEST_F(CarryTest, NothingTaggedInReachLeavesBothIdle) {
    struct Case {
        const char* name;
        float distance;  // of the box's front face from the camera
        const char* tag;
        bool trigger;
    };
    const Case cases[] = {
        {"untagged", 0.85f, "Untagged", false},
        {"beyond the hand", 1.9f, Grab_objects::kGrabbableTag, false},
        {"a trigger volume", 0.85f, Grab_objects::kGrabbableTag, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build_room([&](Scene& s) {
            // The box is 0.3 deep, so its centre lies 0.15 behind the front face. At 1.9 that face
            // is beyond the 1.7 reach; at 0.85 it is well within it.
            GameObject& box = build::solid_box(s, "Thing", {0, 1.6f, c.distance + 0.15f},
                                               {0.3f, 0.3f, 0.3f}, build::plain({}));
            box.tag = c.tag;
            box.get<BoxCollider>()->is_trigger = c.trigger;
            auto& rb = box.add<Rigidbody>();
            rb.is_kinematic = true;
        });
        finger_down();
        EXPECT_EQ(grab().grab_obj_TR, nullptr);
        EXPECT_FALSE(rig.controller->drag_ON);
        finger_up();
    }
}

TEST_F(CarryTest, NothingIsTakenHoldOfWhileAnObjectIsInspected) {
    build_room([this](Scene& s) { shelf_with_box(s); });
    hub().Block_all_control();
    finger_down();
    EXPECT_EQ(grab().grab_obj_TR, nullptr);
    finger_up();
    // The same touch at the same place works once control is back, which shows that the block
    // alone had stopped it.
    hub().Unblock_all_control();
    finger_down();
    EXPECT_EQ(grab().grab_obj_TR, &object("Box"));
}

TEST_F(CarryTest, ACrateIsPulledOnlyWhileThePlayerWalksAndFreezesWhenLetGo) {
    build_room([](Scene& s) { carry_props::place_drag_crate(s, "Crate", {0, 0, 1.0f}); });
    look_down();
    const Vec3 start = object("Crate").position();
    EXPECT_TRUE(body("Crate").is_kinematic);

    finger_down();
    EXPECT_TRUE(rig.controller->drag_ON);
    EXPECT_EQ(drag().drag_obj_RB, &body("Crate"));
    EXPECT_FALSE(body("Crate").is_kinematic);
    // The distance is taken from the player's body to the crate at the moment of the grab.
    EXPECT_NEAR(drag().drag_dist, glm::length(start - rig.body->position()), 1e-3f);
    // Holding the crate must not move it by itself. This half second comes before any joystick
    // input, so that a drift would show.
    seconds(0.5);
    EXPECT_EQ(rig.controller->state, "Sit");
    EXPECT_LT(glm::length(object("Crate").position() - start), 0.01f) << "standing still";

    ok("joystick 0 -1");
    seconds(2);
    ok("joystick 0 0");
    const Vec3 pulled = object("Crate").position();
    EXPECT_LT(rig.body->position().z, -0.5f) << "walked back";
    EXPECT_LT(pulled.z, start.z - 0.5f) << "the crate came along";
    EXPECT_NEAR(pulled.y, start.y, 0.1f) << "pulled level along the floor";
    // Height is left out, as the crate's origin and the player's body are not at the same level.
    EXPECT_LT(glm::length(Vec2{pulled.x, pulled.z} -
                          Vec2{rig.body->position().x, rig.body->position().z}),
              1.0f);

    // Let go in mid-air: it stays there.
    object("Crate").set_position(pulled + Vec3{0, 0.5f, 0});
    finger_up();
    EXPECT_FALSE(rig.controller->drag_ON);
    // Kinematic again, so gravity cannot act on the crate that was lifted by half a unit just
    // before the release.
    EXPECT_TRUE(body("Crate").is_kinematic);
    const Vec3 frozen = object("Crate").position();
    seconds(0.5);
    EXPECT_LT(glm::length(object("Crate").position() - frozen), 1e-4f);
    EXPECT_EQ(drag().drag_obj_RB, &body("Crate")) << "kept, inert";
}

TEST_F(CarryTest, AChairIsDraggedByItsBackAsOneBody) {
    build_room([](Scene& s) { carry_props::place_drag_chair(s, "Chair", {0, 0, 1.0f}, 180); });
    look_down();
    finger_down();
    ASSERT_TRUE(rig.controller->drag_ON);
    // Whichever part of the chair the line of sight meets, the drag must end up with the one body
    // of the whole chair.
    EXPECT_EQ(drag().drag_obj_RB, &body("Chair"));
    ok("joystick 0 -1");
    seconds(1.5);
    ok("joystick 0 0");
    EXPECT_LT(object("Chair").position().z, 0.7f);
    finger_up();
    EXPECT_TRUE(body("Chair").is_kinematic);
}

}  // namespace
}  // namespace hh
