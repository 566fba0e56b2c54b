/*
 * Copies the source's world rotation to the follower on each update.
 */
#include "game/ambience/Copy_rotation.h"

#include "engine/core/game_object.h"

namespace hh {

void Copy_rotation::Update() {
    if (copy_transform && rot_transform) rot_transform->set_rotation(copy_transform->rotation());
}

}  // namespace hh
