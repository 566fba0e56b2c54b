#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Two_objects_finger_rotation.h"
#include "game/puzzles/Two_rings_puzzle_0.h"
#include "game/puzzles/Two_rings_puzzle_0_TRIG.h"
#include "game/puzzles/Two_spheres_puzzle_0.h"
#include "game/puzzles/Two_spheres_puzzle_0_TRIG.h"
#include "scenes/rotation_puzzles.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

constexpr int kHouse = 1;

// Both puzzles a few steps ahead of the player, their fronts toward it.
struct RotationPuzzlesTest : ::testing::Test, PlayerScene {
    // Both are filled again whenever the scene is built, so references taken from them before
    // restart() must be fetched anew afterwards.
    RingsPuzzleParts rings;
    SpheresPuzzleParts spheres;

    void SetUp() override {
        build([this](Scene& s, PlayerScene& p) {
            rings = build_two_rings_puzzle(s, {-1.5f, 0, 4}, 180, p.hub());
            spheres = build_two_spheres_puzzle(s, {1.5f, 0, 4}, 180, p.hub());
        });
        frames(2);
    }
    // The Restart button's reload: whatever was written stays in the store.
    void restart() {
        e->load_scene_now(kHouse);
        frames(2);
    }

    Two_rings_puzzle_0& puzzle() { return *rings.puzzle; }
    float angle_of(GameObject* ring) { return ring->local_euler_angles().y; }
    // Take screen positions after this has returned, because on_screen() goes through the camera
    // as it stands at that moment.
    void look_from(const std::string& puzzle_name) {
        ok("approach " + puzzle_name);
        ok("prompt " + puzzle_name);
        seconds(0.7);  // the camera has moved behind the fade
    }
    Vec2 on_screen(GameObject& o) {
        const Vec3 p = hub().playerCam->WorldToScreenPoint(o.position());
        return {p.x, p.y};
    }
    // One finger down on OBJECT for a frame, then up.
    void tap(const std::string& name) {
        e->input().touch_down(0, on_screen(object(name)));
        frames(1);
        e->input().touch_up(0);
        frames(1);
    }
    void press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) tap(button);
    }
};

TEST_F(RotationPuzzlesTest, RingButtonsTurnTheirRingOneStepAPressAboutItsVerticalAxisOnly) {
    look_from("Two_rings_puzzle_0");
    GameObject* inner = puzzle().inner_ring;
    GameObject* outer = puzzle().outer_ring;

    // A press is 7.5 degrees, so eight to the left make 60 and one to the right brings it back to
    // 52.5.
    press("button_inner_L", 8);
    EXPECT_NEAR(angle_of(inner), 60, 1e-3f);
    EXPECT_NEAR(angle_of(outer), 0, 1e-3f) << "the other ring stays";
    press("button_inner_R");
    EXPECT_NEAR(angle_of(inner), 52.5f, 1e-3f);
    press("button_inner_L");
    EXPECT_NEAR(angle_of(inner), 60, 1e-3f);

    press("button_outer_R", 3);
    // Three steps the other way are -22.5 degrees, read back as 337.5 because the angle is
    // reported from 0 to 360.
    EXPECT_NEAR(angle_of(outer), 360 - 22.5f, 1e-3f);
    for (GameObject* ring : {inner, outer}) {
        EXPECT_NEAR(ring->local_euler_angles().x, 0, 1e-3f);
        EXPECT_NEAR(ring->local_euler_angles().z, 0, 1e-3f);
    }
    EXPECT_EQ(puzzle().button_LR_sound->play_count(), 13);
    EXPECT_EQ(puzzle().pressed_button, nullptr);
}

TEST_F(RotationPuzzlesTest, AButtonSinksWhileHeldAndComesBackWhenTheFingerLifts) {
    look_from("Two_rings_puzzle_0");
    GameObject& enter = object("button_ENTER");
    const Vec3 rest = enter.local_position;
    e->input().touch_down(0, on_screen(enter));
    // Held for three frames, the button must sink by the offset once, not once a frame.
    frames(3);
    EXPECT_EQ(puzzle().pressed_button, &enter);
    EXPECT_NEAR(enter.local_position.y, rest.y - puzzle().pressed_button_posY, 1e-5f);
    e->input().touch_up(0);
    frames(1);
    EXPECT_EQ(enter.local_position, rest);
    EXPECT_EQ(puzzle().button_enter_sound->play_count(), 1);
    EXPECT_FALSE(store().HasKey("2_rings_puzzle_0") && store().GetInt("2_rings_puzzle_0") == 1);
}

