#include "scenes/props.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/interaction/Beans.h"
#include "game/interaction/Coin.h"
#include "game/interaction/Door.h"
#include "game/interaction/Door_interaction_point.h"
#include "game/interaction/Inspection_obj.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Inventory_obj.h"
#include "game/interaction/Place_to_hide.h"
#include "scenes/interaction_layers.h"

namespace hh::props {

namespace {

using interaction_layers::kDoor;
using interaction_layers::kInteractive;

const Material kMetal = build::textured(Texture::Metal, {0.7f, 0.68f, 0.62f, 1});
const Material kCoinGold = build::textured(Texture::Metal, {0.95f, 0.78f, 0.25f, 1});
const Material kTin = build::textured(Texture::Metal, {0.55f, 0.6f, 0.5f, 1});
const Material kWardrobe = build::textured(Texture::Wood, {0.3f, 0.2f, 0.13f, 1});
constexpr float kHandleHeight = 1.0f;
constexpr float kSlideSpeed = 1.5f;  // units per second
constexpr float kCoinMass = 0.05f;

// What the player uses: drawn at SIZE, solid, on the interactive layer, with the marker.
GameObject& usable(Scene& scene, const std::string& name, const Vec3& position, PrimitiveMesh mesh,
                   const Vec3& size, const Material& material) {
    // SIZE acts as the object's scale, and the collider scales with it. A cylinder therefore comes
    // out twice as high as its Y value: 0.01 for the coin gives 0.02.
    GameObject& o = build::box(scene, name, position, size, material);
    o.get<MeshRenderer>()->mesh = mesh;
    auto& collider = o.add<BoxCollider>();
    // The cylinder is drawn 2 high at unit scale; its collider matches what is drawn.
    if (mesh == PrimitiveMesh::Cylinder) collider.size = {1, 2, 1};
    o.layer = kInteractive;
    o.add<Interaction_obj>();
    return o;
}

// The invisible box a door is used through: wider than the panel on both sides, so the
// visibility ray meets it before the panel, and left in place when the panel moves.
GameObject& door_point(Scene& scene, DoorParts& parts, const Vec3& position, const Quat& rotation,
                       float thickness) {
    // Made without a parent, so POSITION and ROTATION are in world space. `parts.door` and
    // `parts.behaviour` must already be set, as both are read here.
    GameObject& p = scene.create(parts.door->name + "_interaction_point");
    p.local_position = position;
    p.local_rotation = rotation;
    p.layer = kInteractive;
    // The extra 0.3 is shared by the two faces: a 0.05 thick panel gets a box 0.35 deep, reaching
    // 0.15 past each side.
    p.add<BoxCollider>().size = {0.25f, 0.35f, thickness + 0.3f};
    p.add<Interaction_obj>();
    auto& point = p.add<Door_interaction_point>();
    point._Door = parts.behaviour;
    parts.interaction_point = &p;
    parts.point = &point;
    return p;
}

// The sources become children of the door and take its name as a prefix, so they move with it and
// stay distinct from those of other doors.
void door_sounds(Door& door) {
    GameObject& o = door.object();
    door.moveOrRotSound = &sound(o, o.name + "_move_sound", "door_creak", 0.6f);
    door.moveOrRotSound->loop = true;
    door.openSound = &sound(o, o.name + "_open_sound", "click");
    door.closeSound = &sound(o, o.name + "_close_sound", "door_close");
    door.notOpeningSound = &sound(o, o.name + "_locked_sound", "lock_rattle");
    door.useDoorKeySound = &sound(o, o.name + "_key_sound", "key_use");
}

// Returns the empty pivot, not the drawn bar, because the pivot is what has to turn. The bar runs
// from 0.11 on the -X side of it to 0.01 on the other, and sticks out 0.05 from each face of the
// panel.
GameObject& handle(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at,
                   float thickness) {
    GameObject& knob = scene.create(name, &parent);
    knob.local_position = at;
    // Pivoting at its end, so the jerk turns it like a lever.
    build::box(scene, name + "_mesh", {-0.05f, 0, 0}, {0.12f, 0.025f, thickness + 0.1f}, kMetal,
               &knob);
    return knob;
}

}  // namespace

AudioSource& sound(GameObject& parent, const std::string& name, const std::string& clip,
                   float volume, bool spatial) {
    GameObject& o = parent.scene().create(name, &parent);
    auto& source = o.add<AudioSource>();
    source.clip = parent.engine().audio().clip(clip);
    source.volume = volume;
    source.spatial_blend = spatial ? 1.0f : 0.0f;
    return source;
}

// The door object sits on the hinge line and the panel hangs from it, shifted by half its width
// and height. Turning the object about its own Y therefore swings the panel round its edge instead
// of its middle.
DoorParts swinging_door(Scene& scene, const std::string& name, const Vec3& hinge, float yaw,
                        const DoorShape& shape) {
    DoorParts parts;
    GameObject& door = scene.create(name);
    door.local_position = hinge;
    door.local_rotation = math::euler(0, yaw, 0);
    door.layer = kDoor;
    parts.door = &door;
    parts.behaviour = &door.add<Door>();
    parts.behaviour->doorXYZ_012 = 1;
    parts.leaf =
        &build::solid_box(scene, name + "_leaf", {shape.width * 0.5f, shape.height * 0.5f, 0},
                          {shape.width, shape.height, shape.thickness}, shape.material, &door);
    parts.leaf->layer = kDoor;
    // Measured from the hinge, 0.1 short of the free edge: x = 0.8 for a door 0.9 wide.
    const Vec3 handle_at{shape.width - 0.1f, kHandleHeight, 0};
    if (shape.knob) {
        parts.knob = &handle(scene, name + "_knob", door, handle_at, shape.thickness);
        parts.behaviour->doorKnob = parts.knob;
    }
    door_sounds(*parts.behaviour);
    // The handle's place is turned by the door's yaw and added to the hinge, since the point has
    // no parent. With yaw 0, a hinge at {2, 0, 1} and width 0.9, it lands at {2.8, 1, 1}.
    door_point(scene, parts, hinge + door.local_rotation * handle_at, door.local_rotation,
               shape.thickness);
    return parts;
}

DoorParts sliding_door(Scene& scene, const std::string& name, const Vec3& center, float yaw,
                       const DoorShape& shape) {
    DoorParts parts;
    GameObject& door = scene.create(name);
    door.local_position = center;
    door.local_rotation = math::euler(0, yaw, 0);
    door.layer = kDoor;
    parts.door = &door;
    Door& d = door.add<Door>();
    parts.behaviour = &d;
    d.moveForOpen = true;
    d.doorXYZ_012 = 0;
    // With `moveForOpen` set this is a distance, not an angle: one full width along the local X
    // chosen above.
    d.distOrAngle = shape.width;
    d.openSpeed = kSlideSpeed;
    parts.leaf =
        &build::solid_box(scene, name + "_leaf", {0, 0, 0},
                          {shape.width, shape.height, shape.thickness}, shape.material, &door);
    parts.leaf->layer = kDoor;
    // Near the -X edge, at the panel's mid-height, because the origin here is the panel's centre:
    // x = -0.35 for a width of 0.9.
    const Vec3 handle_at{-shape.width * 0.5f + 0.1f, 0, 0};
    if (shape.knob) {
        parts.knob = &handle(scene, name + "_knob", door, handle_at, shape.thickness);
        d.doorKnob = parts.knob;
    }
    door_sounds(d);
    // At the handle's edge, so it does not stand in front of what the panel hides.
    door_point(scene, parts, center + door.local_rotation * handle_at, door.local_rotation,
               shape.thickness);
    return parts;
}

// POSITION is the middle of the box, so a key lying on a surface needs its centre 0.01 above it.
GameObject& key(Scene& scene, const std::string& name, const Vec3& position, Color color) {
    GameObject& k = usable(scene, name, position, PrimitiveMesh::Box, {0.16f, 0.02f, 0.05f},
                           build::textured(Texture::Metal, color));
    k.add<Inventory_obj>();
    return k;
}

GameObject& coin(Scene& scene, const std::string& name, const Vec3& position) {
    GameObject& c =
        usable(scene, name, position, PrimitiveMesh::Cylinder, {0.1f, 0.01f, 0.1f}, kCoinGold);
    c.add<Coin>();
    return c;
}

// Nothing is built until the returned function is run on a scene, and each run makes a separate
// coin. It appears at the origin, so the caller has to place it.
Scene::Recipe thrown_coin() {
    return [](Scene& scene) -> GameObject& {
        GameObject& c = coin(scene, "Thrown_coin", {0, 0, 0});
        auto& body = c.add<Rigidbody>();
        body.mass = kCoinMass;
        body.is_kinematic = true;  // until the throw lets it go
        return c;
    };
}

GameObject& bean_can(Scene& scene, const std::string& name, const Vec3& position) {
    GameObject& can =
        usable(scene, name, position, PrimitiveMesh::Cylinder, {0.08f, 0.06f, 0.08f}, kTin);
    can.add<Beans>();
    return can;
}

GameObject& inspectable(Scene& scene, const std::string& name, const Vec3& position,
                        const Vec3& size, const Material& material) {
    GameObject& o = usable(scene, name, position, PrimitiveMesh::Box, size, material);
    o.add<Inspection_obj>();
    return o;
}

HidingPlace wardrobe(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    HidingPlace h;
    GameObject& root = scene.create(name + "_body");
    root.local_position = position;
    root.local_rotation = math::euler(0, yaw, 0);
    h.body = &root;
    // The carcass is 0.6 deep, so its front face lies at z = 0.3. The entry panel, 0.04 thick and
    // centred at 0.32, covers it from 0.30 to 0.34.
    build::solid_box(scene, name + "_carcass", {0, 1.0f, 0}, {1.2f, 2.0f, 0.6f}, kWardrobe, &root);
    GameObject& entry =
        usable(scene, name, {0, 1.0f, 0.32f}, PrimitiveMesh::Box, {1.1f, 1.9f, 0.04f}, kWardrobe);
    // `usable` creates the panel without a parent, but its position was given relative to the
    // wardrobe. Passing false keeps those numbers as local ones under the root.
    entry.set_parent(&root, false);
    h.entry = &entry;
    GameObject& eye = scene.create(name + "_camera_point", &root);
    // Peeking through the crack of its doors, toward the room.
    eye.local_position = {0, 1.55f, 0.36f};
    eye.SetActive(false);
    h.camera_point = &eye;
    auto& place = entry.add<Place_to_hide>();
    place.camera_point = &eye;
    // This is the box collider `usable` added, so the entry must be built before this lookup.
    place.place_collider = entry.get<Collider>();
    h.place = &place;
    return h;
}

// The named object stays unscaled and the drawn box is its child, so the collider needs the real
// size, unlike in `usable`.
GameObject& usable_box(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at,
                       const Vec3& size, const Material& material) {
    GameObject& o = scene.create(name, &parent);
    o.local_position = at;
    o.layer = interaction_layers::kInteractive;
    build::box(scene, name + "_mesh", {0, 0, 0}, size, material, &o);
    o.add<BoxCollider>().size = size;
    o.add<Interaction_obj>();
    return o;
}

}  // namespace hh::props
