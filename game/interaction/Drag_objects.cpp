#include "game/interaction/Drag_objects.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/interaction/carry_aim.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"

namespace hh {

void Drag_objects::describe(FieldList& f) {
    f("drag_power", drag_power);
    f("drag_dist", drag_dist);
}

void Drag_objects::Start() {
    _PLAYER = object().get<PLAYER>();
    _PhisController = object().get<PhisController>();
    if (_PLAYER) player_camera_TR = _PLAYER->player_camera;
}

bool Drag_objects::Dragging() const {
    return _PhisController && _PhisController->drag_ON && drag_obj_RB;
}

void Drag_objects::Update() {
    pointer_.Read(input());
    if (pointer_.went_down()) Try_to_start_drag();
    if (pointer_.went_up() && Dragging()) End_drag();
}

void Drag_objects::Try_to_start_drag() {
    // At a viewpoint or while inspecting, the camera is not the player's hand.
    if (!_PLAYER || !_PhisController || !player_camera_TR || _PLAYER->block_all_control) return;
    hit = Cast_hand_ray(physics(), *player_camera_TR, *_PLAYER);
    if (!Hit_tagged(hit, kDraggableTag)) return;
    Rigidbody* body = hit->rigidbody ? hit->rigidbody : hit->object().get<Rigidbody>();
    if (!body) return;
    drag_obj_RB = body;
    drag_dist = glm::length(object().position() - hit->object().position());
    drag_obj_RB->is_kinematic = false;
    _PhisController->drag_ON = true;
}

void Drag_objects::End_drag() {
    drag_obj_RB->is_kinematic = true;  // frozen where it is, even in mid-air
    _PhisController->drag_ON = false;
}

// Only a walking player pulls: standing still leaves the object's velocity to physics.
void Drag_objects::FixedUpdate() {
    if (!Dragging() || !_PhisController->move_ON) return;
    const Vec3 held_at = drag_obj_RB->object().position() + drag_obj_RB->center_of_mass;
    drag_obj_RB->set_velocity((object().position() - held_at) * drag_power);
}

}  // namespace hh
