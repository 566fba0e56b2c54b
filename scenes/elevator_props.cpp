#include "scenes/elevator_props.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Elevator.h"
#include "game/interaction/Elevator_button.h"
#include "game/interaction/Elevator_doors.h"
#include "game/interaction/Interaction_obj.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using build::box;
using build::solid_box;

// The cabin's inside, about the middle of its floor: doors toward +Z.
constexpr float kHalfWidth = 1.2f, kHalfDepth = 1.5f, kHeight = 2.6f, kWall = 0.1f;
constexpr float kDoorHalfWidth = 0.8f, kDoorHeight = 2.1f;
// The side walls' slot windows, through which the shaft is seen going by.
constexpr float kSlotBottom = 1.0f, kSlotTop = 1.8f, kSlotHalfLength = 1.2f;
// The shell: ribs this far outside the walls, one a metre, over the whole ride and more.
constexpr float kShellGap = 0.3f, kRibSpacing = 1.0f;
constexpr int kRibs = 24;

const Material kCabinMetal = build::textured(Texture::Metal, {0.42f, 0.45f, 0.47f, 1}, 2);
const Material kFloorPlate = build::textured(Texture::Metal, {0.3f, 0.31f, 0.32f, 1}, 4);
const Material kDoorMetal = build::textured(Texture::Metal, {0.5f, 0.52f, 0.5f, 1}, 1.5f);
const Material kShaftConcrete = build::textured(Texture::Concrete, {0.2f, 0.2f, 0.21f, 1}, 1);
const Material kRibSteel = build::plain({0.12f, 0.11f, 0.1f, 1});

Material glowing(Color color, float strength) {
    Material m = build::plain(color);
    m.emission = color;
    m.emission_strength = strength;
    return m;
}

void build_shell_of_the_cabin(Scene& scene, GameObject& root) {
    const float side_x = kHalfWidth + kWall * 0.5f, back_z = -kHalfDepth - kWall * 0.5f;
    const float outer_width = 2 * kHalfWidth + 2 * kWall, outer_depth = 2 * kHalfDepth + 2 * kWall;
    solid_box(scene, "Elevator_floor", {0, -0.1f, 0}, {outer_width, 0.2f, outer_depth}, kFloorPlate,
              &root);
    solid_box(scene, "Elevator_ceiling", {0, kHeight + 0.05f, 0}, {outer_width, 0.1f, outer_depth},
              kCabinMetal, &root);
    solid_box(scene, "Elevator_wall_back", {0, kHeight * 0.5f, back_z},
              {outer_width, kHeight, kWall}, kCabinMetal, &root);
    for (const float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "Elevator_wall_left" : "Elevator_wall_right";
        const float x = side * side_x;
        const float upper = kHeight - kSlotTop, end = kHalfDepth - kSlotHalfLength + kWall;
        solid_box(scene, name + "_low", {x, kSlotBottom * 0.5f, 0},
                  {kWall, kSlotBottom, outer_depth}, kCabinMetal, &root);
        solid_box(scene, name + "_high", {x, kSlotTop + upper * 0.5f, 0},
                  {kWall, upper, outer_depth}, kCabinMetal, &root);
        for (const float z_side : {-1.0f, 1.0f})
            solid_box(scene, name + (z_side < 0 ? "_slot_back" : "_slot_front"),
                      {x, (kSlotBottom + kSlotTop) * 0.5f, z_side * (kSlotHalfLength + end * 0.5f)},
                      {kWall, kSlotTop - kSlotBottom, end}, kCabinMetal, &root);
        for (float z = -kSlotHalfLength + 0.3f; z < kSlotHalfLength; z += 0.3f)
            box(scene, name + "_bar", {x, (kSlotBottom + kSlotTop) * 0.5f, z},
                {0.03f, kSlotTop - kSlotBottom, 0.03f}, kRibSteel, &root);
    }
}

