#include "game/interaction/Consumables_for_searches.h"

#include "engine/core/game_object.h"
#include "game/interaction/Coin.h"

namespace hh {

void Consumables_for_searches::Start() {
    if (Coin::Taken_before(*this)) object().SetActive(false);
}

}  // namespace hh
