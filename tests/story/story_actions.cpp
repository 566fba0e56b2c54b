#include "story_actions.h"

#include <sstream>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Cage_puzzle.h"
#include "story_bot.h"

namespace hh::story {

namespace {

constexpr int kCageButtons = 9;
constexpr int kMaxKillFrames = 120;

std::string number(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

bool door_open(Engine& e, const char* name) {
    GameObject* o = object_named(e, name);
    auto* d = o ? o->get<Door>() : nullptr;
    return d && d->open;
}

Step step(const std::string& name, Action lines) {
    return Step{name, std::move(lines), nullptr};
}

}  // namespace

GameObject* object_named(Engine& e, const std::string& name) {
    if (GameObject* active = e.scene().find(name)) return active;
    return e.scene().find_any(name);
}

bool shown(Engine& e, const std::string& name) {
    GameObject* o = object_named(e, name);
    return o && o->active_in_hierarchy();
}

std::vector<std::string> lines_of(const Action& action) {
    std::vector<std::string> lines;
    std::istringstream in(action);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

bool ends_process(const Action& action) {
    const auto lines = lines_of(action);
    return !lines.empty() && (lines.back() == kKill || lines.back() == kQuit);
}

bool ends_in_kill(const Action& action) {
    const auto lines = lines_of(action);
    return !lines.empty() && lines.back() == kKill;
}

std::vector<std::string> tappable_buttons(Engine& e) {
    std::vector<std::string> names;
    for (GameObject* o : e.ui().drawing_order(e.scene()))
        if (auto* b = o->get<Button>(); b && b->interactable && o->name != "Button_Exit")
            names.push_back(o->name);
    return names;
}

std::vector<std::string> usable_objects(Engine& e) {
    std::vector<std::string> names;
    for (const Interaction_obj* marker : e.scene().find_objects_of_type<Interaction_obj>())
        names.push_back(marker->object().name);
    return names;
}

std::string ActionGenerator::pick(const std::vector<std::string>& from) {
    return from[static_cast<size_t>(random_.range(0, static_cast<int>(from.size())))];
}

Step ActionGenerator::next(Engine& e) {
    if (e.active_scene_index() == kStartMenuScene) return in_the_start_menu(e);
    if (shown(e, "Button_Return_camera") && random_.range(0, 2) == 0) return in_a_panel(e);
    return in_play(e);
}

Step ActionGenerator::in_the_start_menu(Engine& e) {
    const int roll = random_.range(0, 100);
    if (roll < 65) return step("continue", "tap Button_Continue\nwait 3.5");
    if (roll < 75)
        return step(
            "new game",
            "tap Button_New_Game\ntap Button_Normal_mode\ntap Button_New_game_RUN\nwait 3.5");
    if (roll < 92) return tap_something(e);
    return end_the_process();
}

// A finger on one of the open panel's own buttons.
Step ActionGenerator::in_a_panel(Engine& e) {
    GameObject* cage = object_named(e, "Cage_panel_camera_point");
    if (cage && cage->active_self())
        return step("press a cage button",
                    "press Cage_panel_buttons/" + std::to_string(random_.range(0, kCageButtons)));
    if (shown(e, "Study_keypad")) {
        const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter"};
        return step("press a keypad button",
                    std::string("press Study_keypad/") + keys[random_.range(0, std::size(keys))]);
    }
    return tap_something(e);
}

Step ActionGenerator::in_play(Engine& e) {
    const int roll = random_.range(0, 100);
    if (roll < 28)
        if (auto s = next_step(e, false)) return *s;
    if (roll < 48) return use_something(e);
    if (roll < 62) return tap_something(e);
    if (roll < 66) return step("escape", "key Escape");
    if (roll < 70)
        return step("walk", "joystick " + number(random_.range(-1.0f, 1.0f)) + " " +
                                number(random_.range(-1.0f, 1.0f)) + "\nframes " +
                                std::to_string(random_.range(1, 60)) +
                                (random_.range(0, 3) ? "\njoystick 0 0" : ""));
    if (roll < 73)
        return step("look", "look " + std::to_string(random_.range(-300, 300)) + " " +
                                std::to_string(random_.range(-300, 300)));
    if (roll < 78) return step("wait", "wait " + number(random_.range(0.2f, 4.0f)));
    if (roll < 83) {
        GameObject* g = e.scene().find("Grandfather");
        if (g && g->active_self() && e.active_scene_index() == kHouseScene)
            return step("get caught", "approach Grandfather\nwait 7");
    }
    if (roll < 90) return leave_the_scene(e);
    return end_the_process();
}

Step ActionGenerator::use_something(Engine& e) {
    const auto objects = usable_objects(e);
    if (objects.empty()) return step("wait", "wait 1");
    const std::string o = pick(objects);
    return step("use " + o, "approach " + o + "\nprompt " + o);
}

Step ActionGenerator::tap_something(Engine& e) {
    const auto buttons = tappable_buttons(e);
    if (buttons.empty()) return step("wait", "wait 1");
    return step("tap", "tap " + pick(buttons) + "\nframes " + std::to_string(random_.range(1, 30)));
}

// Every way out of a scene a player has: the pause panel's exit and restart, and in the house
// the challenge door and the elevator.
Step ActionGenerator::leave_the_scene(Engine& e) {
    std::vector<Step> ways = {
        step("exit to the start menu", "tap BUTTON_Pause\ntap BUTTON_ExitInStartMenu\nwait 1"),
        step("restart the scene", "tap BUTTON_Pause\ntap BUTTON_Restart\nwait 3.5"),
    };
    if (e.active_scene_index() == kHouseScene) {
        // The price of the challenge, as a player has it from the house's coins and the ads.
        ways.push_back(step("enter the challenge by the house's door",
                            "set Money int 60\napproach Challenge_room_door_point\n"
                            "prompt Challenge_room_door_point\ntap Button_Enter_to_Challenge_room\n"
                            "wait 3.5"));
        if (door_open(e, "Door_study"))
            ways.push_back(step("take the elevator",
                                "approach Elevator_button\nprompt Elevator_button\n"
                                "wait 15.3"));
    }
    return ways[static_cast<size_t>(random_.range(0, static_cast<int>(ways.size())))];
}

Step ActionGenerator::end_the_process() {
    if (random_.range(0, 2) == 0) return step("quit", kQuit);
    return step("kill",
                "frames " + std::to_string(random_.range(0, kMaxKillFrames)) + "\n" + kKill);
}

}  // namespace hh::story
