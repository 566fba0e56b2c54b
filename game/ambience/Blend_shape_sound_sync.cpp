/*
 * Each update turns the intensity of the object's SimpleSyncVolume into a blend shape weight.
 */
#include "game/ambience/Blend_shape_sound_sync.h"

#include "engine/core/game_object.h"
#include "engine/render/blend_shapes.h"
#include "game/ambience/SimpleSyncVolume.h"

namespace hh {

void Blend_shape_sound_sync::Start() {
    _SimpleSyncVolume = object().get<SimpleSyncVolume>();
}

void Blend_shape_sound_sync::Update() {
    if (!_SimpleSyncVolume || !smr) return;
    // An intensity of 0.05 with sync_value 1 gives 65.
    smr->SetBlendShapeWeight(kMouthShape,
                             _SimpleSyncVolume->intensity * kLoudnessToWeight * sync_value);
}

}  // namespace hh
