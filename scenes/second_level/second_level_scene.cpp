// The second level: an industrial floor under the house, reached only by the elevator, whose
// cabin stands where the house's does. Its guards (scenes/second_level/guards.h) and the way
// through it to the end of the content (scenes/second_level/progress.h) stand at the named
// places left for them.

#include "game/core/scene_ids.h"
#include "game/player/PLAYER.h"
#include "scenes/elevator_props.h"
#include "scenes/grandfather_course.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "scenes/scenes.h"
#include "scenes/second_level/furniture.h"
#include "scenes/second_level/guards.h"
#include "scenes/second_level/lights_and_sound.h"
#include "scenes/second_level/plan.h"
#include "scenes/second_level/progress.h"
#include "scenes/second_level/reserved_places.h"
#include "scenes/second_level/rooms.h"
#include "scenes/test_console_canvas.h"

namespace hh {

namespace {

// Built standing at the respawn point; the hub then puts the player where the save says.
PLAYER& build_player_with_hub(Scene& scene) {
    const Vec3 respawn_feet = PLAYER::kSecondLevelRespawn - Vec3{0, PlayerRig::kHeight * 0.5f, 0};
    PlayerRig rig = build_player(scene, respawn_feet, 0);
    rig.body->layer = interaction_layers::kPlayer;
    PlayerInterface hub = attach_player_interface(scene, *rig.body);
    auto& controls = hub.hub->all_UI_objets_AR;
    controls.insert(controls.end(), rig.controls.begin(), rig.controls.end());
    return *hub.hub;
}

GameObject& teleport_target(Scene& scene) {
    GameObject& point = scene.create("Player_1_floor_point");
    point.local_position = second_level::kCorridorPoint;
    return point;
}

}  // namespace

void build_second_level_scene(Scene& scene) {
    second_level::Shell shell = second_level::build_rooms(scene);
    second_level::build_furniture(scene);
    second_level::build_lights(scene);
    second_level::build_ambience(scene);
    second_level::build_reserved_places(scene);
    place_elevator_cabin(scene, kElevatorCabinPose, kHouseScene);
    PLAYER& hub = build_player_with_hub(scene);
    second_level::build_guards(scene, hub);
    second_level::build_progress(scene, shell, hub);
    mark_walkable(scene, {interaction_layers::kInteractive, interaction_layers::kTaken,
                          interaction_layers::kDoor});
    build_ingame_menu_canvas(scene, build_shop_canvas(scene));
    build_test_console_canvas(scene, &teleport_target(scene));
}

}  // namespace hh
