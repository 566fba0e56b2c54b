#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class ADS_and_IAP;
class AudioSource;
class GameObject;
class Text;

// The challenge room's door in the house. Using it unlocks the challenge for good and opens,
// over a paused game, the offer to go in at once for the shop's price.
class Challenge_room_door_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Challenge_room_door_point)
  public:
    static constexpr int kNotEnoughMoneyText = text_ids::kNotEnoughMoney;
    static constexpr int kEnterText = text_ids::kEnterChallengeRoom;
    static constexpr float kNotEnoughMoneyTime = 3;

    AudioSource* door_sound = nullptr;
    GameObject* challenge_door_ui = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    // The enter button's caption: it names the price that is really charged.
    Text* enter_button_text = nullptr;

    void Start() override;
    void Button_function() override;
    void Button_Enter_to_Challenge_room();
    void Button_Cancel();

    int challenge_room_enter_price() const;

  private:
    void Play_door_sound();
};

}  // namespace hh
