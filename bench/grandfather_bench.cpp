// The real house (scene 1, built as the game registers it): loading it, navigation mesh
// included; and one frame of it while the player walks a lap of the second computer room on the
// movement stick, his body driven by its own controller, and the grandfather either patrols
// the house while nobody notices the player (ghost mode) or chases him round the lap.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>

#include "bench_length.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/save/save_store.h"
#include "engine/ui/joystick.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/player/CamRotation.h"
#include "game/pursuers/Grandfather.h"
#include "scenes/scenes.h"

namespace {

using namespace hh;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesTimed = 6000;  // 100 s of game time, the same stretch every round
constexpr double kSettleSeconds = 3;

// The lap: a circle on the open floor of the living room. Chased round a circle by
// someone slower, the player keeps a steady lead: the grandfather settles on a smaller circle
// a few metres behind, in sight and out of reach.
const Vec3 kLapCentre{3.1f, 0.9f, -9.5f};
constexpr float kLapRadius = 4.0f;
constexpr float kLeadAngle = 0.35f;  // radians ahead on the circle the player heads for
// The stick pushed this far walks at 1.25 m/s; his chase speed is 1.
constexpr float kStick = 1.25f / 3.0f;

// Where he stands when the run starts: the scene's own start upstairs, or in the same room
// as the player, a few steps behind where the player sets off.
const Vec3 kPlayerStart = kLapCentre + Vec3{kLapRadius, 0, 0};
const Vec3 kInTheRoom{kPlayerStart.x + 0.5f, 0, kPlayerStart.z - 3};

struct HouseRun {
    std::unique_ptr<Engine> engine;
    GameObject* player = nullptr;
    CamRotation* look = nullptr;
    Grandfather* grandfather = nullptr;

    // The player's turn toward a point a little ahead on the lap: what a finger on the look
    // zone would do.
    void steer() {
        const Vec3 at = player->position();
        const float angle = std::atan2(at.z - kLapCentre.z, at.x - kLapCentre.x) + kLeadAngle;
        const Vec3 aim = kLapCentre + kLapRadius * Vec3{std::cos(angle), 0, std::sin(angle)};
        look->transformTargetRot =
            math::euler(0, std::atan2(aim.x - at.x, aim.z - at.z) * math::kRad2Deg, 0);
    }

