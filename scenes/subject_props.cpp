#include "scenes/subject_props.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/render_components.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Experimental_door_interaction_point.h"
#include "game/puzzles/Experimental_humans.h"
#include "game/puzzles/Experimental_panel_man.h"
#include "game/puzzles/Experimental_panel_woman.h"
#include "game/puzzles/Use_adrenalin_point.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh::subject_props {

namespace {

using build::placed;
using props::usable_box;

using interaction_layers::kInteractive;

const Material kStone = build::textured(Texture::Concrete, {0.55f, 0.56f, 0.58f, 1});
const Material kGlassLid = build::textured(Texture::Metal, {0.4f, 0.5f, 0.55f, 1});
const Material kPanelMetal = build::textured(Texture::Metal, {0.3f, 0.32f, 0.34f, 1});
const Material kSkin = build::plain({0.8f, 0.64f, 0.54f, 1});
const Material kGown = build::plain({0.75f, 0.8f, 0.82f, 1});
const Material kPig = build::plain({0.95f, 0.65f, 0.7f, 1});
const Material kChicken = build::plain({0.95f, 0.93f, 0.88f, 1});
const Material kComb = build::plain({0.85f, 0.1f, 0.1f, 1});

constexpr int kCodeButtons = 24;
// Measured to the hips, which are the pivot of the lying pose; the particles and the adrenaline
// point are placed from the same height.
constexpr float kBodyHeight = 0.55f;  // the lying body above the floor

// The one test that tells the subjects apart. Whatever is not Man_pig is treated as the woman, so
// a third subject would silently get her names, keys and looks.
bool is_man(Subject s) {
    return s == Subject::Man_pig;
}
const Material& animal_material(Subject s) {
    return is_man(s) ? kPig : kChicken;
}

// ---- the looks ----

// A head: the human's, or the animal's (a pig's snout, a chicken's comb and beak).
void head(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at, bool animal,
          Subject s) {
    if (!animal) {
        build::box(scene, name, at, {0.2f, 0.22f, 0.22f}, kSkin, &parent);
        return;
    }
    build::box(scene, name, at, {0.22f, 0.2f, 0.22f}, animal_material(s), &parent);
    if (is_man(s))
        build::box(scene, name + "_snout", at + Vec3{0, 0, 0.13f}, {0.1f, 0.07f, 0.05f},
                   build::plain({0.9f, 0.5f, 0.55f, 1}), &parent);
    else
        build::box(scene, name + "_comb", at + Vec3{0, 0.13f, 0}, {0.04f, 0.07f, 0.14f}, kComb,
                   &parent);
}

// The human's body standing at its rig's rest pose (the controller lays it down): a torso and
// legs under the hips, with its own head or the animal's.
GameObject& human_look(Scene& scene, const std::string& name, GameObject& hips, bool fused,
                       Subject s) {
    // The look hangs under the hips and holds only torso and head. The legs are separate bones
    // beside it, so exchanging one look for the other does not disturb them.
    GameObject& look = scene.create(name, &hips);
    build::box(scene, name + "_torso", {0, 0.3f, 0}, {0.4f, 0.55f, 0.22f}, kGown, &look);
    head(scene, name + "_head", look, {0, 0.72f, 0}, fused, s);
    return look;
}

// The animal in its own sarcophagus: a body, legs and its head, or a human head when fused.
GameObject& animal_look(Scene& scene, const std::string& name, GameObject& parent, bool fused,
                        Subject s) {
    GameObject& look = scene.create(name, &parent);
    const Vec3 body = is_man(s) ? Vec3{0.35f, 0.3f, 0.7f} : Vec3{0.25f, 0.25f, 0.3f};
    build::box(scene, name + "_body", {0, body.y * 0.5f, 0}, body, animal_material(s), &look);
    head(scene, name + "_head", look, {0, body.y * 0.8f, body.z * 0.5f + 0.1f}, fused, s);
    return look;
}

// A stone box open at the top, with a lid hinged along its back edge; the lid opens about its
// local x axis and is solid, so nothing inside is offered until it is open.
GameObject& sarcophagus(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at,
                        const Vec3& inside) {
    constexpr float kWall = 0.06f;
    GameObject& s = scene.create(name, &parent);
    s.local_position = at;
    // The height counts from the ground, not from the slab: with 0.7 the 0.1 thick floor leaves
    // 0.6 of clear depth.
    const float h = inside.y;
    build::solid_box(scene, name + "_floor", {0, 0.05f, 0}, {inside.x, 0.1f, inside.z}, kStone, &s);
    // The side walls stand just outside the inner width: for 0.7 their centres are at 0.38 and
    // their inner faces at 0.35. The end walls are longer by two wall thicknesses, which closes
    // the corners without overlapping the sides.
    for (int side = -1; side <= 1; side += 2) {
        build::solid_box(scene, name + "_side_" + std::to_string(side),
                         {side * (inside.x + kWall) * 0.5f, h * 0.5f, 0}, {kWall, h, inside.z},
                         kStone, &s);
        build::solid_box(scene, name + "_end_" + std::to_string(side),
                         {0, h * 0.5f, side * (inside.z + kWall) * 0.5f},
                         {inside.x + 2 * kWall, h, kWall}, kStone, &s);
    }
    // The hinge is an empty pivot on the outer back edge at the rim, and the leaf is its child,
    // shifted forward by half its own depth. For an inner length of 2.0 the pivot is at z = -1.06
    // and the leaf, 2.12 deep, reaches from there to the outer front edge. Turning the pivot
    // therefore swings the whole lid about its back edge, which is why the pivot is returned and
    // not the box.
    GameObject& hinge = scene.create(name + "_lid", &s);
    hinge.local_position = {0, h, -(inside.z * 0.5f + kWall)};
    // Across the box: its x axis along the box's width turns it up and away from the front.
    hinge.local_rotation = math::euler(0, 0, 0);
    build::solid_box(scene, name + "_lid_leaf", {0, 0.03f, inside.z * 0.5f + kWall},
                     {inside.x + 2 * kWall, 0.06f, inside.z + 2 * kWall}, kGlassLid, &hinge);
    return hinge;
}

// ---- the rig ----

GameObject& part(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at) {
    GameObject& p = scene.create(name, &parent);
    p.local_position = at;
    return p;
}

// What place_subject needs from the rig: the object that moves, and the two looks of which one is
// active at a time at the start.
struct Body {
    GameObject* root = nullptr;
    GameObject* human_mesh = nullptr;
    GameObject* human_headless_mesh = nullptr;
};

// The body's origin is at the feet: the capsule, 1.7 high and centred at 0.85, starts there, and
// the hips are 0.9 above it. Collider, agent, animator and poser share this one object, so moving
// it carries the entire rig.
Body build_body(Scene& scene, const std::string& name, GameObject& parent, Subject s) {
    Body b;
    GameObject& body = part(scene, name + "_body", parent, {0, 0, 0});
    b.root = &body;
    auto& capsule = body.add<CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 1.7f;
    capsule.center = {0, 0.85f, 0};
    capsule.set_enabled(false);  // lying in the box, until it gets up
    auto& agent = body.add<NavMeshAgent>();
    agent.speed = 4;
    agent.angularSpeed = 360;
    // The poses address the bones as "Hips", "Hips/Leg_L" and "Hips/Leg_R", so these names and
    // this nesting cannot change without changing subject_poses too.
    GameObject& hips = part(scene, "Hips", body, {0, 0.9f, 0});
    b.human_mesh = &human_look(scene, name + "_human_mesh", hips, false, s);
    b.human_headless_mesh = &human_look(scene, name + "_human_headless_mesh", hips, true, s);
    b.human_headless_mesh->SetActive(false);
    for (int side = -1; side <= 1; side += 2) {
        // The leg's pivot is at hip height and its mesh hangs below: centred at -0.42 and 0.84
        // long, the top meets the pivot, so a rotation swings the leg from the hip. The lower end
        // is 0.06 above the body's origin.
        GameObject& leg = part(scene, side < 0 ? "Leg_L" : "Leg_R", hips, {0.1f * side, 0, 0});
        build::box(scene, leg.name + "_mesh_" + name, {0, -0.42f, 0}, {0.13f, 0.84f, 0.14f}, kGown,
                   &leg);
    }
    auto& animator = body.add<Animator>();
    animator.set_controller(subject_controller());
    body.add<RigPoser>().poses = subject_poses();
    return b;
}

GameObject& experiment_particles(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& fx = part(scene, name + "_experiment_particles", parent, {0.55f, kBodyHeight, 0});
    fx.local_rotation = math::euler(-90, 0, 0);
    // At 80 sparks a second living 0.8 seconds, about 64 are in the air at once. They shrink and
    // fade to zero alpha over their life, so none vanishes abruptly.
    auto& sparks = fx.add<ParticleSystem>();
    sparks.rate = 80;
    sparks.lifetime = 0.8f;
    sparks.speed = 1.2f;
    sparks.spread = 60;
    sparks.start_size = 0.06f;
    sparks.end_size = 0.01f;
    sparks.start_color = {0.6f, 0.9f, 1, 1};
    sparks.end_color = {0.2f, 0.4f, 1, 0};
    sparks.additive = true;
    sparks.Play();
    fx.SetActive(false);
    return fx;
}

}  // namespace

