// The cost of one physics step: a room of 300 static colliders with 20 bodies bouncing
// between them, so contacts form and break all the time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "scenes/world_builder.h"

namespace {

using namespace hh;

void build_arena(Scene& s) {
    const Material m = build::plain({});
    // Boxes are given by centre and size, so a floor 1 thick centred at y -0.5 has its top at y 0.
    // The walls stand on it up to y 4, with inner faces 19.5 from the middle.
    build::solid_box(s, "Floor", {0, -0.5f, 0}, {40, 1, 40}, m);
    build::solid_box(s, "Wall_N", {0, 2, 20}, {40, 4, 1}, m);
    build::solid_box(s, "Wall_S", {0, 2, -20}, {40, 4, 1}, m);
    build::solid_box(s, "Wall_E", {20, 2, 0}, {1, 4, 40}, m);
    build::solid_box(s, "Wall_W", {-20, 2, 0}, {1, 4, 40}, m);
    // 296 pillars on a grid, the rest of the 300 static colliders.
    int n = 0;
    // Both loops test n, so the grid stops partway: 17 full rows make 289 pillars, and the row at
    // x 17 gets only the last 7.
    for (int i = 0; i < 18 && n < 296; ++i)
        for (int j = 0; j < 17 && n < 296; ++j, ++n)
            build::solid_box(
                s, "Pillar_" + std::to_string(n),
                {-17 + 2.0f * static_cast<float>(i), 1, -16 + 2.0f * static_cast<float>(j)},
                {0.4f, 2, 0.4f}, m);
    auto springy = std::make_shared<PhysicsMaterial>();
    springy->friction = 0;
    springy->bounciness = 1;
    // Maximum takes the larger of the two touching bounciness values, so the balls' 1 counts
    // whatever the boxes have.
    springy->friction_combine = springy->bounce_combine = PhysicsCombine::Maximum;
    for (int k = 0; k < 20; ++k) {
        GameObject& o = s.create("Ball_" + std::to_string(k));
        // The line z 0.9 runs between the pillar rows at z 0 and 2, and 1.5 between centres
        // exceeds the 0.6 diameter, so no ball starts inside anything.
        o.local_position = {-15 + 1.5f * static_cast<float>(k), 1.5f, 0.9f};
        auto& c = o.add<SphereCollider>();
        c.radius = 0.3f;
        c.material = springy;
        auto& rb = o.add<Rigidbody>();
        // Directions vary with k so the balls spread out: ball 7 gets {0, 2, 3}, ball 0 {-6, 2,
        // 4}.
        rb.set_velocity(
            {3.0f * static_cast<float>((k % 5) - 2), 2, 4.0f - static_cast<float>(k % 3)});
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine engine(config);
    engine.register_scene(0, "arena", build_arena);
    engine.load_scene_now(0);
    for (int i = 0; i < 50; ++i) engine.tick(Time::kFixedDelta);  // let the balls get going
    for (auto _ : state) engine.tick(Time::kFixedDelta);          // one physics step per tick
    state.counters["colliders"] = static_cast<double>(engine.physics().colliders_in_world());
    int inside = 0;
    // A ball that got out would meet no more pillars and make steps cheaper, so timings compare
    // only while this stays at 20.
    for (auto* rb : engine.scene().find_objects_of_type<Rigidbody>()) {
        const Vec3 p = rb->object().position();
        inside += std::abs(p.x) < 20 && std::abs(p.z) < 20 && p.y > 0 ? 1 : 0;
    }
    state.counters["bodies_in_room"] = inside;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A ground probe and a slope ray, as the player does every step.
void BM_PlayerQueries(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine engine(config);
    engine.register_scene(0, "arena", build_arena);
    engine.load_scene_now(0);
    engine.tick(Time::kFixedDelta);
    Physics& p = engine.physics();
    // Nothing ticks in this loop, so each iteration queries the same still world.
    for (auto _ : state) {
        // The sphere's underside starts at y 0.7 and the ray at y 1, so both reach the floor
        // within their lengths.
        benchmark::DoNotOptimize(p.sphere_cast({0.5f, 1, 0.5f}, 0.3f, {0, -1, 0}, 0.95f,
                                               layers::kDefaultQuery, QueryTriggers::Ignore));
        benchmark::DoNotOptimize(p.raycast({0.5f, 1, 0.5f}, {0, -1, 0}, 1.5f, layers::kDefaultQuery,
                                           QueryTriggers::Ignore));
    }
}
BENCHMARK(BM_PlayerQueries)->Unit(benchmark::kMicrosecond);

}  // namespace
