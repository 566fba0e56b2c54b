#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class GameObject;
class Nano_laboratory_puzzle;

// A charger kernel's button: a tap sends the kernel from its rest point to the charger, where it
// reports its symbol (the kernel object's one-character name) on arrival.
class Nano_kernel_button : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Nano_kernel_button)
  public:
    GameObject* kernel_TR = nullptr;
    GameObject* kernel_start_point = nullptr;
    Vec3 kernels_center_point{0, 0, 0};   // where the kernel was placed
    AudioSource* button_sound = nullptr;  // on the button's own object
    float move_speed = 1;
    bool move_IN = false;
    bool move_OUT = false;
    bool attached = false;
    Nano_laboratory_puzzle* _Nano_laboratory_puzzle = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void Button_function() override;

    // Sends the kernel back to its rest point.
    void Kernel_OFF();

  private:
    bool Move_kernel(const Vec3& target);
    void Arrived();
};

}  // namespace hh
