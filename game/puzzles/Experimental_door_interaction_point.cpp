#include "game/puzzles/Experimental_door_interaction_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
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

void Experimental_door_interaction_point::describe(FieldList& f) {
    f("pp_key_name", pp_key_name);
    f("pp_door_open_name", pp_door_open_name);
}

void Experimental_door_interaction_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        _Inventory = player->get<Inventory>();
    }
    // A ghost run plays the house afresh: the door stays shut and the keycard lies in wait.
    if (store().GetInt(keys::ghost_mode_ON) != 0) return;
    Hide_used_keycard();
    if (store().GetInt(pp_door_open_name) == 1) Open();
}

void Experimental_door_interaction_point::Hide_used_keycard() {
    if (store().GetInt(pp_key_name) != kUsedUp) return;
    if (GameObject* keycard = scene().find_any(pp_key_name)) keycard->SetActive(false);
}

void Experimental_door_interaction_point::Button_function() {
    if (!enabled()) return;
    if (store().GetInt(pp_key_name) != kCarried) {
        if (_PLAYER) _PLAYER->Show_down_text(kNeedKeyText, kTextTime);
        Play(need_key_sound);
        return;
    }
    Story_step(store(), [&] {
        store().SetInt(pp_door_open_name, 1);
        Use_up_keycard();
    });
    Open();
    Play(use_key_sound);
}

void Experimental_door_interaction_point::Use_up_keycard() {
    // The carried keycard is switched off, so it is looked up among inactive objects too; a
    // keycard left listed would be restored into the inventory at the next start.
    if (GameObject* keycard = scene().find_any(pp_key_name))
        if (_Inventory) _Inventory->Remove_from_inventory(*keycard);
    Show(scene().find(pp_key_name + "_button"), false);
    store().SetInt(pp_key_name, kUsedUp);
}

void Experimental_door_interaction_point::Open() {
    if (_Door) {
        _Door->canBeOpenedNow = true;
        _Door->Try_to_open_door();
    }
    Show(key_on_door, true);
    Step_done(*this);
}

}  // namespace hh
