/*
 * Builds two puzzles worked from a close viewpoint, each under a root placed by position and yaw.
 * In the first, marks on two rings are turned into a check zone and a hidden key is the prize; in
 * the second, pieces on two spheres are turned into target zones linked to a door, its lamp and
 * the lights. Moving parts hang from what turns and zones from what stands still, so an overlap
 * shows that a part has arrived. The builders create and connect, and the game components play
 * from there.
 */
#include "scenes/rotation_puzzles.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Two_objects_finger_rotation.h"
#include "game/puzzles/Two_rings_puzzle_0.h"
#include "game/puzzles/Two_rings_puzzle_0_TRIG.h"
#include "game/puzzles/Two_spheres_puzzle_0.h"
#include "game/puzzles/Two_spheres_puzzle_0_TRIG.h"
#include "scenes/interaction_layers.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using build::box;
using build::plain;
using build::solid_box;
using build::textured;
// The layer that ordinary rays skip, so prompts do not stop at these small parts. The puzzles
// reach them by naming this layer in their own masks.
constexpr int kPuzzlePart = layers::kIgnoreRaycast;

const Material kCasing = textured(Texture::Wood, {0.32f, 0.22f, 0.15f, 1});
const Material kBrass = textured(Texture::Metal, {0.75f, 0.6f, 0.3f, 1});
const Material kSteel = textured(Texture::Metal, {0.5f, 0.52f, 0.55f, 1});
// Indexed by pattern, like the two mark angle tables. The inner mark, the outer mark and the
// picture share one colour, which tells the player what belongs together. With three entries in
// these tables, kPatterns must not exceed three.
const Color kPatternColors[] = {
    {0.85f, 0.15f, 0.1f, 1}, {0.15f, 0.6f, 0.2f, 1}, {0.2f, 0.35f, 0.9f, 1}};

Material glowing(Color c) {
    Material m = plain(c);
    m.emission = c;
    m.emission_strength = 1;
    return m;
}

GameObject& empty(Scene& scene, const std::string& name, const Vec3& at, GameObject* parent) {
    GameObject& o = scene.create(name, parent);
    o.local_position = at;
    return o;
}

// A small part that the puzzles' zones must see while code moves it.
GameObject& moving_trigger(Scene& scene, const std::string& name, const Vec3& at, const Vec3& size,
                           PrimitiveMesh mesh, Color color, GameObject& parent) {
    GameObject& o = box(scene, name, at, size, plain(color), &parent);
    o.get<MeshRenderer>()->mesh = mesh;
    o.layer = kPuzzlePart;
    o.add<BoxCollider>().is_trigger = true;
    // Kinematic, so gravity does not pull the part off the ring or sphere that carries it.
    o.add<Rigidbody>().is_kinematic = true;
    return o;
}

// Creates the point switched off and registers it with the hub in one step, so both puzzles follow
// the same rule. The hub keeps the pointer, so the object must live as long as that list is used.
GameObject& viewpoint(Scene& scene, const std::string& name, const Vec3& at, const Vec3& euler,
                      GameObject& parent, PLAYER& hub) {
    GameObject& point = empty(scene, name, at, &parent);
    point.local_rotation = math::euler(euler);
    point.SetActive(false);
    hub.objects_for_dis_when_cam_return_AR.push_back(&point);
    return point;
}

// ---- The rings puzzle ----

constexpr float kPedestalTop = 0.9f;
constexpr float kInnerRadius = 0.12f, kOuterRadius = 0.2f;
// Where each pattern's marks sit on their rings, in degrees: a ring turned to minus that angle
// brings its mark into the check zone at the front.
constexpr float kInnerMarkAngles[] = {60, 165, 270};
// Pattern 0 needs the inner ring at -60 and the outer one at -240. None of the six angles is near
// 0, so with the rings as built no mark starts in the zone.
constexpr float kOuterMarkAngles[] = {240, 45, 127.5f};

