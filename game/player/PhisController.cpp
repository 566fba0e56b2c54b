#include "game/player/PhisController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "game/player/Crouch.h"
#include "game/player/HeadSwing.h"

namespace hh {

namespace {
// Contacts within this height of the foot are the floor the body stands on (the physics
// lets a resting body sink by a few millimetres), not steps.
constexpr float kFloorContactTolerance = 0.01f;
constexpr float kLowStepHeight = 0.1f;  // a step this low is walked over without a lift
constexpr float kStepLiftTime = 0.1f;
constexpr float kSlideTargetSpeed = 8;
constexpr float kDragSpeed = 0.5f;
constexpr float kAirControl = 0.01f;
constexpr float kGroundProbeExtra = 0.05f;

// A vector of almost no length gives zero instead of a division by zero; level ground relies on
// this, since its slope direction has no length.
Vec3 safe_normalize(const Vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3{0, 0, 0};
}
}  // namespace

void PhisController::describe(FieldList& f) {
    f("sneak_speed", sneak_speed);
    f("current_speed", current_speed);
    f("walking_speed", walking_speed);
    f("run_speed", run_speed);
    f("jump_force", jump_force);
    f("step_size", step_size);
    f("minFallTime", minFallTime);
    f("fallTime", fallTime);
    f("isGrounded", isGrounded);
    f("maxSlopeAngle", maxSlopeAngle);
    f("minHorizontalStepAngle", minHorizontalStepAngle);
    f("stepSpeed", stepSpeed);
    f("stepTime", stepTime);
    f("climbSpeed", climbSpeed);
    f("isRun", isRun);
    f("drag_ON", drag_ON);
    f("canJump", canJump);
    f("canLook", canLook);
    f("canMove", canMove);
    f("canRun", canRun);
    f("running_OFF", running_OFF);
    f("move_ON", move_ON);
    f("state", state);
    f("epsSit", epsSit);
    f("sitting_ON", sitting_ON);
    f("jumpTime", jumpTime);
    f("slopeRayDist", slopeRayDist);
}

float PhisController::slopeAngle() const {
    return math::angle_between(currentNormal, math::up());
}

float PhisController::joystick_horizontal() const {
    return variableJoystick ? variableJoystick->Horizontal() : 0.0f;
}
float PhisController::joystick_vertical() const {
    return variableJoystick ? variableJoystick->Vertical() : 0.0f;
}

float PhisController::capsule_height() const {
    return playerCollider ? playerCollider->height.value() : 2.0f;
}
float PhisController::capsule_radius() const {
    return playerCollider ? playerCollider->radius.value() : 0.5f;
}

void PhisController::Awake() {
    playerRigidbody = object().get<Rigidbody>();
    if (playerRigidbody) playerRigidbody->freeze_rotation = true;
}

void PhisController::Start() {
    playerCollider = object().get<CapsuleCollider>();
    audioSource = object().get<AudioSource>();
    _Crouch = object().get<Crouch>();
    _HeadSwing = object().get<HeadSwing>();
    playerRigidbody = object().get<Rigidbody>();
    running_OFF = false;
}

void PhisController::BlockMoveAndLook() {
    canLook = false;
    canMove = false;
    // A stick still held when control goes is no walk: nobody hears a body that cannot move.
    move_ON = false;
    if (playerRigidbody) playerRigidbody->is_kinematic = true;
}

void PhisController::UnBlockMoveAndLook() {
    canLook = true;
    canMove = true;
    if (playerRigidbody) playerRigidbody->is_kinematic = false;
}

void PhisController::Update() {
    const float dt = delta_time();
    if (stepTime > 0) stepTime -= dt;
    move_ON = canMove && (joystick_horizontal() != 0 || joystick_vertical() != 0);
    if (playerRigidbody) playerVelocity = playerRigidbody->velocity();
    if (!isGrounded && playerVelocity.y < 0) fallTime += dt;
    ApplyPosture();
    if (sitting_ON) {
        stop_routine("Climb");
        state = "Sit";
    }
    if (isGrounded && _Crouch && std::abs(capsule_height() - _Crouch->standingHeight) < epsSit)
        state = "Stand";
    if ((_Crouch && _Crouch->ceiling) || drag_ON) state = "Sit";
    if (jumpTime > 0) jumpTime -= dt;
    SlopeProbe();
}

// The posture of the last frame decides what the body may do in this one.
void PhisController::ApplyPosture() {
    if (state == "Stand") {
        canJump = true;
        canRun = true;
        if (_HeadSwing) _HeadSwing->set_enabled(true);
    } else if (state == "Sit" || state == "Fly") {
        canJump = false;
        canRun = false;
        if (_HeadSwing) _HeadSwing->set_enabled(false);
    } else {
        state = "Stand";
    }
}

void PhisController::SlopeProbe() {
    slopeNormalHit =
        physics().raycast(object().position(), -math::up(), slopeRayDist, layers::kDefaultQuery,
                          QueryTriggers::Ignore, playerRigidbody);
    // A miss keeps the previous normal, so in the air the slope of the last ground found stays in
    // force.
    if (slopeNormalHit && &slopeNormalHit->object() != &object()) normal = slopeNormalHit->normal;
    // The double cross product points downhill: a normal of (0.6, 0.8, 0) gives (0.48, -0.36, 0),
    // which normalizes to (0.8, -0.6, 0).
    slope = safe_normalize(glm::cross(normal, glm::cross(normal, math::up())));
    currentNormal = normal;
    currentSlope = slope;
}

void PhisController::FixedUpdate() {
    // Runs even while movement is blocked, and before MoveBody, which needs a fresh isGrounded to
    // detect sliding and to choose between ground and air motion.
    GroundCheck();
    if (canMove) MoveBody();
}

void PhisController::GroundCheck() {
    // The probe starts inside the body's own capsule; the query looks past it.
    const auto hit =
        physics().sphere_cast(object().position(), capsule_radius(), -math::up(),
                              kGroundProbeExtra + capsule_height() * 0.5f, layers::kDefaultQuery,
                              QueryTriggers::Ignore, playerRigidbody);
    if (!hit) {
        isGrounded = false;
        state = "Fly";
        return;
    }
    // What follows happens once per touchdown. fallTime must be compared before it is cleared;
    // falls of up to minFallTime, 0.2 s by default, bring no dip or sound.
    if (isGrounded) return;
    isGrounded = true;
    if (fallTime > minFallTime) Landing();
    fallTime = 0;
}

void PhisController::Landing() {
    start_routine("Climb", Climb());
    if (audioSource && landSound) audioSource->PlayOneShot(landSound);
}

// The landing dip: the capsule and camera sink for a moment and rise again.
Routine PhisController::Climb() {
    if (_Crouch) _Crouch->down = true;
    co_await wait(climbSpeed);
    if (_Crouch) {
        _Crouch->up = true;
        _Crouch->down = false;
    }
}

void PhisController::MoveBody() {
    const bool slides = isSlides();
    if (isRun && !slides)
        current_speed = run_speed;
    else if (_Crouch && (_Crouch->crouch_ON || _Crouch->ceiling))
        current_speed = sneak_speed;
    else if (drag_ON)
        current_speed = kDragSpeed;
    else
        current_speed = walking_speed;

    const float h = joystick_horizontal();
    const float v = joystick_vertical();
    // Sideways input is scaled before the clamp, so a third of the stick's travel already
    // gives full sideways speed.
    targetVelocity = object().right() * h * walking_speed + object().forward() * v;
    // Only longer vectors are shortened, so a half push forward still gives half speed, and a
    // centred stick never passes a zero vector to normalize.
    if (glm::length(targetVelocity) > 1) targetVelocity = glm::normalize(targetVelocity);

    // The slide builds up gradually: with a 0.02 s step, the first one reaches 8 * 0.02 = 0.16
    // along the slope. Leaving steep ground clears it, so the next slide starts from rest.
    if (slides)
        slopeDirection =
            math::lerp(slopeDirection, currentSlope * kSlideTargetSpeed, time().fixed_delta_time());
    else
        slopeDirection = Vec3{0, 0, 0};

    if (!playerRigidbody) return;
    const Vec3 velocity = playerRigidbody->velocity();
    Vec3 vertical{0, velocity.y, 0};
    Vec3 horizontal = targetVelocity * current_speed + slopeDirection;
    if (isGrounded) {
        // While a jump or step timer runs, upward speed must survive; the clamp below would cancel
        // the push from TryStep on the next physics step.
        if (jumpTime <= 0 && stepTime <= 0) {
            vertical.y = std::min(velocity.y, 0.0f);  // never bounce up off the ground
            horizontal = math::project_on_plane(horizontal, currentNormal);
        }
    } else {
        // In the air the body keeps its momentum and steering only nudges it: at walking speed 3
        // and full stick, 0.03 is added per physics step.
        horizontal = Vec3{velocity.x, 0, velocity.z} + targetVelocity * current_speed * kAirControl;
    }
    playerRigidbody->set_velocity(vertical + horizontal);
}

void PhisController::OnCollisionStay(const Collision& collision) {
    // The lift can take the body off the ground, so a running stepTime lets the climb go on.
    if (isGrounded || stepTime > 0) TryStep(collision);
}

// Lifts the body over a low step among the contacts, in the direction it is steered.
void PhisController::TryStep(const Collision& collision) {
    const Vec3 position = object().position();
    const float foot = position.y - capsule_height() * 0.5f;
    // One high contact rejects the whole set: with the foot at 0 and step_size 0.2, a touch at
    // 0.25 stops the climb even if another lies at 0.1.
    for (const ContactPoint& c : collision.contacts)
        if (c.point.y > foot + step_size) return;  // a wall, not a step

    // Foot height stands for no step found; the loop raises it to the highest contact within
    // minHorizontalStepAngle of the steering direction.
    Vec3 step_point{position.x, foot, position.z};
    const bool steering = targetVelocity != Vec3{0, 0, 0};
    for (const ContactPoint& c : collision.contacts) {
        if (!steering || c.point.y <= foot + kFloorContactTolerance) continue;
        const Vec3 toward{c.point.x - position.x, 0, c.point.z - position.z};
        if (glm::length(toward) < 1e-4f) continue;  // right under the body
        if (math::angle_between(toward, targetVelocity) > minHorizontalStepAngle) continue;
        if (c.point.y >= step_point.y) step_point = c.point;
    }
    if (step_point.y <= foot) return;
    if (!playerRigidbody || isSlides() || jumpTime > 0) return;
    Vec3 v = playerRigidbody->velocity();
    // The vertical speed is replaced, not added to, so repeated contacts do not pile up. A step of
    // 0.08 gets 0 and one of 0.15 gets stepSpeed.
    v.y = step_point.y - foot <= kLowStepHeight ? 0.0f : stepSpeed;
    playerRigidbody->set_velocity(v);
    stepTime = kStepLiftTime;
}

}  // namespace hh
