// One frame of a small floor like the second level's: a walled hall with a partition, the real
// player (body, hub and interface) standing in it, and both robots chasing him, each firing a
// shot every 2 s. His death volume is switched off, so the shots fly on and end on the walls
// instead of ending the chase: the frames timed are all chase.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_length.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/pursuers/Robot.h"
#include "scenes/grandfather_course.h"
#include "scenes/interaction_layers.h"
#include "scenes/player_interface.h"
#include "scenes/player_template.h"
#include "scenes/robot_template.h"
#include "scenes/scenes.h"
#include "scenes/world_builder.h"

namespace {

using namespace hh;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFloorScene = 2;
constexpr int kFramesTimed = 6000;  // 100 s of game time, the same stretch every round
constexpr double kSettleSeconds = 2;

struct FloorRun {
    std::unique_ptr<Engine> engine;
    Robot* electro = nullptr;
    Robot* grid = nullptr;
};

void build_floor(Scene& scene, FloorRun& run) {
    const Material concrete = build::plain({0.45f, 0.46f, 0.48f, 1});
    build::solid_box(scene, "Floor", {0, -0.1f, 0}, {16, 0.2f, 12}, concrete);
    build::solid_box(scene, "Wall_N", {0, 1.5f, 6}, {16, 3, 0.2f}, concrete);
    build::solid_box(scene, "Wall_S", {0, 1.5f, -6}, {16, 3, 0.2f}, concrete);
    build::solid_box(scene, "Wall_E", {8, 1.5f, 0}, {0.2f, 3, 12}, concrete);
    build::solid_box(scene, "Wall_W", {-8, 1.5f, 0}, {0.2f, 3, 12}, concrete);
    build::solid_box(scene, "Partition", {-5.5f, 1.5f, -2}, {0.2f, 3, 5}, concrete);

    PlayerRig rig = build_player(scene, {0, 0, 4}, 180);
    rig.body->layer = interaction_layers::kPlayer;
    PlayerInterface ui = attach_player_interface(scene, *rig.body);

    RobotParts e = build_robot(scene, RobotKind::Electro, {{-2, 0, -3}, 0});
    build_robot_waypoints(
        scene, *e.robot,
        {{"WP_electro_0", {-2, 0, -3}, 0, {}}, {"WP_electro_1", {-4, 0, 3}, 1, {}}});
    RobotParts g = build_robot(scene, RobotKind::Grid, {{2, 0, -3}, 0});
    build_robot_waypoints(scene, *g.robot,
                          {{"WP_grid_0", {2, 0, -3}, 0, {}}, {"WP_grid_1", {4, 0, 3}, 1, {}}});
    RobotEffects fx = attach_robot_effects(scene, *ui.hub, e.robot, g.robot);
    fx.death_volume->get<Collider>()->set_enabled(false);
    build_shop_canvas(scene);
    mark_walkable(scene, {interaction_layers::kInteractive, interaction_layers::kTaken,
                          interaction_layers::kDoor});
    run.electro = e.robot;
    run.grid = g.robot;
}

FloorRun floor_run() {
    EngineConfig config;
    config.log_to_stderr = false;
    config.seed = 1;
    FloorRun run;
    run.engine = std::make_unique<Engine>(config);
    Engine& e = *run.engine;
    e.store().SetInt("Start_hint_in_house", 1);
    e.register_scene(kFloorScene, "Robot_floor", [&run](Scene& s) { build_floor(s, run); });
    e.load_scene_now(kFloorScene);
    e.run_frames(static_cast<int>(kSettleSeconds / kFrame));
    return run;
}

void BM_RobotsChasing(benchmark::State& state) {
    FloorRun run = floor_run();
    int chasing = 0, frames = 0, shots = 0;
    for (auto _ : state) {
        const int electro_next = run.electro->current_pool_element_ID;
        const int grid_next = run.grid->current_pool_element_ID;
        run.engine->tick(kFrame);
        shots += (run.electro->current_pool_element_ID != electro_next) +
                 (run.grid->current_pool_element_ID != grid_next);
        chasing += run.electro->robot_sees_player_ID == 2 && run.grid->robot_sees_player_ID == 2;
        ++frames;
    }
    // Whether the run was what it claims: both robots chased all along and kept firing.
    state.counters["both_chasing_share"] = frames ? double(chasing) / frames : 0;
    state.counters["shots"] = shots;
}
BENCHMARK(BM_RobotsChasing)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

// One frame of the real second level with both robots chasing the player, who stands in the
// robot bay in sight of both (elsewhere in the bay one hides the other half the time) with his
// death volume off, so the shots end on the walls.
void BM_SecondLevelRobotsChasing(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    config.seed = 1;
    Engine engine(config);
    register_game_scenes(engine);
    prepare_saved_state(engine);
    engine.store().SetInt("Start_hint_in_house", 1);
    engine.load_scene_now(kSecondLevelScene);
    engine.tick(kFrame);
    GameObject* player = engine.scene().find_with_tag("Player");
    engine.scene().find("Death_player_TRIG")->get<Collider>()->set_enabled(false);
    player->set_position({22, 0.7f, 14});
    Robot* electro = engine.scene().find("Robot_ELECTRO")->get<Robot>();
    Robot* grid = engine.scene().find("Robot_GRID")->get<Robot>();
    engine.run_frames(static_cast<int>(kSettleSeconds / kFrame));
    int chasing = 0, frames = 0, shots = 0;
    for (auto _ : state) {
        const int electro_next = electro->current_pool_element_ID;
        const int grid_next = grid->current_pool_element_ID;
        engine.tick(kFrame);
        shots += (electro->current_pool_element_ID != electro_next) +
                 (grid->current_pool_element_ID != grid_next);
        chasing += electro->robot_sees_player_ID == 2 && grid->robot_sees_player_ID == 2;
        ++frames;
    }
    state.counters["shots"] = shots;
    state.counters["both_chasing_share"] = frames ? double(chasing) / frames : 0;
}
BENCHMARK(BM_SecondLevelRobotsChasing)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

}  // namespace
