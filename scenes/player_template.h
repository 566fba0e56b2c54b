#pragma once

// The first-person player: the body "Player" (tag "Player": capsule, rigid body, audio source,
// movement, look, crouch, head sway, footsteps), its camera "PlayerCamera" (tag "MainCamera"),
// and the canvas "Canvas_Player_controls" with the movement joystick, the look zone and the
// crouch button "Crouch_Button". The hub and the rest of the interface go on top of it.

#include <vector>

#include "engine/core/scene.h"

namespace hh {

class CamRotation;
class Cam_touch_zone;
class Crouch;
class HeadSwing;
class Joystick;
class PhisController;
class StepSounds;

struct PlayerRig {
    // Narrower than the highest step that must stop it (0.3), so the step's edge meets the
    // capsule's straight side and the body does not ride up over it.
    static constexpr float kRadius = 0.25f;
    static constexpr float kHeight = 1.8f;
    static constexpr float kCameraHeight = 0.7f;  // above the body's centre
    static constexpr float kMass = 70;

    GameObject* body = nullptr;
    GameObject* camera = nullptr;
    PhisController* controller = nullptr;
    CamRotation* look = nullptr;
    Crouch* crouch = nullptr;
    HeadSwing* sway = nullptr;
    StepSounds* steps = nullptr;
    Joystick* joystick = nullptr;
    Cam_touch_zone* look_zone = nullptr;
    GameObject* canvas = nullptr;
    // The on-screen controls, hidden together while control is blocked.
    std::vector<GameObject*> controls;
};

// Builds the player standing with its feet at FEET, facing YAW degrees (0 looks along +Z).
PlayerRig build_player(Scene& scene, const Vec3& feet, float yaw = 0);

}  // namespace hh
