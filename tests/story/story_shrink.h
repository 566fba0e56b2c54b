#pragma once

// Delta debugging over a failing sequence of actions: the shortest list found that still
// fails the same way.

#include <functional>

#include "story_actions.h"

namespace hh::story {

using StillFails = std::function<bool(const Actions&)>;

// ACTIONS fails; returns a sublist (the order kept) that STILL_FAILS, trying at most MAX_TRIES
// candidates. Each action is kept or dropped whole.
Actions shrink(const Actions& actions, const StillFails& still_fails, int max_tries);

}  // namespace hh::story
