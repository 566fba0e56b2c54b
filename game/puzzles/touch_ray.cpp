/*
 * Turns a touched pixel into a camera ray and returns what it hits, if anything.
 */
#include "game/puzzles/touch_ray.h"

#include "engine/render/render_components.h"

namespace hh {

std::optional<RaycastHit> Cast_from_touch(Physics& physics, const Camera& camera, Vec2 pixel,
                                          float length, LayerMask mask) {
    const Ray ray = camera.ScreenPointToRay(pixel);
    // Trigger colliders are ignored, so zones never block a touch.
    return physics.raycast(ray.origin, ray.direction, length, mask, QueryTriggers::Ignore);
}

}  // namespace hh
