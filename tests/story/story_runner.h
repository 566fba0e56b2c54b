#pragma once

// Plays sequences of actions on a real store file, each process of the game in a child of its
// own: an action that kills ends its child with SIGKILL (no destructor, no save), one that quits
// ends it the ordinary way, and the next child starts a fresh game on the same file. The last
// child checks the world, then has the whole-story bot finish the run. A crash or a sanitiser
// report in any child is a failure too.

#include <cstdint>
#include <optional>
#include <string>

#include "story_actions.h"

namespace hh::story {

struct Outcome {
    Actions played;
    std::optional<std::string> failure;
};

// Draws and plays COUNT random actions (the draws seeded by SEED), then the checks.
Outcome explore(std::uint64_t seed, int count);

// Plays ACTIONS as they are, then the checks; the game's random draws are seeded by SEED.
Outcome replay(std::uint64_t seed, const Actions& actions);

// The failure's kind: its text up to the first detail in brackets or after a colon, so that
// shrinking keeps to the same fault.
std::string kind_of(const std::string& failure);

// The driver lines that replay ACTIONS, one script a process, with the commands that run them.
std::string as_scripts(std::uint64_t seed, const Actions& actions);

}  // namespace hh::story
