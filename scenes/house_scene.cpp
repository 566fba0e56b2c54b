// The house. For now a hall for trying the player's body: a staircase, a low and a high step,
// ramps at 70 and 71 degrees and a low ceiling to crouch under, each in its own lane running
// toward +Z from the player's start.

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/player/Stairs_TRIG.h"
#include "scenes/player_template.h"
#include "scenes/scenes.h"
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

void build_hall(Scene& scene) {
    GameObject& room = scene.create("Room");
    solid_box(scene, "Floor", {4, -0.5f, -3}, {32, 1, 22}, kFloorMaterial, &room);
    solid_box(scene, "Ceiling", {4, 4.25f, -3}, {32, 0.5f, 22}, kWallMaterial, &room);
    solid_box(scene, "Wall_north", {4, 2, 8.25f}, {32, 4, 0.5f}, kWallMaterial, &room);
    solid_box(scene, "Wall_south", {4, 2, -14.25f}, {32, 4, 0.5f}, kWallMaterial, &room);
    solid_box(scene, "Wall_east", {20.25f, 2, -3}, {0.5f, 4, 22}, kWallMaterial, &room);
    solid_box(scene, "Wall_west", {-12.25f, 2, -3}, {0.5f, 4, 22}, kWallMaterial, &room);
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
    const Vec3 spots[] = {{-6, 3.6f, -4}, {0, 3.6f, -5}, {6, 3.6f, -4}, {12, 3.6f, -4},
                          {2, 3.6f, -11}};
    int n = 0;
    for (const Vec3& at : spots) {
        GameObject& lamp = scene.create("Lamp_" + std::to_string(n++));
        lamp.local_position = at;
        Light& light = lamp.add<Light>();
        light.range = 10;
        light.intensity = 1.4f;
    }
}

}  // namespace

void build_house_scene(Scene& scene) {
    build_hall(scene);
    build_staircase(scene);
    build_ramp(scene, "Ramp_70", kRamp70X, 70);
    build_ramp(scene, "Ramp_71", kRamp71X, 71);
    build_steps_and_ceiling(scene);
    build_lights(scene);
    build_player(scene, {0, 0, -8});

    GameObject& menu_canvas = canvas(scene, "Canvas_InGameMenu", 5);
    text(menu_canvas, "Scene_title", "House", {{0.5f, 0.9f}, {1400, 100}}, 48);
    build_shop_canvas(scene);
}

}  // namespace hh
