// Two puzzles' state across what happens to them from outside: the cage panel when a capture
// shuts the cage while the panel is in use, and the spheres puzzle with a shape in the store
// that is none of its three.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/physics/collider.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/puzzles/Two_objects_finger_rotation.h"
#include "game/puzzles/Two_spheres_puzzle_0.h"
#include "game/puzzles/Two_spheres_puzzle_0_TRIG.h"
#include "grandfather_ward.h"
#include "scenes/puzzle_props.h"
#include "scenes/rotation_puzzles.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::PlayerScene;
using testing::run_until;
using testing::WardEngine;

std::vector<size_t> marked(const Cage_puzzle& p) {
    std::vector<size_t> out;
    for (size_t i = 0; i < p.bools_AR.size(); ++i)
        if (p.bools_AR[i]) out.push_back(i);
    return out;
}

// ---- the cage shut by a capture while its panel is in use ----

TEST(CageShutByACapture, TwoButtonsFoundBeforeTheCaptureCountForNothingAfterIt) {
    WardEngine w;
    w.plan.player_at = {0, 0.9f, 0.62f};  // within his reach: caught at once
    w.plan.waypoints = {{"WP_hall", {5, 0, 5}, 0}, {"WP_kitchen", {-5, 0, 5}, 1}};
    puzzle_props::Cage cage;
    w.plan.extra = [&cage](Scene& s) {
        cage = puzzle_props::cage(s, "Cage", {-10.1f, 0, -9.9f}, nullptr);
    };
    w.load();
    w.w.g.attack->_Cage_puzzle = cage.puzzle;
    w.e->store().SetInt("Money", 10);

    // The panel is in use, two of its three found.
    cage.camera_point->SetActive(true);
    Cage_puzzle& p = *cage.puzzle;
    ASSERT_TRUE(p.is_active_and_enabled());
    const std::vector<size_t> marks = marked(p);
    ASSERT_EQ(marks.size(), 3u);
    for (size_t i : {marks[0], marks[1]}) {
        p.Press_button(0, *cage.buttons[i]);
        p.Release_finger(0);
    }
    ASSERT_EQ(p.checker, 2);

    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 5.5));
    w.w.shop->Button_Buy_one_more_try();
    w.e->tick(kFrame);
    ASSERT_EQ(w.e->store().GetInt("Cage_open"), 0);
    ASSERT_TRUE(cage.camera_point->active_self()) << "the panel stayed on through the capture";

    EXPECT_EQ(p.checker, 0);
    for (size_t i = 0; i < cage.buttons.size(); ++i) {
        EXPECT_NEAR(cage.buttons[i]->local_position.z, p.uppressed_button_posZ, 1e-6f) << i;
        EXPECT_TRUE(cage.buttons[i]->get<Collider>()->enabled()) << i;
    }
    // The third alone does not open the cage again.
    p.Press_button(0, *cage.buttons[marks[2]]);
    p.Release_finger(0);
    EXPECT_EQ(p.checker, 1);
    EXPECT_EQ(w.e->store().GetInt("Cage_open"), 0);
    EXPECT_FALSE(cage.door_behaviour->open);
}

// ---- a saved shape the spheres puzzle does not have ----

struct SpheresShapeTest : ::testing::Test, PlayerScene {
    SpheresPuzzleParts spheres;

    void build_with(int shape, int solved) {
        build([this](Scene& s, PlayerScene& p) {
            spheres = build_two_spheres_puzzle(s, {1.5f, 0, 4}, 180, p.hub());
        });
        store().SetInt("Two_spheres_puzzle_obj_ID", shape);
        store().SetInt("2_sphere_puzzle_0", solved);
        e->load_scene_now(1);  // wakes again on the store as set
        frames(2);
    }
    std::vector<GameObject*> shape_parts() const {
        const Two_spheres_puzzle_0& p = *spheres.puzzle;
        return {p.halfsphere_hint_obj,     p.square_hint_obj,     p.star_hint_obj,
                p.halfsphere_puzzle_TRIG,  p.square_puzzle_TRIG,  p.star_puzzle_TRIG,
                p.halfsphere_for_TRIG_obj, p.square_for_TRIG_obj, p.star_for_TRIG_obj};
    }
};

TEST_F(SpheresShapeTest, AShapeOutsideTheThreeShowsNoneAndUnlocksNothing) {
    for (const int shape : {-1, 3, 4, 1000, INT_MIN, INT_MAX})
        for (const int solved : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "shape " << shape << ", solved " << solved);
            build_with(shape, solved);
            for (GameObject* part : shape_parts()) {
                ASSERT_NE(part, nullptr);
                EXPECT_FALSE(part->active_self()) << part->name;
            }
            EXPECT_FALSE(spheres.door.behaviour->canBeOpenedNow);
            EXPECT_EQ(spheres.lamp->material.color,
                      spheres.puzzle->blocker_indicator_RED_mat.color);
            for (auto* zone : spheres.zones) EXPECT_EQ(zone->end_sound->play_count(), 0);
        }
}

// Each of the three in range shows its own parts and no other's: the table above is not passed
// by a puzzle that shows nothing at all.
TEST_F(SpheresShapeTest, EachShapeInRangeShowsItsOwnPartsOnly) {
    for (const int shape : {0, 1, 2}) {
        SCOPED_TRACE(shape);
        build_with(shape, 0);
        const auto parts = shape_parts();
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i]->active_self(), static_cast<int>(i % 3) == shape) << parts[i]->name;
    }
}

}  // namespace
}  // namespace hh
