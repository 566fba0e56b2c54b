#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;

// Keeps one object turned exactly as another, in world space.
class Copy_rotation : public Behaviour {
    HH_BEHAVIOUR(Copy_rotation)
  public:
    GameObject* copy_transform = nullptr;  // the source
    GameObject* rot_transform = nullptr;   // the follower

    void Update() override;
};

}  // namespace hh
