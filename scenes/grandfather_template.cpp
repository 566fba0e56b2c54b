#include "scenes/grandfather_template.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/pursuers/Mob_doors_TRIG.h"
#include "game/pursuers/Mob_sound_TRIG.h"
#include "game/pursuers/Mob_step_sound.h"
#include "game/pursuers/Mob_vision_TRIG.h"
#include "game/pursuers/animator_states.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {
using build::box_trigger;
using build::volume;

using build::collide_only_with;

const Material kSkin = [] {
    Material m;
    m.color = {0.78f, 0.62f, 0.52f, 1};
    return m;
}();
const Material kCloth = [] {
    Material m;
    m.color = {0.28f, 0.25f, 0.22f, 1};
    m.texture = Texture::Wood;  // coarse weave
    m.texture_scale = 6;
    return m;
}();
const Material kTrousers = [] {
    Material m;
    m.color = {0.18f, 0.17f, 0.2f, 1};
    return m;
}();

// ---- collision matrix ----

// ---- the rig ----

struct BoneShape {
    enum class Kind { Box, Capsule, Sphere } kind = Kind::Box;
    // A box's size; a capsule's radius in x and length in y; a sphere's radius in x.
    Vec3 size{0.2f, 0.2f, 0.2f};
    Vec3 center{0, 0, 0};  // from the pivot
    float mass = 1;
    Material material = kCloth;
};

// A bone: an object at its pivot with a kinematic body, its collider and a drawn part.
GameObject& bone(Scene& scene, const std::string& name, GameObject& parent, const Vec3& pivot,
                 const BoneShape& shape, int layer) {
    GameObject& b = scene.create(name, &parent);
    b.local_position = pivot;
    b.layer = layer;
    auto& rb = b.add<Rigidbody>();
    rb.mass = shape.mass;
    // Held kinematic so that the poses move the bone and the solver does not; mass, drag and
    // joints come into play once the body is released, as for a ragdoll.
    rb.is_kinematic = true;
    rb.drag = 0.05f;
    rb.angular_drag = 0.3f;

    // The drawn part is a separate child because it gets scaled to the shape. Scaling the bone
    // itself would also stretch its collider and move the bones that hang from it.
    GameObject& look = scene.create(name + "_mesh", &b);
    look.local_position = shape.center;
    look.layer = layer;
    auto& mesh = look.add<MeshRenderer>();
    mesh.material = shape.material;
    switch (shape.kind) {
        case BoneShape::Kind::Box: {
            auto& c = b.add<BoxCollider>();
            c.size = shape.size;
            c.center = shape.center;
            mesh.mesh = PrimitiveMesh::Box;
            look.local_scale = shape.size;
            break;
        }
        case BoneShape::Kind::Capsule: {
            auto& c = b.add<CapsuleCollider>();
            c.radius = shape.size.x;
            c.height = shape.size.y;
            c.center = shape.center;
            mesh.mesh = PrimitiveMesh::Capsule;  // 2 high, 1 wide at unit scale
            // A leg of radius 0.07 and length 0.45 gives a width of 0.14 and a y scale of 0.225;
            // times the mesh's height of 2 that is 0.45 again, so the drawing matches the
            // collider.
            look.local_scale = {shape.size.x * 2, shape.size.y * 0.5f, shape.size.x * 2};
            break;
        }
        case BoneShape::Kind::Sphere: {
            auto& c = b.add<SphereCollider>();
            c.radius = shape.size.x;
            c.center = shape.center;
            mesh.mesh = PrimitiveMesh::Sphere;
            look.local_scale = Vec3(shape.size.x * 2);
            break;
        }
    }
    return b;
}

// Limits are in degrees. Both objects need their Rigidbody before this call, which bone() has
// given them.
void join(GameObject& child, GameObject& parent, float swing, float twist) {
    auto& j = child.add<CharacterJoint>();
    j.connected_body = parent.get<Rigidbody>();
    j.swing_limit = swing;
    j.twist_limit = twist;
}

