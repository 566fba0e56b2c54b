#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Interaction_TRIG;
class Inventory;

// A story item lying in the world (a key, a keycard, the battery): a tap carries it.
class Inventory_obj : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Inventory_obj)
  public:
    Interaction_TRIG* _Interaction_TRIG = nullptr;
    Inventory* _Inventory = nullptr;

    void Start() override;
    void Button_function() override;
};

}  // namespace hh
