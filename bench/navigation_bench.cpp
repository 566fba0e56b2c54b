// Building a house-sized navigation mesh when a scene loads.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"

namespace {

using namespace hh;

void solid(Scene& s, Vec3 centre, Vec3 size) {
    GameObject& o = s.create("Solid");
    o.local_position = centre;
    o.local_scale = size;
    o.add<NavMeshSource>();
}

// Three storeys of 32 x 24 with a grid of rooms, doorways in every wall and stairs between.
void build_house(Scene& s) {
    for (int floor = 0; floor < 3; ++floor) {
        const float y = static_cast<float>(floor) * 3.0f;
        solid(s, {0, y - 0.15f, 0}, {32, 0.3f, 24});
        for (int i = -3; i <= 3; ++i) {
            const float x = static_cast<float>(i) * 4.5f;
            solid(s, {x, y + 1.4f, -6}, {3.2f, 2.8f, 0.2f});  // walls with gaps between
            solid(s, {x, y + 1.4f, 6}, {3.2f, 2.8f, 0.2f});
        }
        for (int k = 0; k < 12; ++k)  // stair steps up to the next storey
            solid(s,
                  {14.0f, y + 0.125f + 0.25f * static_cast<float>(k),
                   -10.0f + 0.3f * static_cast<float>(k)},
                  {1.5f, 0.25f, 0.3f});
    }
}

void BM_NavMeshBuildHouse(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine engine(config);
    engine.register_scene(1, "house", build_house);
    engine.load_scene_now(1);
    for (auto _ : state) benchmark::DoNotOptimize(engine.navigation().build(engine.scene()));
    state.counters["polygons"] = engine.navigation().polygon_count();
}
BENCHMARK(BM_NavMeshBuildHouse)->Unit(benchmark::kMillisecond);

}  // namespace
