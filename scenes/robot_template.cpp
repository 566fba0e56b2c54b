#include "scenes/robot_template.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/core/Ingame_menu.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/DeathPlayer_TRIG.h"
#include "game/pursuers/Robot.h"
#include "game/pursuers/Robot_button.h"
#include "game/pursuers/Robot_doors_TRIG.h"
#include "game/pursuers/Robot_effect_unblock_button.h"
#include "game/pursuers/Robot_electro_projectile.h"
#include "game/pursuers/Robot_sound_TRIG.h"
#include "game/pursuers/Robot_vision_TRIG.h"
#include "game/pursuers/Robot_wp_TRIG.h"
#include "game/pursuers/animator_states.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/interaction_layers.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {
using build::box_trigger;
using build::volume;

using build::collide_only_with;
using build::drawn;

constexpr float kBodyRadius = 0.35f;
constexpr float kBodyHeight = 1.3f;
constexpr float kTowerHeight = 1.1f;
// Waypoint capsules are centred 1 m up, so this height reaches from 0.5 m under the floor to 2.5 m
// over it and tolerates a plan whose height is slightly off.
constexpr float kWaypointHeight = 3;
constexpr int kEffectsSortOrder = 4;  // over the player's interface, under the menus and shop

Color body_color(RobotKind kind) {
    return kind == RobotKind::Electro ? Color{0.35f, 0.45f, 0.6f, 1} : Color{0.45f, 0.48f, 0.3f, 1};
}
// Colours the eye as well as the shot, so the eye tells the player which projectile to expect.
Color shot_color(RobotKind kind) {
    return kind == RobotKind::Electro ? Color{0.5f, 0.9f, 1, 1} : Color{0.75f, 0.75f, 0.7f, 1};
}

// ---- the rig ----

struct Rig {
    GameObject* body = nullptr;
    GameObject* tower = nullptr;
    GameObject* tower_off_parent = nullptr;
    GameObject* fire_point = nullptr;
    GameObject* vision_point = nullptr;
};

// A squat drum on two wheels, about 1.3 m tall, with a turret and its barrel on top.
Rig build_rig(Scene& scene, GameObject& root, RobotKind kind) {
    Rig r;
    const Color shell = body_color(kind);
    const Color dark{0.15f, 0.15f, 0.17f, 1};
    for (int side = -1; side <= 1; side += 2) {
        GameObject& wheel =
            drawn(scene, side < 0 ? "Wheel_L" : "Wheel_R", root, PrimitiveMesh::Cylinder,
                  {0.3f * static_cast<float>(side), 0.18f, 0}, {0.36f, 0.05f, 0.36f}, dark);
        // Lays the cylinder's upright axis along X so the wheel can roll forward. The centre
        // height of 0.18 is half the 0.36 diameter, which puts the rim on the floor.
        wheel.local_rotation = math::euler(0, 0, 90);
    }
    // Body is a pivot near the floor. Its mesh, eye, vision point and the switch buttons hang from
    // it, so a pose that tips Body carries them along.
    GameObject& body = build::child_at(scene, "Body", root, {0, 0.15f, 0});
    drawn(scene, "Body_mesh", body, PrimitiveMesh::Cylinder, {0, 0.42f, 0}, {0.6f, 0.42f, 0.6f},
          shell);
    drawn(scene, "Eye", body, PrimitiveMesh::Sphere, {0, 0.7f, 0.28f}, Vec3(0.1f),
          shot_color(kind));
    r.vision_point = &build::child_at(scene, "Vision_point", body, {0, 0.75f, 0.32f});
    // Matches the turret's resting place: Body's 0.15 plus 1.1 - 0.15 gives 1.1, the height of
    // Tower. Being under Body, this point follows the slump, while Tower by itself does not.
    r.tower_off_parent =
        &build::child_at(scene, "Tower_OFF_parent", body, {0, kTowerHeight - 0.15f, 0});
    r.body = &body;

    // Hangs from the root and not from Body, so the turret turns on its own and the sway of the
    // drum does not disturb its aim.
    GameObject& tower = build::child_at(scene, "Tower", root, {0, kTowerHeight, 0});
    drawn(scene, "Tower_mesh", tower, PrimitiveMesh::Box, {0, 0.1f, 0}, {0.45f, 0.22f, 0.45f},
          {shell.r * 0.8f, shell.g * 0.8f, shell.b * 0.8f, 1});
    drawn(scene, "Barrel", tower, PrimitiveMesh::Box, {0, 0.1f, 0.32f}, {0.08f, 0.08f, 0.3f}, dark);
    r.fire_point = &build::child_at(scene, "Fire_point", tower, {0, 0.1f, 0.55f});
    r.tower = &tower;
    return r;
}

