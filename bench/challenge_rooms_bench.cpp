// Entering the challenge: the scene loads, the chain of rooms unfolds room by room over the
// first frames, and the walkable mesh is built over all of it. Each round draws other rooms.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/puzzles/Challenge_room_base.h"
#include "scenes/scenes.h"

namespace hh {
namespace {

constexpr int kFrameLimit = 120;

void BM_ChallengeRoomsAssembly(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine e(config);
    register_game_scenes(e);
    prepare_saved_state(e);
    std::uint64_t seed = 1;
    double nav_ms = 0, frames = 0, rooms = 0;
    for (auto _ : state) {
        e.random().reseed(seed++);
        e.load_scene_now(kChallengeScene);
        auto* base = e.scene().find("Random_room_base")->get<Challenge_room_base>();
        int frame = 0;
        for (; !base->assembly_done && frame < kFrameLimit; ++frame) e.tick(1.0 / 60.0);
        if (!base->assembly_done) state.SkipWithError("the rooms were never assembled");
        frames += frame;
        nav_ms += e.navigation().last_build_milliseconds();
        rooms +=
            static_cast<double>(base->main_rooms_placed.size() + base->side_rooms_placed.size());
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["navmesh_ms"] = nav_ms / n;
    state.counters["frames"] = frames / n;
    state.counters["rooms"] = rooms / n;
}
BENCHMARK(BM_ChallengeRoomsAssembly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hh
