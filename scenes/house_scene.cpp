// The house, scene 1: three storeys at night, the player waking in the cellar, the
// grandfather on his rounds, and the chain of keys and puzzles out through the main door.
// Its parts are built in scenes/house/.

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/core/Ingame_menu.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/player/PLAYER.h"
#include "scenes/challenge_door.h"
#include "scenes/elevator_props.h"
#include "scenes/grandfather_course.h"
#include "scenes/house/house.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "scenes/scenes.h"

namespace hh {

namespace {

PLAYER& build_player_with_hub(Scene& scene) {
    const Vec3 feet = house::kPlayerStart - Vec3{0, PlayerRig::kHeight * 0.5f, 0};
    PlayerRig rig = build_player(scene, feet);
    rig.body->layer = interaction_layers::kPlayer;
    PlayerInterface hub = attach_player_interface(scene, *rig.body);
    auto& controls = hub.hub->all_UI_objets_AR;
    controls.insert(controls.end(), rig.controls.begin(), rig.controls.end());
    return *hub.hub;
}

// The in-game menu saves and restores the six doors of the story.
void wire_saved_doors(Ingame_menu& menu, const house::HouseDoors& d) {
    menu._Door_basement = d.basement.behaviour;
    menu._Door_computer_1 = d.computer_1.behaviour;
    menu._Door_computer_3 = d.computer_3.behaviour;
    menu._Door_children = d.children.behaviour;
    menu._Door_bedroom_2 = d.bedroom_2.behaviour;
    menu._Door_bedroom_2_TV_cabinet = d.tv_cabinet.behaviour;
}

}  // namespace

void build_house_scene(Scene& scene) {
    house::build_shell(scene);
    house::HouseDoors doors = house::build_doors(scene);
    house::build_furniture(scene, doors);
    house::build_lights(scene);
    house::build_ambience(scene);
    house::build_markers(scene);
    // The way down to the second level; the cabin there stands at the same pose.
    place_elevator_cabin(scene, kElevatorCabinPose, kSecondLevelScene);
    PLAYER& hub = build_player_with_hub(scene);
    house::build_story(scene, doors, hub);
    // Before the grandfather and the cage: their bodies and bars are no part of the floor.
    mark_walkable(scene, {interaction_layers::kInteractive, interaction_layers::kTaken,
                          interaction_layers::kDoor});
    house::keep_off_the_roofs(scene);

    ADS_and_IAP& shop = build_shop_canvas(scene);
    Ingame_menu& menu = build_ingame_menu_canvas(scene, shop);
    wire_saved_doors(menu, doors);
    GrandfatherParts grandfather = house::build_grandfather_rounds(scene, doors, shop, hub);
    // After the floor is marked: loose things and the exit are no part of the walkable mesh.
    house::place_props(scene, doors, hub, grandfather.root);
    // The store room's hidden door to the challenge rooms.
    if (GameObject* marker = scene.find_any("Challenge_door_place"))
        place_challenge_door(scene, challenge_door_pose(*marker), &shop);
}

}  // namespace hh
