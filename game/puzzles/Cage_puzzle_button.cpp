#include "game/puzzles/Cage_puzzle_button.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"

namespace hh {

void Cage_puzzle_button::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
}

void Cage_puzzle_button::Button_function() {
    if (!_PLAYER || !camera_point) return;
    camera_point->SetActive(true);
    if (_PLAYER->button_back_from_puzzle) _PLAYER->button_back_from_puzzle->SetActive(true);
    start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
}

}  // namespace hh
