/*
 * Flickers a light by reading smooth noise at the current game time; Start must find the light
 * before Update has any effect.
 */
#include "game/ambience/Twitching_light.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_components.h"

namespace hh {

void Twitching_light::describe(FieldList& f) {
    f("min_intensity", min_intensity);
    f("max_intensity", max_intensity);
    f("noise_speed", noise_speed);
}

void Twitching_light::Start() {
    this_light = object().get<Light>();
}

float Twitching_light::Intensity_at(double t) const {
    // A zero speed would divide by nothing: the lamp holds still instead.
    const float along = noise_speed > 0 ? static_cast<float>(t) / noise_speed : 0;
    // Noise can stray slightly outside 0 to 1, so it is clamped; with limits 2 and 4, n = 0.5
    // gives 3.
    const float n = math::clamp01(math::perlin_noise(kNoiseRow, along));
    return min_intensity + (max_intensity - min_intensity) * n;
}

void Twitching_light::Update() {
    if (this_light) this_light->intensity = Intensity_at(time().time);
}

}  // namespace hh
