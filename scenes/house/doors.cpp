// The house's doors, each in the doorway its wall leaves for it, and each doorway a part of
// the navigation mesh that shuts with its door.

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "game/interaction/Door.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"

namespace hh::house {

namespace {

using namespace plan;

constexpr float kSwing = 95;  // degrees: open flat against the wall

// A door in a wall along X at Z, its doorway's middle at X; it opens toward +Z (north) or -Z.
struct DoorPlan {
    const char* name;
    float x;
    float z;
    Storey storey;
    bool opens_north;
    bool interior;  // the grandfather may open it once it is unlocked
    bool locked;
};

// A doorway on the navigation mesh at the door's closed leaf.
void link_doorway(Scene& scene, const props::DoorParts& parts) {
    GameObject& way = scene.create(parts.door->name + "_nav_doorway");
    way.local_position = parts.leaf->position();
    way.local_rotation = parts.leaf->rotation();
    way.local_scale = {kDoorway + 0.35f, kDoorwayTop + 0.1f, 0.8f};
    parts.behaviour->nav_doorway = &way.add<NavDoorway>();
}

props::DoorParts door(Scene& scene, const DoorPlan& plan) {
    props::DoorShape shape;
    shape.width = kDoorLeaf;
    shape.height = kDoorLeafHeight;
    shape.material = plan.interior ? look::kDarkWood : look::kLightWood;
    const Vec3 hinge{plan.x - kDoorLeaf * 0.5f, plan.storey.floor, plan.z};
    props::DoorParts parts = props::swinging_door(scene, plan.name, hinge, 0, shape);
    Door& d = *parts.behaviour;
    d.distOrAngle = plan.opens_north ? -kSwing : kSwing;
    d.interior_door = plan.interior;
    d.canBeOpenedNow = !plan.locked;
    link_doorway(scene, parts);
    return parts;
}

}  // namespace

HouseDoors build_doors(Scene& scene) {
    HouseDoors d;
    const float south = kCorridorSouth, north = kCorridorNorth;
    const float up_south = kUpperCorridorSouth, up_north = kUpperCorridorNorth;
    // Ground floor, south of the corridor.
    d.kitchen = door(scene, {"Door_kitchen", -8, south, kGround, false, true, false});
    d.basement = door(scene, {"Door_basement", -3.4f, south, kGround, true, true, true});
    d.study = door(scene, {"Door_study", 19, south, kGround, false, false, false});
    d.main = door(scene, {"Door_main", 11.5f, kHouse.z0, kGround, false, false, true});
    // Ground floor, north of the corridor.
    d.children = door(scene, {"Door_children", -10, north, kGround, true, true, true});
    d.dining = door(scene, {"Door_dining", -1.5f, north, kGround, true, true, false});
    d.computer_2 = door(scene, {"Door_computer_2", 8.5f, north, kGround, true, true, false});
    d.computer_1 = door(scene, {"Door_computer_1", 15, north, kGround, true, true, true});
    // Upper floor.
    d.bedroom_1 = door(scene, {"Door_bedroom_1", 0, up_south, kUpper, false, true, false});
    d.grandfather_room =
        door(scene, {"Door_grandfather_room", 8, up_south, kUpper, false, true, false});
    d.bathroom = door(scene, {"Door_bathroom", 13.5f, up_south, kUpper, false, true, false});
    d.store_room = door(scene, {"Door_store_room", -2, up_north, kUpper, true, true, false});
    d.bedroom_2 = door(scene, {"Door_bedroom_2", 10, up_north, kUpper, true, true, true});
    return d;
}

void link_puzzle_door(Scene& scene, const props::DoorParts& parts) {
    link_doorway(scene, parts);
}

}  // namespace hh::house
