#include "game/core/Global.h"

#include <string>

#include "engine/core/engine.h"

namespace hh {

namespace {

const char* const kDoorKeys[] = {"Door_basement", "Door_computer_1", "Door_computer_3",
                                 "Door_children", "Door_bedroom_2",  "Door_bedroom_2_TV_cabinet"};
const char* const kHouseKeys[] = {"Key_0_basement", "Key_1_children", "Key_2_computer",
                                  "Key_3_bedroom_2", "Key_4_main"};
// Laboratory and test-subject flags, all 0 at first and after a reset.
const char* const kLabKeys[] = {"Fireplace_fire_extinguished",
                                "Nano_lab_energy_ON",
                                "Nano_battery_charged",
                                "Nano_battery_iserted_on_door",
                                "Man_pig_puzzle_solved",
                                "Woman_chicken_puzzle_solved",
                                "Man_pig_open",
                                "Woman_chicken_open",
                                "Man_pig_experiment",
                                "Woman_chicken_experiment",
                                "Man_pig_free",
                                "Woman_chicken_free"};

void new_puzzle_shape(Engine& e) {
    e.store().SetInt("Two_spheres_puzzle_obj_ID", e.random().range(0, 3));
}

void write_positions(SaveStore& s) {
    s.SetFloat("Player_pos_X", -12.0f);
    s.SetFloat("Player_pos_Y", -2.1f);
    s.SetFloat("Player_pos_Z", -11.0f);
    s.SetFloat("Player_rot_Y", 0.0f);
    s.SetFloat("Grandfather_pos_X", 7.0f);
    s.SetFloat("Grandfather_pos_Y", 2.9f);
    s.SetFloat("Grandfather_pos_Z", 0.0f);
}

// House items, doors and the cage.
void write_keys_and_doors(SaveStore& s) {
    for (const char* k : kHouseKeys) s.SetInt(k, 0);
    for (const char* k : {"Water_bottle", "Nano_battery", "Man_exp_door_keycard",
                          "Woman_exp_door_keycard", "Man_exp_door_open", "Woman_exp_door_open"})
        s.SetInt(k, 0);
    for (const char* k : kDoorKeys) s.SetInt(k, 0);
    s.SetInt("Cage_open", 1);
}

void write_puzzles(Engine& e) {
    e.store().SetInt("2_sphere_puzzle_0", 0);
    e.store().SetInt("2_rings_puzzle_0", 0);
    new_puzzle_shape(e);
}

void write_lab(SaveStore& s) {
    for (const char* k : kLabKeys) s.SetInt(k, 0);
}

// Everything the run reset puts back, in the same order as the first launch writes it.
void reset_run(Engine& e) {
    SaveStore& s = e.store();
    s.SetInt("Start_hint_in_house", 0);
    s.SetInt("Death_ON", 0);
    // A capture left open when the game quit belongs to the run that ends here.
    s.SetInt("Capture_pending", 0);
    write_positions(s);
    write_keys_and_doors(s);
    write_puzzles(e);
    write_lab(s);
}

void create_if_missing(SaveStore& s, const std::string& key, int value) {
    if (!s.HasKey(key)) s.SetInt(key, value);
}

}  // namespace

void Global::FirstLoad(Engine& e) {
    SaveStore& s = e.store();
    // Settings and run state.
    s.SetInt("game_was_started", 1);
    s.SetString("Input_type", "MOBILE_input");
    s.SetFloat("camera_sens", 0.3f);
    s.SetInt("last_loaded_level", 1);
    s.SetInt("ghost_mode_ON", 0);
    s.SetInt("Start_hint_in_house", 0);
    s.SetInt("Death_ON", 0);
    // Coins, goods and unlocks.
    s.SetInt("Money", 15);
    s.SetInt("No_ads", 0);
    for (const char* k :
         {"Electroneutralizer", "Electroneutralizer_counter", "Mesh_cutter", "Mesh_cutter_counter",
          "Beans", "Beans_counter", "Adrenalin", "Adrenalin_counter", "Water_pistol",
          "Water_pistol_ammo", "Challenge_room_unlocked"})
        s.SetInt(k, 0);
    write_positions(s);
    // Coins and bean cans lying in the house.
    for (int i = 0; i <= 15; ++i) s.SetInt("Coin_" + std::to_string(i), 1);
    for (int i = 0; i <= 5; ++i) s.SetInt("Beans_" + std::to_string(i), 1);
    write_keys_and_doors(s);
    write_puzzles(e);
    write_lab(s);
    s.SetInt("Language", e.device().system_language());
    s.SetFloat("mouse_sensitivity", 1.5f);
    s.SetFloat("sound", 1.0f);
    s.SetFloat("music", 0.2f);
    s.SetInt("last_loaded_level", 1);
}

void Global::Load(Engine& e) {
    SaveStore& s = e.store();
    create_if_missing(s, "Water_pistol", 0);
    create_if_missing(s, "Water_pistol_ammo", 0);
    if (!s.HasKey("Player_rot_Y")) s.SetFloat("Player_rot_Y", 0.0f);
    if (!s.HasKey("Input_type")) s.SetString("Input_type", "MOBILE_input");
    for (const char* k :
         {"Start_hint_in_house", "Mesh_cutter", "Mesh_cutter_counter", "Beans", "Beans_counter",
          "Adrenalin", "Adrenalin_counter", "Challenge_room_unlocked"})
        create_if_missing(s, k, 0);
    for (int i = 0; i <= 14; ++i) create_if_missing(s, "Coin_" + std::to_string(i), 1);
    for (int i = 0; i <= 4; ++i) create_if_missing(s, "Beans_" + std::to_string(i), 1);
    if (!s.HasKey("Two_spheres_puzzle_obj_ID")) new_puzzle_shape(e);
    for (const char* k :
         {"Fireplace_fire_extinguished", "Nano_lab_energy_ON", "Nano_battery_charged",
          "Nano_battery_iserted_on_door", "Man_pig_puzzle_solved", "Man_pig_open",
          "Man_pig_experiment", "Woman_chicken_puzzle_solved", "Woman_chicken_open", "Man_pig_free",
          "Woman_chicken_experiment", "Death_ON", "Nano_battery", "Man_exp_door_keycard",
          "Woman_exp_door_keycard", "Man_exp_door_open", "Woman_exp_door_open"})
        create_if_missing(s, k, 0);
}

void prepare_saved_state(Engine& e) {
    SaveStore& s = e.store();
    if (s.HasKey("game_was_started") && s.GetInt("game_was_started") != 0)
        Global::Load(e);
    else
        Global::FirstLoad(e);
}

void Global::Game_over(Engine& e) {
    reset_run(e);
    e.store().Save();
}

void Global::SaveNull(Engine& e) {
    e.store().SetInt("last_loaded_level", 1);
    reset_run(e);
    e.store().Save();
}

}  // namespace hh