std::string name_of(Subject subject) {
    return is_man(subject) ? "Man_pig" : "Woman_chicken";
}

// ---- animation ----

AnimatorController subject_controller() {
    // Getting up plays once for 1.5 seconds and names "Stand" as the state that follows, while the
    // other three states loop. The two triggered states are named by the same constants as their
    // triggers, which keeps the controller in step with the code that fires them.
    AnimLayer base;
    base.name = "Base";
    base.default_state = "Lie";
    base.states = {{"Lie", 1, true, "", {}},
                   {Experimental_humans::kGetUpTrigger, 1.5f, false, "Stand", {}},
                   {"Stand", 1, true, "", {}},
                   {Experimental_humans::kRunTrigger, 0.6f, true, "", {}}};
    // The transitions name no source state, so getting up and running are not tied to the state
    // the subject is in.
    base.transitions = {
        {"", Experimental_humans::kGetUpTrigger, Experimental_humans::kGetUpTrigger},
        {"", Experimental_humans::kRunTrigger, Experimental_humans::kRunTrigger}};
    return {{base}};
}

std::vector<StatePose> subject_poses() {
    auto curve = [](const std::string& bone, Vec3 offset, Vec3 amplitude = {0, 0, 0},
                    float cycles = 1, float phase = 0) {
        BoneCurve c;
        c.bone = bone;
        c.offset = offset;
        c.amplitude = amplitude;
        c.cycles = cycles;
        c.phase = phase;
        return c;
    };
    // A pose is a set of bone curves, each an offset in degrees with a swing around it. A bob is
    // written only when positive, so "Lie" and "Stand" leave the bob fields at their defaults.
    // While getting up, the hips swing 45 about -45, staying between -90, the lying angle, and 0,
    // the upright one. In the run the legs have opposite amplitudes, -40 and 40, so one goes
    // forward as the other goes back.
    auto pose = [](const std::string& state, std::vector<BoneCurve> curves, float bob = 0) {
        StatePose p;
        p.state = state;
        p.curves = std::move(curves);
        if (bob > 0) {
            p.bob_bone = "Hips";
            p.bob_amplitude = bob;
            p.bob_cycles = 2;
        }
        return p;
    };
    // Lying on the back: the hips turned a quarter about x, face up.
    return {pose("Lie", {curve("Hips", {-90, 0, 0})}),
            pose(Experimental_humans::kGetUpTrigger,
                 {curve("Hips", {-45, 0, 0}, {45, 0, 0}, 0.5f), curve("Hips/Leg_L", {-30, 0, 0}),
                  curve("Hips/Leg_R", {-30, 0, 0})},
                 0.25f),
            pose("Stand", {}),
            pose(Experimental_humans::kRunTrigger,
                 {curve("Hips", {10, 0, 0}), curve("Hips/Leg_L", {0, 0, 0}, {-40, 0, 0}),
                  curve("Hips/Leg_R", {0, 0, 0}, {40, 0, 0})},
                 0.06f)};
}

