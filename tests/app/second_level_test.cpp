// The second level played in-process through the driver, the way a player goes through it:
// the code read off the generator room's plates, the turbine, the laboratory door, the charger,
// the battery door and the end of the content; and a test subject released on the way.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/puzzles/Experimental_panel.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct SecondLevelTest : ::testing::Test {
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};

    void SetUp() override {
        register_game_scenes(e);
        prepare_saved_state(e);
        e.load_scene_now(kSecondLevelScene);
        run("frames 2");
        // The robots are other tests' business; here they would only interrupt the chain.
        run("set active Robot_ELECTRO false");
        run("set active Robot_GRID false");
        run("wait 3.1");  // the loading cover lifts; the code has been on the plates since 1 s
    }
    void run(const std::string& line) {
        const auto failure = driver.execute(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
    void use(const std::string& object) {
        run("approach " + object);
        run("prompt " + object);
    }
    // The pattern the panel lights, which the player watches and repeats.
    void repeat_the_pattern(const std::string& panel_object) {
        Experimental_panel* panel = e.scene().find(panel_object)->get<Experimental_panel>();
        for (size_t i = 0; i < panel->buttons_mode_AR.size(); ++i)
            if (panel->buttons_mode_AR[i]) run("tap BUTTON_Panel_code_button_" + std::to_string(i));
    }
    void open_the_control_room() { ASSERT_TRUE(testing::open_the_control_room(e, driver)); }
};

TEST_F(SecondLevelTest, TheLaboratoryChainLeadsToTheEndOfTheContent) {
    open_the_control_room();
    run("set Money int 0");
    run("teleport 16 0.7 23.4");
    run("wait 0.5");
    run("expect active Content_end_win true");
    run("expect key Money == 0");
}

// The man's keycard and a dose from the storeroom, his panel's pattern and the lid opened: he gets
// up and runs, and the end pays 50 for one subject saved.
TEST_F(SecondLevelTest, ASubjectReleasedWithAFoundDoseIsPaidForAtTheEnd) {
    use("Man_exp_door_keycard");
    use("Man_exp_door_keycard_reader");
    run("expect key Man_exp_door_open == 1");
    run("wait 1.5");
    use("Man_pig_panel");
    run("wait 6.8");  // the panel blinks, then shows its pattern for a second
    repeat_the_pattern("Man_pig_panel");
    run("expect key Man_pig_puzzle_solved == 1");
    run("tap BUTTON_Open");
    run("expect key Man_pig_open == 1");
    run("tap Button_Return_camera");
    run("wait 3");
    use("Adrenalin_found_below_1");
    run("expect key Adrenalin_counter == 1");
    use("Man_pig_adrenalin_point");
    run("wait 6");
    run("expect key Man_pig_free == 1");

    open_the_control_room();
    run("set Money int 0");
    run("teleport 16 0.7 23.4");
    run("wait 0.5");
    run("expect active Content_end_win true");
    run("expect key Money == 50");
}

}  // namespace
}  // namespace hh
