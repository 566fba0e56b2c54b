// The soak: random play through the driver's own commands (the stick, the look, taps on the
// buttons shown, keys, walking up to things and using them) for a stretch of game time. A
// crash, a sanitiser report or an error in the log is what it hunts for.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interaction_obj.h"

namespace hh {

namespace {

// Keys a player's keyboard could press; K is harmless outside a developer run.
const char* const kSoakKeys[] = {"Escape", "W", "A", "S", "D", "Space", "F", "L", "K", "Up"};
constexpr int kMaxLookPixels = 300;
constexpr int kMaxPauseFrames = 20;

// Leaving the game would end the soak early.
bool may_tap(const std::string& button) {
    return button.find("Exit") == std::string::npos;
}

int error_lines(const Log& log) {
    int count = 0;
    for (const std::string& line : log.lines())
        if (line.find("[error]") != std::string::npos) ++count;
    return count;
}

std::string number(float v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

}  // namespace

std::vector<std::string> Driver::shown_buttons() const {
    std::vector<std::string> names;
    for (GameObject* o : engine_.ui().drawing_order(engine_.scene()))
        if (auto* b = o->get<Button>(); b && b->interactable && may_tap(o->name))
            names.push_back(o->name);
    return names;
}

std::vector<std::string> Driver::usable_objects() const {
    std::vector<std::string> names;
    for (const Interaction_obj* marker : engine_.scene().find_objects_of_type<Interaction_obj>())
        names.push_back(marker->object().name);
    return names;
}

// One random action as a driver line.
std::string Driver::random_action() {
    Random& r = engine_.random();
    auto pick = [&](const std::vector<std::string>& from) {
        return from[static_cast<size_t>(r.range(0, static_cast<int>(from.size())))];
    };
    const int roll = r.range(0, 100);
    if (roll < 20)
        return "joystick " + number(r.range(-1.0f, 1.0f)) + " " + number(r.range(-1.0f, 1.0f));
    if (roll < 25) return "joystick 0 0";
    if (roll < 40)
        return "look " + std::to_string(r.range(-kMaxLookPixels, kMaxLookPixels)) + " " +
               std::to_string(r.range(-kMaxLookPixels, kMaxLookPixels));
    if (roll < 62) {
        const auto buttons = shown_buttons();
        if (!buttons.empty()) return "tap " + pick(buttons);
    }
    if (roll < 70) return std::string("key ") + kSoakKeys[r.range(0, std::size(kSoakKeys))];
    if (roll < 80) {
        const auto objects = usable_objects();
        if (!objects.empty()) {
            last_approached_ = pick(objects);
            return "approach " + last_approached_;
        }
    }
    // Mostly the thing just walked up to, as a player would use it.
    if (roll < 90 && !last_approached_.empty()) return "prompt " + last_approached_;
    return "frames " + std::to_string(r.range(1, kMaxPauseFrames));
}

int Driver::soak(long long frames_to_run) {
    const long long total = frames_run_ + frames_to_run;
    // Every frame stepping command stops at the total, so the soak ends on that very frame.
    frame_limit_ = total;
    const int errors_before = error_lines(engine_.log());
    long long actions = 0, refused = 0;
    while (frames_run_ < total && !engine_.device().quit_requested()) {
        // Most random commands are refused at times (a prompt out of sight, no stick in the
        // menu); that is play, not failure.
        if (execute(random_action())) ++refused;
        ++actions;
        frames(engine_.random().range(1, kMaxPauseFrames));
    }
    frame_limit_ = -1;
    const int errors = error_lines(engine_.log()) - errors_before;
    out_ << "soak: " << frames_run_ << " frames, " << actions << " actions (" << refused
         << " refused), " << errors << " errors in the log, ended in scene "
         << engine_.active_scene_index() << "\n";
    if (errors == 0) return 0;
    for (const std::string& line : engine_.log().lines())
        if (line.find("[error]") != std::string::npos) out_ << "  " << line << "\n";
    return 1;
}

}  // namespace hh