// ---- the switch buttons ----

Robot_button& switch_button(Scene& scene, GameObject& body, const std::string& name, float x) {
    // The box is 0.06 deep and centred 0.03 behind the body radius, so its inner face is flush
    // with the capsule at z -0.35 and the button stays outside it, on the robot's back.
    GameObject& b = drawn(scene, name, body, PrimitiveMesh::Box, {x, 0.65f, -kBodyRadius - 0.03f},
                          {0.12f, 0.12f, 0.06f}, {0.85f, 0.15f, 0.1f, 1});
    b.layer = interaction_layers::kInteractive;
    // A solid box: the prompt's sight ray must reach it; the player walks through this layer.
    b.add<BoxCollider>();
    b.add<Interaction_obj>();
    return b.add<Robot_button>();
}

// Makes the two switches and links them to each other and to the robot. parts.robot must already
// be set: it is stored in both buttons and dereferenced to fill buttons_AR.
void pair_buttons(RobotParts& parts, GameObject& body, const std::string& name) {
    Robot_button& left = switch_button(body.scene(), body, name + "_button_L", -0.15f);
    Robot_button& right = switch_button(body.scene(), body, name + "_button_R", 0.15f);
    left.other_Robot_button = &right;
    right.other_Robot_button = &left;
    for (Robot_button* b : {&left, &right}) {
        b->_Robot = parts.robot;
        parts.robot->buttons_AR.push_back(&b->object());
    }
    parts.buttons[0] = &left;
    parts.buttons[1] = &right;
}

// ---- the senses ----

void build_senses(Scene& scene, RobotParts& parts, const RobotLayers& l, const RobotSenses& s) {
    GameObject& root = *parts.root;
    GameObject& sight = volume(scene, "Robot_vision_TRIG", root, l.pursuers.senses);
    // The centre moves forward by half the range to keep the near face at the body's surface: with
    // a range of 8 it lies at z 4.35 and the box covers 0.35 to 8.35.
    box_trigger(sight, {0, 1.1f, kBodyRadius + s.sight_range * 0.5f},
                {s.sight_width, 2.4f, s.sight_range});
    parts.vision = &sight.add<Robot_vision_TRIG>();
    parts.vision->_Robot = parts.robot;

    GameObject& hearing = volume(scene, "Robot_sound_TRIG", root, l.pursuers.senses);
    auto& ears = hearing.add<SphereCollider>();
    ears.is_trigger = true;
    ears.center = {0, 1, 0};
    ears.radius = s.hearing_radius;
    parts.hearing = &hearing.add<Robot_sound_TRIG>();

    GameObject& doors = volume(scene, "Robot_doors_TRIG", root, l.pursuers.door_reach);
    // Covers z 0.15 to 1.05, about 0.7 m past the front of the capsule, so a door is noticed
    // before the body touches it.
    box_trigger(doors, {0, 0.8f, 0.6f}, {0.8f, 1.4f, 0.9f});
    parts.doors = &doors.add<Robot_doors_TRIG>();
}

// ---- the field and the net ----

Image& overlay(GameObject& canvas, const std::string& name, Color color, const char* sprite) {
    GameObject& o = build::panel(canvas, name, color);
    auto* image = o.get<Image>();
    image->sprite = sprite;
    image->raycast_target = false;  // the release button under it takes the taps
    o.SetActive(false);
    return *image;
}

// Goes through the in-game menu's own shop handler where there is one. Without the menu or its
// component it shows the shop window directly, and with neither in the scene a tap does nothing.
void open_coin_shop(Scene& scene) {
    if (GameObject* menu = scene.find_any("Canvas_InGameMenu"))
        if (auto* m = menu->get<Ingame_menu>()) {
            m->Button_Shop();
            return;
        }
    if (GameObject* shop = scene.find_any("Canvas_ADS_and_IAP"))
        if (auto* s = shop->get<ADS_and_IAP>(); s && s->shop_prefab)
            s->shop_prefab->SetActive(true);
}