BoneShape box(Vec3 size, Vec3 center, float mass, const Material& m = kCloth) {
    return {BoneShape::Kind::Box, size, center, mass, m};
}
// Hangs the capsule below the pivot, so the pivot is the joint at its upper end: a forearm of
// length 0.3 has its centre at -0.15. The third size component is unused for capsules.
BoneShape limb(float radius, float length, float mass, const Material& m) {
    return {BoneShape::Kind::Capsule, {radius, length, 0}, {0, -length * 0.5f, 0}, mass, m};
}

struct Rig {
    GameObject* hips = nullptr;
    GameObject* head = nullptr;
    GameObject* hand_R = nullptr;
};

// A stooped old man of about 1.85 m: hips, spine, chest ("Spine1"), head, arms and legs.
Rig build_rig(Scene& scene, GameObject& root, int layer) {
    // Each pivot is measured from its parent's, so heights add up. The head's pivot lies at 0.95 +
    // 0.1 + 0.24 + 0.3 = 1.59 and its sphere tops out at 1.83; a leg runs down 0.95 - 0.04 - 0.44
    // - 0.45 and ends 0.02 above the floor.
    Rig r;
    GameObject& hips = bone(scene, "Hips", root, {0, 0.95f, 0},
                            box({0.34f, 0.18f, 0.2f}, {0, 0.02f, 0}, 12), layer);
    GameObject& spine = bone(scene, "Spine", hips, {0, 0.1f, 0},
                             box({0.32f, 0.22f, 0.18f}, {0, 0.11f, 0}, 10), layer);
    GameObject& chest = bone(scene, "Spine1", spine, {0, 0.24f, 0},
                             box({0.4f, 0.26f, 0.22f}, {0, 0.13f, 0}, 12), layer);
    GameObject& head =
        bone(scene, "Head", chest, {0, 0.3f, 0},
             {BoneShape::Kind::Sphere, {0.12f, 0, 0}, {0, 0.12f, 0.01f}, 5, kSkin}, layer);
    join(spine, hips, 20, 15);
    join(chest, spine, 20, 15);
    join(head, chest, 35, 40);
    for (int side = -1; side <= 1; side += 2) {
        const std::string s = side < 0 ? "_L" : "_R";
        GameObject& arm = bone(scene, "Arm" + s, chest, {0.25f * side, 0.22f, 0},
                               limb(0.055f, 0.32f, 2.5f, kCloth), layer);
        GameObject& fore =
            bone(scene, "Forearm" + s, arm, {0, -0.3f, 0}, limb(0.05f, 0.3f, 2, kSkin), layer);
        GameObject& leg = bone(scene, "Leg" + s, hips, {0.1f * side, -0.04f, 0},
                               limb(0.07f, 0.45f, 7, kTrousers), layer);
        GameObject& shin =
            bone(scene, "Shin" + s, leg, {0, -0.44f, 0}, limb(0.06f, 0.45f, 4, kTrousers), layer);
        join(arm, chest, 70, 40);
        join(fore, arm, 60, 20);
        join(leg, hips, 50, 20);
        join(shin, leg, 60, 10);
        if (side > 0) {
            r.hand_R = &scene.create("Hand_R", &fore);
            r.hand_R->local_position = {0, -0.3f, 0};
        }
    }
    r.hips = &hips;
    r.head = &head;
    return r;
}

// ---- volumes ----

}  // namespace

// Each call names all that one layer may meet. The pair of body and waypoints is listed from both
// sides, because the mob row is written after the waypoint row and must not drop it.
void configure_grandfather_layers(Physics& physics, const GrandfatherLayers& l) {
    collide_only_with(physics, l.senses, {l.player});
    collide_only_with(physics, l.door_reach, {l.door});
    collide_only_with(physics, l.waypoints, {l.mob});
    collide_only_with(physics, l.bones, {layers::kDefault, l.door});
    collide_only_with(physics, l.mob, {layers::kDefault, l.player, l.door, l.waypoints});
}

