// The house. For now a hall for trying the player's body: a staircase, a low and a high step,
// ramps at 70 and 71 degrees and a low ceiling to crouch under, each in its own lane running
// toward +Z from the player's start.

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/core/Ingame_menu.h"
#include "game/interaction/Door.h"
#include "game/player/PLAYER.h"
#include "game/player/Stairs_TRIG.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "scenes/capture_menu.h"
#include "scenes/grandfather_course.h"
#include "scenes/grandfather_template.h"
#include "scenes/ingame_menu_canvas.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "scenes/props.h"
#include "scenes/puzzle_props.h"
#include "scenes/rotation_puzzles.h"
#include "scenes/scenes.h"
#include "scenes/test_wing.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using namespace build;

// Where each part of the course stands: lanes 4 units apart, starting at z = kLaneStartZ.
constexpr float kLaneStartZ = -2;
constexpr float kStairsX = -6, kLowStepX = -2, kHighStepX = 2, kRamp70X = 6, kRamp71X = 10,
                kLowCeilingX = 14;

const Material kFloorMaterial = textured(Texture::Wood, {0.55f, 0.42f, 0.3f, 1}, 0.5f);
const Material kWallMaterial = textured(Texture::Wallpaper, {0.45f, 0.4f, 0.35f, 1}, 0.5f);
const Material kStoneMaterial = textured(Texture::Concrete, {0.5f, 0.5f, 0.5f, 1}, 0.5f);

// The hall's floor has a stairwell in its south-west corner, down to the basement.
constexpr float kWellX0 = -11, kWellX1 = -8, kWellZ0 = -14, kWellZ1 = -8.5f;
// The doorway in the hall's north wall, to the wing.
constexpr float kWingDoorX = 4, kWingDoorWidth = 1.0f;

