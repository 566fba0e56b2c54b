#include "game/puzzles/Fireplace_puzzle.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Story_step.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"

namespace hh {

namespace {
const char* const kWaterBottleItem = "Water_bottle";

void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void Fireplace_puzzle::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _Inventory = player->get<Inventory>();
    // A carried item is switched off, and the plain look-up sees only active objects.
    if (!water_bottle) water_bottle = scene().find_any(kWaterBottleItem);
    if (Fire_out())
        Fire_OFF_on_start();
    else
        Set_key_takeable(false);
}

bool Fireplace_puzzle::Fire_out() const {
    return store().GetInt(keys::Fireplace_fire_extinguished) == 1;
}

void Fireplace_puzzle::Fire_OFF_on_start() {
    show(fire_effect, false);
    show(fire_light, false);
    // Nothing is left to put out.
    show(interaction_point, false);
    Set_key_takeable(true);
}

void Fireplace_puzzle::Fire_OFF() {
    if (fire_effect) {
        // The flames already in the air die out on their own.
        if (auto* particles = fire_effect->get_in_children<ParticleSystem>(true)) particles->Stop();
        if (auto* crackle = fire_effect->get_in_children<AudioSource>(true)) crackle->Stop();
    }
    show(fire_light, false);
    show(smoke_effect, true);
    Set_key_takeable(true);
    Story_step(store(), [&] {
        if (_Inventory && water_bottle) _Inventory->Remove_from_inventory(*water_bottle);
        store().SetInt(keys::Fireplace_fire_extinguished, 1);
    });
}

void Fireplace_puzzle::Set_key_takeable(bool takeable) {
    if (!key) return;
    if (auto* collider = key->get<Collider>()) collider->set_enabled(takeable);
}

}  // namespace hh
