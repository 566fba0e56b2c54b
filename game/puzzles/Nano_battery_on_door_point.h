#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Door;
class GameObject;
class Inventory;
class PLAYER;

// The battery slot of a door: the carried battery goes in and opens the door, for good
// ("Nano_battery_iserted_on_door"): at every later start the door opens by itself.
class Nano_battery_on_door_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Nano_battery_on_door_point)
  public:
    static constexpr int kNeedBatteryText = text_ids::kNeedBattery;
    static constexpr float kTextTime = 3;

    GameObject* battery_on_door = nullptr;  // the battery shown in the slot
    Door* _Door = nullptr;
    AudioSource* battery_needed_sound = nullptr;
    AudioSource* battery_insert_sound = nullptr;
    PLAYER* _PLAYER = nullptr;
    Inventory* _Inventory = nullptr;
    GameObject* nano_battery = nullptr;  // the inventory item; found by name when not given

    void Start() override;
    void Button_function() override;

    void Battery_already_inserted_in_door();

  private:
    void Open_door();
};

}  // namespace hh
