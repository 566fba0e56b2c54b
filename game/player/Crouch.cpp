#include "game/player/Crouch.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"
#include "game/player/PhisController.h"

namespace hh {

namespace {
constexpr float kCeilingProbeExtra = 0.03f;
}

void Crouch::describe(FieldList& f) {
    f("sittingHeight", sittingHeight);
    f("speedSit", speedSit);
    f("ceiling", ceiling);
    f("up", up);
    f("down", down);
    f("standingHeight", standingHeight);
    f("deltaRayCollider", deltaRayCollider);
    f("deltaCameraPosY", deltaCameraPosY);
    f("epsSit", epsSit);
    f("crouch_ON", crouch_ON);
}

void Crouch::Start() {
    playerCollider = object().get<CapsuleCollider>();
    _PhisController = object().get<PhisController>();
    if (!PlayerCamera) PlayerCamera = object().find_child("PlayerCamera");
    if (!crouch_button_image)
        if (GameObject* button = scene().find("Crouch_Button"))
            crouch_button_image = button->get<Image>();
    standingHeight = playerCollider ? playerCollider->height.value() : 0.0f;
    const float camera_y = PlayerCamera ? PlayerCamera->local_position.y : 0;
    deltaCameraPosY = standingHeight * 0.5f - camera_y;
}

void Crouch::Update() {
    if (!_PhisController || !_PhisController->canMove || !playerCollider) return;
    // The probe starts from the capsule's bottom, which stays put during a crouch, so its length
    // can be the standing height whatever the present height is.
    ray.origin = object().position() - Vec3{0, playerCollider->height * 0.5f, 0};
    ray.direction = math::up();
    if (ceiling && !CeilingProbe()) {
        ceiling = false;
        down = false;
        up = true;
    }
    if (up) {
        ActionSit(standingHeight);
        // Each step covers only a share of the remaining distance, so the height would creep
        // toward its goal; within epsSit it is set exactly and the movement ends.
        if (std::abs(playerCollider->height - standingHeight) < epsSit) {
            playerCollider->height = standingHeight;
            up = false;
        }
    }
    if (down) {
        ActionSit(sittingHeight);
        if (std::abs(playerCollider->height - sittingHeight) < epsSit) {
            playerCollider->height = sittingHeight;
            down = false;
        }
    }
}

bool Crouch::CeilingProbe() const {
    if (!playerCollider) return false;
    // The sphere is slightly thinner than the capsule, 0.45 for a radius of 0.5 at the default, so
    // a wall beside the body is not taken for a ceiling.
    const float radius = playerCollider->radius * (1 - deltaRayCollider);
    return physics()
        .sphere_cast(ray.origin, radius, ray.direction, standingHeight + kCeilingProbeExtra,
                     layers::kAll, QueryTriggers::Ignore, playerCollider->attached_rigidbody())
        .has_value();
}

void Crouch::ActionSit(float someHeight) {
    if (!playerCollider) return;
    const float old_height = playerCollider->height;
    const float new_height = math::lerp(old_height, someHeight, speedSit * delta_time());
    playerCollider->height = new_height;
    // Half the change moves the centre, so the bottom of the capsule stays put.
    object().set_position(object().position() + Vec3{0, (new_height - old_height) * 0.5f, 0});
    if (PlayerCamera) PlayerCamera->local_position.set_y(new_height * 0.5f - deltaCameraPosY);
}

void Crouch::Button_Crouch() {
    if (!crouch_ON) {
        crouch_ON = true;
        if (_PhisController) _PhisController->sitting_ON = true;
        if (crouch_button_image) crouch_button_image->color = crouch_ON_button_color;
        // Clearing the other two flags cancels a rise in progress or a stand request still
        // waiting.
        down = true;
        ceiling = false;
        up = false;
        return;
    }
    crouch_ON = false;
    if (_PhisController) _PhisController->sitting_ON = false;
    if (crouch_button_image) crouch_button_image->color = crouch_OFF_button_color;
    StandUpTest();
}

void Crouch::StandUpTest() {
    if (playerCollider)
        ray.origin = object().position() - Vec3{0, playerCollider->height * 0.5f, 0};
    // crouch_ON is already false while the request waits, so another press crouches again. The
    // down flag is left alone here, so an unfinished descent goes on.
    if (CeilingProbe()) {
        ceiling = true;  // stays down until the probe is clear
        return;
    }
    up = true;
    down = false;
}

}  // namespace hh
