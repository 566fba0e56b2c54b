/*
 * Builds turrets, traps and lasers from primitives and connects them to the components that run
 * them. Turrets and traps each get a trigger zone that meets only the player; a trap's weapon
 * meets only the death volume, which place_trap puts on a player already in the scene. place_trap
 * makes the root, zone and Trap, and one of three builders then adds the weapon and fills the Trap
 * fields its kind needs. Lasers get no collider here and rely on a layer mask.
 */
#include "scenes/hazard_props.h"

#include "engine/anim/rig_poser.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particles.h"
#include "engine/render/render_components.h"
#include "game/pursuers/Lazer.h"
#include "game/pursuers/Turret.h"
#include "game/pursuers/Turret_TRIG.h"
#include "scenes/robot_template.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using build::drawn;

constexpr const char* kWeaponTag = "Player_hit_weapon";
constexpr float kBladePivotHeight = 2.6f;
constexpr float kBladeSwing = 60;  // degrees to either side of hanging straight down
constexpr float kBladeSwingTime = 1.5f;
const Color kSteel{0.55f, 0.56f, 0.6f, 1};
const Color kDarkSteel{0.18f, 0.18f, 0.2f, 1};
const Color kFlash{1, 0.8f, 0.4f, 1};

Material glowing(Color color) {
    Material m = build::plain(color);
    m.emission = color;
    m.emission_strength = 2;
    return m;
}

// Moves the object itself to the zone layer. For a trap this is the root, so its weapon has to be
// a child with a layer of its own.
void zone_on(GameObject& o, const Vec3& center, const Vec3& size) {
    o.layer = hazard_layers::kZone;
    auto& c = o.add<BoxCollider>();
    c.is_trigger = true;
    c.center = center;
    c.size = size;
}

// A weapon moved by code: a kinematic body, so the death volume sees it move, and the punch
// the death volume plays when it kills.
GameObject& weapon(Scene& scene, const std::string& name, GameObject& trap, const Vec3& at) {
    GameObject& w = build::child_at(scene, name, trap, at);
    w.tag = kWeaponTag;
    w.layer = hazard_layers::kTrapWeapon;
    w.add<Rigidbody>().is_kinematic = true;
    build::spatial_sound(scene, w, "punch");
    return w;
}

void give_player_a_death_volume(Scene& scene) {
    if (GameObject* player = scene.find_with_tag("Player")) death_volume_on(scene, *player);
}

// ---- the three kinds of traps ----

// A blade hanging from a beam over the way; the Trap's animator swings it across.
void build_blade(Scene& scene, TrapParts& parts, const TrapPlan& plan) {
    GameObject& root = *parts.root;
    const float half_width = plan.zone_size.x * 0.5f;
    for (int side = -1; side <= 1; side += 2)
        build::solid_box(scene, root.name + (side < 0 ? "_post_L" : "_post_R"),
                         {half_width * static_cast<float>(side), kBladePivotHeight * 0.5f, 0},
                         {0.12f, kBladePivotHeight, 0.12f}, build::plain(kDarkSteel), &root);
    drawn(scene, root.name + "_beam", root, PrimitiveMesh::Box, {0, kBladePivotHeight, 0},
          {plan.zone_size.x, 0.12f, 0.12f}, kDarkSteel);
    // The pivot is at the beam, so turning this one object about z swings rod, edge and trigger
    // together. Hanging straight, the edge's lower side is 2.6 - 1.8 - 0.225 = 0.575 above the
    // floor.
    GameObject& blade = weapon(scene, "Blade", root, {0, kBladePivotHeight, 0});
    drawn(scene, "Blade_rod", blade, PrimitiveMesh::Box, {0, -0.8f, 0}, {0.04f, 1.6f, 0.04f},
          kDarkSteel);
    drawn(scene, "Blade_edge", blade, PrimitiveMesh::Box, {0, -1.8f, 0}, {0.9f, 0.45f, 0.04f},
          kSteel);
    auto& edge = blade.add<BoxCollider>();
    edge.is_trigger = true;
    edge.center = {0, -1.8f, 0};
    // Thicker than the drawn edge, 0.3 against 0.04, so the blade counts as touching up to 0.15 on
    // either side of its plane.
    edge.size = {0.9f, 0.45f, 0.3f};
    auto& animator = root.add<Animator>();
    animator.set_controller(blade_trap_controller());
    auto& poser = root.add<RigPoser>();
    poser.animator = &animator;
    // Idle holds the blade at 60 degrees. Attack swings about 0 with a phase of a quarter cycle,
    // which starts at the peak: 60, then -60 halfway, then 60 again, so there is no jump when it
    // begins or hands back to Idle.
    poser.poses = {{0, "Idle", {{"Blade", {0, 0, kBladeSwing}, {0, 0, 0}, 1, 0}}, "", 0, 1},
                   {0, "Attack", {{"Blade", {0, 0, 0}, {0, 0, kBladeSwing}, 1, 0.25f}}, "", 0, 1}};
    parts.trap->trap_animator = &animator;
    parts.trap->attack_sound = &build::spatial_sound(scene, root, "door_creak");
    parts.animator = &animator;
    parts.weapon = &blade;
}

