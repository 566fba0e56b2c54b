#include "game/puzzles/Fireplace_puzzle_interaction_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/save_keys.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Fireplace_puzzle.h"

namespace hh {

namespace {
constexpr int kCarried = 1;
}  // namespace

void Fireplace_puzzle_interaction_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

void Fireplace_puzzle_interaction_point::Button_function() {
    if (!_Fireplace_puzzle) return;
    // A fire already out needs no water: the point only goes away.
    if (_Fireplace_puzzle->Fire_out()) {
        Used_up();
        return;
    }
    // Only the value 1 passes, so a bottle not yet found and one no longer carried both lead to
    // the hint.
    if (store().GetInt(keys::Water_bottle) != kCarried) {
        if (_PLAYER) _PLAYER->Show_down_text(kNeedWaterText, kTextTime);
        return;
    }
    _Fireplace_puzzle->Fire_OFF();
    Used_up();
}

void Fireplace_puzzle_interaction_point::Used_up() {
    Interaction_obj::Release_button_of(object());
    object().SetActive(false);
}

}  // namespace hh