// Makes the button that frees the player from one effect, its countdown text and the shop offer
// above it. EFFECT goes into the object names and is also the string handed to the component on a
// tap, so the two uses must agree.
Robot_effect_unblock_button& release_button(Scene& scene, GameObject& canvas,
                                            const std::string& effect, float x) {
    Button& b = build::button(canvas, "BUTTON_Robot_effect_unblock_" + effect,
                              {{x, 0.3f}, {260, 260}}, {}, {0.9f, 0.9f, 1, 0.85f});
    b.object().get<Image>()->sprite = sprites::kRing;
    auto* wired = &b.object().add<Robot_effect_unblock_button>();
    // Set after creation because the handler needs the component, which needs the button's object
    // first. EFFECT is copied, so the tap does not depend on the caller's string.
    b.on_click = [wired, effect] { wired->BUTTON_Robot_effect_unblock(effect); };
    wired->timer_text = &build::text(b.object(), "Robot_effect_timer_text_" + effect, "10",
                                     {{0.5f, 0.5f}, {220, 120}}, 72);
    Button& shop = build::button(canvas, "Button_Shop_" + effect, {{x, 0.58f}, {160, 160}},
                                 [&scene] { open_coin_shop(scene); }, {1, 0.85f, 0.3f, 1});
    shop.object().get<Image>()->sprite = sprites::kCoin;
    shop.object().SetActive(false);
    wired->shop_button = &shop.object();
    b.object().SetActive(false);
    return *wired;
}

GameObject& target_point_on(Scene& scene, GameObject& player) {
    if (GameObject* p = player.find_child("Mobs_target_point")) return *p;
    // The chest: a shot aimed there meets the death volume whether he stands or crouches.
    return build::child_at(scene, "Mobs_target_point", player, {0, 0.2f, 0});
}

}  // namespace

// Looks for the tag among the player's direct children, so a repeated call returns the existing
// volume. The layer in L is not applied to a volume found this way.
GameObject& death_volume_on(Scene& scene, GameObject& player, const RobotLayers& l) {
    for (GameObject* c : player.children())
        if (c->tag == "Death_player_TRIG") return *c;
    GameObject& v = volume(scene, "Death_player_TRIG", player, l.death_volume);
    v.tag = "Death_player_TRIG";
    // A little wider than the body, so a shot meets it before the body's capsule.
    auto& c = v.add<CapsuleCollider>();
    c.is_trigger = true;
    c.radius = 0.4f;
    c.height = 1.9f;
    v.add<DeathPlayer_TRIG>();
    return v;
}

const char* robot_name(RobotKind kind) {
    return kind == RobotKind::Electro ? "Robot_ELECTRO" : "Robot_GRID";
}

// Sets the shared pursuer and interaction rows first, then the two rows of its own. build_robot
// and attach_robot_effects both call it, so the matrix is ready whichever runs first.
void configure_robot_layers(Physics& physics, const RobotLayers& l) {
    configure_grandfather_layers(physics, l.pursuers);
    interaction_layers::configure(physics);
    // The projectile and death volume rows name each other because a hit depends on that pair;
    // keep it in both lists.
    collide_only_with(physics, l.projectile, {layers::kDefault, l.pursuers.door, l.death_volume});
    // Traps' weapons kill through it too, whichever of the two templates is built first.
    collide_only_with(physics, l.death_volume, {l.projectile, physics_layers::kTrapWeapon});
}

// ---- animation ----

AnimatorController robot_controller() {
    AnimLayer base;
    base.name = "Base";
    base.default_state = kRobotIdle;
    // An entry holds the name, the length in seconds, whether it loops and the state that follows.
    // On alone plays once: it takes its length from Robot::kWakingTime, so animation and waking
    // stay in step, and then passes to Idle.
    base.states = {
        {kRobotIdle, 2, true, "", {}},
        {kRobotWalk, 1, true, "", {}},
        // Stands and fires until told to walk again.
        {kRobotShoot, 0.5f, true, "", {}},
        {kRobotOff, 2, true, "", {}},
        {kRobotOn, static_cast<float>(Robot::kWakingTime), false, kRobotIdle, {}},
    };
    // Each state gets a transition whose trigger and target are both its own name, so a state
    // added to the list above needs no further wiring.
    for (const auto& state : base.states) base.transitions.push_back({"", state.name, state.name});
    return {{base}};
}

