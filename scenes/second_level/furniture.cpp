/*
 * Fills the level with primitives, one function per area, all called from build_furniture. Those
 * functions place things in world coordinates through a few shared helpers, which turn a foot
 * point or a pair of ends into the centre, scale and rotation a primitive needs. Heights are
 * mostly given from kFloorY or kCeilingY. Nothing is kept after the build, and no area looks up
 * what another has made.
 */
#include "scenes/second_level/furniture.h"

#include <string>

#include "scenes/second_level/plan.h"
#include "scenes/world_builder.h"

namespace hh::second_level {

namespace {

using build::box;
using build::solid_box;

// These materials are shared between areas: kRustyPipe also covers a lobby drum, and kStripe both
// the lobby floor and the robot chargers' pads. A new tint here shows in all those places.
const Material kPipeMetal = build::textured(Texture::Metal, {0.36f, 0.33f, 0.3f, 1}, 2);
const Material kRustyPipe = build::textured(Texture::Metal, {0.42f, 0.27f, 0.18f, 1}, 2);
const Material kMachineGreen = build::textured(Texture::Metal, {0.22f, 0.3f, 0.27f, 1}, 1);
const Material kMachineGrey = build::textured(Texture::Metal, {0.3f, 0.31f, 0.33f, 1}, 1);
const Material kCrateWood = build::textured(Texture::Wood, {0.4f, 0.32f, 0.2f, 1}, 1);
const Material kShelfSteel = build::plain({0.2f, 0.21f, 0.22f, 1});
const Material kTiles = build::textured(Texture::Tiles, {0.6f, 0.65f, 0.64f, 1}, 2);
const Material kStripe = build::plain({0.75f, 0.6f, 0.08f, 1});

// The surface and its emission take the same colour, so a dial or screen keeps its hue whether lit
// by the room or by itself.
Material glowing(Color color, float strength) {
    Material m = build::plain(color);
    m.emission = color;
    m.emission_strength = strength;
    return m;
}

// Boxes and cylinders are placed by their centre, so this gives the centre height of something
// HEIGHT tall that rests on the floor: a 0.9 bench gets kFloorY + 0.45.
float on_floor(float height) {
    return kFloorY + height * 0.5f;
}

// A pipe from A to B along one axis (the two differ in one coordinate only).
void pipe(Scene& scene, const std::string& name, const Vec3& a, const Vec3& b, float radius,
          const Material& material) {
    // Starts as a unit box at the midpoint; the mesh, scale and rotation are then replaced below.
    GameObject& p = box(scene, name, (a + b) * 0.5f, {1, 1, 1}, material);
    p.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // The lobby run from x 10.2 to 21.8 is 11.6 long and so gets a y scale of 5.8.
    p.local_scale = {radius * 2, length * 0.5f, radius * 2};  // the cylinder is 2 high
    // The cylinder's own axis is y, so a vertical pipe needs no turn. A pipe along x is turned
    // about z, one along z about x. The second test overwrites the first rotation, which is why a
    // pipe may not slant in both x and z.
    if (std::abs(d.x) > 0.01f) p.local_rotation = math::euler(0, 0, 90);
    if (std::abs(d.z) > 0.01f) p.local_rotation = math::euler(90, 0, 0);
}

// A tall cylinder standing on the floor: a tank, a drum.
GameObject& tank(Scene& scene, const std::string& name, float x, float z, float radius,
                 float height, const Material& material) {
    GameObject& t = solid_box(scene, name, {x, on_floor(height), z}, {1, 1, 1}, material);
    t.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    t.local_scale = {radius * 2, height * 0.5f, radius * 2};
    // The collider's size is in local units, before scaling: 2 in y matches the cylinder mesh. A
    // tank 2.6 high has a y scale of 1.3, and 2 * 1.3 gives 2.6 again. The collider stays a box,
    // so its corners reach past the round side.
    t.get<BoxCollider>()->size = {1, 2, 1};
    return t;
}

// A cabinet of a machine with a row of glowing dials on its front (+Z turned by YAW).
void machine(Scene& scene, const std::string& name, const Vec3& foot, const Vec3& size, float yaw,
             const Material& body, Color dial) {
    GameObject& m = solid_box(scene, name, foot + Vec3{0, size.y * 0.5f, 0}, size, body);
    m.local_rotation = math::euler(0, yaw, 0);
    // The dials and grille hang on this unscaled object at the cabinet's foot, not on the cabinet,
    // so they take over its place and yaw while their offsets and sizes stay in world units.
    GameObject& face = scene.create(name + "_face");
    face.local_position = foot;
    face.local_rotation = m.local_rotation;
    // The dials sit a quarter of the width apart: at -0.4, 0 and 0.4 on a cabinet 1.6 wide. Being
    // 0.02 thick and centred 0.01 before the front, they touch it with their backs and don't
    // flicker against it.
    for (int i = 0; i < 3; ++i)
        box(scene, name + "_dial_" + std::to_string(i),
            {(static_cast<float>(i) - 1) * size.x * 0.25f, size.y * 0.75f, size.z * 0.5f + 0.01f},
            {0.12f, 0.12f, 0.02f}, glowing(dial, 1.6f), &face);
    box(scene, name + "_grille", {0, size.y * 0.35f, size.z * 0.5f + 0.01f},
        {size.x * 0.7f, size.y * 0.3f, 0.02f}, kShelfSteel, &face);
}

// AT is the middle of the crate's underside, so a crate is stacked by adding the height of the one
// below.
void crate(Scene& scene, const std::string& name, const Vec3& at, float size) {
    solid_box(scene, name, at + Vec3{0, size * 0.5f, 0}, {size, size, size}, kCrateWood);
}

// A steel shelf along x with crates on its boards.
void shelf(Scene& scene, const std::string& name, float x, float z, float length) {
    for (const float end : {-1.0f, 1.0f})
        solid_box(scene, name + "_post", {x + end * length * 0.5f, on_floor(2.4f), z},
                  {0.06f, 2.4f, 0.6f}, kShelfSteel);
    // The boards lie 0.3, 1.1 and 1.9 above the floor. A 0.45 crate on the top one ends at 2.37,
    // just under the tops of the 2.4 posts.
    for (int level = 0; level < 3; ++level) {
        const float y = kFloorY + 0.3f + 0.8f * static_cast<float>(level);
        solid_box(scene, name + "_board_" + std::to_string(level), {x, y, z}, {length, 0.04f, 0.6f},
                  kShelfSteel);
        // Crates stand in a checkerboard: the outer two places on levels 0 and 2, the middle one
        // on level 1. The 0.02 added to y is half the board's thickness, so they rest on its top.
        for (int i = 0; i < 3; ++i)
            if ((i + level) % 2 == 0)
                crate(scene, name + "_crate_" + std::to_string(level) + std::to_string(i),
                      {x - length * 0.33f + length * 0.33f * static_cast<float>(i), y + 0.02f, z},
                      0.45f);
    }
}

void ceiling_pipes(Scene& scene) {
    const float y = kCeilingY - 0.25f;
    pipe(scene, "Pipe_corridor_0", {14.35f, y, 0.2f}, {14.35f, y, 19.8f}, 0.12f, kPipeMetal);
    pipe(scene, "Pipe_corridor_1", {14.7f, y + 0.05f, 0.2f}, {14.7f, y + 0.05f, 19.8f}, 0.08f,
         kRustyPipe);
    pipe(scene, "Pipe_corridor_2", {17.6f, y - 0.1f, 0.2f}, {17.6f, y - 0.1f, 19.8f}, 0.15f,
         kPipeMetal);
    pipe(scene, "Pipe_lobby_0", {10.2f, y, -0.4f}, {21.8f, y, -0.4f}, 0.14f, kPipeMetal);
    pipe(scene, "Pipe_lobby_1", {10.2f, y - 0.2f, -0.8f}, {21.8f, y - 0.2f, -0.8f}, 0.07f,
         kRustyPipe);
    pipe(scene, "Pipe_lobby_down", {21.6f, kFloorY, -2}, {21.6f, y, -2}, 0.1f, kRustyPipe);
    pipe(scene, "Pipe_generator", {2.3f, y, -9.7f}, {9.7f, y, -9.7f}, 0.2f, kRustyPipe);
    pipe(scene, "Pipe_laboratory", {2.3f, y, 11.6f}, {13.7f, y, 11.6f}, 0.1f, kPipeMetal);
}

void lobby(Scene& scene) {
    // A yaw of 90 turns the front from +Z to +X, so the west machine faces east into the lobby;
    // the east one gets -90 and faces it.
    machine(scene, "Lobby_machine_west", {11, kFloorY, -8}, {1.6f, 2.0f, 1.0f}, 90, kMachineGreen,
            {0.3f, 1.0f, 0.4f, 1});
    machine(scene, "Lobby_machine_east", {21, kFloorY, -8.3f}, {1.4f, 1.6f, 0.9f}, -90,
            kMachineGrey, {1.0f, 0.3f, 0.2f, 1});
    tank(scene, "Lobby_drum_0", 20.9f, -3.2f, 0.3f, 0.9f, kRustyPipe);
    tank(scene, "Lobby_drum_1", 21.1f, -2.4f, 0.3f, 0.9f, kMachineGreen);
    crate(scene, "Lobby_crate_0", {11, kFloorY, -1.2f}, 0.8f);
    // Raised by 0.8, the size of the crate under it.
    crate(scene, "Lobby_crate_1", {11.1f, kFloorY + 0.8f, -1.3f}, 0.55f);
    // Hazard stripes on the floor before the cabin.
    for (int i = 0; i < 5; ++i)
        box(scene, "Lobby_floor_stripe_" + std::to_string(i),
            {14.6f + 0.7f * static_cast<float>(i), kFloorY + 0.005f, -5.0f}, {0.35f, 0.01f, 0.6f},
            kStripe);
}

void generator_room(Scene& scene) {
    tank(scene, "Generator_tank_0", 4, -8, 1.0f, 2.6f, kMachineGreen);
    tank(scene, "Generator_tank_1", 4, -5, 1.0f, 2.6f, kMachineGreen);
    machine(scene, "Generator_housing", {7.5f, kFloorY, -8.2f}, {2.4f, 1.8f, 1.6f}, 0, kMachineGrey,
            {1.0f, 0.6f, 0.1f, 1});
    // Runs between the axes of the two tanks at their height of 2.6, so it has to follow if they
    // are moved or resized.
    pipe(scene, "Generator_feed", {4, 2.6f, -8}, {4, 2.6f, -5}, 0.15f, kRustyPipe);
    machine(scene, "Generator_panel", {9.6f, kFloorY, -1.5f}, {1.0f, 1.9f, 0.5f}, -90,
            kMachineGreen, {0.3f, 0.8f, 1.0f, 1});
}

void storage(Scene& scene) {
    // The shelves are 0.6 deep, which leaves aisles of 2.7 and 2.9 between the three rows.
    shelf(scene, "Storage_shelf_0", 26, -9.3f, 6);
    shelf(scene, "Storage_shelf_1", 26, -6, 6);
    shelf(scene, "Storage_shelf_2", 26, -2.5f, 6);
    crate(scene, "Storage_crate_0", {23.2f, kFloorY, -8.8f}, 0.9f);
    crate(scene, "Storage_crate_1", {29.2f, kFloorY, -0.8f}, 0.9f);
}

void laboratory(Scene& scene) {
    for (int i = 0; i < 2; ++i) {
        const float z = 5 + 4 * static_cast<float>(i);
        solid_box(scene, "Lab_bench_" + std::to_string(i), {7, on_floor(0.9f), z}, {5, 0.9f, 1.0f},
                  kTiles);
        box(scene, "Lab_bench_" + std::to_string(i) + "_screen", {6, kFloorY + 1.15f, z},
            {0.6f, 0.4f, 0.03f}, glowing({0.2f, 0.9f, 0.6f, 1}, 1.2f));
    }
    // Specimen tanks along the west wall, glowing sickly green.
    for (int i = 0; i < 3; ++i) {
        const float z = 4 + 3 * static_cast<float>(i);
        tank(scene, "Lab_tank_" + std::to_string(i), 2.9f, z, 0.5f, 2.2f,
             glowing({0.25f, 0.8f, 0.45f, 1}, 0.9f));
        // A wider, lower drum around the same axis, which hides the bottom 0.3 of the glowing tank
        // like a collar.
        tank(scene, "Lab_tank_base_" + std::to_string(i), 2.9f, z, 0.6f, 0.3f, kMachineGrey);
    }
    machine(scene, "Lab_cabinet", {12.5f, kFloorY, 2.6f}, {2.0f, 2.2f, 0.6f}, 0, kMachineGrey,
            {0.9f, 0.9f, 0.2f, 1});
}

void cells(Scene& scene) {
    for (const auto& [name, z] : {std::pair<const char*, float>{"Cell_man", 2.6f},
                                  std::pair<const char*, float>{"Cell_woman", 11.4f}}) {
        // The suffixes below need a std::string, as two C strings can't be joined with +.
        const std::string n = name;
        solid_box(scene, n + "_cot", {25, on_floor(0.45f), z}, {2.0f, 0.45f, 0.9f}, kShelfSteel);
        box(scene, n + "_mattress", {25, kFloorY + 0.5f, z}, {1.9f, 0.1f, 0.8f},
            build::plain({0.35f, 0.33f, 0.28f, 1}));
        // The two cells mirror each other about z = 7: cots at 2.6 and 11.4, drains at 4.5 and
        // 9.5, each on the side of its cot nearer the other cell.
        box(scene, n + "_drain", {22, kFloorY + 0.005f, (z < 7 ? 4.5f : 9.5f)}, {0.4f, 0.01f, 0.4f},
            kShelfSteel);
        pipe(scene, n + "_chain", {25.8f, kFloorY + 0.6f, z - 0.4f},
             {25.8f, kFloorY + 1.8f, z - 0.4f}, 0.02f, kShelfSteel);
    }
}

void robot_bay(Scene& scene) {
    for (int i = 0; i < 2; ++i) {
        const float x = 21 + 4 * static_cast<float>(i);
        // Turned by 180 to face -Z, toward the pad laid at z = 18 before it.
        machine(scene, "Robot_charger_" + std::to_string(i), {x, kFloorY, 19.4f},
                {1.4f, 2.2f, 0.6f}, 180, kMachineGrey, {0.3f, 0.6f, 1.0f, 1});
        box(scene, "Robot_charger_pad_" + std::to_string(i), {x, kFloorY + 0.01f, 18},
            {1.4f, 0.02f, 1.4f}, kStripe);
    }
    crate(scene, "Robot_bay_crate", {27.2f, kFloorY, 13.8f}, 1.0f);
}

void turret_hall(Scene& scene) {
    // The pillars take the full height from floor to ceiling, so they follow the plan if either
    // changes.
    for (int i = 0; i < 3; ++i)
        solid_box(scene, "Turret_hall_pillar_" + std::to_string(i),
                  {5 + 3.5f * static_cast<float>(i), on_floor(kCeilingY - kFloorY), 16.5f},
                  {0.5f, kCeilingY - kFloorY, 0.5f},
                  build::textured(Texture::Concrete, {0.4f, 0.4f, 0.42f, 1}, 0.7f));
    crate(scene, "Turret_hall_cover_0", {6.5f, kFloorY, 14.2f}, 1.0f);
    crate(scene, "Turret_hall_cover_1", {10, kFloorY, 18.8f}, 1.0f);
}

void control_room(Scene& scene) {
    for (int i = 0; i < 3; ++i) {
        const float x = 13.8f + 2.2f * static_cast<float>(i);
        solid_box(scene, "Control_console_" + std::to_string(i), {x, on_floor(1.0f), 25.2f},
                  {1.8f, 1.0f, 0.8f}, kMachineGrey);
        // The screen spans 1.1 to 1.9 above the floor, clear of the console's top at 1.0, and
        // stands behind its middle line.
        box(scene, "Control_screen_" + std::to_string(i), {x, kFloorY + 1.5f, 25.45f},
            {1.4f, 0.8f, 0.04f}, glowing({0.25f, 0.45f, 0.9f, 1}, 1.1f));
    }
}

}  // namespace

void build_furniture(Scene& scene) {
    ceiling_pipes(scene);
    lobby(scene);
    generator_room(scene);
    storage(scene);
    laboratory(scene);
    cells(scene);
    robot_bay(scene);
    turret_hall(scene);
    control_room(scene);
}

}  // namespace hh::second_level