// The ring is an empty pivot with the disc as its child, so marks hung from the pivot take on its
// turn but not the flattened size of the disc.
GameObject& ring(Scene& scene, const std::string& name, float radius, float height,
                 const Material& material, GameObject& parent) {
    GameObject& r = empty(scene, name, {0, kPedestalTop + height, 0}, &parent);
    r.layer = kPuzzlePart;
    GameObject& disc = box(scene, name + "_mesh", {0, 0, 0},
                           {(radius + 0.035f) * 2, 0.004f, (radius + 0.035f) * 2}, material, &r);
    disc.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    return r;
}

GameObject& mark(Scene& scene, const std::string& name, float radius, float angle, Color color,
                 GameObject& ring_object) {
    // Angle 0 is the front, local +Z, and 90 is +X. An inner mark at 60 degrees lands at x 0.104,
    // z 0.06; turning the ring by -60 brings it to x 0, z 0.12.
    const Vec3 at = math::euler(0, angle, 0) * Vec3{0, 0.012f, radius};
    GameObject& m = moving_trigger(scene, name, at, {0.01f, 0.01f, 0.02f}, PrimitiveMesh::Box,
                                   color, ring_object);
    m.local_rotation = math::euler(0, angle, 0);
    return m;
}

GameObject& ring_button(Scene& scene, const std::string& name, const Vec3& at, Color color,
                        GameObject& parent) {
    GameObject& b = box(scene, name, at, {0.08f, 0.02f, 0.08f}, plain(color), &parent);
    b.layer = kPuzzlePart;
    b.add<BoxCollider>();
    return b;
}

void ring_buttons(Scene& scene, GameObject& root) {
    // Half the 0.02 thickness of a button, so the buttons rest on the pedestal's top.
    const float y = kPedestalTop + 0.01f;
    ring_button(scene, "button_inner_L", {0.3f, y, 0.1f}, {0.7f, 0.7f, 0.65f, 1}, root);
    ring_button(scene, "button_inner_R", {0.3f, y, -0.1f}, {0.7f, 0.7f, 0.65f, 1}, root);
    ring_button(scene, "button_outer_L", {-0.3f, y, 0.1f}, {0.45f, 0.45f, 0.4f, 1}, root);
    ring_button(scene, "button_outer_R", {-0.3f, y, -0.1f}, {0.45f, 0.45f, 0.4f, 1}, root);
    ring_button(scene, "button_ENTER", {0, y, 0.33f}, {0.8f, 0.6f, 0.2f, 1}, root);
}

// The key lies inside the pedestal, switched off for the player, until the puzzle lets it out.
GameObject& computer_key(Scene& scene, GameObject& root) {
    // The key is placed in world space, hence transform_point: the root must have its position and
    // yaw before this runs.
    GameObject& key =
        props::key(scene, "Key_2_computer", root.transform_point({0, kPedestalTop * 0.5f, 0}));
    GameObject& mesh = scene.create("Key_2_mesh", &key);
    auto& appear = mesh.add<Animator>();
    AnimLayer layer;
    layer.name = "Base";
    layer.default_state = "Appear";
    layer.states = {{"Appear", 0.6f, false, "Idle", {}}, {"Idle", 1, true, "", {}}};
    appear.set_controller({{layer}});
    // Kept disabled so that Appear does not play out unseen inside the pedestal. Once enabled, it
    // runs for 0.6 s and hands over to the looping Idle.
    appear.set_enabled(false);
    return key;
}

}  // namespace

