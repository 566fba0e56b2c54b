// Loading the second level headless: building every object, waking its behaviours and the
// navigation mesh the robots will walk, then its first frame (every Start).

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "scenes/scenes.h"

namespace {

using namespace hh;

void BM_SecondLevelLoad(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine engine(config);
    register_game_scenes(engine);
    prepare_saved_state(engine);
    engine.load_scene_now(kStartMenuScene);
    for (auto _ : state) {
        engine.load_scene_now(kSecondLevelScene);
        engine.tick(1.0 / 60.0);
        state.PauseTiming();
        engine.load_scene_now(kStartMenuScene);
        state.ResumeTiming();
    }
    engine.load_scene_now(kSecondLevelScene);
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
    state.counters["polygons"] = engine.navigation().polygon_count();
}
BENCHMARK(BM_SecondLevelLoad)->Unit(benchmark::kMillisecond);

}  // namespace
