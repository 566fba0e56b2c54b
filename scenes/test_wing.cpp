#include "scenes/test_wing.h"

#include "engine/core/engine.h"
#include "game/interaction/Door.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using build::solid_box;

constexpr float kWallHeight = 3;
constexpr float kWall = 0.2f;  // thickness
constexpr float kDoorway = 0.9f;
constexpr float kDoorSwing = -100;  // away from the room, so the leaf never meets the player
const Material kWallpaper = build::textured(Texture::Wallpaper, {0.55f, 0.5f, 0.42f, 1});
const Material kFloor = build::textured(Texture::Wood, {0.4f, 0.3f, 0.22f, 1}, 0.5f);
const Material kFurniture = build::textured(Texture::Wood, {0.35f, 0.24f, 0.16f, 1});

struct Builder {
    Scene& scene;
    Vec3 origin;

    Vec3 at(float x, float y, float z) const { return origin + Vec3{x, y, z}; }

    void floor_and_ceiling(const std::string& name, float x0, float z0, float x1, float z1) {
        const Vec3 size{x1 - x0 + kWall, kWall, z1 - z0 + kWall};
        const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f;
        solid_box(scene, name + "_floor", at(cx, -kWall * 0.5f, cz), size, kFloor);
        solid_box(scene, name + "_ceiling", at(cx, kWallHeight + kWall * 0.5f, cz), size,
                  kWallpaper);
        GameObject& lamp = scene.create(name + "_light");
        lamp.local_position = at(cx, kWallHeight - 0.3f, cz);
        lamp.add<Light>().range = 9;
    }
    // A wall along x (at z) or along z (at x) from A to B, with an optional doorway centred at
    // GAP, as wide as a door and reaching up to 2.1.
    void wall(const std::string& name, bool along_x, float fixed, float a, float b,
              const float* gap = nullptr) {
        auto piece = [&](const std::string& part, float from, float to, float y0, float y1) {
            const float mid = (from + to) * 0.5f, len = to - from;
            const Vec3 centre =
                along_x ? at(mid, (y0 + y1) * 0.5f, fixed) : at(fixed, (y0 + y1) * 0.5f, mid);
            const Vec3 size = along_x ? Vec3{len, y1 - y0, kWall} : Vec3{kWall, y1 - y0, len};
            solid_box(scene, name + part, centre, size, kWallpaper);
        };
        if (!gap) {
            piece("", a, b, 0, kWallHeight);
            return;
        }
        piece("_left", a, *gap - kDoorway * 0.5f, 0, kWallHeight);
        piece("_right", *gap + kDoorway * 0.5f, b, 0, kWallHeight);
        piece("_lintel", *gap - kDoorway * 0.5f, *gap + kDoorway * 0.5f, 2.1f, kWallHeight);
    }
};

void rooms(Builder& b) {
    const float middle = 0;
    b.floor_and_ceiling("Wing_room", -4, -4, 4, 4);
    b.wall("Wing_room_wall_south", true, -4, -4.1f, 4.1f, &middle);  // to the rest of the house
    b.wall("Wing_room_wall_west", false, -4, -4, 4);
    b.wall("Wing_room_wall_north", true, 4, -4.1f, 4.1f, &middle);
    b.wall("Wing_room_wall_east", false, 4, -4, 4, &middle);
    b.floor_and_ceiling("Wing_closet", -2, 4, 2, 7);
    b.wall("Wing_closet_wall_west", false, -2, 4, 7);
    b.wall("Wing_closet_wall_east", false, 2, 4, 7);
    b.wall("Wing_closet_wall_north", true, 7, -2.1f, 2.1f);
    b.floor_and_ceiling("Wing_side_room", 4, -3, 7.5f, 3);
    b.wall("Wing_side_room_wall_north", true, 3, 4, 7.6f);
    b.wall("Wing_side_room_wall_south", true, -3, 4, 7.6f);
    b.wall("Wing_side_room_wall_east", false, 7.5f, -3, 3);
}