void build_front_wall(Scene& scene, GameObject& root) {
    const float z = kHalfDepth + kWall * 0.5f;
    const float jamb = kHalfWidth + kWall - kDoorHalfWidth;
    for (const float side : {-1.0f, 1.0f})
        solid_box(scene, side < 0 ? "Elevator_front_left" : "Elevator_front_right",
                  {side * (kDoorHalfWidth + jamb * 0.5f), kHeight * 0.5f, z},
                  {jamb, kHeight, kWall}, kCabinMetal, &root);
    solid_box(scene, "Elevator_front_lintel", {0, (kDoorHeight + kHeight) * 0.5f, z},
              {2 * kDoorHalfWidth, kHeight - kDoorHeight, kWall}, kCabinMetal, &root);
    // A hazard stripe over the doorway, the one warm colour in the cabin.
    box(scene, "Elevator_stripe", {0, kDoorHeight + 0.12f, z + kWall * 0.5f + 0.005f},
        {2 * kDoorHalfWidth, 0.08f, 0.01f}, build::plain({0.75f, 0.55f, 0.08f, 1}), &root);
}

Elevator_doors& build_doors(Scene& scene, GameObject& root) {
    GameObject& frame = scene.create("Elevator_doors", &root);
    frame.local_position = {0, 0, kHalfDepth - 0.04f};
    auto& doors = frame.add<Elevator_doors>();
    doors.door_animator = &frame.add<Animator>();
    doors.door_animator->set_controller(Elevator_doors::Controller());
    const Vec3 leaf_size{kDoorHalfWidth + 0.02f, kDoorHeight, 0.05f};
    doors.left_leaf =
        &box(scene, "Elevator_door_left", {-kDoorHalfWidth * 0.5f, kDoorHeight * 0.5f, 0},
             leaf_size, kDoorMetal, &frame);
    doors.right_leaf =
        &box(scene, "Elevator_door_right", {kDoorHalfWidth * 0.5f, kDoorHeight * 0.5f, 0},
             leaf_size, kDoorMetal, &frame);
    doors.slide_distance = kDoorHalfWidth;
    return doors;
}

GameObject& build_door_blocker(Scene& scene, GameObject& root) {
    GameObject& blocker = scene.create("Elevator_door_blocker", &root);
    blocker.local_position = {0, kDoorHeight * 0.5f, kHalfDepth + kWall * 0.5f};
    blocker.local_scale = {2 * kDoorHalfWidth, kDoorHeight, kWall};
    blocker.add<BoxCollider>();
    return blocker;
}

// The call button on the right wall beside the doors, used from inside the cabin.
Elevator_button& build_call_button(Scene& scene, GameObject& root, Elevator& elevator) {
    const float x = kHalfWidth - 0.01f;
    box(scene, "Elevator_button_panel", {x, 1.25f, 0.9f}, {0.02f, 0.45f, 0.25f}, kRibSteel, &root);
    GameObject& b = box(scene, "Elevator_button", {x - 0.03f, 1.2f, 0.9f}, {0.1f, 0.1f, 0.05f},
                        glowing({0.9f, 0.35f, 0.1f, 1}, 1.5f), &root);
    b.local_rotation = math::euler(0, -90, 0);  // its front, +Z, looks into the cabin
    b.layer = interaction_layers::kInteractive;
    b.add<BoxCollider>();
    b.add<Interaction_obj>();
    auto& button = b.add<Elevator_button>();
    button._Elevator = &elevator;
    return button;
}

void build_cabin_light(Scene& scene, GameObject& root) {
    box(scene, "Elevator_lamp", {0, kHeight - 0.03f, 0}, {0.9f, 0.04f, 0.25f},
        glowing({0.8f, 0.9f, 1.0f, 1}, 2), &root);
    GameObject& lamp = scene.create("Elevator_light", &root);
    lamp.local_position = {0, kHeight - 0.3f, 0};
    Light& light = lamp.add<Light>();
    light.color = {0.75f, 0.85f, 1.0f, 1};
    light.range = 4.5f;
    light.intensity = 1.3f;
}

