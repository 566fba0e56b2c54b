// The story finished from the first launch, in one run as a player would: a new game in the
// normal mode, out of the house's cellar, the study opened with the code read off the house's
// plates, the elevator down to the second level, the laboratory chain to the end of the content,
// the reward paid once and the start menu back with the run's progress reset.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// A seed, whether the man is released on the way, and what the end pays for it.
struct Story {
    std::uint64_t seed;
    bool release_the_man;
    int reward;
};

struct StoryPlaythrough : ::testing::TestWithParam<Story> {
    std::unique_ptr<Engine> e;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    void SetUp() override {
        e = std::make_unique<Engine>(testing::quiet_config(GetParam().seed));
        register_game_scenes(*e);
        e->load_scene_now(0);
        driver = std::make_unique<Driver>(*e, out);
    }

    bool play(const std::string& script) { return testing::play(*driver, script); }
    int key(const std::string& name) { return e->store().GetInt(name); }
};

TEST_P(StoryPlaythrough, FromTheFirstLaunchToTheEndOfTheContent) {
    // A fresh store: the start menu writes a first launch's state, the new game starts in the
    // cellar with the first launch's coins.
    ASSERT_TRUE(play(R"(frames 1
expect key game_was_started == 1
tap Button_New_Game
tap Button_Normal_mode
tap Button_New_game_RUN
wait 3.5
expect scene 1
expect key ghost_mode_ON == 0
expect key Money == 15
expect near Player -12 -2.1 -11 0.1
set active Grandfather false)"));
    const int coins_at_start = key("Money");

    ASSERT_TRUE(play(testing::kOutOfTheCellar));
    ASSERT_TRUE(play(testing::kIntoTheChildrensRoom));
    const std::string code = testing::read_the_house_code(*e, *driver);
    ASSERT_EQ(code.size(), 4u);
    ASSERT_TRUE(play(testing::study_keypad_script(code))) << "code " << code;
    ASSERT_TRUE(play(R"(expect field Door_study.Door.open == true
tap Button_Return_camera
wait 1)"));

    // The cabin behind the study's door: its button shuts the doors and the ride ends on the
    // second level, with the player where the ride left him.
    ASSERT_TRUE(play(R"(approach Elevator_button
prompt Elevator_button
expect active Elevator_door_blocker true
expect near Player 16.16 0.7 -6.1 0.05
wait 15.3
expect scene 2
expect key last_loaded_level == 2
wait 3.1
expect near Player 16.16 0.7 -6.1 0.2
expect key Death_ON == 0)"));

    // The robots on their rounds never get him: his way keeps out of their sight.
    if (GetParam().release_the_man) {
        ASSERT_TRUE(testing::release_the_man(*e, *driver));
    }
    ASSERT_TRUE(testing::open_the_control_room(*e, *driver));
    ASSERT_TRUE(play(R"(teleport 16 0.7 23.4
wait 0.5
expect active Content_end_win true
expect key Death_ON == 0
expect active Robot_electro_effect false
expect active Robot_grid_effect false)"));
    const int coins_at_the_end = key("Money");
    EXPECT_EQ(coins_at_the_end, coins_at_start + GetParam().reward);

    // Out of the end's volume and back in while the win screen shows: nothing more is paid.
    ASSERT_TRUE(play(R"(teleport 16 0.7 21
wait 0.5
teleport 16 0.7 23.4
wait 0.5
expect active Content_end_win true
wait 5.5
expect scene 0
frames 2)"));
    EXPECT_EQ(key("Money"), coins_at_the_end);
    EXPECT_EQ(key("last_loaded_level"), 1);

    // The run is reset and saved, the coins kept.
    for (const char* k : {"Key_0_basement", "Key_1_children", "Water_bottle", "Door_basement",
                          "Door_children", "Fireplace_fire_extinguished", "Nano_lab_energy_ON",
                          "Nano_battery_charged", "Nano_battery_iserted_on_door", "Nano_battery",
                          "Man_pig_free", "Man_exp_door_keycard", "Death_ON"})
        EXPECT_EQ(key(k), 0) << k;
    EXPECT_FLOAT_EQ(e->store().GetFloat("Player_pos_X"), -12);
    EXPECT_FLOAT_EQ(e->store().GetFloat("Player_pos_Z"), -11);
    EXPECT_EQ(key("ghost_mode_ON"), 0);
    EXPECT_FALSE(e->store().HasUnsavedChanges());

    // Continue starts the next run in the house's cellar.
    ASSERT_TRUE(play(R"(tap Button_Continue
wait 3.5
expect scene 1
expect near Player -12 -2.1 -11 0.1)"));
}

// Seed 1 draws a turbine code too easy to keep, so its plates show the one that replaces it.
INSTANTIATE_TEST_SUITE_P(Seeds, StoryPlaythrough,
                         ::testing::Values(Story{1, false, 0}, Story{5, true, 50}));

}  // namespace
}  // namespace hh
