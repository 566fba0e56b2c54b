#include "game/player/CamRotation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "game/core/save_keys.h"
#include "game/player/Cam_touch_zone.h"
#include "game/player/PhisController.h"

namespace hh {

void CamRotation::describe(FieldList& f) {
    f("camera_sens", camera_sens);
    f("clampVerticalRotation", clampVerticalRotation);
    f("minimumVert", minimumVert);
    f("maximumVert", maximumVert);
    f("smooth", smooth);
    f("smoothTime", smoothTime);
    f("mouseInversionFactor", mouseInversionFactor);
}

void CamRotation::Start() {
    _PhisController = object().get<PhisController>();
    if (!PlayerCamera) PlayerCamera = scene().find("PlayerCamera");
    // The targets begin at the present rotations, so the first Update does not swing the view.
    transformTargetRot = object().local_rotation;
    cameraTargetRot = PlayerCamera ? PlayerCamera->local_rotation : Quat{1, 0, 0, 0};
    // The in-game menu writes the key on the first start of a playable scene; until then the
    // default stands rather than a look that does not turn.
    if (store().HasKey(keys::camera_sens)) camera_sens = store().GetFloat(keys::camera_sens);
}

Quat CamRotation::ClampRotationAroundXAxis(Quat q) const {
    // With w divided out, x is the tangent of half the pitch, and atan gives the angle back. At
    // the default limit a pitch of 85 becomes 80, and x becomes tan 40, about 0.84; normalize then
    // restores unit length.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    float pitch = 2 * std::atan(q.x) * math::kRad2Deg;
    pitch = math::clamp(pitch, minimumVert, maximumVert);
    q.x = std::tan(0.5f * pitch * math::kDeg2Rad);
    return glm::normalize(q);
}

void CamRotation::Update() {
    if (!_PhisController || !_PhisController->canLook) return;
    const Vec2 drag = _Cam_touch_zone ? _Cam_touch_zone->TouchDist : Vec2{0, 0};
    // The drag is already the distance covered in this frame, so it is not multiplied by the frame
    // time.
    transformTargetRot = transformTargetRot * math::euler(0, drag.x * camera_sens, 0);
    cameraTargetRot =
        cameraTargetRot *
        math::euler(-(camera_sens * drag.y * static_cast<float>(mouseInversionFactor)), 0, 0);
    if (clampVerticalRotation) cameraTargetRot = ClampRotationAroundXAxis(cameraTargetRot);
    // Despite its name smoothTime is a rate: at 50 and 60 frames a second, each frame covers 50 /
    // 60, about 0.83, of the angle that is left.
    const float t = smoothTime * delta_time();
    GameObject& body = object();
    if (smooth) {
        body.local_rotation =
            glm::normalize(math::slerp(body.local_rotation, transformTargetRot, t));
        if (PlayerCamera)
            PlayerCamera->local_rotation =
                glm::normalize(math::slerp(PlayerCamera->local_rotation, cameraTargetRot, t));
    } else {
        body.local_rotation = transformTargetRot;
        if (PlayerCamera) PlayerCamera->local_rotation = cameraTargetRot;
    }
}

}  // namespace hh