// A plate in the floor whose spikes thrust up through it.
void build_spikes(Scene& scene, TrapParts& parts, const TrapPlan& plan) {
    GameObject& root = *parts.root;
    // Smaller than the zone, so the player enters the zone before standing on the spikes: a zone 2
    // wide gives a plate of 1.6 with 0.2 free on each side.
    const Vec2 plate{plan.zone_size.x * 0.8f, plan.zone_size.z * 0.8f};
    drawn(scene, root.name + "_plate", root, PrimitiveMesh::Box, {0, 0.01f, 0},
          {plate.x, 0.02f, plate.y}, kDarkSteel);
    GameObject& spikes = weapon(scene, "Spikes", root, {0, 0, 0});
    constexpr int kRows = 4;
    for (int i = 0; i < kRows; ++i)
        for (int j = 0; j < kRows; ++j) {
            // The centres of four equal cells about the middle: with a plate of 1.6 they lie at
            // -0.6, -0.2, 0.2 and 0.6.
            const float x = plate.x * ((static_cast<float>(i) + 0.5f) / kRows - 0.5f);
            const float z = plate.y * ((static_cast<float>(j) + 0.5f) / kRows - 0.5f);
            drawn(scene, "Spike_" + std::to_string(i * kRows + j), spikes, PrimitiveMesh::Box,
                  {x, 0.35f, z}, {0.05f, 0.7f, 0.05f}, kSteel);
        }
    auto& reach = spikes.add<BoxCollider>();
    reach.is_trigger = true;
    reach.center = {0, 0.35f, 0};
    reach.size = {plate.x, 0.7f, plate.y};
    // Switched off with everything under it, so the spikes are neither seen nor felt until the
    // object is made active.
    spikes.SetActive(false);
    parts.trap->trap_obj = &spikes;
    parts.weapon = &spikes;
}