// ---- animation ----

AnimatorController grandfather_controller() {
    AnimLayer base;
    base.name = "Base";
    base.default_state = "Walk";
    base.states = {
        {"Walk", 1.2f, true, "", {{0.25f, "Step_sound_play"}, {0.75f, "Step_sound_play"}}},
        {kChaseState, 0.8f, true, "", {{0.25f, "Step_sound_play"}, {0.75f, "Step_sound_play"}}},
        {"Look_around", 3.0f, true, "", {}},
        {"Cough", 1.5f, true, "", {}},
        {"Attack", 1.4f, false, "Look_around", {}},
        {"Head_attack", 1.4f, false, "Look_around", {}},
    };
    // Gives every state of the base layer a trigger with its own name and no fixed source state,
    // so a state added above gets its transition without further work.
    for (const auto& state : base.states) base.transitions.push_back({"", state.name, state.name});
    AnimLayer doors;
    doors.name = "Doors";
    // This layer starts without weight, so the base layer keeps the arm until the weight is
    // raised. Open_door does not loop and falls back to Idle by itself.
    doors.weight = 0;
    doors.default_state = "Idle";
    doors.states = {{"Idle", 1, true, "", {}}, {"Open_door", 1.0f, false, "Idle", {}}};
    doors.transitions = {{"", "Open_door", "Open_door"}};
    return {{base, doors}};
}

namespace {

BoneCurve turn(const std::string& bone, Vec3 offset, Vec3 amplitude = {0, 0, 0}, float cycles = 1,
               float phase = 0) {
    BoneCurve c;
    c.bone = bone;
    c.offset = offset;
    c.amplitude = amplitude;
    c.cycles = cycles;
    c.phase = phase;
    return c;
}

StatePose pose(int layer, const std::string& state, std::vector<BoneCurve> curves, float bob = 0) {
    StatePose p;
    p.layer = layer;
    p.state = state;
    p.curves = std::move(curves);
    if (bob > 0) {
        p.bob_bone = "Hips";
        p.bob_amplitude = bob;
        p.bob_cycles = 2;  // the hips rise at each of the two steps of a lap
    }
    return p;
}

}  // namespace

