#pragma once

// The way through the second level. The binary code hangs in the generator room by the turbine
// that gives the laboratory its energy; the laboratory door's button is in the corridor; the
// charger inside fills the nano battery, whose slot opens the control room at the corridor's
// north end, where the content ends. On the way: the test subjects' cells behind their keycard
// doors (one keycard in the storeroom, one in the turret hall) and two doses of adrenaline to
// find (the laboratory, the storeroom).

#include "engine/core/scene.h"
#include "scenes/second_level/rooms.h"

namespace hh {
class PLAYER;
}

namespace hh::second_level {

// Locks the doors of SHELL that the chain opens and builds the chain, with HUB the player's.
void build_progress(Scene& scene, Shell& shell, PLAYER& hub);

}  // namespace hh::second_level
