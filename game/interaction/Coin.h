#pragma once

#include "engine/core/behaviour.h"
#include "game/interaction/Interactive.h"

namespace hh {

class Grandfather;
class PLAYER;

// A coin lying in the world or thrown by the player. Its noise draws the grandfather unless
// he is already chasing the player.
class Coin : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Coin)
  public:
    static constexpr int kTakenLayer = 9;

    PLAYER* _PLAYER = nullptr;
    Grandfather* _Grandfather = nullptr;

    void Start() override;
    void Button_function() override;
    void OnCollisionEnter(const Collision& collision) override;

    // Pickups whose key reads 0 were taken in an earlier run and stay hidden.
    static bool Taken_before(const Behaviour& pickup);
};

}  // namespace hh
