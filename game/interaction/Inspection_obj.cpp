/*
 * Looks up the player's inspection component once at the start; a tap then passes it this object
 * and its viewing distance, or does nothing if none was found.
 */
#include "game/interaction/Inspection_obj.h"

#include "engine/core/scene.h"
#include "game/interaction/Objects_inspection.h"

namespace hh {

void Inspection_obj::Start() {
    if (GameObject* player = scene().find_with_tag("Player"))
        _Objects_inspection = player->get<Objects_inspection>();
}

void Inspection_obj::Button_function() {
    if (_Objects_inspection) _Objects_inspection->Inspection_ON(object(), to_camera_dist);
}

}  // namespace hh
