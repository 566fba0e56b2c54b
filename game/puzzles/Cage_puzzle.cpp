#include "game/puzzles/Cage_puzzle.h"

#include "engine/core/engine.h"
#include "game/core/save_keys.h"
#include "game/interaction/Door.h"

namespace hh {

void Cage_puzzle::Close_cage() {
    if (door_TR) {
        door_TR->local_rotation = Quat{1, 0, 0, 0};
        if (auto* door = door_TR->get<Door>()) door->open = false;
    }
    store().SetInt(keys::Cage_open, 0);
    store().Save();
    if (close_cage_sound) close_cage_sound->Play();
}

}  // namespace hh