RingsPuzzleParts build_two_rings_puzzle(Scene& scene, const Vec3& at, float yaw, PLAYER& hub) {
    RingsPuzzleParts parts;
    GameObject& root = empty(scene, "Two_rings_puzzle_0_root", at, nullptr);
    root.local_rotation = math::euler(0, yaw, 0);
    GameObject& pedestal = box(scene, "Two_rings_puzzle_0", {0, kPedestalTop * 0.5f, 0},
                               {0.8f, kPedestalTop, 0.8f}, kCasing, &root);
    pedestal.layer = interaction_layers::kInteractive;
    pedestal.add<BoxCollider>();
    pedestal.add<Interaction_obj>();
    auto& puzzle = pedestal.add<Two_rings_puzzle_0>();
    parts.puzzle = &puzzle;
    // Must match the layer of the ring buttons, or presses would find nothing.
    puzzle.layerMask = layers::mask(kPuzzlePart);

    // Raised by 0.004 because the outer ring is really a full disc lying beneath it and would
    // otherwise hide it.
    puzzle.inner_ring =
        &ring(scene, "Two_rings_puzzle_0_inner_ring", kInnerRadius, 0.004f, kBrass, root);
    puzzle.outer_ring =
        &ring(scene, "Two_rings_puzzle_0_outer_ring", kOuterRadius, 0, kSteel, root);
    // Each pass adds one entry to all three lists, so index p means the same pattern in the A
    // marks, the B marks and the pictures. The pictures share one spot, so the index is what
    // separates them.
    for (int p = 0; p < Two_rings_puzzle_0::kPatterns; ++p) {
        const std::string n = std::to_string(p);
        puzzle.for_trig_obj_A_AR.push_back(&mark(scene, "Two_rings_puzzle_0_mark_A_" + n,
                                                 kInnerRadius, kInnerMarkAngles[p],
                                                 kPatternColors[p], *puzzle.inner_ring));
        puzzle.for_trig_obj_B_AR.push_back(&mark(scene, "Two_rings_puzzle_0_mark_B_" + n,
                                                 kOuterRadius, kOuterMarkAngles[p],
                                                 kPatternColors[p], *puzzle.outer_ring));
        GameObject& picture =
            box(scene, "Two_rings_puzzle_0_picture_" + n, {0, kPedestalTop + 0.003f, -0.33f},
                {0.12f, 0.004f, 0.06f}, glowing(kPatternColors[p]), &root);
        puzzle.puzzle_pictures_AR.push_back(&picture);
    }
    ring_buttons(scene, root);

    // The check zone, a narrow strip across both rings at the front: one ring step moves a
    // mark out of it.
    const float zone_z = (kInnerRadius + kOuterRadius) * 0.5f;
    // The strip is 0.08 + 0.04 = 0.12 long around z 0.16, from 0.10 to 0.22, so it takes in the
    // inner mark at 0.12 and the outer one at 0.2. Its width of 0.012 barely exceeds the 0.01 of a
    // mark, which calls for an exact turn.
    GameObject& zone =
        build::trigger_box(scene, "Two_rings_puzzle_0_TRIG", {0, kPedestalTop + 0.016f, zone_z},
                           {0.012f, 0.03f, kOuterRadius - kInnerRadius + 0.04f}, &root);
    zone.layer = kPuzzlePart;
    parts.check_zone = &zone.add<Two_rings_puzzle_0_TRIG>();
    parts.check_zone->_Two_rings_puzzle_0 = &puzzle;
    puzzle._Two_rings_puzzle_0_TRIG = parts.check_zone;
    // A pointer just outside the outer ring shows where the zone is.
    box(scene, "Two_rings_puzzle_0_check_line", {0, kPedestalTop + 0.003f, kOuterRadius + 0.055f},
        {0.008f, 0.004f, 0.03f}, glowing({0.9f, 0.9f, 0.8f, 1}), &root);

    parts.key = &computer_key(scene, root);
    puzzle.obj_for_enable = parts.key;
    // The point is level with the top face of the lid below, 0.01 + 0.005 over the pedestal. The
    // lid goes into the list of objects to disable, so the key can lie where the lid was.
    GameObject& key_point =
        empty(scene, "Two_rings_puzzle_0_key_point", {-0.25f, kPedestalTop + 0.015f, 0.32f}, &root);
    puzzle.key_point = &key_point;
    puzzle.objects_for_disable_AR.push_back(&box(scene, "Two_rings_puzzle_0_key_lid",
                                                 {-0.25f, kPedestalTop + 0.01f, 0.32f},
                                                 {0.2f, 0.01f, 0.08f}, kSteel, &root));

    // Looking straight down at the rings, the pattern's picture at the top of the screen.
    parts.camera_point = &viewpoint(scene, "Two_rings_puzzle_0_camera_point",
                                    {0, kPedestalTop + 0.7f, 0.02f}, {90, 180, 0}, root, hub);
    puzzle.camera_point = parts.camera_point;
    puzzle.button_LR_sound = &props::sound(pedestal, "Two_rings_puzzle_0_turn_sound", "click");
    puzzle.button_enter_sound = &props::sound(pedestal, "Two_rings_puzzle_0_enter_sound", "click");
    puzzle.button_finish_sound =
        &props::sound(pedestal, "Two_rings_puzzle_0_finish_sound", "key_use");
    return parts;
}

