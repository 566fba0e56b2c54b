/*
 * Plays voice lines through one shared source. Start registers a named call for each line present
 * at that moment, and each call leads to PlayTrack, which logs a warning for an index outside the
 * list.
 */
#include "game/ambience/Voice_tracks.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace hh {

void Voice_tracks::Start() {
    for (size_t i = 0; i < voice.size(); ++i)
        register_call("PlayTrack_" + std::to_string(i),
                      [this, i] { PlayTrack(static_cast<int>(i)); });
}

void Voice_tracks::PlayTrack(int value) {
    if (!voice_audio_source) return;
    if (value < 0 || static_cast<size_t>(value) >= voice.size()) {
        log().warning("Voice_tracks on " + object().name + ": no voice line " +
                      std::to_string(value));
        return;
    }
    voice_audio_source->clip = voice[static_cast<size_t>(value)].voice_clip;
    voice_audio_source->Play();
}

}  // namespace hh