// ---- the parts ----

KeycardReader place_keycard_reader(Scene& scene, Subject subject, const Vec3& position, float yaw,
                                   Door& door) {
    const bool man = is_man(subject);
    // This one key does two jobs: it is the name the interaction point looks the keycard up by,
    // and the prefix of the reader's objects. A changed key renames the objects as well.
    const std::string keycard = man ? keys::Man_exp_door_keycard : keys::Woman_exp_door_keycard;
    KeycardReader r;
    GameObject& plate = placed(scene, keycard + "_reader_plate", position, yaw);
    build::box(scene, keycard + "_reader_plate_mesh", {0, 0, 0}, {0.16f, 0.24f, 0.03f}, kPanelMetal,
               &plate);
    GameObject& reader = usable_box(scene, keycard + "_reader", plate, {0, 0, 0.03f},
                                    {0.12f, 0.18f, 0.04f}, build::plain({0.1f, 0.12f, 0.15f, 1}));
    // The card seen in the reader is a separate mesh that starts hidden and is handed to the point
    // as key_on_door; it is not the item the player picks up.
    GameObject& shown =
        build::box(scene, keycard + "_in_reader", {0, 0.06f, 0.03f}, {0.09f, 0.05f, 0.01f},
                   build::plain({0.9f, 0.9f, 0.95f, 1}), &reader);
    shown.SetActive(false);
    auto& point = reader.add<Experimental_door_interaction_point>();
    point.pp_key_name = keycard;
    point.pp_door_open_name = man ? keys::Man_exp_door_open : keys::Woman_exp_door_open;
    point._Door = &door;
    point.key_on_door = &shown;
    point.use_key_sound = &props::sound(reader, keycard + "_use_sound", "key_use");
    point.need_key_sound = &props::sound(reader, keycard + "_need_sound", "lock_rattle");
    r.root = &reader;
    r.point = &point;
    r.key_on_door = &shown;
    return r;
}

