#pragma once

// The house's air, synthesised like the other clips: "room_tone" (a low hum of an old house
// with the wind under it), "wind" (gusts against the walls alone), "house_creaks" (a long loop with
// a few creaks of wood far apart) loop without a seam; "chase_sting" is the cue when a pursuer
// starts to chase.

#include <string>

#include "engine/audio/audio.h"

namespace hh {

// The clip, or null for a name that is not one of them.
ClipPtr synthesize_ambience_clip(const std::string& name);

}  // namespace hh
