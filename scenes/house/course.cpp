// The grandfather's rounds through all three storeys: a group of waypoints per room or pair
// of rooms, those behind a door reached only once it can be opened; where he is put after a
// capture, and the cage in the cellar where the caught player wakes.

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/interaction/Door.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/pursuers/Mob_chase_sting.h"
#include "scenes/capture_menu.h"
#include "scenes/grandfather_course.h"
#include "scenes/grandfather_template.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"
#include "scenes/player_template.h"

namespace hh::house {

namespace {

const float B = kBasement.floor, G = kGround.floor, U = kUpper.floor;

// Its inside against the cellar's west and north walls.
const Vec3 kCageFloor{plan::kCellar.x0 + kOuterWall * 0.5f + 0.9f, B,
                      plan::kCellar.z1 - kOuterWall * 0.5f - 0.9f};

GrandfatherCoursePlan house_course(const HouseDoors& d) {
    GrandfatherCoursePlan plan;
    plan.waypoints = {
        {"WP_corridor_west", {-9, G, -3.5f}, 0},
        {"WP_corridor_east", {20, G, -3.5f}, 0},
        {"WP_living_room", {0, G, -9}, 1},
        {"WP_foyer", {11.5f, G, -9}, 1},
        {"WP_kitchen", {-8.5f, G, -7.2f}, 2, d.kitchen.behaviour},
        {"WP_dining_room", {-1.5f, G, 1.5f}, 3, d.dining.behaviour},
        {"WP_computer_room_2", {8.5f, G, 3}, 4, d.computer_2.behaviour},
        {"WP_upper_corridor", {-2, U, 3.7f}, 5},
        {"WP_grandfather_room", {8, U, -1.5f}, 5, d.grandfather_room.behaviour},
        {"WP_bedroom_1", {-1.5f, U, -1}, 6, d.bedroom_1.behaviour},
        {"WP_bathroom", {13.5f, U, -1}, 7, d.bathroom.behaviour},
        {"WP_store_room", {0, U, 6.3f}, 8, d.store_room.behaviour},
        {"WP_cellar", {-8, B, -7}, 9, d.basement.behaviour},
        {"WP_children_room", {-10, G, 3}, 10, d.children.behaviour},
        {"WP_computer_room_1", {14.5f, G, 3}, 11, d.computer_1.behaviour},
        {"WP_computer_room_3", {21, G, 3}, 12, d.computer_3.behaviour},
        {"WP_bedroom_2", {11, U, 6.3f}, 13, d.bedroom_2.behaviour},
    };
    // Far from the cellar, so the player back in the cage has time to work the panel.
    plan.after_capture_points = {{18, G, -3.5f}, {10, U, 3.7f}};
    plan.cage_point = kCageFloor + Vec3{0, PlayerRig::kHeight * 0.5f, 0};
    plan.cage_yaw = 180;  // looking out through the bars, into the cellar
    return plan;
}

}  // namespace

GrandfatherParts build_grandfather_rounds(Scene& scene, const HouseDoors& doors, ADS_and_IAP& shop,
                                          PLAYER& hub) {
    GrandfatherParts g = build_grandfather(scene, kGrandfatherStart, 180);
    wire_grandfather(g, build_grandfather_course(scene, house_course(doors)));
    build_capture_menu(scene, shop, *g.attack);
    g.attack->_Cage_puzzle = puzzle_props::cage(scene, "Cage", kCageFloor, &hub).puzzle;
    // The sting is the player's own fright: heard as is, wherever he stands.
    GameObject& sting = scene.create("Chase_sting", g.root);
    auto& cue = sting.add<Mob_chase_sting>();
    cue._Grandfather = g.grandfather;
    cue.sting_sound = &sting.add<AudioSource>();
    cue.sting_sound->clip = scene.engine().audio().clip("chase_sting");
    cue.sting_sound->volume = 0.45f;
    return g;
}

}  // namespace hh::house
