#include "game/puzzles/Nano_lab_door_button_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Turbine.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

void Nano_lab_door_button_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

void Nano_lab_door_button_point::Button_function() {
    if (!enabled()) return;
    if (!_Turbine || !_Turbine->nano_laboratory_energy_ON) {
        if (_PLAYER) _PLAYER->Show_down_text(kNoEnergyText, kTextTime);
        Play(energy_needed_sound);
        return;
    }
    if (_Door) {
        // Set first, so that the attempt made in the same press already finds the flag true.
        _Door->canBeOpenedNow = true;
        _Door->Try_to_open_door();
    }
    Step_done(*this);
    Play(button_sound);
}

}  // namespace hh
