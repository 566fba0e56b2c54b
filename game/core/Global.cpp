#include "game/core/Global.h"

#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/save/save_store.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"

namespace hh {

namespace {

// The key tables here feed both the reset helpers and story_run_keys, so a key added to one is
// reset, kept and restored together. Load has its own list.
const char* const kDoorKeys[] = {keys::Door_basement,   keys::Door_computer_1,
                                 keys::Door_computer_3, keys::Door_children,
                                 keys::Door_bedroom_2,  keys::Door_bedroom_2_TV_cabinet};
const char* const kHouseKeys[] = {keys::Key_0_basement, keys::Key_1_children, keys::Key_2_computer,
                                  keys::Key_3_bedroom_2, keys::Key_4_main};
// Laboratory and test-subject flags, all 0 at first and after a reset.
const char* const kLabKeys[] = {keys::Fireplace_fire_extinguished,
                                keys::Nano_lab_energy_ON,
                                keys::Nano_battery_charged,
                                keys::Nano_battery_iserted_on_door,
                                keys::Man_pig_puzzle_solved,
                                keys::Woman_chicken_puzzle_solved,
                                keys::Man_pig_open,
                                keys::Woman_chicken_open,
                                keys::Man_pig_experiment,
                                keys::Woman_chicken_experiment,
                                keys::Man_pig_free,
                                keys::Woman_chicken_free};

// A first launch and every run reset draw again; Load draws only when the key is missing, so the
// shape holds from one launch to the next.
void new_puzzle_shape(Engine& e) {
    e.store().SetInt(keys::Two_spheres_puzzle_obj_ID, e.random().range(0, 3));
}

void write_positions(SaveStore& s) {
    s.SetFloat(keys::Player_pos_X, -12.0f);
    s.SetFloat(keys::Player_pos_Y, -2.1f);
    s.SetFloat(keys::Player_pos_Z, -11.0f);
    s.SetFloat(keys::Player_rot_Y, 0.0f);
    s.SetFloat(keys::Grandfather_pos_X, 7.0f);
    s.SetFloat(keys::Grandfather_pos_Y, 2.9f);
    s.SetFloat(keys::Grandfather_pos_Z, 0.0f);
}

// House items, doors and the cage.
void write_keys_and_doors(SaveStore& s) {
    for (const char* k : kHouseKeys) s.SetInt(k, 0);
    for (const char* k :
         {keys::Water_bottle, keys::Nano_battery, keys::Man_exp_door_keycard,
          keys::Woman_exp_door_keycard, keys::Man_exp_door_open, keys::Woman_exp_door_open})
        s.SetInt(k, 0);
    for (const char* k : kDoorKeys) s.SetInt(k, 0);
    // Unlike the doors above, the cage starts open.
    s.SetInt(keys::Cage_open, 1);
}

void write_puzzles(Engine& e) {
    e.store().SetInt(keys::Sphere_puzzle_2_0, 0);
    e.store().SetInt(keys::Rings_puzzle_2_0, 0);
    new_puzzle_shape(e);
}

void write_lab(SaveStore& s) {
    for (const char* k : kLabKeys) s.SetInt(k, 0);
}

// Everything the run reset puts back, in the same order as the first launch writes it.
void reset_run(Engine& e) {
    SaveStore& s = e.store();
    s.SetInt(keys::Start_hint_in_house, 0);
    s.SetInt(keys::Death_ON, 0);
    // A capture left open when the game quit belongs to the run that ends here.
    s.SetInt(keys::Capture_pending, 0);
    write_positions(s);
    write_keys_and_doors(s);
    write_puzzles(e);
    write_lab(s);
}

// The keys a run writes as it is played: the scene to continue (with the positions, which only
// make sense in it), what the run reset puts back, and the pickups.
std::vector<std::string> story_run_keys() {
    // A key that a run changes but that is absent here would carry a ghost run's value into the
    // story. Money, shop goods and settings are left out, so restoring a run does not touch them.
    std::vector<std::string> out = {
        keys::last_loaded_level, keys::Start_hint_in_house,  keys::Death_ON,
        keys::Capture_pending,   keys::Player_pos_X,         keys::Player_pos_Y,
        keys::Player_pos_Z,      keys::Player_rot_Y,         keys::Grandfather_pos_X,
        keys::Grandfather_pos_Y, keys::Grandfather_pos_Z,    keys::Water_bottle,
        keys::Nano_battery,      keys::Man_exp_door_keycard, keys::Woman_exp_door_keycard,
        keys::Man_exp_door_open, keys::Woman_exp_door_open,  keys::Cage_open,
        keys::Sphere_puzzle_2_0, keys::Rings_puzzle_2_0,     keys::Two_spheres_puzzle_obj_ID};
    for (const char* k : kHouseKeys) out.emplace_back(k);
    for (const char* k : kDoorKeys) out.emplace_back(k);
    for (const char* k : kLabKeys) out.emplace_back(k);
    for (int i = 0; i < keys::kHouseCoins; ++i) out.push_back(keys::Coin(i));
    for (int i = 0; i < keys::kHouseBeanCans; ++i) out.push_back(keys::Beans_can(i));
    return out;
}

std::string kept_key(const std::string& key) {
    return keys::kStory_run_prefix + key;
}

// Whether any copy of the story run is kept: the mark alone (a hand-edited store) keeps nothing.
bool story_run_copies_kept(const SaveStore& s) {
    for (const std::string& key : story_run_keys())
        if (s.HasKey(kept_key(key))) return true;
    return false;
}

// An earlier build loaded the pistol's first shots once ever and marked it here; every scene's
// first take-out loads them now, so the mark means nothing.
constexpr const char* kRetiredPistolLoadedMark = "Water_pistol_loaded";

// The store's setters are typed, so the value is written by the type it holds. A variant holds one
// type at a time, so at most one branch writes.
void set_value(SaveStore& s, const std::string& key, const SaveStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) s.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&v)) s.SetFloat(key, *f);
    if (const std::string* t = std::get_if<std::string>(&v)) s.SetString(key, *t);
}

