#pragma once

// Who guards the second level: the electric robot patrolling from the robot bay down the
// corridor's northern half, the net robot patrolling the robot bay, the turrets and
// traps of the turret hall and the laser across its arch. Every zone leaves a way round it, and
// nothing patrols or watches the lobby, where the player starts again.

#include "engine/core/scene.h"

namespace hh {
class PLAYER;
class Robot;
}  // namespace hh

namespace hh::second_level {

struct Guards {
    Robot* electro = nullptr;
    Robot* grid = nullptr;
};

// HUB is the player's, already built: the robots' effects go over his view.
Guards build_guards(Scene& scene, PLAYER& hub);

}  // namespace hh::second_level
