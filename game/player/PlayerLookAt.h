#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class CamRotation;
class GameObject;
class PhisController;
class PLAYER;

// Takes the camera away from the player for a scripted moment: control is blocked while the
// camera turns toward a target, then the camera goes back to its rest pose and control returns.
class PlayerLookAt : public Behaviour {
    HH_BEHAVIOUR(PlayerLookAt)
  public:
    static inline const Vec3 kCameraRestPoint{0, 0.7f, 0};

    float look_at_time = 3;
    float rot_speed = 2;
    GameObject* look_target = nullptr;
    PhisController* _PhisController = nullptr;
    CamRotation* _CameraRotation = nullptr;
    GameObject* player_camera = nullptr;
    bool lookAt_ON = false;
    PLAYER* _PLAYER = nullptr;

    void describe(FieldList& f) override;
    void Awake() override;
    void Update() override;

    void Look_at_target(GameObject* _look_target, float _look_at_time, float _rot_speed);
    void StopLookAtTarget();

  private:
    Routine LookAtTarget_COR();
};

}  // namespace hh
