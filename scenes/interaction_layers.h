#pragma once

// Physics layers of the interaction prompts, next to those of the grandfather's template:
//   interactive      - what the player can use (pickups, door points, hiding places, things to
//                      inspect): seen by the interaction volume, passed through by the player's
//                      body, so a door point in a doorway or a coin on the floor is no obstacle;
//   taken            - pickups once taken: nothing touches them any more;
//   interaction zone - the player's interaction volume: it meets interactive objects only.
// Prompts show while a ray from the camera reaches their object; solid colliders of any
// layer but these, the player's body and ignore-raycast block it. Trigger volumes never do,
// so interactive objects carry solid colliders.

#include "engine/physics/physics.h"
#include "scenes/grandfather_template.h"
#include "scenes/physics_layers.h"

namespace hh::interaction_layers {

inline constexpr int kTaken = physics_layers::kTaken;
inline constexpr int kInteractive = physics_layers::kInteractive;
inline constexpr int kInteractionZone = physics_layers::kInteractionZone;
inline constexpr int kPlayer = GrandfatherLayers{}.player;
inline constexpr int kDoor = GrandfatherLayers{}.door;  // doors' moving parts

// Sets the collision matrix rows of the three layers as described above.
void configure(Physics& physics);
// What blocks a prompt's visibility ray.
LayerMask visibility_mask();

}  // namespace hh::interaction_layers
