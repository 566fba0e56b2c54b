#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class PLAYER;

// Another consumable placed in the world (adrenaline found in the house): hidden at start
// once taken; a tap gives the player a dose.
class Consumables_for_searches : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Consumables_for_searches)
  public:
    static constexpr int kTakenLayer = 9;

    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void Button_function() override;
};

}  // namespace hh
