#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class BlendShapes;
class SimpleSyncVolume;

// A mouth that opens with the loudness of the voice on its own object.
class Blend_shape_sound_sync : public Behaviour {
    HH_BEHAVIOUR(Blend_shape_sound_sync)
  public:
    static constexpr int kMouthShape = 0;
    // A mean amplitude of about 0.077 opens the mouth fully.
    static constexpr float kLoudnessToWeight = 1300;

    float sync_value = 1;  // gain
    SimpleSyncVolume* _SimpleSyncVolume = nullptr;
    BlendShapes* smr = nullptr;  // its shape 0 opens the mouth

    void describe(FieldList& f) override { f("sync_value", sync_value); }
    void Start() override;
    void Update() override;
};

}  // namespace hh
