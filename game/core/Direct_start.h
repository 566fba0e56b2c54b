#pragma once

#include "engine/core/engine.h"

namespace hh {

// A playable scene opened straight from the command line, skipping the start menu, keeps the
// player at its own start: the store may hold a place in another scene, or a fresh store's
// place in the house's cellar, which elsewhere is nowhere. Every later load of a scene (a
// restart, the elevator, Continue) places the player as the store says.
struct Direct_start {
    int scene_load = 0;  // the engine's scene load that opened the scene directly; 0: none

    // Called by the application just before it loads its first scene.
    static void Mark_next_load(Engine& engine) {
        engine.class_wide<Direct_start>().scene_load = engine.scene_loads() + 1;
    }
    static bool This_scene(Engine& engine) {
        const int load = engine.class_wide<Direct_start>().scene_load;
        return load != 0 && load == engine.scene_loads();
    }
};

}  // namespace hh
