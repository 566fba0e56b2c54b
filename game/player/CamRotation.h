#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class Cam_touch_zone;
class GameObject;
class PhisController;
class PLAYER;

// Turns the look zone's drag into body yaw and camera pitch: the pitch is clamped through the
// quaternion, and both rotations move smoothly toward their targets.
class CamRotation : public Behaviour {
    HH_BEHAVIOUR(CamRotation)
  public:
    float camera_sens = 0.5f;
    bool clampVerticalRotation = true;
    float minimumVert = -90;
    float maximumVert = 80;
    bool smooth = true;
    float smoothTime = 50;
    Quat transformTargetRot{1, 0, 0, 0};
    Quat cameraTargetRot{1, 0, 0, 0};
    PLAYER* _PLAYER = nullptr;  // the hub; only its keyboard switch would be read here
    GameObject* PlayerCamera = nullptr;
    PhisController* _PhisController = nullptr;
    int mouseInversionFactor = 1;
    Cam_touch_zone* _Cam_touch_zone = nullptr;

    // Clamps the pitch held in Q (a rotation about X) to the limits.
    Quat ClampRotationAroundXAxis(Quat q) const;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
};

}  // namespace hh