void floor_piece(Scene& scene, const std::string& name, float x0, float z0, float x1, float z1,
                 GameObject* parent) {
    solid_box(scene, name, {(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f}, {x1 - x0, 1, z1 - z0},
              kFloorMaterial, parent);
}

void build_hall(Scene& scene) {
    GameObject& room = scene.create("Room");
    floor_piece(scene, "Floor", -12, kWellZ1, 20, 8.5f, &room);
    floor_piece(scene, "Floor_south_west", -12, kWellZ0, kWellX0, kWellZ1, &room);
    floor_piece(scene, "Floor_south_east", kWellX1, kWellZ0, 20, kWellZ1, &room);
    solid_box(scene, "Ceiling", {4, 4.25f, -3}, {32, 0.5f, 22}, kWallMaterial, &room);
    const float left = kWingDoorX - kWingDoorWidth * 0.5f,
                right = kWingDoorX + kWingDoorWidth * 0.5f;
    solid_box(scene, "Wall_north_left", {(-12 + left) * 0.5f, 2, 8.25f}, {left + 12, 4, 0.5f},
              kWallMaterial, &room);
    solid_box(scene, "Wall_north_right", {(right + 20) * 0.5f, 2, 8.25f}, {20 - right, 4, 0.5f},
              kWallMaterial, &room);
    solid_box(scene, "Wall_north_lintel", {kWingDoorX, 3.05f, 8.25f}, {kWingDoorWidth, 1.9f, 0.5f},
              kWallMaterial, &room);
    solid_box(scene, "Wall_south", {4, 2, -14.25f}, {32, 4, 0.5f}, kWallMaterial, &room);
    solid_box(scene, "Wall_east", {20.25f, 2, -3}, {0.5f, 4, 22}, kWallMaterial, &room);
    solid_box(scene, "Wall_west", {-12.25f, 2, -3}, {0.5f, 4, 22}, kWallMaterial, &room);
}

// The basement under the hall's south-west corner, where a new run begins (the first-launch
// position stands here), and the stairs up through the stairwell.
void build_basement(Scene& scene) {
    constexpr float kFloorY = -3, kX0 = -13, kX1 = -4, kZ0 = -14, kZ1 = -7;
    GameObject& cellar = scene.create("Basement");
    solid_box(scene, "Basement_floor", {(kX0 + kX1) * 0.5f, kFloorY - 0.25f, (kZ0 + kZ1) * 0.5f},
              {kX1 - kX0, 0.5f, kZ1 - kZ0}, kStoneMaterial, &cellar);
    // Under the hall's west wall the basement needs its own ceiling.
    solid_box(scene, "Basement_ceiling_west", {-12.5f, -0.5f, (kZ0 + kZ1) * 0.5f},
              {1, 1, kZ1 - kZ0}, kStoneMaterial, &cellar);
    const float mid_y = (kFloorY - 1) * 0.5f, height = -1 - kFloorY + 1;
    solid_box(scene, "Basement_wall_west", {kX0 - 0.25f, mid_y, (kZ0 + kZ1) * 0.5f},
              {0.5f, height, kZ1 - kZ0}, kStoneMaterial, &cellar);
    solid_box(scene, "Basement_wall_east", {kX1 + 0.25f, mid_y, (kZ0 + kZ1) * 0.5f},
              {0.5f, height, kZ1 - kZ0}, kStoneMaterial, &cellar);
    solid_box(scene, "Basement_wall_south", {(kX0 + kX1) * 0.5f, mid_y, kZ0 - 0.25f},
              {kX1 - kX0, height, 0.5f}, kStoneMaterial, &cellar);
    solid_box(scene, "Basement_wall_north", {(kX0 + kX1) * 0.5f, mid_y, kZ1 + 0.25f},
              {kX1 - kX0, height, 0.5f}, kStoneMaterial, &cellar);

    // Seventeen steps of 3/17 up toward +Z, ending under the hall floor's edge.
    constexpr int kSteps = 17;
    constexpr float kRise = 3.0f / kSteps, kDepth = 0.28f;
    const Staircase up =
        stairs(scene, "Basement_stairs",
               {(kWellX0 + kWellX1) * 0.5f, kFloorY, kWellZ1 - kSteps * kDepth - 0.05f}, kSteps,
               kRise, kDepth, 2, kStoneMaterial);
    (void)up;
    GameObject& lamp = scene.create("Basement_lamp");
    lamp.local_position = {-9, -1.3f, -10.5f};
    Light& light = lamp.add<Light>();
    light.range = 7;
    light.intensity = 0.9f;
    light.color = {1.0f, 0.7f, 0.45f, 1};
}

void build_staircase(Scene& scene) {
    constexpr int kSteps = 8;
    constexpr float kRise = 0.18f, kDepth = 0.28f, kWidth = 2;
    const Staircase s = stairs(scene, "Stairs", {kStairsX, 0, kLaneStartZ - 2}, kSteps, kRise,
                               kDepth, kWidth, kWallMaterial);
    // A landing at the top, 2.5 deep.
    const float top = kRise * kSteps;
    solid_box(scene, "Stairs_landing", {kStairsX, top * 0.5f, s.top.z + 1.25f}, {kWidth, top, 2.5f},
              kWallMaterial);

    auto grip = std::make_shared<PhysicsMaterial>();
    grip->name = "Stairs_grip";
    grip->friction = 1;
    grip->friction_combine = PhysicsCombine::Maximum;
    const Vec3 foot{kStairsX, 0, kLaneStartZ - 2};
    GameObject& volume = trigger_box(scene, "Stairs_TRIG",
                                     foot + Vec3{0, top * 0.5f + 0.6f, (s.top.z - foot.z) * 0.5f},
                                     {kWidth, top + 1.2f, s.top.z - foot.z + 0.2f});
    auto& trig = volume.add<Stairs_TRIG>();
    trig.stairs_collider = s.walk_surface->get<BoxCollider>();
    trig.stairs_ph_mat_1 = grip;
}

// A board whose top face rises at ANGLE degrees toward +Z from the floor at z = kLaneStartZ.
void build_ramp(Scene& scene, const std::string& name, float x, float angle) {
    constexpr float kLength = 4, kThickness = 0.3f, kWidth = 2;
    const Quat tilt = math::euler(-angle, 0, 0);
    const Vec3 lower_edge{x, 0, kLaneStartZ};
    const Vec3 centre = lower_edge - tilt * Vec3{0, kThickness * 0.5f, -kLength * 0.5f};
    solid_box(scene, name, centre, {kWidth, kThickness, kLength}, {-angle, 0, 0}, kStoneMaterial);
}

void build_steps_and_ceiling(Scene& scene) {
    // Steps 4 deep, so a body that climbs one walks on along its top.
    solid_box(scene, "Step_0_2", {kLowStepX, 0.1f, kLaneStartZ + 2}, {2, 0.2f, 4}, kStoneMaterial);
    solid_box(scene, "Step_0_3", {kHighStepX, 0.15f, kLaneStartZ + 2}, {2, 0.3f, 4},
              kStoneMaterial);
    // A passage 1.2 high: only a crouching body gets through.
    solid_box(scene, "Low_ceiling", {kLowCeilingX, 1.45f, kLaneStartZ + 1.5f}, {2.4f, 0.5f, 3},
              kWallMaterial);
    solid_box(scene, "Low_ceiling_post_left", {kLowCeilingX - 1.1f, 0.6f, kLaneStartZ + 1.5f},
              {0.2f, 1.2f, 3}, kWallMaterial);
    solid_box(scene, "Low_ceiling_post_right", {kLowCeilingX + 1.1f, 0.6f, kLaneStartZ + 1.5f},
              {0.2f, 1.2f, 3}, kWallMaterial);
}

void build_lights(Scene& scene) {
    GameObject& air = scene.create("Environment");
    air.add<Environment>();
    const Vec3 spots[] = {
        {-6, 3.6f, -4}, {0, 3.6f, -5}, {6, 3.6f, -4}, {12, 3.6f, -4}, {2, 3.6f, -11}};
    int n = 0;
    for (const Vec3& at : spots) {
        GameObject& lamp = scene.create("Lamp_" + std::to_string(n++));
        lamp.local_position = at;
        Light& light = lamp.add<Light>();
        light.range = 10;
        light.intensity = 1.4f;
    }
}

// The wing north of the hall, through the doorway in its north wall.
const Vec3 kWingOrigin{kWingDoorX, 0, 12.6f};
// In the basement, beside the stairs: where a caught player is put.
const Vec3 kCagePoint{-12, -3 + PlayerRig::kHeight * 0.5f, -8};

// A doorway on the navigation mesh at the door's closed leaf, shut while the door is locked.
void link_doorway(Scene& scene, const props::DoorParts& parts) {
    if (!parts.leaf || !parts.behaviour) return;
    GameObject& way = scene.create(parts.door->name + "_nav_doorway");
    way.local_position = parts.leaf->position();
    way.local_rotation = parts.leaf->rotation();
    way.local_scale = {1.3f, 2.2f, 0.8f};
    parts.behaviour->nav_doorway = &way.add<NavDoorway>();
}

// The tops of the ceilings are flat and wide, so the mesh would let him walk up there; nobody
// walks on a roof in this house.
void keep_off_the_roofs(Scene& scene) {
    for (const auto& o : scene.objects()) {
        const std::string& n = o->name;
        const bool roof =
            n == "Ceiling" || (n.size() > 8 && n.compare(n.size() - 8, 8, "_ceiling") == 0);
        if (auto* source = o->get<NavMeshSource>(); source && roof) source->enabled = false;
    }
}

PLAYER& build_player_with_hub(Scene& scene) {
    PlayerRig rig = build_player(scene, {0, 0, -8});
    rig.body->layer = interaction_layers::kPlayer;
    PlayerInterface hub = attach_player_interface(scene, *rig.body);
    auto& controls = hub.hub->all_UI_objets_AR;
    controls.insert(controls.end(), rig.controls.begin(), rig.controls.end());
    return *hub.hub;
}

// For now both rotation puzzles stand by the hall's south wall, either side of the water bottle
// and clear of the fireplace.
Door* build_rotation_puzzles(Scene& scene, PLAYER& hub) {
    build_two_rings_puzzle(scene, {-1, 0, -12.5f}, 0, hub);
    return build_two_spheres_puzzle(scene, {5, 0, -12.5f}, 0, hub).door.behaviour;
}

// The pantry in the hall's south-east corner, behind a door that only its keypad opens; the
// code's digits hang on the south wall, above the fireplace with the children's room key in
// it, and the water bottle that puts the fire out lies in the hall.
void build_puzzles(Scene& scene, PLAYER& hub) {
    constexpr float kWallY = 2, kWallHeight = 4, kThin = 0.2f, kPantryZ = -11;
    solid_box(scene, "Pantry_wall_west", {17, kWallY, -12.5f}, {kThin, kWallHeight, 3},
              kWallMaterial);
    solid_box(scene, "Pantry_wall_north_left", {17.5f, kWallY, kPantryZ}, {1, kWallHeight, kThin},
              kWallMaterial);
    solid_box(scene, "Pantry_wall_north_right", {19.5f, kWallY, kPantryZ}, {1, kWallHeight, kThin},
              kWallMaterial);
    solid_box(scene, "Pantry_lintel", {18.5f, 3, kPantryZ}, {1, 2, kThin}, kWallMaterial);
    props::DoorShape shape;
    shape.width = 0.95f;
    const props::DoorParts door =
        props::swinging_door(scene, "Door_pantry", {18.02f, 0, kPantryZ}, 0, shape);
    // Only the keypad opens it; after that it is an ordinary door.
    door.behaviour->canBeOpenedNow = true;
    door.behaviour->obj_for_enable_after_open = door.interaction_point;
    door.interaction_point->SetActive(false);

    const puzzle_props::CodeDigits code =
        puzzle_props::code_digits(scene, "Pantry_code", {10.33f, 2, -13.99f}, 0);
    puzzle_props::keypad(scene, "Pantry_keypad", {19.5f, 1.3f, kPantryZ + kThin * 0.5f + 0.07f}, 0,
                         *code.source, *door.behaviour, &hub);

    puzzle_props::fireplace(scene, "Fireplace", {10, 0, -13.45f}, 0, "Key_1_children");
    props::key(scene, "Water_bottle", {2, 0.05f, -12}, {0.5f, 0.75f, 1, 1});
}

void build_grandfather_and_cage(Scene& scene, ADS_and_IAP& shop, const TestWing& wing,
                                PLAYER& hub) {
    GrandfatherParts g = build_grandfather(scene, {7, 0, 0});
    wire_grandfather(
        g, build_grandfather_course(scene, test_wing_course(wing, kWingOrigin, kCagePoint)));
    build_capture_menu(scene, shop, *g.attack);
    // Its inside around the cage point, against the basement's west and north walls.
    const Vec3 floor_under_point{kCagePoint.x - 0.1f, -3, kCagePoint.z + 0.1f};
    g.attack->_Cage_puzzle = puzzle_props::cage(scene, "Cage", floor_under_point, &hub).puzzle;
}

}  // namespace

void build_house_scene(Scene& scene) {
    build_hall(scene);
    build_basement(scene);
    build_staircase(scene);
    build_ramp(scene, "Ramp_70", kRamp70X, 70);
    build_ramp(scene, "Ramp_71", kRamp71X, 71);
    build_steps_and_ceiling(scene);
    build_lights(scene);
    const TestWing wing = build_test_wing(scene, kWingOrigin);
    for (const auto* door : {&wing.locked_door, &wing.interior_door}) link_doorway(scene, *door);
    PLAYER& hub = build_player_with_hub(scene);
    Door* door_computer_3 = build_rotation_puzzles(scene, hub);
    mark_walkable(scene, {interaction_layers::kInteractive, interaction_layers::kTaken,
                          interaction_layers::kDoor});
    keep_off_the_roofs(scene);

    ADS_and_IAP& shop = build_shop_canvas(scene);
    Ingame_menu& menu = build_ingame_menu_canvas(scene, shop);
    menu._Door_basement = wing.locked_door.behaviour;
    menu._Door_computer_3 = door_computer_3;
    build_grandfather_and_cage(scene, shop, wing, hub);
    build_puzzles(scene, hub);
}

}  // namespace hh
