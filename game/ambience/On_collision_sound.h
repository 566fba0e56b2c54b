#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;

// A prop that knocks when it hits something; a second hit restarts the sound.
class On_collision_sound : public Behaviour {
    HH_BEHAVIOUR(On_collision_sound)
  public:
    AudioSource* collision_sound = nullptr;  // on its own object, found at start

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace hh
