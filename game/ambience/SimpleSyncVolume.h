#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// How many of the newest samples one loudness reading averages: longer is smoother and later.
enum class Response { VeryFast = 0, Fast = 1, Normal = 2, Slow = 3, VerySlow = 4 };

// A loudness meter on a voice: each frame the mean absolute value of the source's newest
// output samples, 0 while it is silent or stopped.
class SimpleSyncVolume : public Behaviour {
    HH_BEHAVIOUR(SimpleSyncVolume)
  public:
    static constexpr const char* kShortBufferError =
        "SimpleSync Microphone lengthSeconds must be at least 1";

    float intensity = 0;
    Response response = Response::Normal;
    // There is no microphone to record on a desktop: a voice that asks for it is measured
    // from what its source plays, as every other voice is.
    bool useMicrophone = false;
    int micSampleRate = 44100;
    int lengthSeconds = 1;  // of the looping microphone buffer
    int winWidth = 8192;    // samples per reading, set from response at start
    std::vector<float> samples;
    AudioSource* audio_source = nullptr;  // its own object's when the scene gives none

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    void SetResponse(Response r);
    // The window of each response; 0 for a value outside the table.
    static int Window_of(Response r);

  private:
    void Start_microphone();
    float Mean_loudness();
};

}  // namespace hh
