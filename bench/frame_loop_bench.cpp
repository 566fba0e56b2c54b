// The cost of one frame of the engine loop with many behaviours, each running a routine and
// scheduling delayed calls.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

using namespace hh;

class Ticker : public Behaviour {
    HH_BEHAVIOUR(Ticker)
  public:
    bool every_frame = false;
    int updates = 0;
    int wakes = 0;
    int calls = 0;

    void Awake() override {
        register_call("Tick_OFF", [this] { ++calls; });
    }
    void Start() override {
        start_routine("Tick_COR", Tick_COR());
        invoke_repeating("Tick_OFF", 0.3, 0.5);
    }
    void Update() override { ++updates; }

  private:
    Routine Tick_COR() {
        for (;;) {
            if (every_frame)
                co_await next_frame();
            else
                co_await wait(0.1);
            ++wakes;
        }
    }
};

void build(Engine& engine, int count, bool every_frame) {
    engine.register_scene(0, "bench", [count, every_frame](Scene& s) {
        for (int i = 0; i < count; ++i) {
            GameObject& o = s.create("Ticker_" + std::to_string(i));
            o.add<Ticker>().every_frame = every_frame;
        }
    });
    engine.load_scene_now(0);
    engine.run_frames(5);
}

void BM_FrameLoop(benchmark::State& state) {
    EngineConfig config;
    config.log_to_stderr = false;
    Engine engine(config);
    build(engine, static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) engine.tick(1.0 / 60.0);
    state.counters["behaviours"] = static_cast<double>(engine.behaviour_count());
    state.counters["routines"] = static_cast<double>(engine.routine_count());
}
// Routines waiting 0.1 s (the usual case) and routines resumed every frame (the worst case).
BENCHMARK(BM_FrameLoop)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
