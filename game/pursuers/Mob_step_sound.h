#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace hh {

// The grandfather's footsteps, called by his walk and chase animations at each step: a random
// clip, never the same one twice in a row.
class Mob_step_sound : public Behaviour {
    HH_BEHAVIOUR(Mob_step_sound)
  public:
    int random_adio_clip_ArID = 0;
    int previous_audio_clip_ArID = 0;
    std::vector<ClipPtr> step_sounds_AR;
    AudioSource* step_sound = nullptr;

    void describe(FieldList& f) override;
    void Awake() override;

    void Step_sound_play();
};

}  // namespace hh
