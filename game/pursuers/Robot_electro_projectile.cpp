#include "game/pursuers/Robot_electro_projectile.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/pursuers/Robot.h"

namespace hh {

void Robot_electro_projectile::describe(FieldList& f) {
    f("move_speed", move_speed);
    f("move_ON", move_ON);
}

void Robot_electro_projectile::Start() {
    if (GameObject* p = scene().find_with_tag("Player")) _PLAYER = p->get<PLAYER>();
}

const char* Robot_electro_projectile::Effect_type() const {
    return projectile_type == projectile_type_ENUM::grid ? "grid" : "electro";
}

void Robot_electro_projectile::Update() {
    if (!move_ON) return;
    // Scaled by the frame time, so move_speed is in units per second: at 5, a 0.02 s frame moves
    // it 0.1.
    object().set_position(object().position() +
                          object().forward() * (static_cast<float>(move_speed) * delta_time()));
}

void Robot_electro_projectile::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.object();
    // It leaves the turret through its robot's own body and volumes.
    if (_Robot && (&hit == &_Robot->object() || hit.is_descendant_of(_Robot->object()))) return;
    // A hidden player or a ghost is not held, yet the shot still ends on him.
    if (hit.tag == "Death_player_TRIG" && _PLAYER && !_PLAYER->player_hid &&
        !_PLAYER->ghost_mode_ON)
        _PLAYER->Robot_effect_block(Effect_type(), _Robot);
    object().SetActive(false);
}

}  // namespace hh