// A saw disc standing on its edge that runs round the points, throwing sparks while it runs.
void build_saw(Scene& scene, TrapParts& parts, const TrapPlan& plan) {
    GameObject& root = *parts.root;
    for (size_t i = 0; i < plan.points.size(); ++i) {
        GameObject& p = build::child_at(scene, "Point_" + std::to_string(i), root, {0, 0, 0});
        // Plan points are scene positions, so the root's own place and yaw do not shift them.
        p.set_position(plan.points[i]);
        parts.points.push_back(&p);
    }
    GameObject& saw = weapon(scene, "Saw", root, {0, 0.3f, 0});
    // A point gives the height of the disc's centre, so 0.3 above the floor lets the rim of the
    // 0.6 wide disc just touch it. Without points the saw stays over the root's origin.
    if (!plan.points.empty()) saw.set_position(plan.points.front());
    drawn(scene, "Saw_disc", saw, PrimitiveMesh::Cylinder, {0, 0, 0}, {0.6f, 0.02f, 0.6f}, kSteel)
        .local_rotation = math::euler(90, 0, 0);
    auto& reach = saw.add<SphereCollider>();
    reach.is_trigger = true;
    reach.radius = 0.3f;
    GameObject& sparks = build::child_at(scene, "Saw_sparks", saw, {0, -0.25f, 0});
    sparks.local_rotation = math::euler(-60, 0, 0);
    auto& ps = sparks.add<ParticleSystem>();
    ps.additive = true;
    ps.rate = 60;
    ps.lifetime = 0.4f;
    ps.speed = 2.5f;
    ps.spread = 25;
    ps.start_size = 0.03f;
    ps.end_size = 0.01f;
    ps.start_color = {1, 0.8f, 0.4f, 1};
    ps.end_color = {1, 0.4f, 0.1f, 0};
    ps.Play();
    sparks.SetActive(false);
    parts.trap->wp_move_obj_TR = &saw;
    parts.trap->move_points_AR = parts.points;
    parts.trap->move_speed = plan.move_speed;
    parts.trap->wp_move_FX = &sparks;
    parts.weapon = &saw;
    parts.effect = &sparks;
}

}  // namespace

namespace hazard_layers {

LayerMask line_of_fire_blockers() {
    // The player is not in this mask, so a hit means that something stands in the way of the shot.
    return layers::mask(layers::kDefault) | layers::mask(physics_layers::kDoor);
}

LayerMask beam_stoppers() {
    return line_of_fire_blockers() | layers::mask(physics_layers::kPlayer) |
           layers::mask(physics_layers::kMob);
}

}  // namespace hazard_layers

void configure_hazard_layers(Physics& physics) {
    // Pursuers and loose objects cross a zone without setting it off, and weapons pass through
    // walls, floor and their own zone. Each turret and trap writes both rows again, with the same
    // result.
    build::collide_only_with(physics, hazard_layers::kZone, {physics_layers::kPlayer});
    build::collide_only_with(physics, hazard_layers::kTrapWeapon, {physics_layers::kDeathVolume});
}

// ---- turrets ----

TurretParts place_turret(Scene& scene, const TurretPlan& plan) {
    configure_hazard_layers(scene.engine().physics());
    TurretParts parts;
    GameObject& root = scene.create(plan.name);
    root.local_position = plan.position;
    root.local_rotation = math::euler(0, plan.yaw, 0);
    parts.root = &root;
    // Stands on the floor and stops 0.2 below the head's middle: a height of 1.2 gives a box 1
    // high centred at 0.5. The height has to be above 0.2.
    build::solid_box(scene, plan.name + "_pedestal", {0, (plan.height - 0.2f) * 0.5f, 0},
                     {0.35f, plan.height - 0.2f, 0.35f}, build::plain(kDarkSteel), &root);

    // What must turn with the aim hangs from the head: housing, barrel, fire point and flash. The
    // idle target hangs from the root, since under the head it would move away as the head turned
    // to it.
    GameObject& head = build::child_at(scene, plan.name + "_head", root, {0, plan.height, 0});
    drawn(scene, plan.name + "_housing", head, PrimitiveMesh::Box, {0, 0, 0}, {0.4f, 0.3f, 0.45f},
          kSteel);
    drawn(scene, plan.name + "_barrel", head, PrimitiveMesh::Box, {0, 0, 0.4f},
          {0.07f, 0.07f, 0.4f}, kDarkSteel);
    parts.fire_point = &build::child_at(scene, plan.name + "_fire_point", head, {0, 0, 0.65f});
    GameObject& flash = build::child_at(scene, plan.name + "_fire_effect", head, {0, 0, 0.7f});
    flash.local_scale = Vec3(0.2f);
    auto& flash_look = flash.add<MeshRenderer>();
    flash_look.mesh = PrimitiveMesh::Sphere;
    flash_look.material = glowing(kFlash);
    flash_look.cast_shadows = false;
    build::spatial_sound(scene, flash, "impact");
    flash.SetActive(false);
    parts.fire_effect = &flash;
    // Its rest aim: straight ahead, level with the barrel.
    parts.idle_target =
        &build::child_at(scene, plan.name + "_idle_target", root, {0, plan.height, 5});
    parts.head = &head;

    auto& turret = head.add<Turret>();
    turret.idle_target = parts.idle_target;
    turret.fire_point = parts.fire_point;
    turret.fire_effect = parts.fire_effect;
    turret.layer_mask = hazard_layers::line_of_fire_blockers();
    parts.turret = &turret;

    // Made at the top of the scene and not under the turret, so zone_center is a scene position
    // that the turret's place and yaw do not affect.
    GameObject& zone = scene.create(plan.name + "_TRIG");
    zone.local_position = plan.zone_center;
    zone_on(zone, {0, 0, 0}, plan.zone_size);
    parts.zone = &zone.add<Turret_TRIG>();
    parts.zone->_Turret = &turret;
    return parts;
}

