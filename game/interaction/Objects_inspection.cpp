#include "game/interaction/Objects_inspection.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"

namespace hh {

void Objects_inspection::describe(FieldList& f) {
    f("rotation_ON", rotation_ON);
    f("rotation_speed", rotation_speed);
}

void Objects_inspection::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    // A separate object keeps the world pose. Inspection_ON refuses to work until this exists.
    start_inspection_obj_TR = &scene().create("Start_inspection_obj_TR");
}

void Objects_inspection::Inspection_ON(GameObject& obj_TR, float to_cam_dist) {
    // Its prompt stays on screen while it is held; a second tap must not take the held pose
    // for the one to go back to, or the object would never find its place again.
    if (inspection_obj_TR || !inspection_point || !start_inspection_obj_TR) return;
    inspection_obj_TR = &obj_TR;
    start_inspection_obj_TR->set_position(obj_TR.position());
    start_inspection_obj_TR->set_rotation(obj_TR.rotation());
    start_parent_ = obj_TR.parent();
    start_local_position_ = obj_TR.local_position;
    start_local_rotation_ = obj_TR.local_rotation;
    // The distance must be set before the point's world position is read below, or the object
    // would land at the previous object's distance.
    inspection_point->local_position = {0, 0, to_cam_dist};
    obj_TR.set_position(inspection_point->position());
    obj_TR.set_rotation(inspection_point->rotation());
    if (_PLAYER) {
        _PLAYER->Block_all_control();
        if (_PLAYER->button_Back_from_inspection)
            _PLAYER->button_Back_from_inspection->SetActive(true);
    }
    rotation_ON = true;
    if (take_sound) take_sound->Play();
}

void Objects_inspection::Update() {
    // Exactly one finger turns the object; with two or more it stays still.
    if (!rotation_ON || !inspection_obj_TR || input().touch_count() != 1) return;
    const Touch& touch = input().touches().front();
    if (touch.phase != TouchPhase::Moved) return;
    const float k = delta_time() * rotation_speed;
    GameObject& held = *inspection_obj_TR;
    // Multiplying on the right turns the object about its own axes. A drag of 10 along x with a
    // frame time of 0.02 and speed 15 gives k = 0.3 and an angle of -3 about y. Normalizing stops
    // rounding errors from building up over many frames.
    held.local_rotation =
        glm::normalize(held.local_rotation * math::euler(touch.delta.y * k, -touch.delta.x * k, 0));
}

void Objects_inspection::Inspection_OFF() {
    if (inspection_obj_TR && start_inspection_obj_TR) {
        inspection_obj_TR->set_position(start_inspection_obj_TR->position());
        inspection_obj_TR->set_rotation(start_inspection_obj_TR->rotation());
        // The world pose set above holds under any parent; the stored local pose means the same
        // place only under the parent it was read from.
        if (inspection_obj_TR->parent() == start_parent_) {
            inspection_obj_TR->local_position = start_local_position_;
            inspection_obj_TR->local_rotation = start_local_rotation_;
        }
    }
    inspection_obj_TR = nullptr;
    if (_PLAYER && _PLAYER->button_Back_from_inspection)
        _PLAYER->button_Back_from_inspection->SetActive(false);
    rotation_ON = false;
}

}  // namespace hh