// Ribs and lamps on a dark shaft wall round the sides and back, as tall as the ride is long,
// starting where they still cover the slot windows at the ride's end.
GameObject& build_outer_walls(Scene& scene, GameObject& root, int floor_ID) {
    GameObject& shell = scene.create("Elevator_outer_walls", &root);
    const float direction = floor_ID == 0 ? 1.0f : -1.0f;  // where the shell reaches from here
    const float first = floor_ID == 0 ? kSlotBottom - 0.5f : kSlotTop + 0.2f;
    const float side_x = kHalfWidth + kWall + kShellGap, back_z = -kHalfDepth - kWall - kShellGap;
    const float span = kRibSpacing * kRibs;
    const float middle = first + direction * span * 0.5f;
    // Round the sides and back only, ending short of the front so none of it shows outside.
    const float back = back_z - 0.08f, front = kHalfDepth - 0.05f;
    for (const float side : {-1.0f, 1.0f})
        box(scene, "Elevator_shaft_wall", {side * (side_x + 0.08f), middle, (back + front) * 0.5f},
            {0.04f, span, front - back}, kShaftConcrete, &shell);
    box(scene, "Elevator_shaft_wall_back", {0, middle, back}, {2 * side_x + 0.16f, span, 0.04f},
        kShaftConcrete, &shell);
    for (int i = 0; i < kRibs; ++i) {
        const float y = first + direction * kRibSpacing * static_cast<float>(i);
        for (const float side : {-1.0f, 1.0f})
            box(scene, "Elevator_shaft_rib", {side * side_x, y, (back + front) * 0.5f},
                {0.06f, 0.12f, front - back}, kRibSteel, &shell);
        box(scene, "Elevator_shaft_rib", {0, y, back_z}, {2 * side_x, 0.12f, 0.06f}, kRibSteel,
            &shell);
    }
    // A caged lamp every six metres on the left, sweeping past the window as the cabin goes.
    for (int i = 3; i < kRibs; i += 6) {
        const Vec3 at{-side_x + 0.05f,
                      first + direction * kRibSpacing * (static_cast<float>(i) + 0.5f), 0};
        GameObject& lamp = box(scene, "Elevator_shaft_lamp", at, {0.08f, 0.12f, 0.2f},
                               glowing({1.0f, 0.75f, 0.4f, 1}, 2.5f), &shell);
        Light& light = scene.create("Elevator_shaft_light", &lamp).add<Light>();
        light.color = {1.0f, 0.7f, 0.4f, 1};
        light.range = 2.5f;
        light.intensity = 1.2f;
    }
    return shell;
}

void build_sounds(GameObject& root, Elevator& elevator) {
    elevator.move_sound = &props::sound(root, "Elevator_move_sound", "motor", 0.45f);
    elevator.move_sound->loop = true;
    elevator.move_sound->pitch = 0.6f;
    elevator.door_sound = &props::sound(root, "Elevator_door_sound", "door_close", 0.8f);
    elevator.door_sound->pitch = 0.7f;
}

}  // namespace

int elevator_floor_for(int next_scene_ID) {
    return next_scene_ID == kHouseScene ? 0 : 1;
}

ElevatorCabin place_elevator_cabin(Scene& scene, const ElevatorPose& pose, int next_scene_ID) {
    ElevatorCabin cabin;
    GameObject& root = scene.create("Elevator");
    root.local_position = pose.floor_centre;
    root.local_rotation = math::euler(0, pose.yaw, 0);
    cabin.root = &root;
    auto& presence = root.add<BoxCollider>();
    presence.is_trigger = true;
    presence.center = {0, 1.1f, 0};
    presence.size = {2 * kHalfWidth - 0.1f, 2.0f, 2 * kHalfDepth - 0.1f};

    Elevator& elevator = root.add<Elevator>();
    cabin.elevator = &elevator;
    elevator.next_scene_ID = next_scene_ID;
    elevator.elevator_floor_ID = elevator_floor_for(next_scene_ID);

    build_shell_of_the_cabin(scene, root);
    build_front_wall(scene, root);
    cabin.doors = &build_doors(scene, root);
    elevator.door_animator = cabin.doors->door_animator;
    cabin.door_blocker = &build_door_blocker(scene, root);
    elevator.door_blocker = cabin.door_blocker;
    cabin.button = &build_call_button(scene, root, elevator);
    build_cabin_light(scene, root);
    cabin.outer_walls = &build_outer_walls(scene, root, elevator.elevator_floor_ID);
    elevator.outer_walls = cabin.outer_walls;
    build_sounds(root, elevator);
    return cabin;
}

}  // namespace hh
