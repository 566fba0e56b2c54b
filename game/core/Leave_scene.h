#pragma once

namespace hh {

class Engine;

// Every way the player leaves a playable scene and the run goes on (the elevator, the
// challenge door, the way back to the start menu) and every end of a run goes through here:
// the run is saved whole first, by the in-game menu's full save where the scene has the menu
// (after an ending that save only commits the reset), then NEXT_SCENE loads at the end of the
// frame. Deaths and the pause panel's Restart are not ways out: they start the scene again
// from the last save.
void Leave_scene(Engine& engine, int next_scene);

}  // namespace hh
