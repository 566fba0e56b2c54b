// The laboratory's steps on the real second level, played through the driver: the door's button
// without and with the turbine's energy, and the charger counting its kernels to the ninth.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/audio/audio.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/puzzles/Nano_lab_door_button_point.h"
#include "scenes/scenes.h"
#include "support/playthrough.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::charging_order;
using testing::play;
using testing::turbine_code;
using testing::use;

struct SecondLevelLabTest : ::testing::Test {
    Engine e{testing::quiet_config()};
    std::ostringstream out;
    Driver driver{e, out};

    // The level as a fresh run finds it, with KEY set to 1 when given.
    void open_level(const std::string& key = "") {
        register_game_scenes(e);
        prepare_saved_state(e);
        if (!key.empty()) e.store().SetInt(key, 1);
        e.load_scene_now(kSecondLevelScene);
        run("frames 2");
        run("set active Robot_ELECTRO false");
        run("set active Robot_GRID false");
        run("wait 3.1");
    }
    void run(const std::string& line) {
        const auto failure = driver.execute(line);
        ASSERT_FALSE(failure) << line << ": " << *failure;
    }
};

TEST_F(SecondLevelLabTest, TheLabDoorButtonDoesNothingUntilTheTurbineGivesEnergy) {
    open_level();
    auto* button = e.scene().find("Nano_lab_door_button")->get<Nano_lab_door_button_point>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(play(driver, use("Nano_lab_door_button") + R"(frames 2
expect text down_text "Not enough energy."
expect field Door_laboratory.Door.open == false
expect field Door_laboratory.Door.canBeOpenedNow == false
expect prompt Nano_lab_door_button true
expect key Nano_lab_energy_ON == 0
wait 3.5
)" + use("Nano_lab_door_button") +
                                 R"(frames 2
expect field Door_laboratory.Door.open == false)"));
    EXPECT_EQ(button->energy_needed_sound->play_count(), 2);
    EXPECT_EQ(button->button_sound->play_count(), 0);

    // The same button, once the turbine runs on the right setting.
    std::string turbine;
    const std::string code = turbine_code(e.scene());
    for (size_t i = 0; i < code.size(); ++i)
        if (code[i] == '1') turbine += use("Turbine_kernel_" + std::to_string(i));
    ASSERT_TRUE(play(driver, turbine + use("Turbine") + R"(wait 14.6
expect key Nano_lab_energy_ON == 1
)" + use("Nano_lab_door_button") +
                                 R"(wait 1.5
expect field Door_laboratory.Door.open == true)"));
    EXPECT_EQ(button->energy_needed_sound->play_count(), 2);
}

TEST_F(SecondLevelLabTest, TheChargerChargesOnTheNinthKernelNotTheEighth) {
    open_level("Nano_lab_energy_ON");  // the turbine ran before this visit
    ASSERT_TRUE(play(driver, use("Nano_lab_door_button") + "wait 1.5\n"));
    const std::string order = charging_order(e.scene());
    ASSERT_EQ(order.size(), 9u);
    std::string first_eight;
    for (size_t i = 0; i + 1 < order.size(); ++i)
        first_eight += use("Nano_kernel_button_" + std::string(1, order[i])) + "wait 1.5\n";
    ASSERT_TRUE(play(
        driver, first_eight +
                    R"(expect field Nano_charger.Nano_laboratory_puzzle.attached_kernel_counter == 8
wait 3.5
expect key Nano_battery_charged == 0
expect field Nano_charger.Nano_laboratory_puzzle.battery_charged == false
)" + use("Nano_battery_on_lab_point") +
                    R"(expect text down_text "The nano-battery is not charged."
expect inventory
)" + use("Nano_kernel_button_" + std::string(1, order.back())) +
                    R"(wait 1.5
expect field Nano_charger.Nano_laboratory_puzzle.attached_kernel_counter == 9
expect key Nano_battery_charged == 0
wait 3.2
expect key Nano_battery_charged == 1
)" + use("Nano_battery_on_lab_point") +
                    "expect inventory Nano_battery"));
}

}  // namespace
}  // namespace hh
