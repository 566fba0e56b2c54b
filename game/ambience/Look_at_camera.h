#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;

// A billboard: its forward axis points at the main camera every frame.
class Look_at_camera : public Behaviour {
    HH_BEHAVIOUR(Look_at_camera)
  public:
    GameObject* player_camera = nullptr;  // the object tagged "MainCamera", found at start

    void Start() override;
    void Update() override;
};

}  // namespace hh
