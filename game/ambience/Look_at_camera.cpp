#include "game/ambience/Look_at_camera.h"

#include "engine/core/scene.h"

namespace hh {

void Look_at_camera::Start() {
    player_camera = scene().find_with_tag("MainCamera");
}

void Look_at_camera::Update() {
    if (!player_camera) return;
    const Vec3 to_camera = player_camera->position() - object().position();
    // On the camera itself there is no direction to face.
    if (glm::length(to_camera) < 1e-5f) return;
    object().set_rotation(math::look_rotation(glm::normalize(to_camera)));
}

}  // namespace hh
