/*
 * Gives the engine one entry per scene: its build index, its name and the builder function that
 * fills the Scene passed to it.
 */
#include "scenes/scenes.h"

#include "engine/core/engine.h"
#include "game/core/scene_ids.h"

namespace hh {

void register_game_scenes(Engine& engine) {
    engine.register_scene(kStartMenuScene, "Start_menu", build_start_menu_scene);
    engine.register_scene(kHouseScene, "House", build_house_scene);
    engine.register_scene(kSecondLevelScene, "Second_level", build_second_level_scene);
    engine.register_scene(kChallengeScene, "Challenge_rooms", build_challenge_scene);
}

}  // namespace hh
