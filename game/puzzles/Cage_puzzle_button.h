#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Camera;
class GameObject;
class PLAYER;

// The cage panel's prompt: takes the camera to the panel's viewpoint.
class Cage_puzzle_button : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Cage_puzzle_button)
  public:
    GameObject* camera_point = nullptr;  // the panel's viewpoint, inactive until used
    Camera* cam = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void Button_function() override;
};

}  // namespace hh