// ---- traps ----

TrapParts place_trap(Scene& scene, trap_type_ENUM kind, const TrapPlan& plan) {
    configure_hazard_layers(scene.engine().physics());
    give_player_a_death_volume(scene);
    TrapParts parts;
    GameObject& root = scene.create(plan.name);
    root.local_position = plan.position;
    root.local_rotation = math::euler(0, plan.yaw, 0);
    zone_on(root, {0, plan.zone_size.y * 0.5f, 0}, plan.zone_size);
    parts.root = &root;
    parts.trap = &root.add<Trap>();
    parts.trap->trap_type = kind;
    // The builders read parts.root and write through parts.trap, so both have to be set by now.
    // Fields a kind does not use, such as points for a blade, stay at their defaults.
    switch (kind) {
        case trap_type_ENUM::Anim:
            build_blade(scene, parts, plan);
            break;
        case trap_type_ENUM::Obj:
            build_spikes(scene, parts, plan);
            break;
        case trap_type_ENUM::WP_move:
            build_saw(scene, parts, plan);
            break;
    }
    return parts;
}

AnimatorController blade_trap_controller() {
    AnimLayer base;
    base.name = "Base";
    base.default_state = "Idle";
    base.states = {{"Idle", 1, true, "", {}}, {"Attack", kBladeSwingTime, false, "Idle", {}}};
    base.transitions = {{"", "Attack", "Attack"}};
    AnimatorController c;
    c.layers = {base};
    return c;
}

// ---- lasers ----

LaserParts place_laser(Scene& scene, const LaserPlan& plan) {
    LaserParts parts;
    GameObject& root = scene.create(plan.name);
    root.local_position = plan.position;
    root.local_rotation = math::euler(plan.aim);
    drawn(scene, plan.name + "_emitter", root, PrimitiveMesh::Cylinder, {0, 0, -0.08f},
          {0.08f, 0.06f, 0.08f}, kDarkSteel)
        .local_rotation = math::euler(90, 0, 0);
    GameObject& beam = build::child_at(scene, plan.name + "_beam", root, {0, 0, 0});
    auto& lazer = beam.add<Lazer>();
    lazer.layer_mask = hazard_layers::beam_stoppers();
    lazer.lazer_dist = plan.reach;
    // The beam's own coordinates run FACTOR times the world's along it.
    beam.local_scale = {1, 1, 1.0f / static_cast<float>(lazer.aim_ray_dist_factor)};
    auto& line = beam.add<LineRenderer>();
    line.use_world_space = false;
    // Both ends start at the origin, so the line has no length until it is given an end point;
    // with use_world_space off, that point turns with the beam.
    line.points = {{0, 0, 0}, {0, 0, 0}};
    line.color = plan.color;
    line.width = 0.015f;
    lazer.lazer = &line;
    parts.root = &root;
    parts.lazer = &lazer;
    parts.line = &line;
    return parts;
}

}  // namespace hh
