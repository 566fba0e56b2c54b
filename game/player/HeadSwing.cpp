#include "game/player/HeadSwing.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "game/player/PhisController.h"
#include "game/player/StepSounds.h"

namespace hh {

void HeadSwing::describe(FieldList& f) {
    f("swingSmooth", swingSmooth);
    f("swingAmplit_Walk", swingAmplit_Walk);
    f("swingAmplit_Run", swingAmplit_Run);
    f("walk_factor", walk_factor);
    f("run_factor", run_factor);
    f("startPositionCamera", startPositionCamera);
    f("timer", timer);
    f("currentFrequency", currentFrequency);
    f("swingAmplitude", swingAmplitude);
}

void HeadSwing::Start() {
    _PhisController = object().get<PhisController>();
    _StepSounds = object().get<StepSounds>();
    if (!PlayerCamera) PlayerCamera = object().find_child("PlayerCamera");
    startPositionCamera = PlayerCamera ? PlayerCamera->local_position.y : 0;
}

void HeadSwing::Update() {
    if (!_PhisController || !_PhisController->canMove || !PlayerCamera) return;
    const float dt = delta_time();
    float frequency = 0;
    if (_PhisController->isRun) {
        frequency = _PhisController->run_speed * run_factor;
        swingAmplitude = swingAmplit_Run;
    } else {
        const Rigidbody* rb = _PhisController->playerRigidbody;
        const Vec3 v = rb ? rb->velocity() : _PhisController->playerVelocity;
        frequency = glm::length(v) * walk_factor;
        swingAmplitude = swingAmplit_Walk;
    }
    currentFrequency = frequency * dt;
    float y = math::lerp(PlayerCamera->local_position.y, startPositionCamera, dt * swingSmooth);
    const float h = _PhisController->joystick_horizontal();
    const float v = _PhisController->joystick_vertical();
    if (h != 0 || v != 0) {
        const float s = std::sin(timer);
        timer += currentFrequency;
        if (timer > kTwoPi) {
            timer -= kTwoPi;
            if (_StepSounds) _StepSounds->PlayOneStep();
        }
        if (s != 0) y += s * swingAmplitude * math::clamp(std::abs(h) + std::abs(v), 0, 1) * dt;
    } else {
        timer = 0;  // no footsteps while standing still
    }
    PlayerCamera->local_position.set_y(y);
}

}  // namespace hh
