#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class GameObject;
class PhisController;
class StepSounds;

// Bobs the camera while the joystick is used, and plays a footstep at the end of each bob.
class HeadSwing : public Behaviour {
    HH_BEHAVIOUR(HeadSwing)
  public:
    static constexpr float kTwoPi = 6.2831855f;

    float swingSmooth = 5;
    float swingAmplit_Walk = 0.3f;
    float swingAmplit_Run = 2;
    float walk_factor = 5;
    float run_factor = 2.5f;
    GameObject* PlayerCamera = nullptr;
    PhisController* _PhisController = nullptr;
    StepSounds* _StepSounds = nullptr;
    float startPositionCamera = 0;
    float timer = 0;
    float currentFrequency = 0;
    float swingAmplitude = 0;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace hh
