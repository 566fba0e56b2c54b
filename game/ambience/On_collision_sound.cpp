/*
 * Start looks up the object's own audio source; without one, collisions pass in silence.
 */
#include "game/ambience/On_collision_sound.h"

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"

namespace hh {

void On_collision_sound::Start() {
    collision_sound = object().get<AudioSource>();
}

void On_collision_sound::OnCollisionEnter(const Collision&) {
    if (collision_sound) collision_sound->Play();
}

}  // namespace hh
