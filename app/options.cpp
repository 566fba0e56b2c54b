#include "app/options.h"
#include "engine/ads/ads.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace hh {

namespace {
// A seed is written in decimal digits only, up to the largest signed 64-bit number, so every
// seed a player can pass names a run of its own (nothing is silently clamped or wrapped).
bool parse_seed(const std::string& text, std::uint64_t& out) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (kMaxSeed - digit) / 10) return false;
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

// Succeeds only if strtoll stopped at the end of the text: "12" passes, while "12x" stops at the x
// and fails. The empty text needs its own test, because there the start is already the end. On
// failure out may still have been changed, so callers must not use it.
bool parse_number(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0';
}

// "WIDTHxHEIGHT", each from 64 to 8192 pixels.
bool parse_size(const std::string& text, int& width, int& height) {
    // For "1280x720" the x is at 4, giving "1280" and "720". A missing side leaves an empty part
    // and a second x stays in the height, as in "720x2"; parse_number refuses both.
    const size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !parse_number(text.substr(0, x), w) ||
        !parse_number(text.substr(x + 1), h))
        return false;
    // Checked while still long long, so a huge number is refused here instead of being cut down to
    // fit an int. The caller's width and height change only after every test has passed.
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

std::string usage_text() {
    return "Usage: hollowhouse [options]\n"
           "\n"
           "  --help               show this text\n"
           "  --headless           run without a window (scripted play, tests)\n"
           "  --script FILE        with --headless: run the commands of FILE ('-' for stdin);\n"
           "                       with --screenshot: run them before the frames are drawn\n"
           "  --screenshot FILE    draw --frames frames off screen and save the last as a PNG\n"
           "  --frames N           frames of 1/60 s for --screenshot (default 1)\n"
           "  --soak SECONDS       play headless at random (stick, look, buttons, keys, using\n"
           "                       things) for SECONDS of frames; exits 1 if an error was logged\n"
           "  --soak-frames N      the same for exactly N frames of 1/60 s\n"
           "  --window WxH         the window's size in pixels (default 1280x720)\n"
           "  --fullscreen         start fullscreen (F11 switches at any time)\n"
           "  --scene N            start in scene N (0 start menu, 1 house, 2 second level,\n"
           "                       3 challenge rooms); default 0\n"
           "  --data-dir DIR       keep the saved state and the log in DIR (default\n"
           "                       $XDG_DATA_HOME/hollowhouse or ~/.local/share/hollowhouse)\n"
           "  --seed N             seed of the random generator, to replay a run exactly:\n"
           "                       0 to 9223372036854775807; a negative seed, or one past\n"
           "                       that, is refused (without --seed each run draws its own)\n"
           "  --dev                developer run: testing shortcuts such as K in the start\n"
           "                       menu (delete every saved key) are switched on\n"
           "  --ads MODE           the simulated video ads: ready (default; a video of 5 s\n"
           "                       with a skip button, ready 1 s after start-up), never\n"
           "                       (never ready), skip (always skipped), fail (always fails)\n"
           "\n"
           "Environment: HH_ADS_GAME_ID is the game's identifier at the ad service;\n"
           "HH_ADS_TEST_MODE=0 asks the service for live ads instead of test ones.\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        long long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a directory, not an empty name";
                return std::nullopt;
            }
            o.data_dir = *v;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--script needs a file, not an empty name";
                return std::nullopt;
            }
            o.script = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            if (!parse_seed(*v, seed)) {
                error = "--seed needs a whole number from 0 to " + std::to_string(kMaxSeed) +
                        " (no sign), not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return std::nullopt;
            if (!parse_number(*v, n) || n < 0 || n > 100000) {
                error = "--frames needs a count of frames, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--window") {
            auto v = value("--window");
            if (!v) return std::nullopt;
            if (!parse_size(*v, o.window_width, o.window_height)) {
                error = "--window needs a size such as 1280x720, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--soak") {
            auto v = value("--soak");
            if (!v) return std::nullopt;
            char* end = nullptr;
            const double seconds = std::strtod(v->c_str(), &end);
            if (v->empty() || *end != '\0' || !(seconds > 0 && seconds <= kMaxSoakSeconds)) {
                error =
                    "--soak needs seconds of play, more than 0 and at most a day, not '" + *v + "'";
                return std::nullopt;
            }
            // Frames of 1/60 s, so a soak is the same play on any machine.
            o.soak_frames = static_cast<long long>(std::ceil(seconds * 60 - 1e-6));
        } else if (a == "--soak-frames") {
            auto v = value("--soak-frames");
            if (!v) return std::nullopt;
            if (!parse_number(*v, n) || n < 1 || n > kMaxSoakFrames) {
                error = "--soak-frames needs a count of frames from 1 to " +
                        std::to_string(kMaxSoakFrames) + ", not '" + *v + "'";
                return std::nullopt;
            }
            o.soak_frames = n;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return std::nullopt;
            if (!parse_number(*v, n) || n < 0 || n > 1000) {
                error = "--scene needs a scene number, not '" + *v + "'";
                return std::nullopt;
            }
            o.scene = static_cast<int>(n);
        } else if (a == "--ads") {
            auto v = value("--ads");
            if (!v) return std::nullopt;
            if (!parse_ads_mode(*v, o.ads)) {
                error = "--ads needs ready, never, skip or fail, not '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::optional<std::string> script_problem(const std::string& script) {
    if (script == "-") return std::nullopt;
    std::error_code ec;
    if (std::filesystem::is_directory(script, ec))
        return "the script " + script + " is a directory, not a file of commands";
    return std::nullopt;
}

// An empty flag or variable counts as not set and the next choice is tried. With no flag, no
// XDG_DATA_HOME and HOME=/home/player the result is /home/player/.local/share/hollowhouse. The
// last resort is relative to the working directory, so it depends on where the game was started.
std::string resolve_data_dir(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/hollowhouse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hollowhouse";
    return "./hollowhouse-data";
}

AdsConfig ads_config_from_environment(AdsMode mode) {
    AdsConfig config;
    config.mode = mode;
    // Unlike the directories above, a variable that is set but empty still replaces the
    // identifier.
    if (const char* id = std::getenv("HH_ADS_GAME_ID")) config.game_id = id;
    // Only the exact text "0" switches test mode off; "false" or "00" leaves the setting as
    // AdsConfig has it.
    if (const char* test = std::getenv("HH_ADS_TEST_MODE"); test && std::string(test) == "0")
        config.test_mode = false;
    return config;
}

}  // namespace hh
