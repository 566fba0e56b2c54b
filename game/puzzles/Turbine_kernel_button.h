#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class GameObject;
class Turbine;

// One of the turbine's six kernels: a tap switches it in (a "1" in the setting) or out ("0").
class Turbine_kernel_button : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Turbine_kernel_button)
  public:
    int kernel_ID = 0;  // its place in the code, 0 to 5
    GameObject* kernel_TR = nullptr;
    AudioSource* kernel_sound = nullptr;  // taken from the kernel
    Vec3 kernel_ON_position{0, 0, 0};
    Vec3 kernel_OFF_position{0, 0, 0};  // where it was placed
    float move_speed = 2;
    bool move_ON = false;
    bool move_OFF = false;
    bool kernel_ON = false;
    Turbine* _Turbine = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void Button_function() override;

  private:
    // Moves the kernel toward TARGET; true on arrival.
    bool Move_kernel(const Vec3& target);
};

}  // namespace hh
