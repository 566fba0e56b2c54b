#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"

namespace hh {

// Voice lines played by index, from the scene's animation events or sequences; each line
// can also be called by name, "PlayTrack_2".
class Voice_tracks : public Behaviour {
    HH_BEHAVIOUR(Voice_tracks)
  public:
    struct Voices {
        std::string description;  // a note for the scene author
        ClipPtr voice_clip;
    };

    AudioSource* voice_audio_source = nullptr;
    std::vector<Voices> voice;

    void Start() override;

    // Plays line VALUE, cutting off whatever the source was saying.
    void PlayTrack(int value);
};

}  // namespace hh