// Gives one pose to each controller state. The bones are the objects build_rig names Body, Wheel_L
// and Wheel_R, so renaming one there breaks its curve here. The wheel curves include 90 degrees
// about Z because build_rig lays the wheels down that way.
std::vector<StatePose> robot_poses() {
    auto pose = [](const std::string& state, std::vector<BoneCurve> curves, float bob = 0) {
        StatePose p;
        p.state = state;
        p.curves = std::move(curves);
        if (bob > 0) {
            p.bob_bone = "Body";
            p.bob_amplitude = bob;
        }
        return p;
    };
    // A curve swings around OFFSET by AMPLITUDE, with PHASE in turns of a sine. On thus starts at
    // 12.5 + 12.5 = 25 degrees, where Off holds the drum, and half a cycle later ends at 12.5 -
    // 12.5 = 0, the middle of Idle's pose.
    auto curve = [](const char* bone, Vec3 offset, Vec3 amplitude = {0, 0, 0}, float cycles = 1,
                    float phase = 0) {
        BoneCurve c;
        c.bone = bone;
        c.offset = offset;
        c.amplitude = amplitude;
        c.cycles = cycles;
        c.phase = phase;
        return c;
    };
    // Positive X tips the drum forward.
    return {
        pose(kRobotIdle, {curve("Body", {0, 0, 0}, {0, 0, 1.5f})}),
        pose(kRobotWalk,
             {curve("Body", {4, 0, 0}, {0, 0, 3}), curve("Wheel_L", {0, 0, 90}, {40, 0, 0}),
              curve("Wheel_R", {0, 0, 90}, {-40, 0, 0})},
             0.02f),
        // A kick back at each shot.
        pose(kRobotShoot, {curve("Body", {-2, 0, 0}, {-4, 0, 0}, 1)}),
        pose(kRobotOff, {curve("Body", {25, 0, 0})}),
        // Rises from the slump over its two seconds.
        pose(kRobotOn, {curve("Body", {12.5f, 0, 0}, {12.5f, 0, 0}, 0.5f, 0.25f)}),
    };
}

// ---- the templates ----

Scene::Recipe robot_projectile(RobotKind kind, const RobotLayers& l) {
    // KIND and the layers are captured by value, because the recipe is kept and run after this
    // call has returned. Body and collider are alike for both kinds; the name, mesh, colour and
    // projectile_type differ.
    return [kind, l](Scene& scene) -> GameObject& {
        GameObject& shot =
            scene.create(kind == RobotKind::Electro ? "Electro_projectile" : "Grid_projectile");
        shot.layer = l.projectile;
        auto& body = shot.add<Rigidbody>();  // moved by code; volumes see it through its body
        body.is_kinematic = true;
        body.use_gravity = false;
        auto& sphere = shot.add<SphereCollider>();
        sphere.is_trigger = true;
        sphere.radius = 0.12f;
        if (kind == RobotKind::Electro)
            drawn(scene, "Spark", shot, PrimitiveMesh::Sphere, {0, 0, 0}, Vec3(0.2f),
                  shot_color(kind));
        else
            drawn(scene, "Net", shot, PrimitiveMesh::Box, {0, 0, 0}, {0.3f, 0.3f, 0.04f},
                  shot_color(kind));
        auto& flight = shot.add<Robot_electro_projectile>();
        flight.projectile_type =
            kind == RobotKind::Electro ? projectile_type_ENUM::electro : projectile_type_ENUM::grid;
        return shot;
    };
}

RobotParts build_robot(Scene& scene, RobotKind kind, const RobotPose& pose, const RobotLayers& l,
                       const RobotSenses& senses) {
    configure_robot_layers(scene.engine().physics(), l);
    RobotParts parts;
    const std::string name = robot_name(kind);
    GameObject& root = scene.create(name);
    root.layer = l.pursuers.mob;
    root.local_position = pose.position;
    root.set_euler_angles({0, pose.yaw, 0});
    parts.root = &root;

    auto& body = root.add<Rigidbody>();  // moved by the agent
    body.is_kinematic = true;
    body.mass = 120;
    auto& capsule = root.add<CapsuleCollider>();
    capsule.radius = kBodyRadius;
    capsule.height = kBodyHeight;
    // Half the height up, so the capsule's bottom is at the root's origin and pose.position is
    // where the feet stand.
    capsule.center = {0, kBodyHeight * 0.5f, 0};

    parts.agent = &root.add<NavMeshAgent>();
    parts.agent->angularSpeed = 240;
    parts.agent->acceleration = 4;
    parts.animator = &root.add<Animator>();
    parts.animator->set_controller(robot_controller());
    const Rig rig = build_rig(scene, root, kind);
    parts.poser = &root.add<RigPoser>();
    parts.poser->poses = robot_poses();
    parts.tower = rig.tower;
    parts.fire_point = rig.fire_point;

    Robot& r = root.add<Robot>();
    r.robot_ON = true;
    r.delay_on_WP = true;
    r.sees_ray_layer_mask = l.sight_blockers();
    r.robot_tower_TR = rig.tower;
    r.robot_tower_OFF_parent = rig.tower_off_parent;
    r.fire_point = rig.fire_point;
    r.vision_point = rig.vision_point;
    // Lies 5 m ahead at turret height and moves with the root, giving the turret a level forward
    // direction whichever way the robot has turned.
    r.start_look_point = &build::child_at(scene, "Start_look_point", root, {0, kTowerHeight, 5});
    r.projectile = robot_projectile(kind, l);
    AudioSource& motor = build::spatial_sound(scene, root, "motor", 0.3f);
    motor.loop = true;
    motor.pitch = 1.6f;  // a small servo rather than an engine
    r.tower_rot_sound = &motor;
    r.robot_off_sound = &build::spatial_sound(scene, root, "impact");
    r.robot_on_sound = &build::spatial_sound(scene, root, "electric_buzz", 0.6f);
    r.button_sound = &build::spatial_sound(scene, root, "click");
    // Must come before the next two calls, which copy this pointer into the buttons and the sight
    // volume.
    parts.robot = &r;

    pair_buttons(parts, *rig.body, name);
    build_senses(scene, parts, l, senses);
    return parts;
}

