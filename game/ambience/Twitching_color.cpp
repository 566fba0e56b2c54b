/*
 * Sweeps a material's colour back and forth as a pure function of game time, so no phase is stored
 * between frames.
 */
#include "game/ambience/Twitching_color.h"

#include "engine/core/time.h"
#include "engine/render/render_components.h"

namespace hh {

namespace {
Color Blend(const Color& a, const Color& b, float t) {
    return {math::lerp(a.r, b.r, t), math::lerp(a.g, b.g, t), math::lerp(a.b, b.b, t),
            math::lerp(a.a, b.a, t)};
}
}  // namespace

void Twitching_color::describe(FieldList& f) {
    f("twiching_ON", twiching_ON);
    f("speed", speed);
}

Color Twitching_color::Color_at(double t) const {
    // No time to sweep in: it rests on the first colour.
    if (speed <= 0) return color_0;
    // With speed 2 and t 3 the sweep is on its way back at 1, and 1 / 2 blends the colours half
    // and half.
    const float swept = math::ping_pong(static_cast<float>(t), speed);
    return Blend(color_0, color_1, swept / speed);
}

void Twitching_color::Update() {
    if (!twiching_ON || !mr) return;
    mr->material.color = Color_at(time().time);
}

}  // namespace hh
