#include "game/puzzles/Nano_battery_on_lab_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Nano_laboratory_puzzle.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

namespace {
constexpr int kNotFound = 0;
}  // namespace

void Nano_battery_on_lab_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        _Inventory = player->get<Inventory>();
    }
    // The charge is saved but the taking is not: without this the charger would hand out a
    // second battery, or none at all, since the carried one is switched off.
    if (Battery_taken_before()) {
        Show(battery, false);
        Step_done(*this);
    }
}

bool Nano_battery_on_lab_point::Battery_taken_before() const {
    return store().GetInt(keys::Nano_battery) != kNotFound ||
           store().GetInt(keys::Nano_battery_iserted_on_door) == 1;
}

void Nano_battery_on_lab_point::Button_function() {
    if (!enabled()) return;
    if (!_Nano_laboratory_puzzle || !_Nano_laboratory_puzzle->battery_charged) {
        if (_PLAYER) _PLAYER->Show_down_text(kNotChargedText, kTextTime);
        Play(button_sound);
        return;
    }
    GameObject* item = scene().find_any(keys::Nano_battery);
    if (!item || !_Inventory) {
        log().warning("The charged battery has no inventory item to become");
        return;
    }
    if (!_Inventory->Carries(item->name)) _Inventory->Add_to_inventory(*item);
    Taken();
}

void Nano_battery_on_lab_point::Taken() {
    Show(battery, false);
    Play(battery_take_sound);
    Step_done(*this);
}

}  // namespace hh
