/*
 * Measures how loud an audio source is playing. Start finds the source and has SetResponse size
 * the sample buffer, which Update then fills and averages through Mean_loudness. Asking for a
 * microphone only adds log messages.
 */
#include "game/ambience/SimpleSyncVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace hh {

void SimpleSyncVolume::describe(FieldList& f) {
    f("intensity", intensity);
    f("useMicrophone", useMicrophone);
    f("micSampleRate", micSampleRate);
    f("lengthSeconds", lengthSeconds);
    f("winWidth", winWidth);
}

int SimpleSyncVolume::Window_of(Response r) {
    switch (r) {
        case Response::VeryFast:
            return 1024;
        case Response::Fast:
            return 2048;
        case Response::Normal:
            return 4096;
        case Response::Slow:
            return 8192;
        case Response::VerySlow:
            return 16384;
    }
    return 0;
}

void SimpleSyncVolume::SetResponse(Response r) {
    response = r;
    // A value outside the enum yields 0 and leaves winWidth as it was.
    if (const int window = Window_of(r)) winWidth = window;
    samples.assign(static_cast<size_t>(std::max(winWidth, 0)), 0.0f);
}

void SimpleSyncVolume::Start() {
    if (!audio_source) audio_source = object().get<AudioSource>();
    SetResponse(response);
    if (useMicrophone) Start_microphone();
}

void SimpleSyncVolume::Start_microphone() {
    if (lengthSeconds < 1) log().error(kShortBufferError);
    log().warning("SimpleSync: no microphone to record on " + object().name +
                  "; measuring what its source plays");
}

void SimpleSyncVolume::Update() {
    // The null test here also covers Mean_loudness, which uses the source unchecked.
    intensity = audio_source && audio_source->isPlaying() ? Mean_loudness() : 0;
}

float SimpleSyncVolume::Mean_loudness() {
    if (samples.empty()) return 0;
    audio_source->GetOutputData(samples, 0);
    double sum = 0;
    // Samples swing either side of zero, so a plain mean would cancel out: 0.5 and -0.5 must read
    // 0.5, not 0.
    for (float s : samples) sum += std::fabs(s);
    return static_cast<float>(sum / static_cast<double>(samples.size()));
}

}  // namespace hh
