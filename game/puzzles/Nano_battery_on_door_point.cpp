#include "game/puzzles/Nano_battery_on_door_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Story_step.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

namespace {
constexpr int kCarried = 1;
constexpr int kUsedUp = 2;
}  // namespace

void Nano_battery_on_door_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        _Inventory = player->get<Inventory>();
    }
    // A carried item is switched off, and the plain look-up sees only active objects.
    if (!nano_battery) nano_battery = scene().find_any(keys::Nano_battery);
    if (store().GetInt(keys::Nano_battery_iserted_on_door) == 1) Battery_already_inserted_in_door();
}

void Nano_battery_on_door_point::Button_function() {
    if (!enabled()) return;
    if (store().GetInt(keys::Nano_battery) != kCarried) {
        if (_PLAYER) _PLAYER->Show_down_text(kNeedBatteryText, kTextTime);
        Play(battery_needed_sound);
        return;
    }
    Story_step(store(), [&] {
        store().SetInt(keys::Nano_battery_iserted_on_door, 1);
        if (_Inventory && nano_battery) _Inventory->Remove_from_inventory(*nano_battery);
        // Used up even if the list had lost it, so no reload gives it back.
        store().SetInt(keys::Nano_battery, kUsedUp);
    });
    Play(battery_insert_sound);
    Open_door();
}

void Nano_battery_on_door_point::Battery_already_inserted_in_door() {
    Open_door();
}

void Nano_battery_on_door_point::Open_door() {
    Show(battery_on_door, true);
    if (_Door) {
        _Door->canBeOpenedNow = true;
        _Door->Try_to_open_door();
    }
    Step_done(*this);
}

}  // namespace hh
