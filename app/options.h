#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads.h"

namespace hh {

inline constexpr double kMaxSoakSeconds = 24 * 60 * 60;
inline constexpr long long kMaxSoakFrames = 24LL * 60 * 60 * 60;   // a day of 1/60 s frames
inline constexpr std::uint64_t kMaxSeed = 9223372036854775807ULL;  // 2^63 - 1, the largest

struct Options {
    bool help = false;
    bool headless = false;
    bool dev = false;
    std::optional<std::string> data_dir;
    std::optional<std::uint64_t> seed;
    std::optional<int> scene;
    std::optional<std::string> script;      // "-" reads standard input
    std::optional<std::string> screenshot;  // a PNG of the last of --frames frames
    int frames = 1;
    std::optional<long long> soak_frames;  // frames of random play, headless
    int window_width = 1280, window_height = 720;
    bool fullscreen = false;
    AdsMode ads = AdsMode::Ready;  // how the simulated video service behaves
};

// Parses the command line; on a mistake returns nothing and sets ERROR.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error);
std::string usage_text();

// Why the --script file cannot be a script (a directory), or nothing. Reading errors come later.
std::optional<std::string> script_problem(const std::string& script);

// --data-dir, else $XDG_DATA_HOME/hollowhouse, else ~/.local/share/hollowhouse.
std::string resolve_data_dir(const std::optional<std::string>& flag);

// The ad service's settings: MODE from --ads, the game's identifier from $HH_ADS_GAME_ID and
// test mode unless $HH_ADS_TEST_MODE is 0.
AdsConfig ads_config_from_environment(AdsMode mode);

}  // namespace hh
