#include "scenes/scenes.h"

#include "engine/core/engine.h"

namespace hh {

void register_game_scenes(Engine& engine) {
    engine.register_scene(0, "Start_menu", build_start_menu_scene);
    engine.register_scene(1, "House", build_house_scene);
    engine.register_scene(2, "Second_level", build_second_level_scene);
    engine.register_scene(3, "Challenge_rooms", build_challenge_scene);
}

}  // namespace hh
