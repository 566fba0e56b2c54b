#include "game/pursuers/Turret.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/player/PLAYER.h"

namespace hh {

void Turret::describe(FieldList& f) {
    f("rot_ON", rot_ON);
    f("rot_speed", rot_speed);
    f("player_on_trig", player_on_trig);
}

void Turret::Start() {
    if (GameObject* p = scene().find_with_tag("Player")) _PLAYER = p->get<PLAYER>();
    if (_PLAYER) death_phis_camera_TR = _PLAYER->player_camera;
    target = idle_target;
    start_routine("Vision_ray_COR", Vision_ray_COR());
}

void Turret::Update() {
    if (!rot_ON || !target) return;
    const Vec3 toward = target->position() - object().position();
    // A direction of almost no length gives no usable look rotation, so the turret keeps its aim.
    if (glm::length(toward) < 1e-4f) return;
    // Each step covers a share of the angle left: speed 10 over 0.02 s turns it a fifth of the
    // way.
    object().set_rotation(
        math::slerp(object().rotation(), math::look_rotation(toward), rot_speed * delta_time()));
}

Routine Turret::Vision_ray_COR() {
    for (;;) {
        co_await wait(kVisionInterval);
        // A ghost is never noticed; the turret keeps whatever aim it had.
        if (store().GetInt(keys::ghost_mode_ON) != 0) continue;
        if (!Player_in_line_of_fire()) {
            target = idle_target;
            continue;
        }
        // Another turret has already fired: one death is enough.
        if (store().GetInt(keys::Death_ON) != 0) co_return;
        Fire();
        co_return;
    }
}

bool Turret::Player_in_line_of_fire() {
    // A hidden player is out of every pursuer's sight, the turrets' too.
    if (!player_on_trig || !_PLAYER || _PLAYER->player_hid) return false;
    if (!fire_point || !death_phis_camera_TR) return false;
    return !physics().linecast(fire_point->position(), death_phis_camera_TR->position(), layer_mask,
                               QueryTriggers::Ignore);
}

void Turret::Fire() {
    store().SetInt(keys::Death_ON, 1);
    target = death_phis_camera_TR;
    if (fire_effect) {
        fire_effect->SetActive(true);
        if (auto* shot = fire_effect->get<AudioSource>()) shot->Play();
    }
    log().info("Turret " + object().name + " shot the player");
    // _PLAYER is not checked here; Fire may only follow a successful Player_in_line_of_fire.
    start_routine("Death_COR", _PLAYER->Death_COR());
}

}  // namespace hh