// Turns each ring so that the drawn pattern's mark on it sits in the check zone (IN) or one
// step beside it.
struct RingsAligned : RotationPuzzlesTest {
    // Returns the index of the picture that is switched on, which also selects the marks of both
    // rings, or -1 if none is.
    int pattern() {
        for (int p = 0; p < 3; ++p)
            if (puzzle().puzzle_pictures_AR[p]->active_self()) return p;
        return -1;
    }
    void set_ring(GameObject* ring, GameObject* mark, bool in) {
        const float mark_angle = mark->local_euler_angles().y;
        const float off = in ? 0 : Two_rings_puzzle_0::kRingStep;
        // The mark's own angle on the ring is cancelled by turning the ring the other way: a mark
        // at 45 degrees needs the ring at -45 to stand at 0. One step is added to put it beside
        // the zone.
        ring->set_local_euler_angles({0, -mark_angle + off, 0});
        // The ring is set directly, so the frames are needed for the zone to register marks that
        // enter or leave.
        frames(2);
    }
    void set(bool inner_in, bool outer_in) {
        const int p = pattern();
        set_ring(puzzle().inner_ring, puzzle().for_trig_obj_A_AR[p], inner_in);
        set_ring(puzzle().outer_ring, puzzle().for_trig_obj_B_AR[p], outer_in);
    }
};

TEST_F(RingsAligned, TheCheckZoneNeedsBothMarksOfTheDrawnPatternAtOnce) {
    ASSERT_GE(pattern(), 0);
    EXPECT_EQ(rings.check_zone->for_trig_obj_A, puzzle().for_trig_obj_A_AR[pattern()]);
    struct Case {
        bool inner_in, outer_in, right;
    };
    // In this order: one alone, both, one leaving, both again, none.
    const Case cases[] = {{true, false, false},
                          {true, true, true},
                          {false, true, false},
                          {true, true, true},
                          {false, false, false}};
    // Each case starts from the state the last one left, so the zone's count has to go down as
    // well as up: 1, 2, 1, 2, 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inner " << c.inner_in << " outer " << c.outer_in);
        set(c.inner_in, c.outer_in);
        EXPECT_EQ(puzzle().correct_combination, c.right);
        EXPECT_EQ(rings.check_zone->all_objects_ID, int(c.inner_in) + int(c.outer_in));
    }
}

TEST_F(RingsAligned, EnterWithTheMarksLinedUpReleasesTheKeyOnceAndWithoutThemOnlyClicks) {
    look_from("Two_rings_puzzle_0");
    Collider* key_collider = rings.key->get<Collider>();
    EXPECT_FALSE(key_collider->enabled());

    set(true, false);
    press("button_ENTER");
    EXPECT_FALSE(key_collider->enabled());
    EXPECT_EQ(store().GetInt("2_rings_puzzle_0"), 0);

    set(true, true);
    press("button_ENTER");
    EXPECT_TRUE(key_collider->enabled());
    EXPECT_LT(glm::length(rings.key->position() - puzzle().key_point->position()), 1e-4f);
    EXPECT_TRUE(puzzle().Key_animator()->enabled());
    EXPECT_FALSE(object("Two_rings_puzzle_0_key_lid").active_self());
    EXPECT_EQ(store().GetInt("2_rings_puzzle_0"), 1);
    EXPECT_EQ(puzzle().button_enter_sound->play_count(), 2);
    EXPECT_EQ(puzzle().button_finish_sound->play_count(), 1);
    EXPECT_EQ(e->device().vibrations(), 1);
    EXPECT_EQ(prompt_of("Two_rings_puzzle_0"), nullptr);
}

TEST_F(RotationPuzzlesTest, ARestartAfterTheRingsAreSolvedLeavesAnUntakenKeyWithinReach) {
    // Saved as solved without the key having been taken, so the scene must release the key again
    // or it would be out of reach for good.
    store().SetInt("2_rings_puzzle_0", 1);
    restart();
    Collider* key_collider = rings.key->get<Collider>();
    EXPECT_TRUE(key_collider->enabled()) << "released again";
    EXPECT_LT(glm::length(rings.key->position() - puzzle().key_point->position()), 1e-4f);
    EXPECT_FALSE(object("Two_rings_puzzle_0_key_lid").active_self());
    ok("approach Two_rings_puzzle_0");
    ok("prompt Key_2_computer");
    ok("expect inventory Key_2_computer");
    EXPECT_EQ(store().GetInt("Key_2_computer"), 1);
}