// ---- The spheres puzzle ----

namespace {

constexpr float kFrameY = 1.1f;
// Leaves a gap of 0.08 between the spheres and 0.05 between a sphere and its side bar, so they
// turn without touching.
constexpr float kSphereX = 0.18f, kSphereRadius = 0.14f;

// Collider and pieces belong to the pivot that turns, with the mesh as a child, so a finger's ray
// hits the very object the rotation moves.
GameObject& sphere(Scene& scene, const std::string& name, float x, GameObject& frame) {
    GameObject& s = empty(scene, name, {x, 0, 0}, &frame);
    s.layer = kPuzzlePart;
    s.add<SphereCollider>().radius = kSphereRadius;
    GameObject& mesh = box(scene, name + "_mesh", {0, 0, 0}, Vec3{kSphereRadius * 2}, kBrass, &s);
    mesh.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    return s;
}

// Draws five sides and leaves +Z open toward the viewpoint. The bars have no colliders of their
// own; the frame's single box stands in for them.
void frame_bars(Scene& scene, GameObject& frame) {
    box(scene, "Two_spheres_puzzle_0_frame_top", {0, 0.21f, 0}, {0.8f, 0.03f, 0.4f}, kCasing,
        &frame);
    box(scene, "Two_spheres_puzzle_0_frame_bottom", {0, -0.21f, 0}, {0.8f, 0.03f, 0.4f}, kCasing,
        &frame);
    box(scene, "Two_spheres_puzzle_0_frame_left", {-0.385f, 0, 0}, {0.03f, 0.45f, 0.4f}, kCasing,
        &frame);
    box(scene, "Two_spheres_puzzle_0_frame_right", {0.385f, 0, 0}, {0.03f, 0.45f, 0.4f}, kCasing,
        &frame);
    box(scene, "Two_spheres_puzzle_0_frame_back", {0, 0, -0.19f}, {0.8f, 0.45f, 0.02f}, kCasing,
        &frame);
}

struct ShapeLayout {
    const char* name;
    PrimitiveMesh mesh;
    Vec3 piece_size;
    int sphere;   // which sphere carries the piece, on its front
    Vec3 target;  // the zone, from that sphere's centre
};
// The order must match the arrays of puzzle fields in build_two_spheres_puzzle. Square and star
// ride on sphere 1 from the same front spot, but one goes to the top and the other to the bottom.
// A quarter turn takes the square from z 0.14 to y 0.14, 0.01 from its zone's centre and within
// the zone's half size of 0.03.
const ShapeLayout kShapes[] = {
    {"halfsphere", PrimitiveMesh::Sphere, {0.07f, 0.07f, 0.035f}, 0, {0, kSphereRadius + 0.01f, 0}},
    {"square", PrimitiveMesh::Box, {0.06f, 0.06f, 0.03f}, 1, {0, kSphereRadius + 0.01f, 0}},
    {"star", PrimitiveMesh::Cylinder, {0.07f, 0.015f, 0.07f}, 1, {0, -kSphereRadius - 0.01f, 0}},
};

// Fills parts.door and parts.lamp, so it must run before the builder passes them to the puzzle and
// the zones. The door takes a world hinge and yaw, while the walls and lamp are local to the root.
void door_with_lamp(Scene& scene, GameObject& root, SpheresPuzzleParts& parts) {
    constexpr float kHingeX = 0.8f, kWidth = 0.9f, kHeight = 2.0f;
    const Vec3 hinge = root.transform_point({kHingeX, 0, 0});
    parts.door = props::swinging_door(scene, "Door_computer_3", hinge, root.euler_angles().y);
    parts.door.behaviour->distOrAngle = -100;
    const Material wall = textured(Texture::Wallpaper, {0.45f, 0.4f, 0.35f, 1}, 0.5f);
    solid_box(scene, "Door_computer_3_wall_left", {kHingeX - 0.15f, 1.25f, 0}, {0.3f, 2.5f, 0.1f},
              wall, &root);
    solid_box(scene, "Door_computer_3_wall_right", {kHingeX + kWidth + 0.15f, 1.25f, 0},
              {0.3f, 2.5f, 0.1f}, wall, &root);
    solid_box(scene, "Door_computer_3_lintel", {kHingeX + kWidth * 0.5f, kHeight + 0.25f, 0},
              {kWidth, 0.5f, 0.1f}, wall, &root);
    // Stands out by the wall's half thickness of 0.05 plus its own 0.02, so its back is flush with
    // the wall's front face. It starts grey, apart from the puzzle's red and green.
    GameObject& lamp =
        box(scene, "Door_computer_3_lamp", {kHingeX + kWidth * 0.5f, kHeight + 0.3f, 0.07f},
            {0.1f, 0.1f, 0.04f}, plain({0.5f, 0.5f, 0.5f, 1}), &root);
    parts.lamp = lamp.get<MeshRenderer>();
}

}  // namespace

