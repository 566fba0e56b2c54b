#pragma once

// A small walled ward for the grandfather's tests: a floor with a navigation mesh, the real
// grandfather template, a course of waypoints, a bare player body with the hub behaviours, the
// shop's canvas with the capture menu, and a cage. Tests set the plan, build, then step.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/player/PlayerLookAt.h"
#include "game/pursuers/Grandfather.h"
#include "game/pursuers/Mob_attack_TRIG.h"
#include "game/pursuers/Player_last_point_TRIG.h"
#include "game/pursuers/Waypoint_TRIG.h"
#include "game/pursuers/animator_states.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/shop/ADS_and_IAP.h"
#include "scenes/capture_menu.h"
#include "scenes/grandfather_course.h"
#include "scenes/grandfather_template.h"
#include "scenes/scenes.h"
#include "scenes/world_builder.h"
#include "support/test_engine.h"

namespace hh::testing {

inline const std::string& kChase = kChaseState;

// A door the grandfather meets: a box on the door layer with its Door.
struct DoorPlan {
    std::string name;
    Vec3 at{0, 1, 0};
    bool unlocked = true;
    bool interior = true;
    std::string waypoint{};  // the waypoint reached through it, if any
};

struct WardPlan {
    bool cage_open = true;
    bool ghost = false;
    bool in_elevator = false;
    Vec3 grandfather_at{0, 0, 0};  // where the scene puts him
    std::optional<Vec3> saved_at;  // his saved position; the scene's one when unset
    float grandfather_yaw = 0;     // 0 faces +Z
    Vec3 player_at{0, 0.9f, 20};   // the body's middle; far away by default
    bool delay_on_WP = false;
    std::vector<WaypointPlan> waypoints;
    std::string start_wp;
    std::vector<DoorPlan> doors;
    std::vector<std::pair<Vec3, Vec3>> walls;  // centre, size
    std::function<void(Scene&)> extra;         // more of the scene (doors)
};

struct Ward {
    GrandfatherParts g;
    GrandfatherCourse course;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    PLAYER* hub = nullptr;
    PhisController* body = nullptr;
    Crouch* crouch = nullptr;
    PlayerLookAt* look = nullptr;
    ADS_and_IAP* shop = nullptr;
    CaptureMenu menu;
    Cage_puzzle* cage = nullptr;
    Text* down_text = nullptr;
    std::vector<Door*> doors;