SubjectParts place_subject(Scene& scene, Subject subject, const Vec3& position, float yaw,
                           const Vec3& run_target) {
    const std::string name = name_of(subject);
    SubjectParts p;
    // The boxes and the subject are two separate objects at the same position and yaw. Local
    // coordinates therefore mean the same in both, so 0.55 is the human's side and -0.55 the
    // animal's throughout this function. Each outer half width is 0.35 + 0.06 = 0.41, which leaves
    // a gap of 0.28 between the boxes.
    GameObject& site = placed(scene, name + "_sarcophagi", position, yaw);
    // The human's box on the left for who faces the pair, the animal's on the right.
    GameObject& human_lid =
        sarcophagus(scene, name + "_sarcophagus", site, {0.55f, 0, 0}, {0.7f, 0.7f, 2.0f});
    GameObject& animal_lid =
        sarcophagus(scene, name + "_animal_sarcophagus", site, {-0.55f, 0, 0}, {0.7f, 0.7f, 1.2f});
    p.human_lid = &human_lid;
    p.animal_lid = &animal_lid;

    GameObject& root = placed(scene, name, position, yaw);
    p.root = &root;
    const Body body = build_body(scene, name, root, subject);
    // Lying along the box, head toward its back; the "Lie" pose turns the hips down.
    body.root->local_position = {0.55f, kBodyHeight - 0.9f, 0};
    // The offset above cancels the hips' own height: 0.55 - 0.9 = -0.35 puts the body's origin
    // below the floor, and the hips, 0.9 higher, end at 0.55 inside the box.
    body.root->local_rotation = math::euler(0, 180, 0);
    p.body = body.root;
    p.animator = body.root->get<Animator>();

    GameObject& animal = part(scene, name + "_animal", root, {-0.55f, 0.1f, 0});
    GameObject& animal_mesh = animal_look(scene, name + "_animal_mesh", animal, false, subject);
    GameObject& animal_headless =
        animal_look(scene, name + "_animal_headless_mesh", animal, true, subject);
    animal_headless.SetActive(false);

    // Created without a parent, so run_target is a point in the scene and does not turn with the
    // subject's yaw.
    GameObject& target = scene.create(name + "_run_target");
    target.local_position = run_target;

    auto& humans = root.add<Experimental_humans>();
    humans.human_animator = p.animator;
    humans.human_mesh = body.human_mesh;
    humans.human_headless_mesh = body.human_headless_mesh;
    humans.animal_mesh = &animal_mesh;
    humans.animal_headless_mesh = &animal_headless;
    humans.all_particles_prefab = &experiment_particles(scene, name, root);
    // These are the lids' hinge pivots, not the leaves, so rotating them opens the boxes.
    humans.human_sarcophagus_lid_TR = &human_lid;
    humans.animal_sarcophagus_lid_TR = &animal_lid;
    humans.move_target_TR = &target;
    humans.open_sound = &props::sound(root, name + "_open_sound", "door_creak");
    humans.animal_sound = &props::sound(root, name + "_animal_sound", "tension_sting");
    p.humans = &humans;

    // Inside the human's box by the chest: the closed lid keeps it out of reach.
    GameObject& point_object =
        usable_box(scene, name + "_adrenalin_point", site, {0.55f, kBodyHeight + 0.05f, 0.3f},
                   {0.3f, 0.1f, 0.3f}, build::plain({0.9f, 0.2f, 0.2f, 0.2f}));
    // The box spans 0.55 to 0.65 in height, just under the 0.7 rim, so the closed lid covers it.
    // It is a child of the sarcophagi and not of the body, so it stays put when the subject gets
    // up and runs.
    auto& point = point_object.add<Use_adrenalin_point>();
    point.human_type = is_man(subject) ? "man" : "woman";
    point._Experimental_humans = &humans;
    point.adrenalin_use_for_human_sound =
        &props::sound(point_object, name + "_adrenalin_sound", "key_use");
    point.need_adrenalin_sound =
        &props::sound(point_object, name + "_need_adrenalin_sound", "click");
    // The link goes both ways: the point was given the subject above, and here the subject gets
    // the point. Both must exist first, which is why this comes last.
    humans._Use_adrenalin_point = &point;
    p.adrenalin_point = &point_object;
    p.point = &point;
    return p;
}

