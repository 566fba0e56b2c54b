#include "game/player/StepSounds.h"

#include "engine/random/random.h"

namespace hh {

void StepSounds::describe(FieldList& f) {
    f("random_adioClip_ArID", random_adioClip_ArID);
    f("previous_audioClip_ArID", previous_audioClip_ArID);
}

void StepSounds::PlayOneStep() {
    const int n = static_cast<int>(step_sounds_AR.size());
    if (n == 0) return;
    int r = random().range(0, n);
    // Never the same clip twice in a row; with one clip the wrap leads back to it.
    if (r == previous_audioClip_ArID) {
        r = r + 1;
        if (r == n) r = 0;
    }
    random_adioClip_ArID = r;
    previous_audioClip_ArID = r;
    if (step_sound) step_sound->PlayOneShot(step_sounds_AR[static_cast<size_t>(r)]);
}

}  // namespace hh
