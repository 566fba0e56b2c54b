#include "game/player/PlayerLookAt.h"

#include "engine/core/game_object.h"
#include "game/player/CamRotation.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"

namespace hh {

void PlayerLookAt::describe(FieldList& f) {
    f("look_at_time", look_at_time);
    f("rot_speed", rot_speed);
    f("lookAt_ON", lookAt_ON);
}

void PlayerLookAt::Awake() {
    _PhisController = object().get<PhisController>();
    _CameraRotation = object().get<CamRotation>();
    _PLAYER = object().get<PLAYER>();
    player_camera = object().find_child("PlayerCamera");
}

void PlayerLookAt::Look_at_target(GameObject* _look_target, float _look_at_time, float _rot_speed) {
    look_target = _look_target;
    look_at_time = _look_at_time;
    rot_speed = _rot_speed;
    if (_PLAYER) _PLAYER->Block_all_control();
    start_routine("LookAtTarget_COR", LookAtTarget_COR());
}

Routine PlayerLookAt::LookAtTarget_COR() {
    lookAt_ON = true;
    co_await wait(look_at_time);
    StopLookAtTarget();
    lookAt_ON = false;
}

void PlayerLookAt::Update() {
    if (!lookAt_ON || !look_target || !player_camera) return;
    const Vec3 toward = look_target->position() - player_camera->position();
    // A target at the camera's own position gives no direction to look in, so the rotation is left
    // alone.
    if (glm::length(toward) < 1e-6f) return;
    const Quat look = math::look_rotation(toward);
    // A rot_speed of 2 and a 0.02 s frame close 4% of the remaining turn, so the camera eases in
    // and may still be short of the target when time runs out.
    player_camera->set_rotation(
        math::slerp(player_camera->rotation(), look, rot_speed * delta_time()));
}

void PlayerLookAt::StopLookAtTarget() {
    if (player_camera) {
        player_camera->local_position = kCameraRestPoint;
        player_camera->local_rotation = Quat{1, 0, 0, 0};
    }
    // The look turns the camera toward its own target pitch once control is back; that
    // target must be the level rest pose too, or the old pitch would come back.
    if (_CameraRotation) _CameraRotation->cameraTargetRot = Quat{1, 0, 0, 0};
    if (_PLAYER) {
        // A capture may have taken the player from a viewpoint: the camera is on the body now.
        _PLAYER->Left_viewpoint();
        _PLAYER->Unblock_all_control();
    }
}

}  // namespace hh