    Grandfather& gf() const { return *g.grandfather; }
    Player_last_point_TRIG& marker() const { return *course.marker->get<Player_last_point_TRIG>(); }
    GameObject& waypoint(const std::string& name) const {
        for (auto* w : course.waypoints)
            if (w->name == name) return *w;
        throw std::runtime_error("no waypoint " + name);
    }
    std::string target_name() const { return gf().target ? gf().target->name : ""; }
    Door& door(const std::string& name) const {
        for (auto* d : doors)
            if (d->object().name == name) return *d;
        throw std::runtime_error("no door " + name);
    }
    // Moves the body (its middle) to AT; the kinematic body follows at the next step.
    void put_player(const Vec3& at) const { player->set_position(at); }
    // The player steps forward by STEP each physics step for STEPS steps, walking.
    void walk_player(Engine& e, const Vec3& step, int steps) const {
        body->move_ON = true;
        for (int i = 0; i < steps; ++i) {
            put_player(player->position() + step);
            e.tick(Time::kFixedDelta);
        }
    }
};

inline const GrandfatherLayers kLayers{};

inline void build_player(Scene& scene, Ward& w, const WardPlan& plan) {
    GameObject& p = scene.create("Player");
    p.tag = "Player";
    p.layer = kLayers.player;
    p.local_position = plan.player_at;
    auto& rb = p.add<Rigidbody>();
    rb.is_kinematic = true;  // the tests move it; its body lets the volumes see it
    auto& capsule = p.add<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    GameObject& cam = scene.create("PlayerCamera", &p);
    cam.tag = "MainCamera";
    cam.local_position = PlayerLookAt::kCameraRestPoint;
    cam.add<Camera>();
    w.player = &p;
    w.camera = &cam;
    // Movement and posture are set by hand: the controller and the crouch only hold flags.
    w.body = &p.add<PhisController>();
    w.body->set_enabled(false);
    w.crouch = &p.add<Crouch>();
    w.crouch->set_enabled(false);
    w.hub = &p.add<PLAYER>();
    w.hub->player_camera = &cam;
    w.hub->start_on_player_point = true;
    w.hub->player_in_elevator = plan.in_elevator;
    w.hub->ghost_mode_ON = plan.ghost;
    w.look = &p.add<PlayerLookAt>();
}

// Doors stand still when opened (speed 0): only their flags matter here.
inline Door& build_door(Scene& scene, const DoorPlan& plan) {
    GameObject& o = scene.create(plan.name);
    o.layer = kLayers.door;
    o.local_position = plan.at;
    o.add<BoxCollider>().size = {1, 2, 0.1f};
    Door& d = o.add<Door>();
    d.canBeOpenedNow = plan.unlocked;
    d.interior_door = plan.interior;
    d.openSpeed = 0;
    return d;
}

// The hint line the hub finds by name.
inline Text& build_hint_line(Scene& scene) {
    GameObject& canvas = scene.create("Canvas_Player_interface");
    canvas.add<Canvas>();
    GameObject& prefab = scene.create("down_text_prefab", &canvas);
    prefab.add<Image>();
    GameObject& line = scene.create("down_text", &prefab);
    return line.add<Text>();
}

inline void build_ward(Scene& scene, Ward& w, const WardPlan& plan) {
    using namespace build;
    w.doors.clear();
    const Material grey = plain({0.5f, 0.5f, 0.5f, 1});
    GameObject& floor = solid_box(scene, "Floor", {0, -0.1f, 0}, {50, 0.2f, 50}, grey);
    floor.add<NavMeshSource>();
    for (size_t i = 0; i < plan.walls.size(); ++i) {
        GameObject& wall = solid_box(scene, "Wall_" + std::to_string(i), plan.walls[i].first,
                                     plan.walls[i].second, grey);
        wall.add<NavMeshSource>();
    }
    if (plan.extra) plan.extra(scene);
    std::vector<WaypointPlan> waypoints = plan.waypoints;
    for (const auto& d : plan.doors) {
        Door& door = build_door(scene, d);
        w.doors.push_back(&door);
        for (auto& wp : waypoints)
            if (wp.name == d.waypoint) wp.door = &door;
    }
    w.down_text = &build_hint_line(scene);
    build_player(scene, w, plan);

    w.g = build_grandfather(scene, plan.grandfather_at, plan.grandfather_yaw);
    w.gf().delay_on_WP = plan.delay_on_WP;
    GrandfatherCoursePlan course;
    course.waypoints = waypoints;
    course.after_capture_points = {{-6, 0, -6}, {6, 0, -6}};
    course.cage_point = {-10, 0.9f, -10};
    w.course = build_grandfather_course(scene, course);
    wire_grandfather(w.g, w.course);
    if (!plan.start_wp.empty()) w.gf().start_WP = &w.waypoint(plan.start_wp);

    w.shop = &build_shop_canvas(scene);
    w.menu = build_capture_menu(scene, *w.shop, *w.g.attack);
    GameObject& cage = scene.create("Cage");
    w.cage = &cage.add<Cage_puzzle>();
    cage.SetActive(false);
    w.g.attack->_Cage_puzzle = w.cage;
}

// An engine whose scene 0 is an empty room and scene 1 the ward; the store is set up first.
struct WardEngine {
    std::unique_ptr<Engine> e;
    Ward w;
    WardPlan plan;

    void load(std::uint64_t seed = 1) {
        e = std::make_unique<Engine>(quiet_config(seed));
        SaveStore& s = e->store();
        s.SetInt("Cage_open", plan.cage_open ? 1 : 0);
        s.SetInt("ghost_mode_ON", plan.ghost ? 1 : 0);
        const Vec3 saved = plan.saved_at.value_or(plan.grandfather_at);
        s.SetFloat("Grandfather_pos_X", saved.x);
        s.SetFloat("Grandfather_pos_Y", saved.y);
        s.SetFloat("Grandfather_pos_Z", saved.z);
        e->register_scene(0, "Start_menu", [](Scene& sc) { sc.create("Start_menu_room"); });
        e->register_scene(1, "Ward", [this](Scene& sc) { build_ward(sc, w, plan); });
        e->load_scene_now(1);
        e->tick(kFrame);  // everything starts
    }
    Grandfather& gf() const { return w.gf(); }
};

}  // namespace hh::testing
