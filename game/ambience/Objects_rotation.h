#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;

// Spinning parts (fan blades, rotors): each turns about its own axis at a steady speed.
class Objects_rotation : public Behaviour {
    HH_BEHAVIOUR(Objects_rotation)
  public:
    int current_axis = 0;  // 0 x, 1 y, 2 z; any other turns nothing
    std::vector<GameObject*> rotation_objects;
    bool rotation_ON = true;
    float rotation_speed = 1;
    float rot_speed_multiplier = 400;
    float current_rot_speed = 0;  // degrees per second in use

    void describe(FieldList& f) override;
    void Update() override;
};

}  // namespace hh
