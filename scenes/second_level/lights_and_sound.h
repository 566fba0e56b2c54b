#pragma once

// The second level's cold light (fluorescent strips, a red lamp in each cell, green in the
// laboratory), its dark blue-grey air, and its ambience: a low mains hum everywhere and the
// machines humming and buzzing where they stand.

#include "engine/core/scene.h"

namespace hh::second_level {

void build_lights(Scene& scene);
void build_ambience(Scene& scene);

}  // namespace hh::second_level
