#pragma once

// Steps of the story shared by the playthrough tests: driver scripts of what a player does, and
// what a player reads off the world (the house's digit plates, the turbine's plates). Each
// script helper reports the first failed line as a test failure and says whether all passed.
// Needs the headless driver: only tests linking app/ may include it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "game/puzzles/Experimental_panel.h"
#include "game/puzzles/Nano_laboratory_puzzle.h"
#include "game/puzzles/Universal_password_element.h"
#include "scenes/puzzle_props.h"

namespace hh::testing {

// Runs the lines of SCRIPT; false, with the line and what was found, at the first failure.
inline bool play(Driver& driver, const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto failure = driver.execute(line)) {
            ADD_FAILURE() << line << ": " << *failure;
            return false;
        }
    }
    return true;
}

// The cellar key in the cabinet by the workbench, then out through the cellar door.
inline const char* const kOutOfTheCellar = R"(approach Cellar_cabinet_door_interaction_point
prompt Cellar_cabinet_door_interaction_point
wait 1.2
approach Key_0_basement
prompt Key_0_basement
teleport -3.4 0.95 -5.4
approach Door_basement_interaction_point
prompt Door_basement_interaction_point
prompt Door_basement_interaction_point
wait 1.5
expect field Door_basement.Door.open == true)";

// The water bottle puts out the fire, which held the children's room key.
inline const char* const kIntoTheChildrensRoom = R"(approach Water_bottle
prompt Water_bottle
approach Fireplace_interaction_point
prompt Fireplace_interaction_point
approach Key_1_children
prompt Key_1_children
approach Door_children_interaction_point
prompt Door_children_interaction_point
prompt Door_children_interaction_point
wait 1.5
expect field Door_children.Door.open == true)";

// The digit a house plate shows, told by its colour as the player sees it; -1 for none.
inline int digit_shown(Scene& scene, const std::string& plate) {
    GameObject* o = scene.find_any(plate);
    if (!o) {
        ADD_FAILURE() << "no plate " << plate;
        return -1;
    }
    const Color shown = o->get<MeshRenderer>()->material.color;
    for (int d = 0; d < 10; ++d)
        if (shown == puzzle_props::kDigitColours[d]) return d;
    return -1;
}

// Walks up to each of the house's four plates (the dots under each give its place) and reads
// them; empty when one cannot be reached.
inline std::string read_the_house_code(Engine& e, Driver& driver) {
    std::string code;
    for (int place = 0; place < 4; ++place) {
        const std::string plate = "House_code_digit_" + std::to_string(place);
        if (!play(driver, "approach " + plate)) return "";
        const int d = digit_shown(e.scene(), plate);
        EXPECT_EQ(d, e.scene().find_any(plate)->get<Universal_password_element>()->current_number)
            << "the plate shows another digit than it holds";
        code += std::to_string(d);
    }
    return code;
}

// The study's keypad taking CODE, and the study door open after it.
inline std::string study_keypad_script(const std::string& code) {
    std::string keypad = "approach Study_keypad\nprompt Study_keypad\nwait 1\n";
    for (char digit : code) keypad += std::string("press Study_keypad/") + digit + "\n";
    return keypad + "press Study_keypad/Enter\nwait 1.5\n";
}

// What the six turbine plates of the second level show, as a player reads them left to right.
inline std::string turbine_code(Scene& scene) {
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += std::to_string(scene.find("Turbine_code_digit_" + std::to_string(i))
                                   ->get<Universal_password_element>()
                                   ->current_number);
    return code;
}

// The order the charger wants, found out by a player by trial; the tests take it as known.
inline std::string charging_order(Scene& scene) {
    return scene.find("Nano_charger")->get<Nano_laboratory_puzzle>()->current_password;
}

inline std::string use(const std::string& object) {
    return "approach " + object + "\nprompt " + object + "\n";
}

// The second level's chain up to the control room's door: the turbine's kernels set by the
// plates and the turbine started, the laboratory door, the battery charged in the order the
// charger wants, then carried to the control room's door and put in.
inline bool open_the_control_room(Engine& e, Driver& driver) {
    std::string turbine;
    const std::string code = turbine_code(e.scene());
    for (size_t i = 0; i < code.size(); ++i)
        if (code[i] == '1') turbine += use("Turbine_kernel_" + std::to_string(i));
    if (!play(driver, turbine + use("Turbine") + R"(wait 14.6
expect key Nano_lab_energy_ON == 1
expect field Door_laboratory.Door.canBeOpenedNow == false
)" + use("Nano_lab_door_button") +
                          R"(wait 1.5
expect field Door_laboratory.Door.canBeOpenedNow == true)"))
        return false;

    std::string charging;
    for (char symbol : charging_order(e.scene()))
        charging += use("Nano_kernel_button_" + std::string(1, symbol)) + "wait 1.5\n";
    return play(driver, charging + R"(wait 3.2
expect key Nano_battery_charged == 1
)" + use("Nano_battery_on_lab_point") +
                            R"(expect inventory Nano_battery
)" + use("Nano_battery_on_door_point") +
                            R"(expect key Nano_battery_iserted_on_door == 1
wait 1.5)");
}

// The pattern the panel lights, which the player watches and repeats.
inline std::string repeat_the_pattern(Scene& scene, const std::string& panel_object) {
    const Experimental_panel* panel = scene.find(panel_object)->get<Experimental_panel>();
    std::string taps;
    for (size_t i = 0; i < panel->buttons_mode_AR.size(); ++i)
        if (panel->buttons_mode_AR[i])
            taps += "tap BUTTON_Panel_code_button_" + std::to_string(i) + "\n";
    return taps;
}

// The man's keycard and his panel's pattern open his lid; a dose found in the storeroom gets
// him up and running.
inline bool release_the_man(Engine& e, Driver& driver) {
    if (!play(driver, use("Man_exp_door_keycard") + use("Man_exp_door_keycard_reader") +
                          R"(expect key Man_exp_door_open == 1
wait 1.5
)" + use("Man_pig_panel") +
                          "wait 6.8"))  // the panel blinks, then shows its pattern for a second
        return false;
    return play(driver, repeat_the_pattern(e.scene(), "Man_pig_panel") +
                            R"(expect key Man_pig_puzzle_solved == 1
tap BUTTON_Open
expect key Man_pig_open == 1
tap Button_Return_camera
wait 3
)" + use("Adrenalin_found_below_1") +
                            "expect key Adrenalin_counter == 1\n" + use("Man_pig_adrenalin_point") +
                            "wait 6\nexpect key Man_pig_free == 1");
}

}  // namespace hh::testing
