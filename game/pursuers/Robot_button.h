#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Robot;

// One of a robot's two switch buttons, tapped through its prompt. Pressing both, in either
// order, switches the robot off; each hides when pressed and both return when it wakes.
class Robot_button : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Robot_button)
  public:
    bool button_pressed = false;
    Robot_button* other_Robot_button = nullptr;
    Robot* _Robot = nullptr;

    void describe(FieldList& f) override;
    void OnEnable() override;
    void Button_function() override;
};

}  // namespace hh
