#pragma once

#include <string>

// Every key of the saved state, written once. The spellings are the store's own and must not
// change: a player's store holds them. Items, doors and pickups are saved under the name of
// their scene object, so those keys are also object names.
namespace hh::keys {

// Settings and run state.
inline constexpr const char* game_was_started = "game_was_started";
inline constexpr const char* Input_type = "Input_type";
inline constexpr const char* camera_sens = "camera_sens";
inline constexpr const char* last_loaded_level = "last_loaded_level";
inline constexpr const char* ghost_mode_ON = "ghost_mode_ON";
inline constexpr const char* Start_hint_in_house = "Start_hint_in_house";
inline constexpr const char* Death_ON = "Death_ON";
// 1 while a capture is decided but not yet paid for or ended (a game quit then comes back to it).
inline constexpr const char* Capture_pending = "Capture_pending";
// 1 while a ghost run is played beside the story run, whose keys are kept under the prefix.
inline constexpr const char* Story_run_kept = "Story_run_kept";
inline constexpr const char* kStory_run_prefix = "Story_run/";
inline constexpr const char* Language = "Language";
inline constexpr const char* mouse_sensitivity = "mouse_sensitivity";
inline constexpr const char* sound = "sound";
inline constexpr const char* music = "music";

// The values of "Input_type".
inline constexpr const char* kMobileInput = "MOBILE_input";
inline constexpr const char* kPcInput = "PC_input";

// Coins, goods and unlocks.
inline constexpr const char* Money = "Money";
inline constexpr const char* No_ads = "No_ads";
inline constexpr const char* Electroneutralizer = "Electroneutralizer";
inline constexpr const char* Electroneutralizer_counter = "Electroneutralizer_counter";
inline constexpr const char* Mesh_cutter = "Mesh_cutter";
inline constexpr const char* Mesh_cutter_counter = "Mesh_cutter_counter";
inline constexpr const char* Beans = "Beans";
inline constexpr const char* Beans_counter = "Beans_counter";
inline constexpr const char* Adrenalin = "Adrenalin";
inline constexpr const char* Adrenalin_counter = "Adrenalin_counter";
inline constexpr const char* Water_pistol = "Water_pistol";
inline constexpr const char* Water_pistol_ammo = "Water_pistol_ammo";
inline constexpr const char* Challenge_room_unlocked = "Challenge_room_unlocked";

// Where the player and the grandfather stand.
inline constexpr const char* Player_pos_X = "Player_pos_X";
inline constexpr const char* Player_pos_Y = "Player_pos_Y";
inline constexpr const char* Player_pos_Z = "Player_pos_Z";
inline constexpr const char* Player_rot_Y = "Player_rot_Y";
inline constexpr const char* Grandfather_pos_X = "Grandfather_pos_X";
inline constexpr const char* Grandfather_pos_Y = "Grandfather_pos_Y";
inline constexpr const char* Grandfather_pos_Z = "Grandfather_pos_Z";

// The house's keys, story items and doors.
inline constexpr const char* Key_0_basement = "Key_0_basement";
inline constexpr const char* Key_1_children = "Key_1_children";
inline constexpr const char* Key_2_computer = "Key_2_computer";
inline constexpr const char* Key_3_bedroom_2 = "Key_3_bedroom_2";
inline constexpr const char* Key_4_main = "Key_4_main";
inline constexpr const char* Water_bottle = "Water_bottle";
inline constexpr const char* Nano_battery = "Nano_battery";
inline constexpr const char* Man_exp_door_keycard = "Man_exp_door_keycard";
inline constexpr const char* Woman_exp_door_keycard = "Woman_exp_door_keycard";
inline constexpr const char* Man_exp_door_open = "Man_exp_door_open";
inline constexpr const char* Woman_exp_door_open = "Woman_exp_door_open";
inline constexpr const char* Door_basement = "Door_basement";
inline constexpr const char* Door_computer_1 = "Door_computer_1";
inline constexpr const char* Door_computer_3 = "Door_computer_3";
inline constexpr const char* Door_children = "Door_children";
inline constexpr const char* Door_bedroom_2 = "Door_bedroom_2";
inline constexpr const char* Door_bedroom_2_TV_cabinet = "Door_bedroom_2_TV_cabinet";
inline constexpr const char* Cage_open = "Cage_open";

// Puzzles.
inline constexpr const char* Sphere_puzzle_2_0 = "2_sphere_puzzle_0";
inline constexpr const char* Rings_puzzle_2_0 = "2_rings_puzzle_0";
inline constexpr const char* Two_spheres_puzzle_obj_ID = "Two_spheres_puzzle_obj_ID";

// The laboratory and its test subjects.
inline constexpr const char* Fireplace_fire_extinguished = "Fireplace_fire_extinguished";
inline constexpr const char* Nano_lab_energy_ON = "Nano_lab_energy_ON";
inline constexpr const char* Nano_battery_charged = "Nano_battery_charged";
inline constexpr const char* Nano_battery_iserted_on_door = "Nano_battery_iserted_on_door";
inline constexpr const char* Man_pig_puzzle_solved = "Man_pig_puzzle_solved";
inline constexpr const char* Woman_chicken_puzzle_solved = "Woman_chicken_puzzle_solved";
inline constexpr const char* Man_pig_open = "Man_pig_open";
inline constexpr const char* Woman_chicken_open = "Woman_chicken_open";
inline constexpr const char* Man_pig_experiment = "Man_pig_experiment";
inline constexpr const char* Woman_chicken_experiment = "Woman_chicken_experiment";
inline constexpr const char* Man_pig_free = "Man_pig_free";
inline constexpr const char* Woman_chicken_free = "Woman_chicken_free";

// Coins and bean cans lying in the house: "Coin_0".."Coin_15", "Beans_0".."Beans_5".
inline constexpr int kHouseCoins = 16;
inline constexpr int kHouseBeanCans = 6;
inline std::string Coin(int i) {
    return "Coin_" + std::to_string(i);
}
inline std::string Beans_can(int i) {
    return "Beans_" + std::to_string(i);
}

}  // namespace hh::keys
