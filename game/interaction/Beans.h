#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class PLAYER;

// A bean can lying in the world: a tap adds a portion of beans.
class Beans : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Beans)
  public:
    static constexpr int kTakenLayer = 9;

    PLAYER* _PLAYER = nullptr;

    void Start() override;
    void Button_function() override;
};

}  // namespace hh
