#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Door;
class PLAYER;
class Turbine;

// The laboratory door's button: opens the door once the turbine gives energy. The opened door
// is not saved; after a reload the button opens it again at once.
class Nano_lab_door_button_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Nano_lab_door_button_point)
  public:
    static constexpr int kNoEnergyText = text_ids::kNoEnergy;
    static constexpr float kTextTime = 3;

    Door* _Door = nullptr;
    AudioSource* energy_needed_sound = nullptr;
    AudioSource* button_sound = nullptr;
    PLAYER* _PLAYER = nullptr;
    Turbine* _Turbine = nullptr;

    void Start() override;
    void Button_function() override;
};

}  // namespace hh