TEST_F(RotationPuzzlesTest, AKeyAlreadyCarriedOrUsedIsNotReleasedAgainAfterARestart) {
    // The stored key value is 1 while the key is carried and 2 once it has been used; the puzzle
    // counts as solved in both.
    for (int saved : {1, 2}) {
        SCOPED_TRACE(saved == 1 ? "carried" : "used on its door");
        store().SetInt("2_rings_puzzle_0", 1);
        store().SetInt("Key_2_computer", saved);
        restart();
        EXPECT_FALSE(rings.key->active_self());
        EXPECT_FALSE(rings.key->get<Collider>()->enabled());
        const auto& carried = inventory().items_in_inventory_LIST;
        EXPECT_EQ(std::count(carried.begin(), carried.end(), rings.key), saved == 1 ? 1 : 0);
        // Taken from the key itself as the scene woke, so the switched-off key still has it.
        ASSERT_NE(puzzle().Key_animator(), nullptr);
        EXPECT_EQ(&puzzle().Key_animator()->object(), rings.key->find_child("Key_2_mesh"));
    }
}

// ---- The spheres ----

struct SpheresTest : RotationPuzzlesTest {
    Two_objects_finger_rotation& rotation() { return *spheres.rotation; }
    GameObject& sphere(int i) { return i == 0 ? *rotation().rot_obj_0 : *rotation().rot_obj_1; }
    // Where the sphere's front points; at rest toward the viewpoint, -Z.
    Vec3 front_of(int i) { return sphere(i).rotation() * Vec3{0, 0, 1}; }
    // The puzzle is built with a yaw of 180 degrees, which turns the spheres' +Z to -Z.
    static inline const Vec3 kRestFront{0, 0, -1};
    void down(int id, GameObject& o) { e->input().touch_down(id, on_screen(o)); }
    void move(int id, Vec2 to) { e->input().touch_move(id, to); }
};

TEST_F(SpheresTest, TwoFingersTurnTheSpheresIndependentlyAndEitherMayLiftFirst) {
    look_from("Two_spheres_puzzle_0");
    EXPECT_FALSE(spheres.frame_collider->enabled()) << "off while the viewpoint is in use";
    const Vec2 p0 = on_screen(sphere(0)), p1 = on_screen(sphere(1));
    // The fingers go down in separate frames so that their order is fixed: finger 0 is the first
    // touch and finger 1 the second.
    down(0, sphere(0));
    frames(1);
    down(1, sphere(1));
    frames(1);
    EXPECT_TRUE(rotation().rot_0_ON && rotation().rot_1_ON);
    EXPECT_EQ(rotation().obj_1_touch_ID, 1);

    // Sideways for the first finger, up and down for the second.
    move(0, p0 + Vec2{100, 0});
    move(1, p1 + Vec2{0, 50});
    frames(1);
    // A pixel is 0.3 degrees: 100 sideways give -30 about the vertical axis, and 50 up give 15
    // about the x axis.
    const Quat first_turn = math::angle_axis(-30, math::up());
    const Quat second_turn = math::angle_axis(15, Vec3{1, 0, 0});
    EXPECT_LT(glm::length(front_of(0) - first_turn * kRestFront), 1e-4f);
    EXPECT_LT(glm::length(front_of(1) - second_turn * kRestFront), 1e-4f);

    // The first finger lifts: the second turns its sphere on, now as the first touch.
    e->input().touch_up(0);
    frames(1);
    EXPECT_FALSE(rotation().rot_0_ON);
    EXPECT_TRUE(rotation().rot_1_ON);
    // The stored number is a position among the current touches, not the finger's id: finger 1
    // moves from 1 to 0 when finger 0 lifts, and the turning must go on without a jump.
    EXPECT_EQ(rotation().obj_1_touch_ID, 0);
    move(1, p1 + Vec2{0, 100});
    frames(1);
    EXPECT_LT(glm::length(front_of(0) - first_turn * kRestFront), 1e-4f);
    EXPECT_LT(glm::length(front_of(1) - math::angle_axis(30, Vec3{1, 0, 0}) * kRestFront), 1e-4f);
    e->input().touch_up(1);
    frames(1);
    EXPECT_FALSE(rotation().rot_1_ON);
    EXPECT_FALSE(rotation().rot_sound->isPlaying());

    // Again, with the second finger lifting first.
    down(0, sphere(0));
    frames(1);
    down(1, sphere(1));
    frames(1);
    e->input().touch_up(1);
    frames(1);
    EXPECT_TRUE(rotation().rot_0_ON);
    EXPECT_FALSE(rotation().rot_1_ON);
    const Vec3 before = front_of(1);
    // The new touch began at p0 again, so this adds another -30 degrees to the first sphere, -60
    // in all, while the second must not follow.
    move(0, p0 + Vec2{100, 0});
    frames(1);
    EXPECT_LT(glm::length(front_of(1) - before), 1e-5f);
    EXPECT_LT(glm::length(front_of(0) - first_turn * first_turn * kRestFront), 1e-3f);
}