std::vector<StatePose> grandfather_poses() {
    // Paths start below the root and follow the parents set in build_rig, so the right forearm is
    // Hips/Spine/Spine1/Arm_R/Forearm_R.
    const std::string H = "Hips", S = "Hips/Spine", C = "Hips/Spine/Spine1", N = C + "/Head";
    const std::string AL = C + "/Arm_L", AR = C + "/Arm_R";
    const std::string FL = AL + "/Forearm_L", FR = AR + "/Forearm_R";
    const std::string LL = H + "/Leg_L", LR = H + "/Leg_R";
    const std::string SL = LL + "/Shin_L", SR = LR + "/Shin_R";
    // Negative X lifts a hanging limb forward; positive X bends the back and the head down.
    auto stride = [&](float legs, float arms, float lean, Vec3 arm_reach) {
        // The legs swing opposite ways, and each arm swings against the leg of its side. A shin's
        // offset equals its amplitude, so with legs at 22 the knee goes from 13.2 - 13.2 = 0 to
        // 26.4 degrees and never bends the wrong way. The head turns back by the spine's lean: in
        // Walk 14 + 7 - 14 leaves it 7 degrees down. Flipping z mirrors the reach for the left
        // arm.
        return std::vector<BoneCurve>{
            turn(S, {lean, 0, 0}, {0, 4, 0}),
            turn(C, {lean * 0.5f, 0, 0}, {0, -6, 0}),
            turn(N, {-lean, 0, 0}, {3, 0, 0}, 2),
            turn(LL, {0, 0, 0}, {-legs, 0, 0}),
            turn(LR, {0, 0, 0}, {legs, 0, 0}),
            turn(SL, {legs * 0.6f, 0, 0}, {legs * 0.6f, 0, 0}, 1, 0.25f),
            turn(SR, {legs * 0.6f, 0, 0}, {legs * 0.6f, 0, 0}, 1, 0.75f),
            turn(AL, arm_reach * Vec3{1, 1, -1}, {arms, 0, 0}),
            turn(AR, arm_reach, {-arms, 0, 0}),
            turn(FL, {-20, 0, 0}, {-8, 0, 0}),
            turn(FR, {-20, 0, 0}, {8, 0, 0}),
        };
    };
    // Each entry needs a layer number and a state name that grandfather_controller also has. Half
    // a cycle makes a single push: in Head_attack the spine goes from 20 degrees to 20 + 30 = 50
    // and back. The Open_door pose lists only the right arm and forearm, so the legs keep the pose
    // of layer 0.
    return {
        pose(0, "Walk", stride(22, 14, 14, {-4, 0, 4}), 0.03f),
        // Arms out for the player.
        pose(0, kChaseState, stride(38, 12, 22, {-70, 0, 8}), 0.05f),
        pose(
            0, "Look_around",
            {turn(S, {12, 0, 0}, {0, 15, 0}), turn(N, {-8, 0, 0}, {0, 60, 0}), turn(AL, {0, 0, -5}),
             turn(AR, {0, 0, 5}), turn(FL, {-15, 0, 0}), turn(FR, {-15, 0, 0})}),
        pose(0, "Cough",
             {turn(S, {30, 0, 0}, {8, 0, 0}, 3), turn(C, {10, 0, 0}, {5, 0, 0}, 3),
              turn(N, {20, 0, 0}, {6, 0, 0}, 3), turn(AR, {-95, 0, 10}), turn(FR, {-70, 0, 0}),
              turn(AL, {-20, 0, -10}), turn(FL, {-40, 0, 0})}),
        // One swing of the right arm from above his head down onto the player.
        pose(0, "Attack",
             {turn(S, {15, 0, 0}, {15, 0, 0}, 0.5f),
              turn(AR, {-120, 0, 10}, {-60, 0, 0}, 0.5f, 0.75f), turn(FR, {-30, 0, 0}),
              turn(AL, {-40, 0, -10}), turn(LL, {-15, 0, 0}), turn(LR, {10, 0, 0})}),
        // A head butt: the upper body drives forward once.
        pose(0, "Head_attack",
             {turn(S, {20, 0, 0}, {30, 0, 0}, 0.5f), turn(C, {10, 0, 0}, {15, 0, 0}, 0.5f),
              turn(N, {15, 0, 0}, {20, 0, 0}, 0.5f), turn(AL, {-50, 0, -15}),
              turn(AR, {-50, 0, 15}), turn(LL, {-20, 0, 0}), turn(LR, {15, 0, 0})}),
        pose(1, "Open_door", {turn(AR, {-80, 0, 5}, {10, 0, 0}), turn(FR, {-10, 0, 0})}),
    };
}

// ---- the template ----

