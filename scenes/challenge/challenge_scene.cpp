// The challenge rooms, scene 3: "Random_room_base" at the origin assembles a chain of rooms from
// the templates when the scene starts; the player stands in the first one before its closed
// entrance, and the final door pays the reward.

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Challenge_room_base.h"
#include "scenes/challenge/rooms.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

// A step into the first room, facing its far wall.
constexpr Vec3 kPlayerFeet{0, 0, 1.4f};
constexpr int kFinalScreenSortOrder = 20;  // over the interface, the menus and the shop

void build_air(Scene& scene) {
    Environment& env = scene.create("Environment").add<Environment>();
    env.ambient = {0.06f, 0.055f, 0.06f, 1};
    env.fog_color = {0.015f, 0.014f, 0.018f, 1};
    env.clear_color = env.fog_color;
    env.fog_start = 2.5f;
    env.fog_end = 15;
}

void build_player_with_hub(Scene& scene) {
    PlayerRig rig = build_player(scene, kPlayerFeet);
    rig.body->layer = interaction_layers::kPlayer;
    PlayerInterface ui = attach_player_interface(scene, *rig.body);
    auto& controls = ui.hub->all_UI_objets_AR;
    controls.insert(controls.end(), rig.controls.begin(), rig.controls.end());
    // Nothing of the story's position applies here: every visit starts in the first room.
    ui.hub->start_on_player_point = true;
}

GameObject& build_final_screen(Scene& scene) {
    GameObject& root = build::canvas(scene, "Canvas_Challenge_final", kFinalScreenSortOrder);
    GameObject& screen = build::panel(root, "Challenge_final", Color{0.02f, 0.01f, 0.01f, 0.94f});
    // Written when the run ends, with the reward really paid.
    Text& message =
        build::text(screen, "Challenge_final_text", "", {{0.5f, 0.55f}, {1500, 200}}, 60);
    message.color = {0.95f, 0.8f, 0.35f, 1};
    screen.SetActive(false);
    return screen;
}

}  // namespace

void build_challenge_scene(Scene& scene) {
    build_air(scene);
    GameObject& base_object = scene.create("Random_room_base");
    auto& base = base_object.add<Challenge_room_base>();
    base.main_rooms_LIST = challenge::main_room_templates();
    base.side_rooms_LIST = challenge::side_room_templates();
    build_player_with_hub(scene);
    build_ingame_menu_canvas(scene, build_shop_canvas(scene));
    base.challenge_final_prefab = &build_final_screen(scene);
}

}  // namespace hh
