#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Door;
class GameObject;
class Inventory;
class PLAYER;

// The keycard reader of a test subject's door: the keycard opens the door for good and is used
// up, so it neither stays in the inventory nor lies in the world again after a reload.
class Experimental_door_interaction_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Experimental_door_interaction_point)
  public:
    static constexpr int kNeedKeyText = text_ids::kNeedKey;
    static constexpr float kTextTime = 4;

    AudioSource* use_key_sound = nullptr;
    AudioSource* need_key_sound = nullptr;
    std::string pp_key_name = "Man_exp_door_keycard";
    std::string pp_door_open_name = "Man_exp_door_open";
    Door* _Door = nullptr;
    GameObject* key_on_door = nullptr;  // the keycard shown in the reader
    PLAYER* _PLAYER = nullptr;
    Inventory* _Inventory = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Button_function() override;

  private:
    void Use_up_keycard();
    void Hide_used_keycard();
    void Open();
};

}  // namespace hh