GrandfatherParts build_grandfather(Scene& scene, const Vec3& position, float yaw,
                                   const GrandfatherLayers& l, const GrandfatherSenses& senses) {
    configure_grandfather_layers(scene.engine().physics(), l);
    GrandfatherParts parts;
    GameObject& root = scene.create("Grandfather");
    root.tag = "Mob";
    root.layer = l.mob;
    root.local_position = position;
    root.set_euler_angles({0, yaw, 0});
    parts.root = &root;

    auto& body = root.add<Rigidbody>();  // moved by the agent; volumes see him through it
    body.is_kinematic = true;
    body.mass = 70;
    auto& capsule = root.add<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.85f;
    capsule.center = {0, 0.925f, 0};

    parts.agent = &root.add<NavMeshAgent>();
    parts.agent->angularSpeed = 360;
    parts.agent->acceleration = 6;
    parts.animator = &root.add<Animator>();
    parts.animator->set_controller(grandfather_controller());
    const Rig rig = build_rig(scene, root, l.bones);
    parts.hips = rig.hips;
    parts.poser = &root.add<RigPoser>();
    parts.poser->poses = grandfather_poses();

    Grandfather& g = root.add<Grandfather>();
    g.body_collider = &capsule;
    g.hips_TR = rig.hips;
    g.delay_on_WP = true;
    g.sees_ray_layer_mask = l.sight_blockers();
    GameObject& eye = scene.create("Vision_point", rig.head);
    // Hung from the head, so the point turns with the pose, for example with the 60 degree sweep
    // of Look_around. In the rest pose it is 1.59 + 0.13 = 1.72 above his feet.
    eye.local_position = {0, 0.13f, 0.1f};
    g.vision_point = &eye;
    g.cough_sound = &build::spatial_sound(scene, root, "cough");
    parts.grandfather = &g;

    Mob_step_sound& steps = root.add<Mob_step_sound>();
    steps.step_sounds_AR = scene.engine().audio().clips("footstep_wood_");
    steps.step_sound = &build::spatial_sound(scene, root, "footstep_wood_0", 0.8f);
    parts.steps = &steps;

    GameObject& sight = volume(scene, "Mob_vision_TRIG", root, l.senses);
    // The centre moves out with half the range, so the near side stays 0.2 in front of him: with a
    // range of 10 the centre is at 5.2 and the box covers 0.2 to 10.2.
    box_trigger(sight, {0, 1.3f, 0.2f + senses.sight_range * 0.5f},
                {senses.sight_width, 2.6f, senses.sight_range});
    parts.vision = &sight.add<Mob_vision_TRIG>();

    GameObject& hearing = volume(scene, "Mob_sound_TRIG", root, l.senses);
    auto& ears = hearing.add<SphereCollider>();
    ears.is_trigger = true;
    ears.center = {0, 1, 0};
    // A sphere reaches behind him as well. Its centre is 1 above the floor, so at floor level a
    // radius of 5 reaches about 4.9 across.
    ears.radius = senses.hearing_radius;
    parts.hearing = &hearing.add<Mob_sound_TRIG>();

    GameObject& reach = volume(scene, "Mob_attack_TRIG", root, l.senses);
    // Covers 0.15 to 0.95 in front of him. The near side lies inside his own capsule's radius of
    // 0.3, so no gap is left for a player pressed against him.
    box_trigger(reach, {0, 1, 0.55f}, {0.9f, 1.8f, 0.8f});
    Mob_attack_TRIG& attack = reach.add<Mob_attack_TRIG>();
    // Where his striking hand reaches, an arm's length in front of his chest: the camera is
    // pulled there and no farther, so it never ends inside his body (the hand bone itself
    // hangs within his body's radius).
    GameObject& hand = scene.create("Player_cam_hand_point", &root);
    hand.local_position = {0.12f, 1.45f, 0.7f};
    attack.player_cam_hand_point = &hand;
    GameObject& look = scene.create("Player_cam_look_point", &root);
    // Both camera points hang from the root and not from a bone, so an attack animation does not
    // shake them.
    look.local_position = {0, 1.62f, 0.12f};
    attack.player_cam_look_point = &look;
    attack.capture_sound = &build::spatial_sound(scene, reach, "tension_sting");
    attack.punch_sound = &build::spatial_sound(scene, reach, "punch");
    attack.game_over_sound = &build::spatial_sound(scene, reach, "impact");
    parts.attack = &attack;

    GameObject& doors = volume(scene, "Mob_doors_TRIG", root, l.door_reach);
    // Reaches to 0.6 + 0.45 = 1.05, well past the capsule's radius of 0.3, so he meets a door
    // before his body does.
    box_trigger(doors, {0, 1, 0.6f}, {0.8f, 1.6f, 0.9f});
    parts.doors = &doors.add<Mob_doors_TRIG>();
    return parts;
}

}  // namespace hh
