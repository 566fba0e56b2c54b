#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/driver.h"
#include "app/game_loop.h"
#include "app/options.h"
#include "app/quit_signals.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "game/core/Direct_start.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "scenes/scenes.h"

namespace {

// Commands come from a named file, or from standard input when there is no script or it is "-". An
// unreadable file gives 2, the same code as a bad command line.
int run_driver(hh::Engine& engine, const hh::Options& options) {
    hh::Driver driver(engine, std::cout);
    if (options.script && *options.script != "-") {
        std::ifstream file(*options.script);
        if (!file) {
            std::cerr << "hollowhouse: cannot read the script " << *options.script << "\n";
            return 2;
        }
        return driver.run(file, *options.script, false);
    }
    // Only a person at a terminal gets the help text; commands piped in run without it.
    const bool interactive = isatty(STDIN_FILENO) != 0;
    if (interactive) std::cout << hh::Driver::help_text();
    return driver.run(std::cin, "stdin", interactive);
}

hh::WindowOptions window_options(const hh::Options& o) {
    hh::WindowOptions w;
    w.width = o.window_width;
    w.height = o.window_height;
    w.fullscreen = o.fullscreen;
    return w;
}

// A script runs first, on the same engine, so the picture shows the state it left behind. If the
// script fails, its code is returned and no picture is taken.
int run_screenshot(hh::Engine& engine, const hh::Options& options) {
    if (options.script) {
        if (const int code = run_driver(engine, options); code != 0) return code;
    }
    std::string error;
    const int code = hh::take_screenshot(engine, window_options(options), *options.screenshot,
                                         options.frames, error);
    if (code != 0)
        std::cerr << "hollowhouse: cannot take the screenshot: " << error << "\n";
    else
        std::cout << "Saved the screenshot " << *options.screenshot << "\n";
    return code;
}

int run_window(hh::Engine& engine, const hh::Options& options,
               std::chrono::steady_clock::time_point launch) {
    const double since_launch =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - launch).count();
    std::string error;
    // Only the player's window opens social pages; the headless driver records them.
    engine.device().launch_browser = true;
    const int code = hh::run_game_window(engine, window_options(options), since_launch, error);
    // Switched off before the fallback below, which hands this same engine to the driver.
    engine.device().launch_browser = false;
    // Only these two codes lead to the driver; any other result, good or bad, is the program's
    // exit code.
    if (code != hh::kExitNoDisplay && code != hh::kExitNoOpenGl) return code;
    std::cout << "The game window cannot open (" << error
              << "): starting the headless driver instead.\n"
                 "Type commands (help lists them, quit ends).\n";
    return run_driver(engine, options);
}

}  // namespace

int main(int argc, char** argv) {
    const auto launch = std::chrono::steady_clock::now();
    std::string error;
    const auto options = hh::parse_options(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "hollowhouse: " << error << "\n\n" << hh::usage_text();
        return 2;
    }
    if (options->help) {
        std::cout << hh::usage_text();
        return 0;
    }
    if (options->script) {
        if (const auto problem = hh::script_problem(*options->script)) {
            std::cerr << "hollowhouse: " << *problem << "\n";
            return 2;
        }
    }

    const std::string data_dir = hh::resolve_data_dir(options->data_dir);
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    hh::EngineConfig config;
    config.store_path = data_dir + "/store.db";
    config.log_file = ec ? "" : data_dir + "/hollowhouse.log";
    config.seed = options->seed ? *options->seed : std::random_device{}();
    config.dev_mode = options->dev;
    config.screen_size = {static_cast<float>(options->window_width),
                          static_cast<float>(options->window_height)};
    config.ads = hh::ads_config_from_environment(options->ads);
    hh::Engine engine(config);
    if (ec)
        engine.log().error("Could not create the data directory " + data_dir + ": " + ec.message());
    engine.log().info("Random seed: " + std::to_string(config.seed));

    hh::install_quit_signals();
    hh::register_game_scenes(engine);
    const int first_scene = options->scene.value_or(hh::kStartMenuScene);
    // Starting straight in a playable scene skips the start menu, which is what sets up the
    // saved state; do its set-up here so the scene finds the keys it reads.
    if (first_scene != hh::kStartMenuScene) {
        hh::prepare_saved_state(engine);
        hh::Direct_start::Mark_next_load(engine);
    }
    engine.load_scene_now(first_scene);

    int code = 0;
    if (options->soak_frames)
        code = hh::Driver(engine, std::cout).soak(*options->soak_frames);
    else if (options->screenshot)
        code = run_screenshot(engine, *options);
    else if (options->headless || options->script)
        code = run_driver(engine, *options);
    else
        code = run_window(engine, *options, launch);
    engine.shutdown();
    return code;
}