namespace {

// Lays out 24 buttons in 6 columns and 4 rows around the centre of the group. The pitch is 110 and
// a button 90, so neighbours are 20 apart and the grid takes 640 by 420 of the 700 by 460 area.
GameObject& code_buttons(GameObject& display, const std::string& name, Experimental_panel& panel) {
    constexpr int kColumns = 6;
    constexpr float kPitch = 110;
    GameObject& group = build::area(display, name + "_code_buttons", {{0.5f, 0.55f}, {700, 460}});
    // The list is filled in loop order, so an image's index equals the number its button passes to
    // BUTTON_Panel_code_button. Clearing first keeps that true if anything was in the list before.
    panel.buttons_images_AR.clear();
    for (int i = 0; i < kCodeButtons; ++i) {
        // Button 0 is at column 0, row 0, which gives (-275, 165), the top left; button 23 is at
        // column 5, row 3, which gives (275, -165). The 2.5 and 1.5 are the middle column and row,
        // and must follow any change of the column or button count.
        const int row = i / kColumns, column = i % kColumns;
        const Vec2 at{(static_cast<float>(column) - 2.5f) * kPitch,
                      (1.5f - static_cast<float>(row)) * kPitch};
        Button& b = build::button(
            group, "BUTTON_Panel_code_button_" + std::to_string(i), {{0.5f, 0.5f}, {90, 90}, at},
            [&panel, i] { panel.BUTTON_Panel_code_button(i); }, {0.3f, 0.9f, 1, 1});
        auto* image = b.object().get<Image>();
        // The sprite is taken now, so the panel's OFF sprite has to be set before this function is
        // called.
        image->sprite = panel.buttons_OFF_sprite;
        panel.buttons_images_AR.push_back(image);
    }
    group.SetActive(false);
    return group;
}

GameObject& choice(GameObject& display, const std::string& name, Experimental_panel& panel) {
    GameObject& group = build::area(display, name + "_choice", {{0.5f, 0.5f}, {800, 200}});
    Button& start = build::button(group, "BUTTON_Start_experiment", {{0.25f, 0.5f}, {360, 120}},
                                  [&panel] { panel.BUTTON_Start_experiment(); });
    build::caption(start, 52);
    Button& open = build::button(group, "BUTTON_Open", {{0.75f, 0.5f}, {360, 120}},
                                 [&panel] { panel.BUTTON_Open(); });
    build::caption(open, 53);
    // The start button is stored on its own, apart from the group, so the panel can address it
    // without touching the open button.
    panel.start_experiment_button = &start.object();
    group.SetActive(false);
    return group;
}

}  // namespace

