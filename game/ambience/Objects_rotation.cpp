/*
 * Turns a list of parts about one shared choice of local axis, frame by frame.
 */
#include "game/ambience/Objects_rotation.h"

#include "engine/core/game_object.h"

namespace hh {

void Objects_rotation::describe(FieldList& f) {
    f("current_axis", current_axis);
    f("rotation_ON", rotation_ON);
    f("rotation_speed", rotation_speed);
    f("rot_speed_multiplier", rot_speed_multiplier);
    f("current_rot_speed", current_rot_speed);
}

void Objects_rotation::Update() {
    if (!rotation_ON) return;
    current_rot_speed = rotation_speed * rot_speed_multiplier;
    if (current_axis < 0 || current_axis > 2) return;
    Vec3 degrees{0, 0, 0};
    // Scaled by frame time: 1 * 400 over a 0.02 s frame gives 8 degrees.
    degrees[current_axis] = current_rot_speed * delta_time();
    const Quat turn = math::euler(degrees);
    // Multiplying on the right turns each part about its own axis; normalizing stops rounding
    // errors from building up.
    for (GameObject* part : rotation_objects)
        if (part) part->local_rotation = glm::normalize(part->local_rotation * turn);
}

}  // namespace hh
