#pragma once

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"

namespace hh {

class ADS_and_IAP;
class Challenge_room_base;
class Collider;
class Door;

// On each exit of a challenge room: the passage's door opens as the player comes up to it and
// shuts once he has gone through. At the final door the run ends instead: the reward, the
// completion screen, and the start menu 4 seconds later.
class Challenge_room_door_TRIG : public Behaviour {
    HH_BEHAVIOUR(Challenge_room_door_TRIG)
  public:
    static constexpr int kCompletedText = text_ids::kChallengeCompleted;
    static constexpr double kFinalTime = 4;

    Door* _Door = nullptr;
    bool final_door = false;
    Challenge_room_base* _Random_room_base = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    bool reward_paid = false;

    void describe(FieldList& f) override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    Routine Final_COR();

  private:
    // Only the player's body counts: his interaction volume and anything thrown pass too.
    static bool Is_player(const Collider& other);
    void Show_final_screen(int reward);
    int players_inside_ = 0;
};

}  // namespace hh
