#pragma once

// The whole-story bot: from whatever state a run is in, it reads the store and the world (the
// keys held or used, the doors open, the cage, the scene, the panel on screen) and plays the
// steps that remain, up to the main door of the house or the end of the second level's content.

#include <optional>
#include <string>

#include "story_actions.h"

namespace hh {
class Driver;
class Engine;
}  // namespace hh

namespace hh::story {

// The next step toward the end from here, or nothing when no step applies (the run is over,
// or the story is in a state the bot has no step for). With SEND_PURSUERS_AWAY the bot first
// switches the pursuers off: it checks that the story can be finished, not that they can be
// outrun; random play leaves them on.
std::optional<Step> next_step(Engine& e, bool send_pursuers_away = true);

// Plays STEP; the lines it played, and the first refusal in REFUSAL.
Action play_step(const Step& step, Engine& e, Driver& driver, std::string* refusal = nullptr);

// Plays steps until a run has ended through the house's main door or the second level's end
// and the start menu is back. The reason it could not, otherwise.
std::optional<std::string> finish_the_story(Engine& e, Driver& driver);

}  // namespace hh::story
