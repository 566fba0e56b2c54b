#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace hh {

// Footsteps: a random clip each step, never the same one twice in a row when there are two
// or more.
class StepSounds : public Behaviour {
    HH_BEHAVIOUR(StepSounds)
  public:
    std::vector<ClipPtr> step_sounds_AR;
    AudioSource* step_sound = nullptr;
    int random_adioClip_ArID = 0;
    int previous_audioClip_ArID = 0;

    void PlayOneStep();
    void describe(FieldList& f) override;
};

}  // namespace hh
