#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/driver.h"
#include "app/options.h"
#include "engine/core/engine.h"
#include "scenes/scenes.h"

namespace {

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
    const bool interactive = isatty(STDIN_FILENO) != 0;
    if (interactive) std::cout << hh::Driver::help_text();
    return driver.run(std::cin, "stdin", interactive);
}

}  // namespace

int main(int argc, char** argv) {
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

    const std::string data_dir = hh::resolve_data_dir(options->data_dir);
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    hh::EngineConfig config;
    config.store_path = data_dir + "/store.db";
    config.log_file = ec ? "" : data_dir + "/hollowhouse.log";
    config.seed = options->seed ? *options->seed : std::random_device{}();
    config.dev_mode = options->dev;
    hh::Engine engine(config);
    if (ec) engine.log().error("Не удалось создать папку данных " + data_dir + ": " + ec.message());
    engine.log().info("Зерно генератора случайных чисел: " + std::to_string(config.seed));

    hh::register_game_scenes(engine);
    engine.load_scene_now(options->scene.value_or(0));

    if (!options->headless) {
        std::cout << "The game window is not built yet: starting the headless driver on the "
                     "start menu.\nType commands (help lists them, quit ends).\n";
    }
    const int code = run_driver(engine, *options);
    engine.shutdown();
    return code;
}
