/*
 * Casts the camera ray that carrying and dragging share, and tests by tag what it met.
 */
#include "game/interaction/carry_aim.h"

#include "engine/core/game_object.h"
#include "game/player/PLAYER.h"

namespace hh {

std::optional<RaycastHit> Cast_hand_ray(Physics& physics, const GameObject& camera,
                                        const PLAYER& hub) {
    return physics.raycast(camera.position(), camera.forward(), hub.hand_dist, hub.layerMask,
                           QueryTriggers::Ignore);
}

bool Hit_tagged(const std::optional<RaycastHit>& hit, const char* tag) {
    // The order matters: a miss, or a hit without a collider, answers false before object() is
    // asked for.
    return hit && hit->collider && hit->object().tag == tag;
}

}  // namespace hh