SpheresPuzzleParts build_two_spheres_puzzle(Scene& scene, const Vec3& at, float yaw, PLAYER& hub) {
    SpheresPuzzleParts parts;
    GameObject& root = empty(scene, "Two_spheres_puzzle_0_root", at, nullptr);
    root.local_rotation = math::euler(0, yaw, 0);
    solid_box(scene, "Two_spheres_puzzle_0_stand", {0, (kFrameY - 0.225f) * 0.5f, 0},
              {0.8f, kFrameY - 0.225f, 0.4f}, kCasing, &root);
    // The frame's collider is the puzzle's: the prompt aims at it, and it keeps the fingers'
    // rays off the spheres until the viewpoint is in use.
    GameObject& frame = empty(scene, "Two_spheres_puzzle_0", {0, kFrameY, 0}, &root);
    frame.layer = interaction_layers::kInteractive;
    auto& frame_box = frame.add<BoxCollider>();
    // The frame is an empty object, so its box needs the outer size of the bars spelled out here.
    frame_box.size = {0.8f, 0.45f, 0.4f};
    parts.frame_collider = &frame_box;
    frame.add<Interaction_obj>();
    auto& puzzle = frame.add<Two_spheres_puzzle_0>();
    parts.puzzle = &puzzle;
    frame_bars(scene, frame);

    GameObject* spheres[] = {&sphere(scene, "Two_spheres_puzzle_0_sphere_0", -kSphereX, frame),
                             &sphere(scene, "Two_spheres_puzzle_0_sphere_1", kSphereX, frame)};
    door_with_lamp(scene, root, parts);
    const Material red = glowing({0.9f, 0.1f, 0.05f, 1}), green = glowing({0.1f, 0.9f, 0.2f, 1});
    puzzle.blocker_indicator_MR = parts.lamp;
    puzzle.blocker_indicator_RED_mat = red;
    puzzle.blocker_indicator_GREEN_mat = green;

    GameObject& solved_light = box(scene, "Two_spheres_puzzle_0_solved_light",
                                   {0.3f, 0.235f, 0.15f}, {0.04f, 0.02f, 0.04f}, green, &frame);
    // The solved and busy lights share one spot, so the green one starts off while the red one
    // shows. The zones receive both for the swap.
    solved_light.SetActive(false);
    GameObject& busy_light = box(scene, "Two_spheres_puzzle_0_busy_light", {0.3f, 0.235f, 0.15f},
                                 {0.04f, 0.02f, 0.04f}, red, &frame);

    parts.camera_point = &viewpoint(scene, "Two_spheres_puzzle_0_camera_point", {0, kFrameY, 0.65f},
                                    {0, 180, 0}, root, hub);
    puzzle.camera_point = parts.camera_point;
    // Sits on the viewpoint, which starts inactive, so fingers can turn the spheres only while
    // that viewpoint is switched on.
    auto& rotation = parts.camera_point->add<Two_objects_finger_rotation>();
    parts.rotation = &rotation;
    rotation.rot_obj_0 = spheres[0];
    rotation.rot_obj_1 = spheres[1];
    // The interactive layer is included for the frame's box. Without it a ray would ignore the box
    // and reach a sphere even while the box is enabled.
    rotation.layer_mask =
        layers::mask(kPuzzlePart) | layers::mask(interaction_layers::kInteractive);
    rotation.frame_collider = &frame_box;
    rotation.rot_sound = &props::sound(frame, "Two_spheres_puzzle_0_rot_sound", "motor", 0.4f);
    rotation.rot_sound->loop = true;
    AudioSource& end_sound = props::sound(frame, "Two_spheres_puzzle_0_end_sound", "key_use");

    // This array and the two below hold addresses of the puzzle's own fields in the order of
    // kShapes, so one loop can fill nine named fields.
    GameObject** hints[] = {&puzzle.halfsphere_hint_obj, &puzzle.square_hint_obj,
                            &puzzle.star_hint_obj};
    GameObject** zone_objects[] = {&puzzle.halfsphere_puzzle_TRIG, &puzzle.square_puzzle_TRIG,
                                   &puzzle.star_puzzle_TRIG};
    GameObject** pieces[] = {&puzzle.halfsphere_for_TRIG_obj, &puzzle.square_for_TRIG_obj,
                             &puzzle.star_for_TRIG_obj};
    // A fourth shape would need a row in kShapes, an entry in the three arrays above and room in
    // parts.zones and parts.pieces, as well as a higher bound.
    for (int s = 0; s < 3; ++s) {
        const ShapeLayout& shape = kShapes[s];
        const std::string n = std::string("Two_spheres_puzzle_0_") + shape.name;
        GameObject& carrier = *spheres[shape.sphere];
        GameObject& piece =
            moving_trigger(scene, n + "_piece", {0, 0, kSphereRadius}, shape.piece_size, shape.mesh,
                           {0.85f, 0.8f, 0.7f, 1}, carrier);
        // Tips the cylinder about X so that its round face, not its edge, looks out from the
        // sphere.
        if (shape.mesh == PrimitiveMesh::Cylinder) piece.local_rotation = math::euler(90, 0, 0);
        // A child of the frame and not of the sphere, so it stays put while the piece moves.
        // Sphere positions are in the frame's space too, so they add up directly: the star's zone
        // lies at x 0.18, y -0.15, z 0.
        GameObject& zone_object = build::trigger_box(
            scene, n + "_TRIG", carrier.local_position + shape.target, Vec3{0.06f}, &frame);
        zone_object.layer = kPuzzlePart;
        auto& zone = zone_object.add<Two_spheres_puzzle_0_TRIG>();
        // Ties the zone to one piece, which matters because square and star travel on the same
        // sphere.
        zone.target_obj = &piece;
        // The three zones get the same lights, sound, rotation, lamp and door, so they act on one
        // shared outcome.
        zone.end_puzzle_obj = &solved_light;
        zone.off_objects_AR = {&busy_light};
        zone.end_sound = &end_sound;
        zone._Two_objects_finger_rotation = &rotation;
        zone.blocker_indicator_MR = parts.lamp;
        zone.blocker_indicator_ON_mat = green;
        zone._Door = parts.door.behaviour;
        // The hints share one spot on top of the frame and repeat the mesh and size of their
        // piece, so the one on show tells which shape is meant.
        GameObject& hint = box(scene, n + "_hint", {-0.3f, 0.235f, 0.15f}, shape.piece_size,
                               glowing({0.9f, 0.8f, 0.3f, 1}), &frame);
        hint.get<MeshRenderer>()->mesh = shape.mesh;
        *hints[s] = &hint;
        *zone_objects[s] = &zone_object;
        *pieces[s] = &piece;
        parts.zones[s] = &zone;
        parts.pieces[s] = &piece;
    }
    return parts;
}

}  // namespace hh
