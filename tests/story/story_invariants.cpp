#include "story_invariants.h"

#include <cmath>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/Objects_inspection.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "story_actions.h"

namespace hh::story {

namespace {

// "When IF is VALUE, THEN must be THEN_VALUE": each line is a pair of keys of the story that
// no moment of a run may show apart.
struct Implication {
    const char* if_key;
    int if_value;
    const char* then_key;
    int then_value;
    const char* why;
};

constexpr int kUsed = 2;

const Implication kImplications[] = {
    {"Key_0_basement", kUsed, "Door_basement", 1, "a used key unlocked its door"},
    {"Key_1_children", kUsed, "Door_children", 1, "a used key unlocked its door"},
    {"Key_2_computer", kUsed, "Door_computer_1", 1, "a used key unlocked its door"},
    {"Key_3_bedroom_2", kUsed, "Door_bedroom_2", 1, "a used key unlocked its door"},
    {"Door_basement", 1, "Key_0_basement", kUsed, "an unlocked door took its key"},
    {"Door_children", 1, "Key_1_children", kUsed, "an unlocked door took its key"},
    {"Door_computer_1", 1, "Key_2_computer", kUsed, "an unlocked door took its key"},
    {"Door_bedroom_2", 1, "Key_3_bedroom_2", kUsed, "an unlocked door took its key"},
    {"Water_bottle", kUsed, "Fireplace_fire_extinguished", 1, "the used bottle put out the fire"},
    {"Nano_battery", kUsed, "Nano_battery_iserted_on_door", 1, "the used battery sits in its door"},
    {"Man_exp_door_keycard", kUsed, "Man_exp_door_open", 1, "the used keycard opened its door"},
    {"Woman_exp_door_keycard", kUsed, "Woman_exp_door_open", 1, "the used keycard opened its door"},
};

// A consumable is carried exactly while some of it is left.
const char* const kConsumables[][2] = {{"Beans", "Beans_counter"},
                                       {"Adrenalin", "Adrenalin_counter"},
                                       {"Electroneutralizer", "Electroneutralizer_counter"},
                                       {"Mesh_cutter", "Mesh_cutter_counter"}};

std::string key_is(const char* key, int value) {
    return std::string(key) + " is " + std::to_string(value);
}

PLAYER* hub_of(Engine& e) {
    GameObject* player = e.scene().find_with_tag("Player");
    return player ? player->get<PLAYER>() : nullptr;
}

bool shown(const GameObject* o) {
    return o && o->active_in_hierarchy();
}

bool capture_under_way(Engine& e) {
    for (const Mob_attack_TRIG* attack : e.scene().find_objects_of_type<Mob_attack_TRIG>())
        if (attack->cam_move_ON) return true;
    return false;
}

GameObject* camera_of(GameObject& player, const PLAYER& hub) {
    return hub.player_camera ? hub.player_camera : player.find_child("PlayerCamera");
}

// The eyes may sway, crouch and lean a little; a camera farther than this from the body's
// axis has been left somewhere else.
constexpr float kCameraOffAxis = 0.35f;

}  // namespace

std::vector<std::string> store_contradictions(const SaveStore& store) {
    std::vector<std::string> found;
    // A ghost run plays beside the story: its keys are not the story's.
    if (store.GetInt("ghost_mode_ON") != 0) return found;
    for (const Implication& i : kImplications)
        if (store.GetInt(i.if_key) == i.if_value && store.GetInt(i.then_key) != i.then_value)
            found.push_back("store contradiction: " + key_is(i.if_key, i.if_value) + " while " +
                            key_is(i.then_key, store.GetInt(i.then_key)) + " (" + i.why + ")");
    for (const auto& [item, counter] : kConsumables) {
        const bool carried = store.GetInt(item) == 1;
        const bool some_left = store.GetInt(counter) > 0;
        if (carried != some_left)
            found.push_back("store contradiction: " + key_is(item, store.GetInt(item)) + " while " +
                            key_is(counter, store.GetInt(counter)) +
                            " (a consumable is carried exactly while some is left)");
    }
    return found;
}

std::string what_holds_control(Engine& e) {
    if (e.time_scale() == 0) return "the game is paused";  // a menu, the capture menu, a dialog
    if (e.pending_scene_load()) return "a scene is loading";
    for (const char* screen : {"Main_door_end_win", "Content_end_win", "Game_over_prefab",
                               "Challenge_final", "Capture_menu"})
        if (shown(e, screen)) return std::string(screen) + " is shown";
    if (capture_under_way(e)) return "a capture is under way";
    PLAYER* hub = hub_of(e);
    if (!hub) return "no player";  // the start menu: no body to hold
    if (shown(hub->button_back_from_puzzle)) return "a close-up view";
    if (shown(hub->button_Back_from_inspection)) return "an inspection";
    if (shown(hub->robot_electro_effect) || shown(hub->robot_grid_effect))
        return "a robot's field or net";
    if (hub->player_in_elevator) return "the elevator";
    if (hub->player_hid) return "a hiding place";
    return "";
}

bool something_holds_control(Engine& e) {
    return !what_holds_control(e).empty();
}

std::vector<std::string> world_faults(Engine& e) {
    std::vector<std::string> found;
    GameObject* player = e.scene().find_with_tag("Player");
    PLAYER* hub = hub_of(e);
    if (!player || !hub || something_holds_control(e)) return found;
    if (hub->block_all_control)
        found.push_back(
            "control left blocked: the prompts hidden and nothing on screen to give them back");
    if (GameObject* camera = camera_of(*player, *hub)) {
        const Vec3 off = camera->position() - player->position();
        const float across = std::hypot(off.x, off.z);
        if (across > kCameraOffAxis) {
            std::ostringstream os;
            os << "camera left off the body: " << across << " m from it with no view open";
            found.push_back(os.str());
        }
    }
    // Inspecting puts every prompt out of play; only its back button ends it.
    if (auto* inspection = player->get_in_children<Objects_inspection>();
        inspection && inspection->rotation_ON)
        found.push_back(
            "inspection left running: every prompt out of play and no back button to end it");
    if (auto* inventory = player->get<Inventory>())
        for (const GameObject* item : inventory->items_in_inventory_LIST)
            if (e.store().GetInt(item->name) == kUsed && e.store().GetInt("ghost_mode_ON") == 0)
                found.push_back("item carried and used: " + item->name +
                                " is carried while its key says it was used");
    return found;
}

std::vector<std::string> settled_world_faults(Engine& e, double seconds) {
    constexpr double kFrame = 1.0 / 60;
    std::vector<std::string> found = world_faults(e);
    for (double t = 0; t < seconds && !found.empty(); t += kFrame) {
        e.tick(kFrame);
        found = world_faults(e);
    }
    return found;
}

}  // namespace hh::story
