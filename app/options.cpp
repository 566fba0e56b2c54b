#include "app/options.h"

#include <cstdlib>

namespace hh {

namespace {
bool parse_number(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0';
}
}  // namespace

std::string usage_text() {
    return "Usage: hollowhouse [options]\n"
           "\n"
           "  --help               show this text\n"
           "  --headless           run without a window (scripted play, tests)\n"
           "  --script FILE        with --headless: run the commands of FILE ('-' for stdin)\n"
           "  --scene N            start in scene N (0 start menu, 1 house, 2 second level,\n"
           "                       3 challenge rooms); default 0\n"
           "  --data-dir DIR       keep the saved state and the log in DIR (default\n"
           "                       $XDG_DATA_HOME/hollowhouse or ~/.local/share/hollowhouse)\n"
           "  --seed N             seed of the random generator, to replay a run exactly\n"
           "  --dev                developer run: testing shortcuts such as K in the start\n"
           "                       menu (delete every saved key) are switched on\n";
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
            o.data_dir = *v;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            if (!parse_number(*v, n) || n < 0) {
                error = "--seed needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return std::nullopt;
            if (!parse_number(*v, n) || n < 0 || n > 1000) {
                error = "--scene needs a scene number, not '" + *v + "'";
                return std::nullopt;
            }
            o.scene = static_cast<int>(n);
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string resolve_data_dir(const std::optional<std::string>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/hollowhouse";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/hollowhouse";
    return "./hollowhouse-data";
}

}  // namespace hh
