// The driver's commands for the player's body: holding the movement stick, one frame of look
// drag, putting the player somewhere, and checking where things are.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/driver.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "game/player/Cam_touch_zone.h"

namespace hh {

namespace {

using Failure = std::optional<std::string>;

// Not the finger of "touch", which a script may be holding down at the same time.
constexpr int kLookFinger = 9;

// Takes exactly COUNT numbers from word FIRST to the end of the line, so a word too many fails as
// surely as one too few: "look 30 -5" is three words, with FIRST 1 and COUNT 2. When it returns
// false, OUT may still hold the numbers read before the bad one.
bool parse_numbers(const std::vector<std::string>& a, size_t first, size_t count,
                   std::vector<float>& out) {
    if (a.size() != first + count) return false;
    out.clear();
    for (size_t i = first; i < a.size(); ++i) {
        char* end = nullptr;
        const double v = std::strtod(a[i].c_str(), &end);
        const bool fits = std::abs(v) <= std::numeric_limits<float>::max();
        // strtod stops at the first character it cannot use, so the "x" left over from "3x"
        // refuses the word. An empty word would stop on its terminator and pass as 0, hence its
        // own test. strtod also accepts "inf" and "nan", and 1e39 fits a double but not a float.
        if (a[i].empty() || *end != '\0' || !std::isfinite(v) || !fits) return false;
        out.push_back(static_cast<float>(v));
    }
    return true;
}

std::string vec_text(const Vec3& v) {
    // Rounded to what is printed, so a tiny negative does not show as "-0.000".
    auto tidy = [](float f) { return std::abs(f) < 0.0005f ? 0.0f : f; };
    std::ostringstream os;
    os.precision(3);
    os << std::fixed << "(" << tidy(v.x) << ", " << tidy(v.y) << ", " << tidy(v.z) << ")";
    return os.str();
}

}  // namespace

// A stick keeps the value it was given, so it is handed the held value only when it changes
// and once for each scene loaded (whose sticks are new): no look-up of the scene every frame,
// and no stick kept from one frame to the next.
void Driver::hold_joystick() {
    if (engine_.active_scene_index() < 0) return;
    for (Joystick* j : engine_.scene().find_objects_of_type<Joystick>(true))
        j->hold({stick_.x, stick_.y});
    stick_given_in_load_ = engine_.scene_loads();
}

void Driver::hold_joystick_in_a_new_scene() {
    if (engine_.scene_loads() != stick_given_in_load_) hold_joystick();
}

Failure Driver::joystick(const Args& a) {
    std::vector<float> v;
    if (!parse_numbers(a, 1, 2, v)) return std::string("joystick needs two numbers, H and V");
    // Each axis is checked by itself: "1 1" is accepted although its length is about 1.41.
    if (std::abs(v[0]) > 1 || std::abs(v[1]) > 1) return std::string("the stick goes from -1 to 1");
    if (!engine_.scene().find_object_of_type<Joystick>(true))
        return std::string("there is no movement stick in this scene");
    // Kept in the driver, not just handed over, so that each later hold_joystick() gives the
    // sticks the same position again.
    stick_ = {v[0], v[1]};
    hold_joystick();
    return std::nullopt;
}

Failure Driver::look(const Args& a) {
    std::vector<float> v;
    if (!parse_numbers(a, 1, 2, v)) return std::string("look needs two numbers, DX and DY");
    auto* zone = engine_.scene().find_object_of_type<Cam_touch_zone>();
    if (!zone) return std::string("there is no look zone shown in this scene");
    const Vec2 at = engine_.ui().rect_of(zone->object()).center();
    // The drag is a real touch at this point, so an element lying over the zone would receive it
    // instead.
    if (engine_.ui().hit(engine_.scene(), at) != &zone->object())
        return std::string("the look zone is covered at its middle");
    // Down, one frame of movement, up: the drag lands in a single frame's delta.
    engine_.input().touch_down(kLookFinger, at);
    frames(1);
    // DX and DY are added to the point of the touch, so they are pixels of the screen, not an
    // angle.
    engine_.input().touch_move(kLookFinger, at + Vec2{v[0], v[1]});
    frames(1);
    engine_.input().touch_up(kLookFinger);
    frames(1);
    return std::nullopt;
}

Failure Driver::teleport(const Args& a) {
    std::vector<float> v;
    if (!parse_numbers(a, 1, 3, v)) return std::string("teleport needs three numbers, X Y Z");
    GameObject* player = engine_.scene().find_with_tag("Player");
    if (!player) return std::string("there is no player (tag \"Player\") in this scene");
    // X Y Z is where the body's origin goes, not its feet; approach() is the one that adds the
    // height between them.
    player->set_position({v[0], v[1], v[2]});
    // Otherwise the speed of a fall or a walk would carry on from the new place.
    if (auto* rb = player->get<Rigidbody>()) rb->set_velocity({0, 0, 0});
    return std::nullopt;
}

Failure Driver::expect_near(const Args& a) {
    std::vector<float> v;
    // Words 0 to 2 are the command and the object, so the numbers start at word 3; v[3], the
    // tolerance, is read only once all four have parsed.
    if (a.size() != 7 || !parse_numbers(a, 3, 4, v) || v[3] < 0)
        return std::string("expect near OBJECT X Y Z TOLERANCE");
    GameObject* o = find_object(a[2]);
    if (!o) return "there is no object named " + a[2];
    const Vec3 at = o->position();
    const float off = glm::length(at - Vec3{v[0], v[1], v[2]});
    // A straight-line distance with the limit included: 3 off in X and 4 off in Z is 5 away, which
    // a tolerance of 5 accepts.
    if (off <= v[3]) return std::nullopt;
    std::ostringstream os;
    os.precision(3);
    os << std::fixed << "found " << vec_text(at) << ", " << off << " away";
    return os.str();
}

}  // namespace hh
