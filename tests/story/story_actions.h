#pragma once

// The checker's vocabulary: an action is what a player does in one go (walking up to a thing
// and tapping its prompt, a tap on a button, a wait...), written as one or more driver lines so
// that a failing sequence can be replayed with `hollowhouse --headless --script`.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/random/random.h"

namespace hh {
class Engine;
class GameObject;
}  // namespace hh

namespace hh::story {

using Action = std::string;  // driver lines, '\n' between them
using Actions = std::vector<Action>;

// A step of play as driver lines. Where what to do next depends on what the first lines show
// (the view on a puzzle, the panel's marks), THEN gives the rest once they have run.
struct Step {
    std::string name;
    Action lines;
    std::function<Action(Engine&)> then = nullptr;
};

// The process dies at once, as in a power cut: nothing is saved and no destructor runs.
inline constexpr const char* kKill = "kill";
// The player leaves the game the ordinary way (the application's quit, which saves).
inline constexpr const char* kQuit = "quit";

std::vector<std::string> lines_of(const Action& action);
// Whether ACTION ends the process it runs in (its last line kills or quits).
bool ends_process(const Action& action);
bool ends_in_kill(const Action& action);

// Draws the next thing a player could do in the world as it is now: mostly what is within
// reach (prompts, shown buttons, the open panel's buttons), sometimes a story step, a capture,
// an exit, a quit or a kill. Every draw comes from R, so a seed gives the same play.
class ActionGenerator {
  public:
    explicit ActionGenerator(std::uint64_t seed) : random_(seed) {}
    Step next(Engine& e);

  private:
    Step in_the_start_menu(Engine& e);
    Step in_a_panel(Engine& e);
    Step in_play(Engine& e);
    Step use_something(Engine& e);
    Step tap_something(Engine& e);
    Step leave_the_scene(Engine& e);
    Step end_the_process();
    std::string pick(const std::vector<std::string>& from);

    Random random_;
};

// The object of that name, an active one before any inactive one sharing the name.
GameObject* object_named(Engine& e, const std::string& name);
// Whether an object of that name is on (in the world or on screen).
bool shown(Engine& e, const std::string& name);

// The on-screen buttons a finger could tap now (the one that quits the application left out:
// the sequence goes on after it only as a quit, which is drawn on its own).
std::vector<std::string> tappable_buttons(Engine& e);
// The objects the player can use in this scene (those carrying the interaction marker).
std::vector<std::string> usable_objects(Engine& e);

}  // namespace hh::story
