#include "game/interaction/Grab_objects.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/interaction/carry_aim.h"
#include "game/player/PLAYER.h"

namespace hh {

void Grab_objects::describe(FieldList& f) {
    f("grab_speed", grab_speed);
    f("grab_rot_speed", grab_rot_speed);
    f("throw_power", throw_power);
    f("grab_ON", grab_ON);
    f("min_to_grab_point_dist", min_to_grab_point_dist);
}

void Grab_objects::Start() {
    _PLAYER = object().get<PLAYER>();
    if (_PLAYER) player_camera_TR = _PLAYER->player_camera;
}

void Grab_objects::Update() {
    pointer_.Read(input());
    if (grab_ON && grab_obj_TR) Fly_to_hold_point();
    if (pointer_.went_down()) Try_to_grab();
    if (pointer_.went_up() && grab_obj_TR) Drop();
    if (input().GetMouseButtonDown(kThrowMouseButton) && Holding()) Throw();
}

void Grab_objects::Fly_to_hold_point() {
    if (!grab_obj_point_TR) return;
    GameObject& held = *grab_obj_TR;
    const Vec3 target = grab_obj_point_TR->position();
    // Close enough: snap onto the point and end the flight, as parenting takes over from here.
    if (glm::length(held.position() - target) < min_to_grab_point_dist) {
        grab_ON = false;
        held.set_position(target);
        held.set_rotation(grab_obj_point_TR->rotation());
        held.set_parent(grab_obj_point_TR);  // from now on it moves with the camera
        return;
    }
    held.set_position(math::move_towards(held.position(), target, grab_speed * delta_time()));
    held.set_rotation(
        math::slerp(held.rotation(), grab_obj_point_TR->rotation(), grab_rot_speed * delta_time()));
}

void Grab_objects::Try_to_grab() {
    // One object at a time; at a viewpoint or while inspecting, the camera is not the hand.
    if (grab_obj_TR || !_PLAYER || !player_camera_TR || _PLAYER->block_all_control) return;
    hit = Cast_hand_ray(physics(), *player_camera_TR, *_PLAYER);
    if (!Hit_tagged(hit, kGrabbableTag)) return;
    grab_obj_TR = &hit->object();
    grab_obj_RB_ = hit->rigidbody ? hit->rigidbody : grab_obj_TR->get<Rigidbody>();
    if (grab_obj_RB_) grab_obj_RB_->is_kinematic = true;
    Lift_out_of_the_players_way();
    grab_ON = true;
}

void Grab_objects::Lift_out_of_the_players_way() {
    held_layers_.clear();
    // A negative held_layer means objects keep their layers while carried.
    if (held_layer < 0) return;
    Move_to_held_layer(*grab_obj_TR);
}

void Grab_objects::Move_to_held_layer(GameObject& o) {
    // Each object's own layer is recorded, so a hierarchy with mixed layers gets them all back in
    // Release.
    held_layers_.emplace_back(&o, o.layer);
    o.layer = held_layer;
    for (GameObject* child : o.children()) Move_to_held_layer(*child);
}

void Grab_objects::Drop() {
    grab_ON = false;
    Release();
}

void Grab_objects::Throw() {
    // Keep the body, because Release clears grab_obj_RB_. The velocity is set afterwards, when the
    // body is no longer kinematic.
    Rigidbody* body = grab_obj_RB_;
    Release();
    if (body && player_camera_TR) body->set_velocity(player_camera_TR->forward() * throw_power);
}

// Needs an object in hand, as grab_obj_TR is used here without a check.
void Grab_objects::Release() {
    for (auto& [o, layer] : held_layers_) o->layer = layer;
    held_layers_.clear();
    if (grab_obj_RB_) grab_obj_RB_->is_kinematic = false;
    grab_obj_TR->set_parent(nullptr);
    grab_obj_TR = nullptr;
    grab_obj_RB_ = nullptr;
}

}  // namespace hh
