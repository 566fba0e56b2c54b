#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class GameObject;
class Inventory;
class Nano_laboratory_puzzle;
class PLAYER;

// The battery in the charger: once charged, a tap puts it into the inventory ("Nano_battery").
// A battery already carried or put into its door is not offered again after a reload.
class Nano_battery_on_lab_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Nano_battery_on_lab_point)
  public:
    static constexpr int kNotChargedText = text_ids::kNotCharged;
    static constexpr float kTextTime = 3;

    GameObject* battery = nullptr;  // shown in the charger
    AudioSource* button_sound = nullptr;
    AudioSource* battery_take_sound = nullptr;
    PLAYER* _PLAYER = nullptr;
    Nano_laboratory_puzzle* _Nano_laboratory_puzzle = nullptr;
    Inventory* _Inventory = nullptr;

    void Start() override;
    void Button_function() override;

  private:
    bool Battery_taken_before() const;
    void Taken();
};

}  // namespace hh
