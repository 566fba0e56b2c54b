/*
 * Moves the object to a randomly picked point; with an empty list it stays where it was placed.
 */
#include "game/ambience/Random_start_point.h"

#include "engine/core/game_object.h"
#include "engine/random/random.h"

namespace hh {

void Random_start_point::Start() {
    if (points_AR.empty()) return;
    const int pick = random().range(0, static_cast<int>(points_AR.size()));
    object().set_position(points_AR[static_cast<size_t>(pick)]);
}

}  // namespace hh
