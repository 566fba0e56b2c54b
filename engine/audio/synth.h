#pragma once

// The game's sounds, synthesised in code when first asked for (no sound files): noise bursts,
// envelopes, resonant filters and tones shaped into footsteps, creaks, clicks and stings. Each
// clip is the same every run.

#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace hh {

// "click", "footstep_wood_0".."3", "footstep_concrete_0".."3", "door_creak", "door_close",
// "lock_rattle", "key_use", "pickup", "punch", "impact", "tension_sting", "cough", "motor",
// "water_spray", "electric_buzz". "motor" and "electric_buzz" loop without a seam.
const std::vector<std::string>& synth_clip_names();
bool synth_clip_loops(const std::string& name);

// The clip, or null for a name that is not one of them. Each is synthesised once a run and then
// shared.
ClipPtr synthesize_clip(const std::string& name);

}  // namespace hh
