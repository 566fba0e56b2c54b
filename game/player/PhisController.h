#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class Crouch;
class HeadSwing;
class Joystick;
class PLAYER;

// Moves the first-person body: every physics step a target velocity from the joystick is
// written into the rigid body, keeping what gravity does to the vertical speed; the ground is
// found with a sphere cast, slopes with a ray; steep ground slides, low steps are climbed
// from the collision contacts, and falls end in a landing dip. Keeps the posture ("Stand",
// "Sit", "Fly") that decides head sway and running.
class PhisController : public Behaviour {
    HH_BEHAVIOUR(PhisController)
  public:
    float sneak_speed = 1;
    float current_speed = 0;
    float walking_speed = 3;
    float run_speed = 6;
    float jump_force = 7;
    float step_size = 0.2f;
    float minFallTime = 0.2f;
    float fallTime = 0;
    bool isGrounded = false;
    float maxSlopeAngle = 70;
    float minHorizontalStepAngle = 60;
    float stepSpeed = 4;
    float stepTime = 0;
    Vec3 currentNormal{0, 1, 0};
    Vec3 currentSlope{0, 0, 0};
    Vec3 slopeDirection{0, 0, 0};
    float climbSpeed = 0.1f;
    bool isRun = false;
    bool drag_ON = false;
    bool canJump = true;
    bool canLook = true;
    bool canMove = true;
    bool canRun = true;
    bool running_OFF = false;
    bool move_ON = false;
    ClipPtr landSound;
    ClipPtr jumpSound;
    AudioSource* audioSource = nullptr;
    Crouch* _Crouch = nullptr;
    HeadSwing* _HeadSwing = nullptr;
    std::string state = "Stand";
    float epsSit = 0.05f;
    bool sitting_ON = false;
    PLAYER* _PLAYER = nullptr;  // the hub; only its keyboard switch would be read here
    CapsuleCollider* playerCollider = nullptr;
    Rigidbody* playerRigidbody = nullptr;
    Vec3 targetVelocity{0, 0, 0};
    float jumpTime = 0;
    Vec3 playerVelocity{0, 0, 0};
    std::optional<RaycastHit> slopeNormalHit;
    float slopeRayDist = 1.5f;
    Vec3 normal{0, 1, 0};
    Vec3 slope{0, 0, 0};
    Joystick* variableJoystick = nullptr;

    // Angles measured off physics normals carry float noise: ground built at 70 degrees
    // reads 70.00004. Steeper than the limit means steeper by more than this.
    static constexpr float kSlopeAngleTolerance = 0.001f;

    bool isFalling() const { return !isGrounded && playerVelocity.y < 0; }
    float slopeAngle() const;
    bool isSlides() const {
        return isGrounded && slopeAngle() > maxSlopeAngle + kSlopeAngleTolerance;
    }

    void BlockMoveAndLook();
    void UnBlockMoveAndLook();

    // The joystick's two values (zero without one).
    float joystick_horizontal() const;
    float joystick_vertical() const;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(const Collision& collision) override;

    // One ground check (a physics step runs it before MoveBody).
    void GroundCheck();
    void MoveBody();

  private:
    void Landing();
    Routine Climb();
    void ApplyPosture();
    void SlopeProbe();
    void TryStep(const Collision& collision);
    float capsule_height() const;
    float capsule_radius() const;
};

}  // namespace hh
