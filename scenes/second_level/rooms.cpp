#include "scenes/second_level/rooms.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/nav/navigation.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "scenes/elevator_pose.h"
#include "scenes/second_level/plan.h"
#include "scenes/world_builder.h"

namespace hh::second_level {

// Areas read x0, z0, x1, z1 with north at +z, so the laboratory is 12 wide and 10 deep. The table
// is made on the first call and kept, which keeps the references that room() hands out valid.
const std::vector<Room>& rooms() {
    static const std::vector<Room> all = {
        {"Elevator_lobby", {10, -10, 22, 0}},
        {"Generator_room", {2, -10, 10, 0}},
        {"Storage", {22, -10, 30, 0}},
        {"Corridor", {14, 0, 18, 20}},
        {"Laboratory", {2, 2, 14, 12}},
        {"Test_subject_room_man", {18, 2, 26, 7}},
        {"Test_subject_room_woman", {18, 7, 26, 12}},
        {"Turret_hall", {2, 13, 14, 20}},
        {"Robot_bay", {18, 13, 28, 20}},
        {"Control_room", {12, 20, 20, 26}},
    };
    return all;
}

const Rect& room(const std::string& name) {
    for (const Room& r : rooms())
        if (r.name == name) return r.area;
    // A reference cannot stand for "not found", so a misspelt name stops the build here.
    throw std::out_of_range("no room " + name);
}

namespace {

using build::solid_box;

const Material kConcreteFloor = build::textured(Texture::Concrete, {0.36f, 0.37f, 0.38f, 1}, 0.5f);
const Material kConcreteWall = build::textured(Texture::Concrete, {0.46f, 0.48f, 0.5f, 1}, 0.7f);
const Material kCeiling = build::textured(Texture::Concrete, {0.25f, 0.26f, 0.28f, 1}, 0.5f);
const Material kSteelDoor = build::textured(Texture::Metal, {0.34f, 0.38f, 0.36f, 1}, 1.5f);

// An opening in a wall: its middle along the wall, its width and the height of its top.
struct Gap {
    float at;
    float width = kDoorWidth;
    // Counted from the floor, not from y = 0: a door's 2.1 ends at y = 1.9.
    float top = kDoorHeight;
};

// One piece of a wall from A to B along its line (x when ALONG_X, else z) at OTHER.
void wall_piece(Scene& scene, const std::string& name, bool along_x, float other, float a, float b,
                float bottom, float top) {
    // A span under a centimetre, or a negative one, makes no box, so a gap at a wall's very end or
    // a lintel that reaches the ceiling leaves no sliver.
    if (b - a < 0.01f || top - bottom < 0.01f) return;
    const float mid = (a + b) * 0.5f, len = b - a, y = (bottom + top) * 0.5f, h = top - bottom;
    const Vec3 centre = along_x ? Vec3{mid, y, other} : Vec3{other, y, mid};
    const Vec3 size = along_x ? Vec3{len, h, kWallThickness} : Vec3{kWallThickness, h, len};
    solid_box(scene, name, centre, size, kConcreteWall);
}

// A full-height wall from A to B with openings; every opening gets a lintel above it.
void wall(Scene& scene, const std::string& name, bool along_x, float other, float a, float b,
          std::vector<Gap> gaps = {}) {
    // The loop walks from A to B and needs the gaps in order and not overlapping. The corridor's
    // west wall, 0 to 20 with gaps at 7 (1 wide) and 16.5 (1.6 wide), becomes solid pieces 0 to
    // 6.5, 7.5 to 15.7 and 17.3 to 20, with lintels over the two openings.
    std::sort(gaps.begin(), gaps.end(), [](const Gap& l, const Gap& r) { return l.at < r.at; });
    float from = a;
    int n = 0;
    for (const Gap& g : gaps) {
        const std::string part = name + "_" + std::to_string(n++);
        wall_piece(scene, part, along_x, other, from, g.at - g.width * 0.5f, kFloorY, kCeilingY);
        wall_piece(scene, part + "_lintel", along_x, other, g.at - g.width * 0.5f,
                   g.at + g.width * 0.5f, kFloorY + g.top, kCeilingY);
        from = g.at + g.width * 0.5f;
    }
    // What is left after the last gap; for a wall without gaps this is the whole wall, named with
    // _0.
    wall_piece(scene, name + "_" + std::to_string(n), along_x, other, from, b, kFloorY, kCeilingY);
}

void floor_and_ceiling(Scene& scene, const std::string& name, const Rect& r) {
    const Vec3 size{r.x1 - r.x0, 0.4f, r.z1 - r.z0};
    // The slabs are 0.4 thick, so shifting their centres by 0.2 puts the walked-on face exactly at
    // kFloorY and the ceiling's underside at kCeilingY.
    solid_box(scene, name + "_floor", r.centre(kFloorY - 0.2f), size, kConcreteFloor);
    solid_box(scene, name + "_ceiling", r.centre(kCeilingY + 0.2f), size, kCeiling);
}

// The shaft takes the middle of the lobby's south side: the lobby's floor goes round it, so
// the cabin's own floor is the only one there.
void lobby_floor_round_the_shaft(Scene& scene, const Rect& lobby, const Rect& shaft) {
    floor_and_ceiling(scene, "Elevator_lobby_west", {lobby.x0, lobby.z0, shaft.x0, lobby.z1});
    floor_and_ceiling(scene, "Elevator_lobby_east", {shaft.x1, lobby.z0, lobby.x1, lobby.z1});
    // From the cabin floor's front edge on.
    floor_and_ceiling(scene, "Elevator_lobby_front",
                      {shaft.x0, shaft.z1 + 0.1f, shaft.x1, lobby.z1});
    const Rect& s = shaft;
    // A ceiling alone, since floor_and_ceiling would also lay a floor slab under the cabin.
    solid_box(scene, "Elevator_shaft_ceiling",
              {(s.x0 + s.x1) * 0.5f, kCeilingY + 0.2f, (s.z0 + s.z1) * 0.5f},
              {s.x1 - s.x0, 0.4f, s.z1 - s.z0}, kCeiling);
}

// The shaft's footprint, 3.4 wide and 3.5 deep, taken from the cabin's pose so that the floor
// strips and the surround follow the cabin if it moves. It reaches further behind the cabin's
// centre (2.0) than towards the doors (1.5).
Rect shaft_area() {
    const Vec3 c = kElevatorCabinPose.floor_centre;
    return {c.x - 1.7f, c.z - 2.0f, c.x + 1.7f, c.z + 1.5f};
}

// Concrete round the cabin's sides and back, and fillers beside and above its doors, so the
// shaft shell is only ever seen through the cabin's windows.
void shaft_surround(Scene& scene, const Rect& s, float south_wall_z) {
    // Half a wall's thickness: moved out by this much, the side walls have their inner faces on
    // the shaft's edges and do not cut into it.
    const float t = kWallThickness * 0.5f;
    wall_piece(scene, "Elevator_shaft_left", false, s.x0 - t, south_wall_z, s.z1, kFloorY,
               kCeilingY);
    wall_piece(scene, "Elevator_shaft_right", false, s.x1 + t, south_wall_z, s.z1, kFloorY,
               kCeilingY);
    const float front = s.z1 + 0.05f;
    const Vec3 c = kElevatorCabinPose.floor_centre;
    const float cabin_half = 1.3f, cabin_top = c.y + 2.7f;
    // Starts at the side wall's outer face, which closes the corner, and ends at the cabin's door
    // opening: from 1.9 to 1.3 left of the cabin's centre.
    wall_piece(scene, "Elevator_shaft_front_left", true, front, s.x0 - 2 * t, c.x - cabin_half,
               kFloorY, kCeilingY);
    wall_piece(scene, "Elevator_shaft_front_right", true, front, c.x + cabin_half, s.x1 + 2 * t,
               kFloorY, kCeilingY);
    wall_piece(scene, "Elevator_shaft_front_top", true, front, c.x - cabin_half, c.x + cabin_half,
               cabin_top, kCeilingY);
}

void walls(Scene& scene) {
    // Positions are world coordinates along the wall. The bay arch is used in both corridor walls,
    // so the openings to the turret hall and the robot bay face each other.
    const Gap lobby_arch{16, 2.0f, kArchHeight}, bay_arch{16.5f, 1.6f, kArchHeight};
    // South to north.
    wall(scene, "Wall_south", true, -10, 2, 30);
    // One wall along z = 0 closes the generator room, the lobby and the storeroom; only the lobby
    // opens through it.
    wall(scene, "Wall_lobby_north", true, 0, 2, 30, {lobby_arch});
    wall(scene, "Wall_generator_west", false, 2, -10, 0);
    wall(scene, "Wall_lobby_west", false, 10, -10, 0, {{-4}});
    wall(scene, "Wall_lobby_east", false, 22, -10, 0, {{-4}});
    wall(scene, "Wall_storage_east", false, 30, -10, 0);
    wall(scene, "Wall_corridor_west", false, 14, 0, 20, {{7}, bay_arch});
    wall(scene, "Wall_corridor_east", false, 18, 0, 20, {{4.5f}, {9.5f}, bay_arch});
    wall(scene, "Wall_laboratory_south", true, 2, 2, 14);
    wall(scene, "Wall_laboratory_west", false, 2, 2, 12);
    wall(scene, "Wall_laboratory_north", true, 12, 2, 14);
    wall(scene, "Wall_cells_south", true, 2, 18, 26);
    wall(scene, "Wall_cells_middle", true, 7, 18, 26);
    wall(scene, "Wall_cells_north", true, 12, 18, 26);
    wall(scene, "Wall_cells_east", false, 26, 2, 12);
    wall(scene, "Wall_turret_hall_south", true, 13, 2, 14);
    wall(scene, "Wall_turret_hall_west", false, 2, 13, 20);
    wall(scene, "Wall_robot_bay_south", true, 13, 18, 28);
    wall(scene, "Wall_robot_bay_east", false, 28, 13, 20);
    wall(scene, "Wall_north", true, 20, 2, 28, {{16}});
    wall(scene, "Wall_control_west", false, 12, 20, 26);
    wall(scene, "Wall_control_east", false, 20, 20, 26);
    wall(scene, "Wall_control_north", true, 26, 12, 20);
}

// A pursuer's doorway at the door's closed leaf, shut while the door is.
void link_doorway(Scene& scene, const props::DoorParts& parts) {
    // A separate object that copies the leaf's pose at build time, so it stays in the opening when
    // the leaf swings. The door must therefore still be closed when this runs.
    GameObject& way = scene.create(parts.door->name + "_nav_doorway");
    way.local_position = parts.leaf->position();
    way.local_rotation = parts.leaf->rotation();
    way.local_scale = {1.3f, 2.2f, 0.8f};
    parts.behaviour->nav_doorway = &way.add<NavDoorway>();
}

// A steel door in the gap at AT of a wall along x (or z), hinged at the gap's low end.
props::DoorParts door(Scene& scene, const std::string& name, bool along_x, float other, float at) {
    props::DoorShape shape;
    // The leaf is 0.05 smaller than its gap. For the laboratory door at 7 the gap starts at 6.5
    // and the hinge stands at 6.525, which leaves 0.025 free on each side.
    shape.width = kDoorWidth - 0.05f;
    shape.height = kDoorHeight - 0.05f;
    shape.material = kSteelDoor;
    const float from = at - shape.width * 0.5f;
    const Vec3 hinge = along_x ? Vec3{from, kFloorY, other} : Vec3{other, kFloorY, from};
    props::DoorParts parts =
        props::swinging_door(scene, name, hinge, along_x ? 0.0f : -90.0f, shape);
    parts.behaviour->interior_door = true;
    // Every door starts openable; build_progress afterwards locks the ones that the player has to
    // earn.
    parts.behaviour->canBeOpenedNow = true;
    parts.behaviour->distOrAngle = 95;
    link_doorway(scene, parts);
    return parts;
}

}  // namespace

Shell build_rooms(Scene& scene) {
    const Rect shaft = shaft_area();
    for (const Room& r : rooms()) {
        if (r.name == "Elevator_lobby")
            lobby_floor_round_the_shaft(scene, r.area, shaft);
        else
            floor_and_ceiling(scene, r.name, r.area);
    }
    walls(scene);
    shaft_surround(scene, shaft, room("Elevator_lobby").z0);
    Shell shell;
    // Each position must match a gap in walls(). The names are keys: build_progress searches this
    // list for the laboratory, the control room and the two cells, and throws if one is absent.
    shell.doors = {door(scene, "Door_generator_room", false, 10, -4),
                   door(scene, "Door_storage", false, 22, -4),
                   door(scene, "Door_laboratory", false, 14, 7),
                   door(scene, "Door_test_subject_man", false, 18, 4.5f),
                   door(scene, "Door_test_subject_woman", false, 18, 9.5f),
                   door(scene, "Door_control_room", true, 20, 16)};
    return shell;
}

}  // namespace hh::second_level
