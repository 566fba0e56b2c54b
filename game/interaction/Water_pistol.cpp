#include "game/interaction/Water_pistol.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/particles.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/interaction/Water_pistol_particles.h"
#include "game/player/PLAYER.h"

namespace hh {

void Water_pistol::describe(FieldList& f) {
    f("shot_particles", shot_particles);
}

void Water_pistol::OnEnable() {
    // The player is looked up first because Show_ammo writes through it; without one the count is
    // not drawn.
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    if (_PLAYER && !_PLAYER->weapon_buttons_AR.empty() && _PLAYER->weapon_buttons_AR[0])
        _PLAYER->weapon_buttons_AR[0]->SetActive(true);
    Show_ammo(store().GetInt(keys::Water_pistol_ammo));
}

void Water_pistol::Start() {
    if (!water_spray_sound) water_spray_sound = object().get<AudioSource>();
    store().SetInt(keys::Water_pistol, 1);
    Load_first_shots();
}

void Water_pistol::Load_first_shots() {
    // Topped up, never cut down: shots bought beyond the first load are the player's.
    const int ammo = std::max(store().GetInt(keys::Water_pistol_ammo), kFirstLoad);
    store().SetInt(keys::Water_pistol_ammo, ammo);
    Show_ammo(ammo);
    store().Save();
}

void Water_pistol::Update() {
    if (input().GetKeyDown(Key::F)) BUTTON_Shot();
}

void Water_pistol::Show_ammo(int ammo) const {
    if (_PLAYER && _PLAYER->water_pistol_shot_button_text)
        _PLAYER->water_pistol_shot_button_text->text = std::to_string(ammo);
}

void Water_pistol::BUTTON_Shot() {
    // While control is blocked (a capture, an inspection, the pause) water would hit nothing
    // that cares; the shot is not spent.
    if ((_PLAYER && _PLAYER->block_all_control) || engine().time_scale() == 0) return;
    const int ammo = store().GetInt(keys::Water_pistol_ammo);
    if (ammo <= 0) {
        if (_PLAYER) _PLAYER->Show_down_text(kNeedAmmoText, kNeedAmmoTextTime);
        return;
    }
    Show_ammo(add_to_counter(store(), keys::Water_pistol_ammo, -1));
    store().Save();
    Spray();
}

void Water_pistol::Spray() {
    if (water_pistol_particles) {
        water_pistol_particles->Emit(shot_particles);
        // The tracer sits on the emitter's own object and must hear of each burst, or the water
        // would be drawn but hit nothing.
        if (auto* water = water_pistol_particles->object().get<Water_pistol_particles>())
            water->Burst_emitted();
    }
    if (water_spray_sound) water_spray_sound->Play();
}

}  // namespace hh