TEST_F(SpheresTest, AFingerThatBeginsOffBothSpheresTurnsNothing) {
    look_from("Two_spheres_puzzle_0");
    e->input().touch_down(0, on_screen(object("Two_spheres_puzzle_0_frame_top")) + Vec2{0, 40});
    // Where a touch begins decides which sphere it turns, so later movement must leave both at
    // rest and silent.
    frames(1);
    e->input().touch_move(0, {600, 100});
    frames(2);
    EXPECT_FALSE(rotation().rot_0_ON || rotation().rot_1_ON);
    for (int i : {0, 1}) EXPECT_LT(glm::length(front_of(i) - kRestFront), 1e-5f);
    EXPECT_EQ(rotation().rot_sound->play_count(), 0);
}

TEST_F(SpheresTest, ThePieceTurnedIntoItsZoneUnlocksTheDoorAndARestartKeepsItSolved) {
    // The choice of piece is read as the scene loads, so it is stored first and the scene loaded
    // again.
    store().SetInt("Two_spheres_puzzle_obj_ID", 0);  // the half-sphere, on the first sphere
    restart();
    EXPECT_TRUE(object("Two_spheres_puzzle_0_halfsphere_piece").active_self());
    EXPECT_FALSE(object("Two_spheres_puzzle_0_square_piece").active_self());
    EXPECT_EQ(spheres.lamp->material.color, spheres.puzzle->blocker_indicator_RED_mat.color);
    look_from("Two_spheres_puzzle_0");

    // Front to top: a quarter turn about the right axis, dragged up 300 pixels.
    const Vec2 from = on_screen(sphere(0));
    down(0, sphere(0));
    frames(1);
    // Ten moves of 30 pixels, 9 degrees each, carry the piece 90 degrees gradually, and the frames
    // after them give the zone time to notice it.
    for (int i = 1; i <= 10; ++i) {
        move(0, from + Vec2{0, 30.0f * i});
        frames(1);
    }
    frames(3);
    Door& door = *spheres.door.behaviour;
    EXPECT_TRUE(door.canBeOpenedNow);
    // Solved while the finger is still down: the rotation must be switched off and its sound
    // silenced without waiting for the lift.
    EXPECT_FALSE(rotation().enabled());
    EXPECT_TRUE(spheres.frame_collider->enabled());
    EXPECT_FALSE(rotation().rot_sound->isPlaying());
    EXPECT_TRUE(object("Two_spheres_puzzle_0_solved_light").active_self());
    EXPECT_FALSE(object("Two_spheres_puzzle_0_busy_light").active_self());
    EXPECT_EQ(store().GetInt("2_sphere_puzzle_0"), 1);
    EXPECT_EQ(store().GetInt("Door_computer_3"), 1);
    EXPECT_EQ(spheres.zones[0]->end_sound->play_count(), 1);

    // Restart before any whole save: the door, the lamp, the frame and the input as solved.
    restart();
    // The door is fetched again because the restart replaced the scene; the reference above
    // belongs to the old one.
    EXPECT_TRUE(spheres.door.behaviour->canBeOpenedNow);
    EXPECT_EQ(spheres.lamp->material.color, spheres.zones[0]->blocker_indicator_ON_mat.color);
    EXPECT_FALSE(rotation().enabled());
    EXPECT_TRUE(spheres.frame_collider->enabled());
    EXPECT_TRUE(object("Two_spheres_puzzle_0_solved_light").active_self());
    EXPECT_EQ(spheres.zones[0]->end_sound->play_count(), 0) << "no fanfare at start";
}

TEST_F(SpheresTest, LeavingTheViewpointGivesTheFrameItsColliderBack) {
    look_from("Two_spheres_puzzle_0");
    EXPECT_FALSE(spheres.frame_collider->enabled());
    ok("tap Button_Return_camera");
    seconds(0.7);
    // The collider that was off for the viewpoint comes back and the rotation input stops, though
    // the puzzle is unsolved.
    EXPECT_TRUE(spheres.frame_collider->enabled());
    EXPECT_FALSE(rotation().is_active_and_enabled());
}

}  // namespace
}  // namespace hh
