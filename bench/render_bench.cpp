// What the player's machine has to do on screen: a frame of the walkable room at 1280x720, and
// the start menu's first frame from nothing (window, shaders, textures, font, scene). Both draw
// off screen through the real renderer; without a display they are skipped.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>

#include "app/game_loop.h"
#include "engine/core/engine.h"
#include "scenes/scenes.h"

namespace {

using namespace hh;

constexpr int kWidth = 1280, kHeight = 720;

EngineConfig quiet() {
    EngineConfig c;
    c.log_to_stderr = false;
    c.screen_size = {kWidth, kHeight};
    return c;
}

std::unique_ptr<Window> hidden_window(benchmark::State& state) {
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    std::string error;
    bool no_display = false;
    auto w = Window::open(o, error, no_display);
    if (!w) state.SkipWithError(("no window: " + error).c_str());
    return w;
}

void BM_WalkableRoomFrame(benchmark::State& state) {
    auto window = hidden_window(state);
    if (!window) return;
    Engine engine(quiet());
    register_game_scenes(engine);
    engine.load_scene_now(1);
    FrameRenderer renderer(engine.log());
    if (!renderer.init(window->flavour())) {
        state.SkipWithError("the shaders did not build");
        return;
    }
    OffscreenTarget target(kWidth, kHeight);
    target.bind();
    const Vec2 size{kWidth, kHeight};
    for (int i = 0; i < 30; ++i) {  // settle: the player lands, glyphs are drawn once
        engine.tick(1.0 / 60);
        renderer.draw(engine, size);
    }
    glFinish();
    for (auto _ : state) {
        engine.tick(1.0 / 60);
        renderer.draw(engine, size);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = renderer.world().stats().objects_drawn;
    state.counters["lights"] = renderer.world().stats().lights;
    state.SetLabel(window->renderer_name());
}
BENCHMARK(BM_WalkableRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the start menu on screen: everything but the process start itself.
void BM_StartMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto window = hidden_window(state);
        if (!window) return;
        Engine engine(quiet());
        register_game_scenes(engine);
        engine.load_scene_now(0);
        FrameRenderer renderer(engine.log());
        if (!renderer.init(window->flavour())) {
            state.SkipWithError("the shaders did not build");
            return;
        }
        engine.tick(1.0 / 60);
        renderer.draw(engine, {kWidth, kHeight});
        window->swap();
        glFinish();
    }
}
BENCHMARK(BM_StartMenuFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
