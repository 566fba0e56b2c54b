// The whole house played in ghost mode, as a player would, from the start menu to the win
// screen: every key taken, the keypad code read off the four digit plates hung in the rooms,
// the rings turned by their buttons and the sphere turned by a finger. Several seeds, so the
// code, the rings' pattern and the sphere's shape change from run to run.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/projection.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "game/puzzles/Two_rings_puzzle_0.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct HousePlaythrough : ::testing::TestWithParam<std::uint64_t> {
    std::unique_ptr<Engine> e;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    void SetUp() override {
        e = std::make_unique<Engine>(testing::quiet_config(GetParam()));
        register_game_scenes(*e);
        e->load_scene_now(0);
        driver = std::make_unique<Driver>(*e, out);
    }

    bool play(const std::string& script) { return testing::play(*driver, script); }

    GameObject& object(const std::string& name) {
        GameObject* o = e->scene().find_any(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    int key(const std::string& name) { return e->store().GetInt(name); }

    // The presses of one ring's buttons that bring MARK into the check zone at the front:
    // each press turns the ring one step, left adding to its angle and right taking away.
    static std::string ring_presses(const std::string& ring, const GameObject& mark) {
        const float angle = mark.local_euler_angles().y;
        const int steps = static_cast<int>(std::lround(angle / Two_rings_puzzle_0::kRingStep));
        const int around = static_cast<int>(360 / Two_rings_puzzle_0::kRingStep);
        const bool right = steps <= around / 2;
        std::string lines;
        for (int i = 0; i < (right ? steps : around - steps); ++i)
            lines += "press button_" + ring + (right ? "_R" : "_L") + "\n";
        return lines;
    }

    std::string solve_the_rings() {
        auto& puzzle = *object("Two_rings_puzzle_0").get<Two_rings_puzzle_0>();
        for (int p = 0; p < Two_rings_puzzle_0::kPatterns; ++p) {
            if (!puzzle.puzzle_pictures_AR[p]->active_self()) continue;
            return ring_presses("inner", *puzzle.for_trig_obj_A_AR[p]) +
                   ring_presses("outer", *puzzle.for_trig_obj_B_AR[p]);
        }
        ADD_FAILURE() << "no pattern is shown";
        return "";
    }

    // The shape shown on the spheres, its sphere and whether its zone is on top or under it.
    // A sideways drag turns the piece from the front toward the player's right; a drag up or
    // down then turns it about that axis to the top or the bottom.
    std::string solve_the_spheres() {
        struct Shape {
            const char* piece;
            const char* sphere;
            int up;
        };
        const Shape shapes[] = {
            {"halfsphere", "sphere_0", 1}, {"square", "sphere_1", 1}, {"star", "sphere_1", -1}};
        for (const Shape& s : shapes) {
            if (!object(std::string("Two_spheres_puzzle_0_") + s.piece + "_piece").active_self())
                continue;
            const Vec3 at =
                main_camera(e->scene())
                    ->WorldToScreenPoint(
                        object(std::string("Two_spheres_puzzle_0_") + s.sphere).position());
            std::string lines = "touch " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
            for (int i = 0; i < 30; ++i) lines += "drag 10 0\n";
            for (int i = 0; i < 30; ++i) lines += "drag 0 " + std::to_string(10 * s.up) + "\n";
            return lines + "release\nframes 3\n";
        }
        ADD_FAILURE() << "no shape is shown";
        return "";
    }
};

TEST_P(HousePlaythrough, AGhostRunFromTheStartMenuOutOfTheMainDoor) {
    // From the start menu, with the ghost mode's price and some to spare.
    ASSERT_TRUE(play(R"(frames 1
set Money int 140
tap Button_New_Game
tap Button_Ghost_mode
wait 3.5
expect scene 1
expect key ghost_mode_ON == 1
expect key Money == 15
expect near Player -12 -2.1 -11 0.1)"));

    // The cellar: a coin, the key in the cabinet, the cellar door.
    ASSERT_TRUE(play(R"(approach Coin_0
prompt Coin_0
expect key Money == 16)"));
    ASSERT_TRUE(play(testing::kOutOfTheCellar));

    // The water bottle puts out the fire, which held the children's room key.
    ASSERT_TRUE(play(testing::kIntoTheChildrensRoom));

    // The four digits, one of them behind the children's door, then the study's keypad.
    const std::string code = testing::read_the_house_code(*e, *driver);
    ASSERT_EQ(code.size(), 4u);
    const std::string keypad = testing::study_keypad_script(code);
    ASSERT_TRUE(play(keypad)) << "code " << code;
    ASSERT_TRUE(play(R"(expect field Door_study.Door.open == true
tap Button_Return_camera
wait 1)"));

    // The rings, turned by their buttons until the drawn pattern's marks line up.
    ASSERT_TRUE(play("approach Two_rings_puzzle_0\nprompt Two_rings_puzzle_0\nwait 1\n"));
    ASSERT_TRUE(play(solve_the_rings()));
    ASSERT_TRUE(
        play(R"(expect field Two_rings_puzzle_0.Two_rings_puzzle_0.correct_combination == true
press button_ENTER
tap Button_Return_camera
wait 1
approach Two_rings_puzzle_0
prompt Key_2_computer
teleport 15 0.95 -3.5
approach Door_computer_1_interaction_point
prompt Door_computer_1_interaction_point
prompt Door_computer_1_interaction_point
wait 1.5
expect field Door_computer_1.Door.open == true)"));

    // The spheres, turned by a finger until the shown shape's piece finds its zone.
    ASSERT_TRUE(play("approach Two_spheres_puzzle_0\nprompt Two_spheres_puzzle_0\nwait 1\n"));
    ASSERT_TRUE(play(solve_the_spheres()));
    ASSERT_TRUE(play(R"(expect field Door_computer_3.Door.canBeOpenedNow == true
tap Button_Return_camera
wait 1
approach Door_computer_3_interaction_point
prompt Door_computer_3_interaction_point
wait 1.5
approach Key_3_bedroom_2
prompt Key_3_bedroom_2)"));

    // Upstairs for the main door's key, then out.
    ASSERT_TRUE(play(R"(teleport 10 3.85 3.7
approach Door_bedroom_2_interaction_point
prompt Door_bedroom_2_interaction_point
prompt Door_bedroom_2_interaction_point
wait 1.5
approach Door_bedroom_2_TV_cabinet_interaction_point
prompt Door_bedroom_2_TV_cabinet_interaction_point
wait 1.2
approach Key_4_main
prompt Key_4_main
expect inventory Key_4_main
teleport 11.5 0.95 -12.5
approach Door_main_interaction_point
prompt Door_main_interaction_point
prompt Door_main_interaction_point
wait 1.5
expect active Main_door_end_win true
expect active Grandfather false
wait 5
expect scene 0)"));

    // Every key was taken and used on its way out; the escape reset the run and kept the
    // coins, and the start menu still has the ghost run as the last one played.
    for (const char* k : {"Key_0_basement", "Key_1_children", "Key_2_computer", "Key_3_bedroom_2",
                          "Key_4_main", "Water_bottle", "Fireplace_fire_extinguished",
                          "2_rings_puzzle_0", "2_sphere_puzzle_0", "Door_computer_3"})
        EXPECT_EQ(key(k), 0) << k;
    EXPECT_EQ(key("Cage_open"), 1);
    EXPECT_EQ(key("Money"), 16);
    EXPECT_EQ(key("Coin_0"), 0) << "a coin taken stays taken";
    EXPECT_EQ(key("last_loaded_level"), 1);
    EXPECT_EQ(key("ghost_mode_ON"), 1);
    EXPECT_FALSE(e->store().HasUnsavedChanges());
}

// Among these seeds the spheres show each of their three shapes.
INSTANTIATE_TEST_SUITE_P(Seeds, HousePlaythrough, ::testing::Values(1, 3, 7, 4));

}  // namespace
}  // namespace hh