// Works in two passes, because a waypoint may lead to one that comes later in PLANS. The local
// lists keep the order of PLANS, so index i means the same waypoint in all three.
std::vector<GameObject*> build_robot_waypoints(Scene& scene, Robot& robot,
                                               const std::vector<RobotWaypointPlan>& plans,
                                               float radius, const RobotLayers& l) {
    std::vector<GameObject*> made;
    std::vector<Robot_wp_TRIG*> behaviours;
    for (const auto& plan : plans) {
        GameObject& wp = scene.create(plan.name);
        wp.local_position = plan.position;
        wp.layer = l.pursuers.waypoints;
        auto& v = wp.add<CapsuleCollider>();
        v.is_trigger = true;
        v.radius = radius;
        v.height = kWaypointHeight;
        v.center = {0, 1, 0};
        auto& w = wp.add<Robot_wp_TRIG>();
        w.wp_number = plan.wp_number;
        w._Robot = &robot;
        made.push_back(&wp);
        behaviours.push_back(&w);
    }
    // Returns the first waypoint made here with that name, or null. A name that matches none is
    // left out of the graph without notice.
    auto named = [&made](const std::string& name) -> GameObject* {
        for (GameObject* wp : made)
            if (wp->name == name) return wp;
        return nullptr;
    };
    for (size_t i = 0; i < plans.size(); ++i) {
        auto& next = behaviours[i]->next_WP_AR;
        // An empty list leads to the other waypoints but not back to itself: of A, B and C, an
        // empty A may go to B or C. A lone waypoint gets no exits.
        if (plans[i].next.empty()) {
            for (GameObject* wp : made)
                if (wp != made[i]) next.push_back(wp);
        }
        for (const auto& name : plans[i].next)
            if (GameObject* wp = named(name)) next.push_back(wp);
    }
    robot.wps_AR = made;
    return made;
}

// Makes a new canvas on each call, while the aim point and death volume are reused when present,
// so one call is meant to serve both robots.
RobotEffects attach_robot_effects(Scene& scene, PLAYER& hub, Robot* electro, Robot* grid,
                                  const RobotLayers& l) {
    configure_robot_layers(scene.engine().physics(), l);
    RobotEffects fx;
    GameObject& player = hub.object();
    fx.target_point = &target_point_on(scene, player);
    fx.death_volume = &death_volume_on(scene, player, l);
    fx.canvas = &build::canvas(scene, "Canvas_Robot_effects", kEffectsSortOrder);
    fx.electro_effect =
        &overlay(*fx.canvas, "Robot_electro_effect", {0.45f, 0.8f, 1, 0.45f}, sprites::kVignette)
             .object();
    fx.grid_effect =
        &overlay(*fx.canvas, "Robot_grid_effect", {0.2f, 0.2f, 0.18f, 0.6f}, sprites::kCross)
             .object();
    fx.electro_release = &release_button(scene, *fx.canvas, "electro", 0.35f);
    fx.grid_release = &release_button(scene, *fx.canvas, "grid", 0.65f);
    hub.robot_electro_effect = fx.electro_effect;
    hub.robot_grid_effect = fx.grid_effect;
    hub.robot_electro_effect_unblock_buton = &fx.electro_release->object();
    hub.robot_grid_effect_unblock_buton = &fx.grid_release->object();
    // Stored as given; null stands for a robot the level does not have.
    hub._Robot_electro = electro;
    hub._Robot_grid = grid;
    return fx;
}

}  // namespace hh
