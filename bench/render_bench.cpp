// What the player's machine has to do on screen: a frame of the walkable room at 1280x720, the
// view across the house's hall from a fixed pose, the start menu's first frame from nothing
// (window, shaders, textures, font, scene) and the house's first frame after the menu asks for
// it. All draw through the real renderer; without a display they are skipped.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "bench_length.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/render/render_front_end.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/shop/ADS_and_IAP.h"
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

// From nothing to the start menu on screen, in this process: window, OpenGL, shaders, font,
// scene and the first frame. Registered first, so the driver is loaded cold, as at launch.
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
BENCHMARK(BM_StartMenuFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The whole launch of the game as a player starts it, to the start menu drawn and saved as a
// picture and the process gone: an upper bound on the time to the first frame.
void BM_StartMenuLaunchToScreenshot(benchmark::State& state) {
    const auto game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hollowhouse";
    const auto data =
        std::filesystem::temp_directory_path() / ("hh_bench_" + std::to_string(::getpid()));
    const std::string exe = game.string(), dir = data.string();
    std::vector<std::string> args = {
        exe, "--screenshot", "/dev/null", "--frames", "1", "--data-dir", dir, "--seed", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        posix_spawn_file_actions_t quiet_output;
        posix_spawn_file_actions_init(&quiet_output);
        posix_spawn_file_actions_addopen(&quiet_output, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet_output, 2, "/dev/null", O_WRONLY, 0);
        const int err =
            posix_spawn(&pid, exe.c_str(), &quiet_output, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet_output);
        int status = 0;
        if (err != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not take its screenshot (no display?)");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StartMenuLaunchToScreenshot)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(hh::bench::iterations<3>);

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
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = renderer.world().stats().objects_drawn;
    state.counters["lights"] = renderer.world().stats().lights;
    state.SetLabel(window->renderer_name());
}
BENCHMARK(BM_WalkableRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The house drawn from a fixed camera at FROM looking at TO. The scene stands still so only
// drawing is timed.
void house_view(benchmark::State& state, const Vec3& from, const Vec3& to) {
    auto window = hidden_window(state);
    if (!window) return;
    Engine engine(quiet());
    register_game_scenes(engine);
    prepare_saved_state(engine);
    engine.load_scene_now(1);
    FrameRenderer renderer(engine.log());
    if (!renderer.init(window->flavour())) {
        state.SkipWithError("the shaders did not build");
        return;
    }
    // The player lands and the shop's loading cover, which hides the house at first, lifts.
    engine.run_frames(static_cast<int>((ADS_and_IAP::kLoadingCoverTime + 0.5) * 60));
    GameObject* player_camera = engine.scene().find("PlayerCamera");
    if (player_camera) player_camera->SetActive(false);
    GameObject& eye = engine.scene().create("Bench_camera");
    eye.add<Camera>();
    eye.set_position(from);
    eye.set_rotation(math::look_rotation(to - from));

    OffscreenTarget target(kWidth, kHeight);
    target.bind();
    const Vec2 size{kWidth, kHeight};
    for (int i = 0; i < 5; ++i) renderer.draw(engine, size);
    glFinish();
    // The rasteriser's threads' time too: on a shared machine it varies less than the clock.
    const double cpu_before = process_cpu_seconds();
    for (auto _ : state) {
        renderer.draw(engine, size);
        glFinish();
    }
    state.counters["cpu_ms_per_frame"] =
        (process_cpu_seconds() - cpu_before) * 1000 /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = renderer.world().stats().objects_drawn;
    state.counters["lights"] = renderer.world().stats().lights;
    const auto& stats = renderer.world().stats();
    state.counters["batches"] = stats.batches_drawn;
    state.counters["occluded"] = stats.objects_occluded + stats.batches_occluded;
    state.counters["lights_per_batch"] =
        stats.batches_drawn > 0 ? static_cast<double>(stats.batch_lights) / stats.batches_drawn : 0;
}
// From the kitchen's south-west corner across the room toward the living room: the table and
// chairs, the lamp over them, tiles, wallpaper and the doors to the rest of the ground floor.
void BM_HallView(benchmark::State& state) {
    house_view(state, {-11, 1.6f, -12}, {18, 1.2f, 6});
}
// Down the ground floor's corridor, its whole length, past the doors on either side.
void BM_CorridorView(benchmark::State& state) {
    house_view(state, {-13, 1.6f, -3.5f}, {23, 1.2f, -3.5f});
}
// Where a new game starts: the cellar, its cage, pipes, boiler and the stairs up.
void BM_CellarView(benchmark::State& state) {
    house_view(state, {-12, -0.9f, -11}, {-3, -1.2f, -3});
}
BENCHMARK(BM_HallView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(hh::bench::at_least_seconds<2>);
BENCHMARK(BM_CorridorView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(hh::bench::at_least_seconds<2>);
BENCHMARK(BM_CellarView)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(hh::bench::at_least_seconds<2>);

// The front end's share of a frame of the hall's view: what is seen, in which order, by which
// lamps, the baked batches' light and the sprites, without any drawing. No window needed.
void BM_HallViewFrontEnd(benchmark::State& state) {
    Engine engine(quiet());
    register_game_scenes(engine);
    prepare_saved_state(engine);
    engine.load_scene_now(1);
    engine.run_frames(static_cast<int>((ADS_and_IAP::kLoadingCoverTime + 0.5) * 60));
    if (GameObject* player_camera = engine.scene().find("PlayerCamera"))
        player_camera->SetActive(false);
    GameObject& eye = engine.scene().create("Bench_camera");
    eye.add<Camera>();
    const Vec3 from{-11, 1.6f, -12}, to{18, 1.2f, 6};
    eye.set_position(from);
    eye.set_rotation(math::look_rotation(to - from));
    RenderFrontEnd front;
    const Vec2 size{kWidth, kHeight};
    for (int i = 0; i < 5; ++i) front.build(engine.scene(), size, 0, 0), front.drawn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(front.build(engine.scene(), size, 0, 0).meshes.data());
        front.drawn();
    }
    state.counters["drawables"] = static_cast<double>(front.registry().meshes().size());
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_HallViewFrontEnd)->Unit(benchmark::kMicrosecond);

// The player taps Play: from the house's load request, with the start menu on screen, to its
// first frame swapped and finished. The window, the renderer and the menu come first, as in a run.
void BM_HouseFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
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
        const Vec2 size{kWidth, kHeight};
        // The menu is on screen for half a second before the tap, as fast as it draws.
        const auto menu_shown = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - menu_shown < std::chrono::milliseconds(500)) {
            engine.tick(1.0 / 60);
            renderer.draw(engine, size);
            window->swap();
        }
        glFinish();
        state.ResumeTiming();

        const auto asked = std::chrono::steady_clock::now();
        prepare_saved_state(engine);
        engine.load_scene(1);
        while (engine.active_scene_index() != 1) engine.tick(1.0 / 60);  // loads at its end
        renderer.draw(engine, size);
        window->swap();
        glFinish();
        state.counters["first_frame_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked)
                .count();
    }
}
BENCHMARK(BM_HouseFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
