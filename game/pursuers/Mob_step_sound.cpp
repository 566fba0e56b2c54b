#include "game/pursuers/Mob_step_sound.h"

#include "engine/core/engine.h"

namespace hh {

void Mob_step_sound::describe(FieldList& f) {
    f("random_adio_clip_ArID", random_adio_clip_ArID);
    f("previous_audio_clip_ArID", previous_audio_clip_ArID);
}

void Mob_step_sound::Awake() {
    register_call("Step_sound_play", [this] { Step_sound_play(); });
}

void Mob_step_sound::Step_sound_play() {
    const int count = static_cast<int>(step_sounds_AR.size());
    // Without clips or a source there is nothing to play (and no clip to index).
    if (count == 0 || !step_sound) return;
    random_adio_clip_ArID = random().range(0, count);
    if (random_adio_clip_ArID == previous_audio_clip_ArID)
        random_adio_clip_ArID = (random_adio_clip_ArID + 1) % count;
    previous_audio_clip_ArID = random_adio_clip_ArID;
    step_sound->PlayOneShot(step_sounds_AR[static_cast<size_t>(random_adio_clip_ArID)]);
}

}  // namespace hh
