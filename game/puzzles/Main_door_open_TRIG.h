#pragma once

#include "game/puzzles/Run_ending.h"

namespace hh {

class Collider;
class GameObject;

// The volume at the main door: when the opening door swings into it, the player has escaped.
// Only the door's own colliders count; the player walking in does nothing.
class Main_door_open_TRIG : public Run_ending {
    HH_BEHAVIOUR(Main_door_open_TRIG)
  public:
    GameObject* door = nullptr;  // the door's moving part

    void OnTriggerEnter(Collider& other) override;

  private:
    bool Is_door(const GameObject& o) const;
};

}  // namespace hh
