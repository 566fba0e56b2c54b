#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui.h"

namespace hh {

class Camera;

// The puzzles played from a close viewpoint: what a finger points at on them.

// The first collider on MASK within LENGTH units of CAMERA along the ray through PIXEL.
std::optional<RaycastHit> Cast_from_touch(Physics& physics, const Camera& camera, Vec2 pixel,
                                          float length, LayerMask mask);
// A finger that came down on an on-screen element (a prompt, the back button) is that
// element's alone: one tap reaches one thing, the topmost.
inline bool Touch_on_interface(const Ui& ui, const Touch& t) {
    return ui.owns_touch(t.id);
}
// A lost finger counts as lifted, so nothing stays pressed under it.
inline bool Touch_ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

}  // namespace hh