// Faces its front (+Z) toward the east, where the player stands at the table.
void face_east(GameObject& o) {
    o.local_rotation = math::euler(0, 90, 0);
}

void table_with_things(Builder& b) {
    solid_box(b.scene, "Wing_table", b.at(-2, 0.4f, 1), {0.7f, 0.8f, 1.2f}, kFurniture);
    face_east(props::key(b.scene, "Key_0_basement", b.at(-2, 0.81f, 0.65f)));
    face_east(props::coin(b.scene, "Coin_0", b.at(-2, 0.81f, 1.0f)));
    face_east(props::inspectable(b.scene, "Music_box", b.at(-2, 0.875f, 1.35f),
                                 {0.2f, 0.15f, 0.15f},
                                 build::textured(Texture::Wood, {0.6f, 0.2f, 0.25f, 1})));
}

// Open toward the room, its sliding door in front; the coin inside shows only once it opens.
props::DoorParts cabinet(Builder& b) {
    const float x = -3.6f, z = -2;
    solid_box(b.scene, "Wing_cabinet_back", b.at(x - 0.28f, 0.6f, z), {0.04f, 1.2f, 1.2f},
              kFurniture);
    solid_box(b.scene, "Wing_cabinet_bottom", b.at(x, 0.02f, z), {0.6f, 0.04f, 1.2f}, kFurniture);
    solid_box(b.scene, "Wing_cabinet_top", b.at(x, 1.18f, z), {0.6f, 0.04f, 1.2f}, kFurniture);
    solid_box(b.scene, "Wing_cabinet_side_0", b.at(x, 0.6f, z - 0.58f), {0.6f, 1.2f, 0.04f},
              kFurniture);
    solid_box(b.scene, "Wing_cabinet_side_1", b.at(x, 0.6f, z + 0.58f), {0.6f, 1.2f, 0.04f},
              kFurniture);
    face_east(props::coin(b.scene, "Coin_1", b.at(x - 0.05f, 0.05f, z)));
    props::DoorShape shape;
    shape.width = 1.2f;
    shape.height = 1.2f;
    shape.thickness = 0.03f;
    shape.material = kFurniture;
    props::DoorParts door =
        props::sliding_door(b.scene, "Cabinet_sliding_door", b.at(x + 0.33f, 0.6f, z), 90, shape);
    door.behaviour->canBeOpenedNow = true;
    return door;
}

}  // namespace

TestWing build_test_wing(Scene& scene, const Vec3& origin) {
    Builder b{scene, origin};
    TestWing wing;
    wing.player_start = origin;
    rooms(b);
    table_with_things(b);
    wing.cabinet_door = cabinet(b);

    // The locked door, hinged at the doorway's west side, opening into the closet.
    wing.locked_door =
        props::swinging_door(scene, "Door_basement", b.at(-kDoorway * 0.5f, 0, 4), 0);
    Door& locked = *wing.locked_door.behaviour;
    locked.distOrAngle = kDoorSwing;
    locked.obj_for_opening_door = scene.find_any("Key_0_basement");
    // Used from the room, south of it.
    wing.locked_door.interaction_point->local_rotation = math::euler(0, 180, 0);
    GameObject& can = props::bean_can(scene, "Beans_0", b.at(0, 0.06f, 5.8f));
    can.local_rotation = math::euler(0, 180, 0);

    // The interior door, hinged at the doorway's north side, opening into the side room.
    wing.interior_door =
        props::swinging_door(scene, "Door_wing_interior", b.at(4, 0, kDoorway * 0.5f), 90);
    Door& interior = *wing.interior_door.behaviour;
    interior.distOrAngle = kDoorSwing;
    interior.canBeOpenedNow = true;
    interior.interior_door = true;
    wing.interior_door.interaction_point->local_rotation = math::euler(0, -90, 0);

    wing.wardrobe = props::wardrobe(scene, "Wardrobe_0", b.at(6.95f, 0, 0), -90);
    return wing;
}

}  // namespace hh