SubjectPanel place_subject_panel(Scene& scene, Subject subject, const Vec3& position, float yaw,
                                 Experimental_humans& humans, PLAYER* hub) {
    const std::string name = name_of(subject) + "_panel";
    SubjectPanel sp;
    GameObject& stand = placed(scene, name + "_stand", position, yaw);
    build::solid_box(scene, name + "_stand_mesh", {0, 0.5f, 0}, {0.5f, 1.0f, 0.3f}, kPanelMetal,
                     &stand);
    GameObject& root = usable_box(scene, name, stand, {0, 1.1f, 0.1f}, {0.45f, 0.3f, 0.05f},
                                  build::plain({0.05f, 0.15f, 0.2f, 1}));
    root.local_rotation = math::euler(-30, 0, 0);  // tilted up toward who stands before it
    sp.root = &root;

    // The two branches create different types, and the conditional operator needs one common type.
    // Casting one to the base class makes the result a reference to Experimental_panel, bound to
    // the component on the root and not to a copy.
    Experimental_panel& panel =
        is_man(subject) ? static_cast<Experimental_panel&>(root.add<Experimental_panel_man>())
                        : root.add<Experimental_panel_woman>();
    sp.panel = &panel;
    panel._Experimental_humans = &humans;
    panel._PLAYER = hub;
    panel.buttons_ON_sprite = sprites::kSoftCircle;
    panel.buttons_OFF_sprite = sprites::kRing;

    // The viewpoint sits 0.5 in front of the panel and is turned half around to look back at it.
    // As a child of the tilted root it inherits the 30 degree tilt and so faces the panel
    // squarely.
    GameObject& eye = scene.create(name + "_camera_point", &root);
    eye.local_position = {0, 0, 0.5f};
    eye.local_rotation = math::euler(0, 180, 0);
    eye.SetActive(false);
    panel.camera_point = &eye;
    sp.camera_point = &eye;

    GameObject& display = build::canvas(scene, name + "_display", 5);
    build::panel(display, name + "_display_back", {0.02f, 0.05f, 0.08f, 0.85f});
    // The two groups start off separately from the display, so switching the display on shows only
    // its backing until one of them is switched on as well.
    sp.code_buttons = &code_buttons(display, name, panel);
    sp.choice = &choice(display, name, panel);
    display.SetActive(false);
    panel.experimental_panel = &display;
    panel.choice_prefab = sp.choice;
    (is_man(subject) ? panel.code_buttons_man : panel.code_buttons_woman) = sp.code_buttons;
    sp.display = &display;
    // Without a hub nothing is registered, and the viewpoint and display must then be switched off
    // by other means.
    if (hub) {
        hub->objects_for_dis_when_cam_return_AR.push_back(&eye);
        hub->objects_for_dis_when_cam_return_AR.push_back(&display);
    }

    panel.button_sound = &props::sound(root, name + "_button_sound", "click", 0.6f, false);
    panel.interaction_sound = &props::sound(root, name + "_interaction_sound", "click");
    panel.wrong_code_sound = &props::sound(root, name + "_wrong_sound", "lock_rattle", 1, false);
    panel.currect_code_sound = &props::sound(root, name + "_right_sound", "key_use", 1, false);
    panel.generate_password_sound =
        &props::sound(root, name + "_pattern_sound", "electric_buzz", 0.5f, false);
    return sp;
}

// Call this after both panels are placed: it reads the code_buttons each one returned. Each panel
// already knew its own group, which is written again with the same value; the new part is the
// pointer to the other's.
void link_subject_panels(SubjectPanel& man, SubjectPanel& woman) {
    for (SubjectPanel* p : {&man, &woman}) {
        p->panel->code_buttons_man = man.code_buttons;
        p->panel->code_buttons_woman = woman.code_buttons;
    }
}

}  // namespace hh::subject_props
