#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Door;
class GameObject;

// The in-game menu on "Canvas_InGameMenu". For now it holds the whole-position save that the
// capture menu and the scene exits use; pausing and its panels come with the menu itself.
class Ingame_menu : public Behaviour {
    HH_BEHAVIOUR(Ingame_menu)
  public:
    GameObject* player_TR = nullptr;
    GameObject* grandfather_TR = nullptr;
    Door* _Door_basement = nullptr;
    Door* _Door_computer_1 = nullptr;
    Door* _Door_computer_3 = nullptr;
    Door* _Door_children = nullptr;
    Door* _Door_bedroom_2 = nullptr;
    Door* _Door_bedroom_2_TV_cabinet = nullptr;

    void Awake() override;
    // Writes the scene to continue, the house's doors and the grandfather (in the house only)
    // and the player's position and yaw, then flushes.
    void Save_ALL();
};

}  // namespace hh
