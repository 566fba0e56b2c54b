#pragma once

// A small floor for the robots' tests: a navigation mesh, the real robot templates with their
// waypoints, a bare player body with the hub and the inventory, the field and net with their
// release buttons, the shop's canvas, and the tools' inventory items. Tests set the plan,
// build, then step.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/interaction/Inventory.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/player/PlayerLookAt.h"
#include "game/pursuers/Robot.h"
#include "game/pursuers/Robot_button.h"
#include "game/pursuers/Robot_effect_unblock_button.h"
#include "game/pursuers/animator_states.h"
#include "scenes/robot_template.h"
#include "scenes/scenes.h"
#include "scenes/world_builder.h"
#include "support/test_engine.h"

namespace hh::testing {

struct RobotPlan {
    RobotPose pose;
    // Its graph; the first waypoint is its home. By default one under it and one 2 m ahead.
    std::vector<RobotWaypointPlan> waypoints;
};

struct RobotWardPlan {
    std::optional<RobotPlan> electro = RobotPlan{{{0, 0, 0}, 0}, {}};
    std::optional<RobotPlan> grid;
    Vec3 player_at{0, 0.9f, 20};  // the body's middle; far away by default
    bool ghost = false;
    bool hub_knows_robots = true;              // the hub's _Robot_electro and _Robot_grid are set
    std::vector<std::pair<Vec3, Vec3>> walls;  // centre, size
};

struct RobotWard {
    RobotParts electro, grid;
    RobotEffects fx;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    PLAYER* hub = nullptr;
    PhisController* body = nullptr;
    Crouch* crouch = nullptr;
    Inventory* inventory = nullptr;
    Text* down_text = nullptr;

    Robot& e() const { return *electro.robot; }
    Robot& g() const { return *grid.robot; }
    void put_player(const Vec3& at) const { player->set_position(at); }
    bool blocked() const { return hub->block_all_control; }
    // The turret aims far above the player, so its shots never reach him.
    void aim_away() const { fx.target_point->local_position = {0, 60, 0}; }
    int active_projectiles(const Robot& r) const {
        int n = 0;
        for (auto* p : r.projectile_pool_AR) n += p->active_self();
        return n;
    }
};

inline void default_waypoints(RobotPlan& plan, const std::string& prefix) {
    if (!plan.waypoints.empty()) return;
    const Vec3 at = plan.pose.position;
    const Vec3 ahead = math::euler(0, plan.pose.yaw, 0) * Vec3{0, 0, 2};
    plan.waypoints = {{prefix + "_0", at, 0, {}}, {prefix + "_1", at + ahead, 1, {}}};
}

inline void build_robot_ward_player(Scene& scene, RobotWard& w, const RobotWardPlan& plan) {
    GameObject& p = scene.create("Player");
    p.tag = "Player";
    p.layer = GrandfatherLayers{}.player;
    p.local_position = plan.player_at;
    p.add<Rigidbody>().is_kinematic = true;  // the tests move it; its body lets volumes see it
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
    w.hub->ghost_mode_ON = plan.ghost;
    w.inventory = &p.add<Inventory>();
    for (const char* item : {"Electroneutralizer", "Mesh_cutter"}) {
        GameObject& o = scene.create(item, &cam);
        o.SetActive(false);
    }
}

inline Text& build_robot_ward_hint_line(Scene& scene) {
    GameObject& canvas = scene.create("Canvas_Player_interface");
    canvas.add<Canvas>();
    GameObject& prefab = scene.create("down_text_prefab", &canvas);
    prefab.add<Image>();
    GameObject& line = scene.create("down_text", &prefab);
    return line.add<Text>();
}

inline RobotParts build_ward_robot(Scene& scene, RobotKind kind, RobotPlan plan) {
    RobotParts parts = build_robot(scene, kind, plan.pose);
    default_waypoints(plan, kind == RobotKind::Electro ? "WP_electro" : "WP_grid");
    build_robot_waypoints(scene, *parts.robot, plan.waypoints);
    parts.robot->delay_on_WP = false;
    return parts;
}

inline void build_robot_ward(Scene& scene, RobotWard& w, const RobotWardPlan& plan) {
    const Material grey = build::plain({0.5f, 0.5f, 0.5f, 1});
    build::solid_box(scene, "Floor", {0, -0.1f, 0}, {40, 0.2f, 40}, grey).add<NavMeshSource>();
    for (size_t i = 0; i < plan.walls.size(); ++i)
        build::solid_box(scene, "Wall_" + std::to_string(i), plan.walls[i].first,
                         plan.walls[i].second, grey)
            .add<NavMeshSource>();
    w.down_text = &build_robot_ward_hint_line(scene);
    build_robot_ward_player(scene, w, plan);
    if (plan.electro) w.electro = build_ward_robot(scene, RobotKind::Electro, *plan.electro);
    if (plan.grid) w.grid = build_ward_robot(scene, RobotKind::Grid, *plan.grid);
    w.fx = attach_robot_effects(scene, *w.hub, plan.hub_knows_robots ? w.electro.robot : nullptr,
                                plan.hub_knows_robots ? w.grid.robot : nullptr);
    build_shop_canvas(scene);
}

// An engine whose scene 0 is an empty room and scene 2 the ward; the store is set up first.
struct RobotWardEngine {
    std::unique_ptr<Engine> e;
    RobotWard w;
    RobotWardPlan plan;
    std::vector<std::pair<std::string, int>> keys;  // saved before the ward loads

    void load(std::uint64_t seed = 1) {
        e = std::make_unique<Engine>(quiet_config(seed));
        e->store().SetInt("ghost_mode_ON", plan.ghost ? 1 : 0);
        for (const auto& [key, value] : keys) e->store().SetInt(key, value);
        e->register_scene(0, "Start_menu", [](Scene& sc) { sc.create("Start_menu_room"); });
        e->register_scene(2, "Robot_ward", [this](Scene& sc) { build_robot_ward(sc, w, plan); });
        e->load_scene_now(2);
        e->tick(kFrame);  // everything starts
    }
};

}  // namespace hh::testing