void create_if_missing(SaveStore& s, const std::string& key, int value) {
    if (!s.HasKey(key)) s.SetInt(key, value);
}

}  // namespace

void Global::FirstLoad(Engine& e) {
    SaveStore& s = e.store();
    // Settings and run state.
    s.SetInt(keys::game_was_started, 1);
    s.SetString(keys::Input_type, keys::kMobileInput);
    s.SetFloat(keys::camera_sens, 0.3f);
    s.SetInt(keys::last_loaded_level, kHouseScene);
    s.SetInt(keys::ghost_mode_ON, 0);
    s.SetInt(keys::Start_hint_in_house, 0);
    s.SetInt(keys::Death_ON, 0);
    // Coins, goods and unlocks.
    s.SetInt(keys::Money, 15);
    s.SetInt(keys::No_ads, 0);
    for (const char* k :
         {keys::Electroneutralizer, keys::Electroneutralizer_counter, keys::Mesh_cutter,
          keys::Mesh_cutter_counter, keys::Beans, keys::Beans_counter, keys::Adrenalin,
          keys::Adrenalin_counter, keys::Water_pistol, keys::Water_pistol_ammo,
          keys::Challenge_room_unlocked})
        s.SetInt(k, 0);
    write_positions(s);
    // Coins and bean cans lying in the house.
    for (int i = 0; i < keys::kHouseCoins; ++i) s.SetInt(keys::Coin(i), 1);
    for (int i = 0; i < keys::kHouseBeanCans; ++i) s.SetInt(keys::Beans_can(i), 1);
    write_keys_and_doors(s);
    // Takes the engine rather than the store because the puzzle shape needs its random generator.
    write_puzzles(e);
    write_lab(s);
    s.SetInt(keys::Language, e.device().system_language());
    s.SetFloat(keys::mouse_sensitivity, 1.5f);
    s.SetFloat(keys::sound, 1.0f);
    s.SetFloat(keys::music, 0.2f);
    s.SetInt(keys::last_loaded_level, kHouseScene);
}

