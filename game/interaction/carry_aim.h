#pragma once

#include <optional>

#include "engine/physics/physics.h"

namespace hh {

class GameObject;
class PLAYER;

// The reach ray of carrying and dragging: from the camera along its line of sight, as far as
// the hub's hand reaches, against the hub's layers. Solid things only: the player's own
// interaction volume and other triggers are not something to take hold of.
std::optional<RaycastHit> Cast_hand_ray(Physics& physics, const GameObject& camera,
                                        const PLAYER& hub);

// Whether HIT landed on a collider whose own object carries TAG.
bool Hit_tagged(const std::optional<RaycastHit>& hit, const char* tag);

}  // namespace hh