    void frame() {
        steer();
        engine->tick(kFrame);
    }
};

// What is added to the house before the run: nothing, or thousands of things that should cost
// a frame (almost) nothing while they keep still or keep quiet.
using Clutter = std::function<void(Scene&)>;
constexpr int kClutter = 8000;

// Static boxes in a grid well below the house, each on its own object, none touching another.
void add_static_colliders(Scene& s) {
    GameObject& store = s.create("Bench_statics");
    for (int i = 0; i < kClutter; ++i) {
        GameObject& o = s.create("Bench_static", &store);
        o.local_position = {float(i % 90) * 2.0f - 90, -60, float(i / 90) * 2.0f - 90};
        o.add<BoxCollider>().size = {1, 1, 1};
    }
}

// Sources with a clip that are never played, as in every room of a big house.
void add_silent_sources(Scene& s) {
    GameObject& store = s.create("Bench_sources");
    const ClipPtr clip = s.engine().audio().clip("door_creak");
    for (int i = 0; i < kClutter; ++i) {
        auto& source = s.create("Bench_source", &store).add<AudioSource>();
        source.clip = clip;
        source.spatial_blend = 1;
    }
}

HouseRun house_run(const Vec3& grandfather_at, bool ghost, const Clutter& clutter = {}) {
    EngineConfig config;
    config.log_to_stderr = false;
    config.seed = 1;
    HouseRun run;
    run.engine = std::make_unique<Engine>(config);
    Engine& e = *run.engine;
    register_game_scenes(e);
    prepare_saved_state(e);
    e.store().SetInt("Start_hint_in_house", 1);  // no hint holding the player at the start
    e.store().SetInt("Cage_open", 1);
    e.store().SetInt("ghost_mode_ON", ghost ? 1 : 0);
    e.store().SetFloat("Grandfather_pos_X", grandfather_at.x);
    e.store().SetFloat("Grandfather_pos_Y", grandfather_at.y);
    e.store().SetFloat("Grandfather_pos_Z", grandfather_at.z);
    e.load_scene_now(kHouseScene);
    if (clutter) clutter(e.scene());
    e.run_frames(2);

    run.player = e.scene().find_with_tag("Player");
    run.look = run.player->get<CamRotation>();
    run.grandfather = e.scene().find("Grandfather")->get<Grandfather>();
    run.player->set_position(kPlayerStart);
    if (auto* body = run.player->get<Rigidbody>()) body->set_velocity({0, 0, 0});
    e.scene().find_object_of_type<Joystick>(true)->hold({0, kStick});
    for (double t = 0; t < kSettleSeconds; t += kFrame) run.frame();
    return run;
}

void run_house(benchmark::State& state, const Vec3& grandfather_at, bool ghost,
               const Clutter& clutter = {}) {
    HouseRun run = house_run(grandfather_at, ghost, clutter);
    int chasing = 0, frames = 0;
    const Vec3 start = run.player->position();
    float walked = 0, gap = 0;
    double statics_looked_at = 0;  // by the frame's last step
    Vec3 last = start;
    const GameObject& him = run.grandfather->object();
    for (auto _ : state) {
        run.frame();
        chasing += run.grandfather->sees_player_ID == 2;
        ++frames;
        const Vec3 now = run.player->position();
        walked += glm::length(now - last);
        last = now;
        gap += glm::length(now - him.position());
        statics_looked_at += run.engine->physics().statics_looked_at();
    }
    // Whether the run was what it claims: he chased (or not) all along, the player kept
    // walking, and no capture froze the game, which would make frames cheap.
    state.counters["chasing_share"] = frames ? double(chasing) / frames : 0;
    state.counters["walked_m"] = walked;
    state.counters["mean_gap_m"] = frames ? gap / static_cast<float>(frames) : 0;
    state.counters["time_scale"] = run.engine->time_scale();
    state.counters["statics_looked_at"] = frames ? statics_looked_at / frames : 0;
}

void BM_HouseLoad(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    config.seed = 1;
    Engine e(config);
    register_game_scenes(e);
    prepare_saved_state(e);
    double nav_ms = 0;
    for (auto _ : state) {
        e.load_scene_now(kHouseScene);
        nav_ms += e.navigation().last_build_milliseconds();
    }
    state.counters["navmesh_ms"] = nav_ms / static_cast<double>(state.iterations());
    state.counters["polygons"] = e.navigation().polygon_count();
    int colliders = 0;
    for (const auto& o : e.scene().objects()) colliders += o->get<Collider>() != nullptr;
    state.counters["colliders"] = colliders;
}
BENCHMARK(BM_HouseLoad)->Unit(benchmark::kMillisecond);

void BM_HousePatrolling(benchmark::State& state) {
    run_house(state, {}, true);
}
BENCHMARK(BM_HousePatrolling)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

void BM_HouseChasing(benchmark::State& state) {
    run_house(state, kInTheRoom, false);
}
BENCHMARK(BM_HouseChasing)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

// The same chase with 8,000 more static colliders, or 8,000 more silent sources: against
// BM_HouseChasing, what each costs a frame.
void BM_HouseChasingWith8000StaticColliders(benchmark::State& state) {
    run_house(state, kInTheRoom, false, add_static_colliders);
}
BENCHMARK(BM_HouseChasingWith8000StaticColliders)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

void BM_HouseChasingWith8000SilentSources(benchmark::State& state) {
    run_house(state, kInTheRoom, false, add_silent_sources);
}
BENCHMARK(BM_HouseChasingWith8000SilentSources)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(hh::bench::iterations<kFramesTimed>);

}  // namespace
