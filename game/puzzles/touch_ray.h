#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace hh {

class Camera;

// The puzzles played from a close viewpoint: what a finger points at on them.

// The first collider on MASK within LENGTH units of CAMERA along the ray through PIXEL.
std::optional<RaycastHit> Cast_from_touch(Physics& physics, const Camera& camera, Vec2 pixel,
                                          float length, LayerMask mask);
// A lost finger counts as lifted, so nothing stays pressed under it.
inline bool Touch_ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace hh
