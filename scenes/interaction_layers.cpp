/*
 * Sets the collision rows of the prompt layers, and builds the ray's mask by taking four layers
 * out of the full set; interactive objects stay in it, so the ray can hit them.
 */
#include "scenes/interaction_layers.h"

namespace hh::interaction_layers {

void configure(Physics& physics) {
    for (int l = 0; l < layers::kCount; ++l) {
        physics.set_layer_collision(kTaken, l, false);
        physics.set_layer_collision(kInteractionZone, l, l == kInteractive);
    }
    physics.set_layer_collision(kInteractive, kPlayer, false);
}

LayerMask visibility_mask() {
    return layers::kAll & ~(layers::mask(layers::kIgnoreRaycast) | layers::mask(kTaken) |
                            layers::mask(kInteractionZone) | layers::mask(kPlayer));
}

}  // namespace hh::interaction_layers
