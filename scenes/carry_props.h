#pragma once

// Carrying and dragging: the two behaviours with their hold point put onto a player, and the
// loose things they move. A light box or bucket (tag "Can_be_grabbed") is lifted to the hold
// point and dropped or thrown; a heavy crate or chair (tag "Can_be_dragged") stands frozen
// until the player takes hold of it and walks. Positions are the middle of the thing's bottom.

#include <string>

#include "engine/core/scene.h"

namespace hh {

class Drag_objects;
class Grab_objects;
class PLAYER;

namespace carry_props {

struct Carrying {
    Grab_objects* grab = nullptr;
    Drag_objects* drag = nullptr;
    GameObject* hold_point = nullptr;  // "Grab_obj_point", under the camera
};

// Puts carrying and dragging on HUB's player, whose camera the hub already knows.
Carrying add_carrying(Scene& scene, PLAYER& hub);

GameObject& place_carry_box(Scene& scene, const std::string& name, const Vec3& position);
GameObject& place_bucket(Scene& scene, const std::string& name, const Vec3& position);
GameObject& place_drag_crate(Scene& scene, const std::string& name, const Vec3& position);
// A chair whose back is toward its local -Z, turned YAW degrees.
GameObject& place_drag_chair(Scene& scene, const std::string& name, const Vec3& position,
                             float yaw = 0);

}  // namespace carry_props
}  // namespace hh