void Global::Load(Engine& e) {
    SaveStore& s = e.store();
    create_if_missing(s, keys::Water_pistol, 0);
    create_if_missing(s, keys::Water_pistol_ammo, 0);
    if (!s.HasKey(keys::Player_rot_Y)) s.SetFloat(keys::Player_rot_Y, 0.0f);
    if (!s.HasKey(keys::Input_type)) s.SetString(keys::Input_type, keys::kMobileInput);
    for (const char* k : {keys::Start_hint_in_house, keys::Mesh_cutter, keys::Mesh_cutter_counter,
                          keys::Beans, keys::Beans_counter, keys::Adrenalin,
                          keys::Adrenalin_counter, keys::Challenge_room_unlocked})
        create_if_missing(s, k, 0);
    // The upgrade creates only the pickups the earlier build had.
    for (int i = 0; i <= 14; ++i) create_if_missing(s, keys::Coin(i), 1);
    for (int i = 0; i <= 4; ++i) create_if_missing(s, keys::Beans_can(i), 1);
    if (!s.HasKey(keys::Two_spheres_puzzle_obj_ID)) new_puzzle_shape(e);
    for (const char* k :
         {keys::Fireplace_fire_extinguished, keys::Nano_lab_energy_ON, keys::Nano_battery_charged,
          keys::Nano_battery_iserted_on_door, keys::Man_pig_puzzle_solved, keys::Man_pig_open,
          keys::Man_pig_experiment, keys::Woman_chicken_puzzle_solved, keys::Woman_chicken_open,
          keys::Man_pig_free, keys::Woman_chicken_experiment, keys::Death_ON, keys::Nano_battery,
          keys::Man_exp_door_keycard, keys::Woman_exp_door_keycard, keys::Man_exp_door_open,
          keys::Woman_exp_door_open})
        create_if_missing(s, k, 0);
    s.DeleteKey(kRetiredPistolLoadedMark);
}

void prepare_saved_state(Engine& e) {
    SaveStore& s = e.store();
    if (s.HasKey(keys::game_was_started) && s.GetInt(keys::game_was_started) != 0)
        Global::Load(e);
    else
        Global::FirstLoad(e);
}

// Leaves last_loaded_level, money and the house pickups as they are.
void Global::Game_over(Engine& e) {
    reset_run(e);
    e.store().Save();
}

void Global::Keep_story_run(Engine& e) {
    SaveStore& s = e.store();
    if (s.GetInt(keys::Story_run_kept) != 0 && story_run_copies_kept(s)) return;
    for (const std::string& key : story_run_keys())
        if (const SaveStore::Value* v = s.Find(key)) set_value(s, kept_key(key), *v);
    s.SetInt(keys::Story_run_kept, 1);
    s.Save();
}

void Global::Restore_story_run(Engine& e) {
    SaveStore& s = e.store();
    if (s.GetInt(keys::Story_run_kept) == 0) return;
    // Without copies there is nothing to put back: the story stays as it was saved.
    if (!story_run_copies_kept(s)) {
        Forget_story_run(e);
        return;
    }
    for (const std::string& key : story_run_keys()) {
        const SaveStore::Value* kept = s.Find(kept_key(key));
        if (kept) {
            const SaveStore::Value value = *kept;
            set_value(s, key, value);
        } else {
            s.DeleteKey(key);  // the story run had none
        }
    }
    Forget_story_run(e);
}

// Only the prefixed copies and the flag go; the live run keys stay. Deleting the flag relies on a
// missing one reading as 0 in the tests above.
void Global::Forget_story_run(Engine& e) {
    SaveStore& s = e.store();
    for (const std::string& key : story_run_keys()) s.DeleteKey(kept_key(key));
    s.DeleteKey(keys::Story_run_kept);
    s.Save();
}

// Differs from Game_over only in sending the run back to the house scene, which reset_run does not
// do. One save covers both changes.
void Global::SaveNull(Engine& e) {
    e.store().SetInt(keys::last_loaded_level, kHouseScene);
    reset_run(e);
    e.store().Save();
}

}  // namespace hh
