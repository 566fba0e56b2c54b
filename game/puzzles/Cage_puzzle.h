#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class GameObject;

// The basement cage a caught player is put into. "Cage_open" is 1 while the player is out of
// it; the grandfather chases only such a player.
class Cage_puzzle : public Behaviour {
    HH_BEHAVIOUR(Cage_puzzle)
  public:
    GameObject* door_TR = nullptr;  // the cage door, with its Door
    AudioSource* close_cage_sound = nullptr;

    // Shuts the cage door and records the player as locked in, saved at once.
    void Close_cage();
};

}  // namespace hh
