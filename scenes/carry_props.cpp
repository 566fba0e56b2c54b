#include "scenes/carry_props.h"

#include "scenes/physics_layers.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/ambience/On_collision_sound.h"
#include "game/interaction/Drag_objects.h"
#include "game/interaction/Grab_objects.h"
#include "game/player/PLAYER.h"
#include "scenes/physics_layers.h"
#include "scenes/player_template.h"
#include "scenes/world_builder.h"

namespace hh::carry_props {

namespace {

const Material kCrateWood = build::textured(Texture::Wood, {0.45f, 0.32f, 0.2f, 1});
const Material kBoxCardboard = build::plain({0.55f, 0.42f, 0.28f, 1});
const Material kBucketTin = build::textured(Texture::Metal, {0.5f, 0.52f, 0.5f, 1});
const Material kChairWood = build::textured(Texture::Wood, {0.3f, 0.2f, 0.12f, 1});

// Below the line of sight and beyond the body's radius, so a held thing neither hides the
// view nor pushes the player.
const Vec3 kHoldPoint{0, -0.2f, 0.7f};

// A loose thing to carry: light, physical, knocking when it lands.
GameObject& grabbable(GameObject& o, float mass) {
    o.tag = Grab_objects::kGrabbableTag;
    o.add<Rigidbody>().mass = mass;
    // The knock plays from the thing itself, where the collision sound looks for it.
    auto& knock = o.add<AudioSource>();
    knock.clip = o.engine().audio().clip("impact");
    knock.volume = 0.5f;
    knock.spatial_blend = 1;
    o.add<On_collision_sound>();
    return o;
}

// Heavy furniture: frozen until dragged, then sliding rather than tipping. The drag pulls
// the body's centre of mass toward the player's middle, so that centre is raised to the
// player's middle height and the pull stays level with the floor.
GameObject& draggable(GameObject& o, float mass, float middle_above_position) {
    o.tag = Drag_objects::kDraggableTag;
    auto& body = o.add<Rigidbody>();
    body.mass = mass;
    body.is_kinematic = true;
    body.freeze_rotation = true;
    body.center_of_mass = {0, PlayerRig::kHeight * 0.5f - middle_above_position, 0};
    return o;
}

}  // namespace

Carrying add_carrying(Scene& scene, PLAYER& hub) {
    Carrying c;
    GameObject& player = hub.object();
    c.drag = &player.add<Drag_objects>();
    c.grab = &player.add<Grab_objects>();
    c.hold_point = &scene.create("Grab_obj_point", hub.player_camera);
    c.hold_point->local_position = kHoldPoint;
    c.grab->grab_obj_point_TR = c.hold_point;
    // What the player carries does not shove the player's own body.
    c.grab->held_layer = physics_layers::kHeld;
    scene.engine().physics().set_layer_collision(physics_layers::kHeld, physics_layers::kPlayer,
                                                 false);
    return c;
}

GameObject& place_carry_box(Scene& scene, const std::string& name, const Vec3& position) {
    const Vec3 size{0.3f, 0.25f, 0.3f};
    GameObject& o =
        build::solid_box(scene, name, position + Vec3{0, size.y * 0.5f, 0}, size, kBoxCardboard);
    return grabbable(o, 1.5f);
}

GameObject& place_bucket(Scene& scene, const std::string& name, const Vec3& position) {
    const Vec3 size{0.26f, 0.15f, 0.26f};  // the cylinder is drawn 2 high at unit scale
    GameObject& o = build::box(scene, name, position + Vec3{0, size.y, 0}, size, kBucketTin);
    o.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    o.add<BoxCollider>().size = {1, 2, 1};
    return grabbable(o, 1);
}

GameObject& place_drag_crate(Scene& scene, const std::string& name, const Vec3& position) {
    const Vec3 size{0.7f, 0.6f, 0.7f};
    GameObject& o =
        build::solid_box(scene, name, position + Vec3{0, size.y * 0.5f, 0}, size, kCrateWood);
    return draggable(o, 25, size.y * 0.5f);
}

GameObject& place_drag_chair(Scene& scene, const std::string& name, const Vec3& position,
                             float yaw) {
    GameObject& chair = scene.create(name);
    chair.local_position = position;
    chair.local_rotation = math::euler(0, yaw, 0);
    constexpr float kSeat = 0.45f;
    const Vec3 seat_size{0.45f, 0.06f, 0.45f};
    const Vec3 back_size{0.45f, 0.5f, 0.05f};
    const Vec3 seat_at{0, kSeat, 0};
    const Vec3 back_at{0, kSeat + back_size.y * 0.5f, -0.2f};
    build::box(scene, name + "_seat", seat_at, seat_size, kChairWood, &chair);
    build::box(scene, name + "_back", back_at, back_size, kChairWood, &chair);
    for (float x : {-0.19f, 0.19f})
        for (float z : {-0.19f, 0.19f})
            build::box(scene, name + "_leg", {x, kSeat * 0.5f, z}, {0.04f, kSeat, 0.04f},
                       kChairWood, &chair);
    // Collision from the floor to the seat as one block, and the back above it.
    auto& under = chair.add<BoxCollider>();
    under.center = {0, kSeat * 0.5f + seat_size.y * 0.5f, 0};
    under.size = {seat_size.x, kSeat + seat_size.y, seat_size.z};
    auto& back = chair.add<BoxCollider>();
    back.center = back_at;
    back.size = back_size;
    return draggable(chair, 8, 0);
}

}  // namespace hh::carry_props
