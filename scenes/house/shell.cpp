// The house's shell: a floor and a ceiling for every room, the walls with their doorways,
// the roof, and the staircases down to the basement and up to the bedrooms.

#include <memory>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/player/Stairs_TRIG.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"
#include "scenes/world_builder.h"

namespace hh::house {

namespace {

using namespace plan;
using build::box;

// Passed as the third value of the wide openings in the wall lists below. Openings that leave it
// out keep the default height.
constexpr float kArchTop = 2.3f;

// One row of the table in rooms(). The floor is held as a reference, so the material has to
// outlive the table; the look:: constants do.
struct Room {
    const char* name;
    Rect area;
    Storey storey;
    const Material& floor;
};

// A thin ceiling under the slab above, so a room is not roofed with floorboards.
void ceiling(Scene& scene, const std::string& name, const Rect& r, float y) {
    // The box is placed by its centre, so half of its 0.02 thickness comes off y. The top face
    // then lies at y and the sheet hangs down into the room instead of sharing space with the slab
    // above.
    build::still_box(scene, name, {r.cx(), y - 0.01f, r.cz()}, {r.width(), 0.02f, r.depth()},
                     look::kCeiling);
}

// Lays a floor slab and ceiling sheets for each row of the table, then the roofs and the porch.
// Holes are chosen by storey rather than by room, and the same rectangle is cut from the ceiling
// below and the floor above, so the two openings of a staircase line up.
void rooms(Scene& scene) {
    const Room list[] = {
        {"Cellar", kCellar, kBasement, look::kCellarFloor},
        {"Kitchen", kKitchen, kGround, look::kTiles},
        {"Cellar_shaft", kCellarShaft, kGround, look::kPineFloor},
        {"Living_room", kLivingRoom, kGround, look::kOakFloor},
        {"Foyer", kFoyer, kGround, look::kPineFloor},
        {"Study", kStudy, kGround, look::kOakFloor},
        {"Corridor", kCorridor, kGround, look::kPineFloor},
        {"Children_room", kChildrenRoom, kGround, look::kPineFloor},
        {"Dining_room", kDiningRoom, kGround, look::kOakFloor},
        {"Stair_hall", kStairHall, kGround, look::kOakFloor},
        {"Computer_room_2", kComputerRoom2, kGround, look::kTiles},
        {"Computer_room_1", kComputerRoom1, kGround, look::kTiles},
        {"Computer_room_3", kComputerRoom3, kGround, look::kTiles},
        {"Bedroom_1", kBedroom1, kUpper, look::kOakFloor},
        {"Upper_shaft", kUpperShaft, kUpper, look::kOakFloor},
        {"Grandfather_room", kGrandfatherRoom, kUpper, look::kOakFloor},
        {"Bathroom", kBathroom, kUpper, look::kTiles},
        {"Upper_corridor", kUpperCorridor, kUpper, look::kPineFloor},
        {"Store_room", kStoreRoom, kUpper, look::kPineFloor},
        {"Bedroom_2", kBedroom2, kUpper, look::kOakFloor},
    };
    for (const Room& room : list) {
        // Held as a std::string so that the suffixes below can be joined on with +, which two
        // plain character pointers do not allow.
        const std::string name = room.name;
        // The stairs climb through the floor above them.
        const bool ground = room.storey.floor == kGround.floor;
        // Storeys are told apart by floor height. Exact comparison of floats works here because
        // each row copies its storey from the same constants. A room that is neither ground nor
        // upper counts as basement further down.
        const bool upper = room.storey.floor == kUpper.floor;
        // These lists serve a whole storey: each room is handed the holes of its storey even when
        // a hole lies outside its area, and the cutting works out what remains.
        std::vector<Rect> floor_holes, ceiling_holes;
        if (ground) floor_holes.push_back(kCellarStairsHole);
        // The study is recognised by its western edge alone, so a ground-floor room that starts at
        // the same x would be given the elevator hole too.
        if (room.area.x0 == kStudy.x0 && ground) floor_holes.push_back(kElevatorShaft);
        if (upper) floor_holes.push_back(kUpperStairsHole);
        // The same rectangle as in the upper floors above. If only one of the two were changed,
        // the upper stairs would run into a ceiling or a slab.
        if (ground) ceiling_holes.push_back(kUpperStairsHole);
        if (!ground && !upper) ceiling_holes.push_back(kCellarStairsHole);
        slab(scene, name + "_floor", room.area, room.storey.floor, kSlab, floor_holes, room.floor);
        // What is left around a hole is a list of rectangles, so one room can have several ceiling
        // sheets. The index in the name keeps them apart.
        const std::vector<Rect> ceilings = cut_holes(room.area, ceiling_holes);
        for (size_t i = 0; i < ceilings.size(); ++i)
            ceiling(scene, name + "_ceiling_" + std::to_string(i), ceilings[i],
                    room.storey.ceiling);
    }
    // Where no bedroom stands over the ground floor, and over the bedrooms: the roof.
    std::vector<Rect> ground_roof = subtract(kHouse, kUpperFloor);
    // These slabs lie level with the upper floor, over the part of the house that has no upper
    // storey. Their names must keep "_roof", because keep_off_the_roofs() finds them by it.
    for (size_t i = 0; i < ground_roof.size(); ++i)
        slab(scene, "Ground_roof_" + std::to_string(i), ground_roof[i], kUpper.floor, kSlab, {},
             look::kCeiling);
    // The height given is that of the slab's top, as for the room floors. One thickness above the
    // ceiling therefore puts its underside at the ceiling height.
    slab(scene, "Upper_roof", kUpperFloor, kUpper.ceiling + kSlab, kSlab, {}, look::kCeiling);
    // A step of stone outside the main door.
    slab(scene, "Porch", {9.8f, -16, 13.2f, -14.15f}, 0, kSlab, {}, look::kCellarFloor);
}

// Four closed walls without a doorway: the way out of the cellar is the stairs, through the hole
// that rooms() leaves in its ceiling.
void cellar_walls(Scene& scene) {
    const Material& m = look::kCellarWall;
    const float t = kOuterWall;
    wall_along_z(scene, "Cellar_wall_west", kCellar.x0, kCellar.z0, kCellar.z1, kBasement, {}, m,
                 t);
    wall_along_z(scene, "Cellar_wall_east", kCellar.x1, kCellar.z0, kCellar.z1, kBasement, {}, m,
                 t);
    wall_along_x(scene, "Cellar_wall_south", kCellar.z0, kCellar.x0, kCellar.x1, kBasement, {}, m,
                 t);
    wall_along_x(scene, "Cellar_wall_north", kCellar.z1, kCellar.x0, kCellar.x1, kBasement, {}, m,
                 t);
}

// The front, back and corridor walls run the whole width of the house as single pieces, so one
// list of openings serves the rooms along them. The cross walls take their place and length from
// one room's rectangle and serve the neighbour on the other side as well.
void ground_walls(Scene& scene) {
    const float t = kOuterWall;
    const Material& out = look::kPlaster;
    // The main door. Its opening at x = 11.5 is the middle of the porch, which runs from 9.8 to
    // 13.2.
    wall_along_x(scene, "Wall_front", kHouse.z0, kHouse.x0, kHouse.x1, kGround, {{11.5f}}, out, t);
    wall_along_x(scene, "Wall_back", kHouse.z1, kHouse.x0, kHouse.x1, kGround, {}, out, t);
    wall_along_z(scene, "Wall_west", kHouse.x0, kHouse.z0, kHouse.z1, kGround, {}, out, t);
    wall_along_z(scene, "Wall_east", kHouse.x1, kHouse.z0, kHouse.z1, kGround, {}, out, t);

    // Each entry starts with the opening's x, then optionally its width and top. The arch at 11.5
    // faces the main door, and the doorway at -3.4 shares its x with the cellar stairs, so moving
    // either means changing both places.
    wall_along_x(scene, "Corridor_wall_south", kCorridorSouth, kHouse.x0, kHouse.x1, kGround,
                 {{-8},
                  {-3.4f},
                  {3, 1.6f, kArchTop},
                  {11.5f, 1.8f, kArchTop},
                  {kElevatorDoorwayX, kElevatorDoorwayWidth},
                  {19}},
                 look::kWallpaperBrown);
    // The arch at x = 4 is in line with the upper stairs. At 1.7 wide it leaves 0.25 free on each
    // side of their 1.2 width.
    wall_along_x(scene, "Corridor_wall_north", kCorridorNorth, kHouse.x0, kHouse.x1, kGround,
                 {{-10}, {-1.5f}, {4, 1.7f, kArchTop}, {8.5f}, {15}}, look::kWallpaperBrown);

    const Material& paper = look::kWallpaperGreen;
    wall_along_z(scene, "Kitchen_wall_east", kKitchen.x1, kKitchen.z0, kKitchen.z1, kGround, {},
                 look::kPlaster);
    wall_along_z(scene, "Living_room_wall_west", kLivingRoom.x0, kLivingRoom.z0, kLivingRoom.z1,
                 kGround, {}, paper);
    wall_along_z(scene, "Living_room_wall_east", kLivingRoom.x1, kLivingRoom.z0, kLivingRoom.z1,
                 kGround, {}, paper);
    wall_along_z(scene, "Study_wall_west", kStudy.x0, kStudy.z0, kStudy.z1, kGround, {},
                 look::kWallpaperGrey);
    wall_along_z(scene, "Children_room_wall_east", kChildrenRoom.x1, kChildrenRoom.z0,
                 kChildrenRoom.z1, kGround, {}, look::kWallpaperRose);
    wall_along_z(scene, "Stair_hall_wall_west", kStairHall.x0, kStairHall.z0, kStairHall.z1,
                 kGround, {}, look::kWallpaperBrown);
    wall_along_z(scene, "Stair_hall_wall_east", kStairHall.x1, kStairHall.z0, kStairHall.z1,
                 kGround, {}, look::kWallpaperBrown);
    wall_along_z(scene, "Computer_room_wall_12", kComputerRoom1.x0, kComputerRoom1.z0,
                 kComputerRoom1.z1, kGround, {}, look::kWallpaperGrey);
    // The spheres puzzle stands in this wall with a door and wall pieces of its own.
    wall_along_z(scene, "Computer_room_wall_13", kComputerRoom3.x0, kComputerRoom3.z0,
                 kComputerRoom3.z1, kGround, {{3.25f, 1.5f, 2.5f}}, look::kWallpaperGrey);
}

// The outer walls follow kUpperFloor rather than kHouse, since the upper storey does not cover the
// whole house. The corridor walls span it from side to side, as on the ground floor.
void upper_walls(Scene& scene) {
    const float t = kOuterWall;
    const Material& out = look::kPlaster;
    const Rect& u = kUpperFloor;
    wall_along_x(scene, "Upper_wall_front", u.z0, u.x0, u.x1, kUpper, {}, out, t);
    wall_along_x(scene, "Upper_wall_back", u.z1, u.x0, u.x1, kUpper, {}, out, t);
    wall_along_z(scene, "Upper_wall_west", u.x0, u.z0, u.z1, kUpper, {}, out, t);
    wall_along_z(scene, "Upper_wall_east", u.x1, u.z0, u.z1, kUpper, {}, out, t);

    // The arch at x = 4 stands on the same line as the upper stairs.
    wall_along_x(scene, "Upper_corridor_wall_south", kUpperCorridorSouth, u.x0, u.x1, kUpper,
                 {{0}, {4, 1.6f, kArchTop}, {8}, {13.5f}}, look::kWallpaperBlue);
    wall_along_x(scene, "Upper_corridor_wall_north", kUpperCorridorNorth, u.x0, u.x1, kUpper,
                 {{-2}, {10}}, look::kWallpaperBlue);
    wall_along_z(scene, "Upper_shaft_wall_west", kUpperShaft.x0, kUpperShaft.z0, kUpperShaft.z1,
                 kUpper, {}, look::kWallpaperRose);
    wall_along_z(scene, "Upper_shaft_wall_east", kUpperShaft.x1, kUpperShaft.z0, kUpperShaft.z1,
                 kUpper, {}, look::kWallpaperGreen);
    wall_along_z(scene, "Bathroom_wall_west", kBathroom.x0, kBathroom.z0, kBathroom.z1, kUpper, {},
                 look::kTiles);
    wall_along_z(scene, "Bedroom_2_wall_west", kBedroom2.x0, kBedroom2.z0, kBedroom2.z1, kUpper, {},
                 look::kWallpaperRose);
}

// A staircase climbing north from FOOT by RISE, its volume grips a standing player and
// sways the head more while on it.
void staircase(Scene& scene, const std::string& name, const Vec3& foot, float rise, int steps,
               float width) {
    // Must agree with the 0.28 in staircases(), which uses it to work out where the foot goes. If
    // they differ, the top of the stairs misses its floor.
    constexpr float kDepth = 0.28f;
    // The rise is shared out equally, so the last step ends exactly at the wanted height whatever
    // the count. The count must not be zero.
    const build::Staircase s =
        build::stairs(scene, name, foot, steps, rise / steps, kDepth, width, look::kDarkWood);
    // With Maximum the higher friction of the two touching materials counts, so the grip of 1
    // holds even against a slippery body. Each staircase has a material of its own, and the
    // trigger keeps it alive through the shared pointer.
    auto grip = std::make_shared<PhysicsMaterial>();
    grip->name = name + "_grip";
    grip->friction = 1;
    grip->friction_combine = PhysicsCombine::Maximum;
    // Measured from the stairs as built, so the volume follows their real length.
    const float run = s.top.z - foot.z;
    // The volume starts at the foot and reaches 1.2 above the top step, to hold a player standing
    // there. With a rise of 3 the centre is 2.1 up and the height 4.2, so it spans 0 to 4.2. Along
    // the stairs it sticks out 0.1 at each end.
    GameObject& volume =
        build::trigger_box(scene, name + "_TRIG", foot + Vec3{0, rise * 0.5f + 0.6f, run * 0.5f},
                           {width, rise + 1.2f, run + 0.2f});
    // The grip is only handed over here together with the collider of the walking surface; this
    // function does not put it on the surface itself.
    auto& trig = volume.add<Stairs_TRIG>();
    trig.stairs_collider = s.walk_surface->get<BoxCollider>();
    trig.stairs_ph_mat_1 = grip;
}

void staircases(Scene& scene) {
    constexpr int kCellarSteps = 17, kUpperSteps = 16;
    // Measured from floor to floor, so the last step comes level with the next storey.
    const float cellar_rise = kGround.floor - kBasement.floor;
    // The foot is reckoned back from the top: 17 steps of 0.28 make 4.76, so the stairs start at z
    // = -10.56 and end at -5.8. Changing the count moves the foot and leaves the top where it is.
    staircase(scene, "Cellar_stairs", {-3.4f, kBasement.floor, -5.8f - kCellarSteps * 0.28f},
              cellar_rise, kCellarSteps, 1.0f);
    const float upper_rise = kUpper.floor - kGround.floor;
    // Reckoned back in the same way: 16 steps make 4.48, so the foot is at z = -1.6 and the top at
    // 2.88.
    staircase(scene, "Upper_stairs", {4, kGround.floor, 2.88f - kUpperSteps * 0.28f}, upper_rise,
              kUpperSteps, 1.2f);
}

}  // namespace

// Switches off the navigation sources of the roofs, so that they add no walkable ground. It sees
// only sources that exist when it runs, which is why build_house_scene() calls it after
// mark_walkable().
void keep_off_the_roofs(Scene& scene) {
    for (const auto& o : scene.objects()) {
        // Matches the text anywhere in the name: "Ground_roof_0" and "Upper_roof" are found,
        // "Kitchen_ceiling_0" is not. Another object with "_roof" in its name would be switched
        // off too.
        if (o->name.find("_roof") == std::string::npos) continue;
        if (auto* source = o->get<NavMeshSource>()) source->enabled = false;
    }
}

// The steps share only the scene and the plan, and none reads what another has built. They agree
// with each other through the plan's constants and a few matching numbers, such as the x of the
// stairs and of their arches.
void build_shell(Scene& scene) {
    rooms(scene);
    cellar_walls(scene);
    ground_walls(scene);
    upper_walls(scene);
    staircases(scene);
}

}  // namespace hh::house
