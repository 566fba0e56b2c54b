#include "story_bot.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/render/projection.h"
#include "engine/save/save_store.h"
#include "game/core/Ingame_menu.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/puzzles/Turbine_kernel_button.h"
#include "game/puzzles/Two_rings_puzzle_0.h"
#include "story_invariants.h"
#include "support/playthrough.h"

namespace hh::story {

namespace {

using Lines = std::function<Action(Engine&)>;
using Check = std::function<bool(Engine&)>;

// One step of the story: done once CHECK holds; LINES plays it from the world as it is, and
// THEN, when set, the rest once they have run.
struct StoryStep {
    const char* name;
    Check done;
    Lines lines;
    Lines then = nullptr;
};

int key(Engine& e, const char* name) {
    return e.store().GetInt(name);
}

GameObject* object(Engine& e, const std::string& name) {
    return object_named(e, name);
}

Door* door(Engine& e, const char* name) {
    GameObject* o = object(e, name);
    return o ? o->get<Door>() : nullptr;
}

bool door_open(Engine& e, const char* name) {
    Door* d = door(e, name);
    return d && d->open;
}

bool door_unlocked(Engine& e, const char* name) {
    Door* d = door(e, name);
    return d && (d->open || d->canBeOpenedNow);
}

PLAYER* hub(Engine& e) {
    GameObject* player = e.scene().find_with_tag("Player");
    return player ? player->get<PLAYER>() : nullptr;
}

std::string use(const std::string& name) {
    return testing::use(name);
}

// Walks up to a door and opens it: a locked one takes the carried key with a first tap.
Lines open_door(const char* name, const char* stand_at = nullptr) {
    return [=](Engine& e) {
        const std::string point = std::string(name) + "_interaction_point";
        Action a = stand_at ? std::string("teleport ") + stand_at + "\n" : "";
        a += use(point);
        if (!door_unlocked(e, name)) a += "prompt " + point + "\n";
        return a + "wait 1.5";
    };
}

Check held_or(const char* item, Check beyond) {
    return [=](Engine& e) { return key(e, item) >= 1 || beyond(e); };
}

Check door_is_open(const char* name) {
    return [=](Engine& e) { return door_open(e, name); };
}

Check key_is_one(const char* name) {
    return [=](Engine& e) { return key(e, name) == 1; };
}

// The house's four plates read where they hang, then the study's keypad.
Action study_keypad(Engine& e) {
    Action a;
    std::string code;
    for (int place = 0; place < 4; ++place) {
        const std::string plate = "House_code_digit_" + std::to_string(place);
        a += "approach " + plate + "\n";
        code += std::to_string(testing::digit_shown(e.scene(), plate));
    }
    return a + testing::study_keypad_script(code) + "tap Button_Return_camera\nwait 1";
}

// The presses of one ring's buttons that bring MARK into the check zone at the front.
std::string ring_presses(const std::string& ring, const GameObject& mark) {
    const float angle = mark.local_euler_angles().y;
    const int steps = static_cast<int>(std::lround(angle / Two_rings_puzzle_0::kRingStep));
    const int around = static_cast<int>(360 / Two_rings_puzzle_0::kRingStep);
    const int wanted = ((steps % around) + around) % around;
    const bool right = wanted <= around / 2;
    std::string lines;
    for (int i = 0; i < (right ? wanted : around - wanted); ++i)
        lines += "press button_" + ring + (right ? "_R" : "_L") + "\n";
    return lines;
}

Action solve_the_rings(Engine& e) {
    Action a = "approach Two_rings_puzzle_0\nprompt Two_rings_puzzle_0\nwait 1\n";
    GameObject* o = object(e, "Two_rings_puzzle_0");
    auto* puzzle = o ? o->get<Two_rings_puzzle_0>() : nullptr;
    if (!puzzle) return a;
    for (int p = 0; p < Two_rings_puzzle_0::kPatterns; ++p) {
        if (!puzzle->puzzle_pictures_AR[p]->active_self()) continue;
        a += ring_presses("inner", *puzzle->for_trig_obj_A_AR[p]) +
             ring_presses("outer", *puzzle->for_trig_obj_B_AR[p]);
        break;
    }
    return a + "press button_ENTER\ntap Button_Return_camera\nwait 1";
}

// The shown shape's piece turned into its zone by a finger on its sphere, once the view is on
// the spheres.
Action turn_the_spheres(Engine& e) {
    struct Shape {
        const char* piece;
        const char* sphere;
        int up;
    };
    const Shape shapes[] = {
        {"halfsphere", "sphere_0", 1}, {"square", "sphere_1", 1}, {"star", "sphere_1", -1}};
    const Camera* camera = main_camera(e.scene());
    for (const Shape& s : shapes) {
        GameObject* piece = object(e, std::string("Two_spheres_puzzle_0_") + s.piece + "_piece");
        GameObject* sphere = object(e, std::string("Two_spheres_puzzle_0_") + s.sphere);
        if (!piece || !piece->active_self() || !sphere || !camera) continue;
        const Vec3 at = camera->WorldToScreenPoint(sphere->position());
        std::ostringstream a;
        a << "touch " << at.x << " " << at.y << "\n";
        for (int i = 0; i < 30; ++i) a << "drag 10 0\n";
        for (int i = 0; i < 30; ++i) a << "drag 0 " << 10 * s.up << "\n";
        a << "release\nframes 3\ntap Button_Return_camera\nwait 1";
        return a.str();
    }
    return "tap Button_Return_camera\nwait 1";
}

const std::vector<StoryStep>& house_steps() {
    static const std::vector<StoryStep> steps = {
        {"take the cellar key", held_or("Key_0_basement", door_is_open("Door_basement")),
         [](Engine& e) {
             Action a;
             if (!door_open(e, "Cellar_cabinet_door"))
                 a += use("Cellar_cabinet_door_interaction_point") + "wait 1.2\n";
             return a + use("Key_0_basement");
         }},
        {"open the cellar door", door_is_open("Door_basement"),
         open_door("Door_basement", "-3.4 0.95 -5.4")},
        {"take the water bottle",
         held_or("Water_bottle", key_is_one("Fireplace_fire_extinguished")),
         [](Engine&) { return use("Water_bottle"); }},
        {"put out the fire", key_is_one("Fireplace_fire_extinguished"),
         [](Engine&) { return use("Fireplace_interaction_point"); }},
        {"take the children's room key", held_or("Key_1_children", door_is_open("Door_children")),
         [](Engine&) { return use("Key_1_children"); }},
        {"open the children's room", door_is_open("Door_children"), open_door("Door_children")},
        {"open the study with the plates' code", door_is_open("Door_study"), study_keypad},
        {"solve the rings", key_is_one("2_rings_puzzle_0"), solve_the_rings},
        {"take the computer room key", held_or("Key_2_computer", door_is_open("Door_computer_1")),
         [](Engine& e) {
             // It comes out of the rings' box: from in front of the box while it lies there.
             GameObject* k = object(e, "Key_2_computer");
             return std::string(k && k->active_in_hierarchy() ? "approach Key_2_computer"
                                                              : "approach Two_rings_puzzle_0") +
                    "\nprompt Key_2_computer";
         }},
        {"open the computer room", door_is_open("Door_computer_1"),
         open_door("Door_computer_1", "15 0.95 -3.5")},
        {"solve the spheres", [](Engine& e) { return door_unlocked(e, "Door_computer_3"); },
         [](Engine&) {
             return std::string(
                 "approach Two_spheres_puzzle_0\nprompt Two_spheres_puzzle_0\nwait 1");
         },
         turn_the_spheres},
        {"open the spheres' door", door_is_open("Door_computer_3"), open_door("Door_computer_3")},
        {"take the bedroom key", held_or("Key_3_bedroom_2", door_is_open("Door_bedroom_2")),
         [](Engine&) { return use("Key_3_bedroom_2"); }},
        {"open the bedroom", door_is_open("Door_bedroom_2"),
         open_door("Door_bedroom_2", "10 3.85 3.7")},
        {"open the TV cabinet", door_is_open("Door_bedroom_2_TV_cabinet"),
         [](Engine&) { return use("Door_bedroom_2_TV_cabinet_interaction_point") + "wait 1.2"; }},
        {"take the main door key", held_or("Key_4_main", door_is_open("Door_main")),
         [](Engine&) { return use("Key_4_main"); }},
        {"leave by the main door", [](Engine& e) { return shown(e, "Main_door_end_win"); },
         open_door("Door_main", "11.5 0.95 -12.5")},
    };
    return steps;
}

// The six kernels set as the plates show, the turbine started and left to fill the scale.
Action start_the_turbine(Engine& e) {
    Action a;
    const std::string code = testing::turbine_code(e.scene());
    for (size_t i = 0; i < code.size(); ++i) {
        const std::string name = "Turbine_kernel_" + std::to_string(i);
        GameObject* o = object(e, name);
        auto* kernel = o ? o->get<Turbine_kernel_button>() : nullptr;
        if (kernel && kernel->kernel_ON != (code[i] == '1')) a += use(name);
    }
    return a + use("Turbine") + "wait 14.6";
}

Action charge_the_battery(Engine& e) {
    Action a;
    for (char symbol : testing::charging_order(e.scene()))
        a += use("Nano_kernel_button_" + std::string(1, symbol)) + "wait 1.5\n";
    return a + "wait 3.2";
}

const std::vector<StoryStep>& second_level_steps() {
    static const std::vector<StoryStep> steps = {
        {"start the turbine", key_is_one("Nano_lab_energy_ON"), start_the_turbine},
        {"open the laboratory", [](Engine& e) { return door_unlocked(e, "Door_laboratory"); },
         [](Engine&) { return use("Nano_lab_door_button") + "wait 1.5"; }},
        {"charge the battery", key_is_one("Nano_battery_charged"), charge_the_battery},
        {"take the battery", held_or("Nano_battery", key_is_one("Nano_battery_iserted_on_door")),
         [](Engine&) { return use("Nano_battery_on_lab_point"); }},
        {"put the battery in the door", key_is_one("Nano_battery_iserted_on_door"),
         [](Engine&) { return use("Nano_battery_on_door_point") + "wait 1.5"; }},
        {"reach the end of the content", [](Engine& e) { return shown(e, "Content_end_win"); },
         [](Engine&) { return std::string("teleport 16 0.7 23.4\nwait 0.5"); }},
    };
    return steps;
}

// The three marked buttons of the cage's panel pressed, once the view is on it.
Action press_the_cage_marks(Engine& e) {
    GameObject* viewpoint = object(e, "Cage_panel_camera_point");
    if (!viewpoint) return "";
    Action a;
    if (auto* panel = viewpoint->get<Cage_puzzle>())
        for (size_t i = 0; i < panel->buttons_AR.size() && i < panel->bools_AR.size(); ++i)
            if (panel->bools_AR[i]) a += "press Cage_panel_buttons/" + std::to_string(i) + "\n";
    return a + "wait 1";
}

// The capture menu's way on: coins when there are enough, else a video, and when none comes,
// starting over.
Step pay_for_the_capture(Engine& e) {
    if (key(e, "Money") >= 10)
        return Step{"pay for one more try", "tap Button_Buy_one_more_try\nwait 1"};
    return Step{"watch a video for one more try", "tap Button_View_ad_to_one_more_try\nwait 6",
                [](Engine& after) {
                    return shown(after, "Capture_menu")
                               ? std::string("tap Button_Start_over\nwait 7")
                               : std::string();
                }};
}

// A screen, menu or panel over the game, closed the way a player closes it.
std::optional<Step> close_what_is_open(Engine& e) {
    if (shown(e, "Game_over_prefab")) return Step{"wait out the game over", "wait 6"};
    if (shown(e, "Capture_menu")) return pay_for_the_capture(e);
    if (GameObject* menu = object(e, "Canvas_InGameMenu"))
        if (auto* m = menu->get<Ingame_menu>(); m && m->menu_On)
            return Step{"close the pause panel", "tap BUTTON_Continue"};
    if (shown(e, "Challenge_door_ui")) return Step{"turn the challenge down", "tap Button_Cancel"};
    if (shown(e, "Button_Close_description"))
        return Step{"close the goods' description", "tap Button_Close_description"};
    if (shown(e, "Bay_window_prefab") || shown(e, "Shop_prefab"))
        return Step{"leave the shop", "tap Button_Back_from_shop"};
    return std::nullopt;
}

// The player's body back in play: out of an inspection, a robot's hold, a close-up view, the
// cage.
std::optional<Step> free_the_player(Engine& e) {
    if (PLAYER* h = hub(e)) {
        if (h->button_Back_from_inspection && h->button_Back_from_inspection->active_in_hierarchy())
            return Step{"put the inspected thing down", "tap Button_Back_from_inspection\nwait 1"};
        if (h->robot_electro_effect && h->robot_electro_effect->active_in_hierarchy())
            return Step{"shake off the field", "wait 5"};
        if (h->robot_grid_effect && h->robot_grid_effect->active_in_hierarchy())
            return Step{"shake off the net", "wait 5"};
    }
    // The story's steps start from the body.
    if (shown(e, "Button_Return_camera"))
        return Step{"leave the close-up view", "tap Button_Return_camera\nwait 1"};
    if (e.active_scene_index() == kHouseScene && key(e, "Cage_open") == 0)
        return Step{"open the cage", "approach Cage_panel_point\nprompt Cage_panel_point\nwait 0.7",
                    press_the_cage_marks};
    return std::nullopt;
}

// The bot plays the story, not hide-and-seek.
std::optional<Step> send_the_pursuers_away(Engine& e) {
    for (const char* pursuer : {"Grandfather", "Robot_ELECTRO", "Robot_GRID"})
        if (GameObject* p = e.scene().find(pursuer); p && p->active_self())
            return Step{"send the pursuers away", std::string("set active ") + pursuer + " false"};
    return std::nullopt;
}

// What is in the way of the story, if anything.
std::optional<Step> clear_the_way(Engine& e, bool send_pursuers_away) {
    if (auto s = close_what_is_open(e)) return s;
    if (send_pursuers_away)
        if (auto s = send_the_pursuers_away(e)) return s;
    return free_the_player(e);
}

std::optional<Step> first_step_not_done(Engine& e, const std::vector<StoryStep>& steps) {
    for (const StoryStep& s : steps)
        if (!s.done(e)) return Step{s.name, s.lines(e), s.then};
    return std::nullopt;
}

bool an_ending_shows(Engine& e) {
    return shown(e, "Main_door_end_win") || shown(e, "Content_end_win");
}

}  // namespace

std::optional<Step> next_step(Engine& e, bool send_pursuers_away) {
    switch (e.active_scene_index()) {
        case kStartMenuScene:
            return Step{"continue the run", "tap Button_Continue\nwait 3.5"};
        case kChallengeScene:
            return Step{"back from the challenge to the start menu",
                        "tap BUTTON_Pause\ntap BUTTON_ExitInStartMenu\nwait 1"};
        default:
            break;
    }
    if (an_ending_shows(e)) return Step{"watch the ending", "wait 6.5"};
    if (auto s = clear_the_way(e, send_pursuers_away)) return s;
    // Crouched, the eyes are too low to see some things over their furniture.
    if (GameObject* player = e.scene().find_with_tag("Player"))
        if (auto* crouch = player->get_in_children<Crouch>(); crouch && crouch->crouch_ON)
            return Step{"stand up", "tap Crouch_Button\nwait 0.5"};
    return first_step_not_done(
        e, e.active_scene_index() == kHouseScene ? house_steps() : second_level_steps());
}

// A refused line stays in the record as a comment, so that a script of the record plays on
// past it; a refused approach has run its first frame, which the record keeps.
std::string as_refused(const std::string& line, const std::string& why) {
    std::string kept = "# refused: " + line + " (" + why + ")";
    if (line.rfind("approach ", 0) == 0 && why.find("no floor") != std::string::npos)
        kept += "\nframes 1";
    return kept;
}

Action play_step(const Step& step, Engine& e, Driver& driver, std::string* refusal) {
    Action played;
    auto run = [&](const Action& lines) {
        for (const std::string& line : lines_of(lines)) {
            const auto refused = driver.execute(line);
            played += (played.empty() ? "" : "\n") + (refused ? as_refused(line, *refused) : line);
            if (refused && refusal && refusal->empty()) *refusal = line + ": " + *refused;
        }
    };
    run(step.lines);
    if (step.then) run(step.then(e));
    return played;
}

std::optional<std::string> finish_the_story(Engine& e, Driver& driver) {
    constexpr int kMaxSteps = 80, kMaxTriesOfOneStep = 3;
    std::string last_name, last_refusal;
    int tries = 0;
    bool ended = false;
    driver.execute("joystick 0 0");  // a stick left held would walk the bot off its steps
    for (int n = 0; n < kMaxSteps; ++n) {
        if (ended && e.active_scene_index() == kStartMenuScene) return std::nullopt;
        const std::optional<Step> step = next_step(e);
        if (!step)
            return "the bot cannot finish the story: no step leads on from here (scene " +
                   std::to_string(e.active_scene_index()) + ")";
        tries = step->name == last_name ? tries + 1 : 1;
        if (tries > kMaxTriesOfOneStep) {
            const std::string stuck = "stuck at \"" + last_name + "\" in scene " +
                                      std::to_string(e.active_scene_index()) +
                                      (last_refusal.empty() ? "" : " (" + last_refusal + ")");
            // What the bot met on the way is the fault; where it stopped, the detail.
            const auto faults = world_faults(e);
            if (!faults.empty()) return faults.front() + "; the bot was " + stuck;
            const std::string hold = what_holds_control(e);
            return "the bot cannot finish the story: " + stuck +
                   (hold.empty() ? "" : "; control is held by " + hold);
        }
        last_name = step->name;
        last_refusal.clear();
        const Action played = play_step(*step, e, driver, &last_refusal);
        if (std::getenv("HH_STORY_CHECK_VERBOSE"))
            std::cout << "bot: " << step->name << "\n" << played << std::endl;
        if (an_ending_shows(e)) ended = true;
    }
    return "the bot cannot finish the story: it did not end within " + std::to_string(kMaxSteps) +
           " steps";
}

}  // namespace hh::story
