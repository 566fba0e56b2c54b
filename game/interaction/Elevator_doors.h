#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class GameObject;

// The cabin's two sliding leaves, following the door animator that the elevator drives with
// "Open" and "Close": each leaf slides sideways away from the middle while the doors open.
class Elevator_doors : public Behaviour {
    HH_BEHAVIOUR(Elevator_doors)
  public:
    static inline const std::string kClosedState = "Closed";
    static inline const std::string kOpeningState = "Opening";
    static inline const std::string kOpenedState = "Opened";
    static inline const std::string kClosingState = "Closing";
    static constexpr float kSlideSeconds = 1.2f;

    Animator* door_animator = nullptr;
    GameObject* left_leaf = nullptr;   // slides toward its local -X
    GameObject* right_leaf = nullptr;  // slides toward its local +X
    float slide_distance = 0.8f;

    // Closed until "Open", sliding open, open until "Close", sliding shut.
    static AnimatorController Controller();

    void Start() override;
    void LateUpdate() override;

    // 0 shut .. 1 fully open, from the animator's state.
    float Openness() const;

  private:
    Vec3 left_rest_{0, 0, 0};
    Vec3 right_rest_{0, 0, 0};
};

}  // namespace hh
