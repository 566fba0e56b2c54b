#include "game/puzzles/Two_objects_finger_rotation.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/puzzles/touch_ray.h"

namespace hh {

namespace {
bool began(const Touch& t) {
    return t.phase == TouchPhase::Began;
}
bool ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
}  // namespace

void Two_objects_finger_rotation::describe(FieldList& f) {
    f("rotation_sens", rotation_sens);
    f("rot_x_ON", rot_x_ON);
    f("rot_y_ON", rot_y_ON);
    f("obj_0_touch_ID", obj_0_touch_ID);
    f("obj_1_touch_ID", obj_1_touch_ID);
    f("rot_0_ON", rot_0_ON);
    f("rot_1_ON", rot_1_ON);
}

void Two_objects_finger_rotation::Start() {
    if (player_camera) return;
    if (GameObject* cam = scene().find_with_tag("MainCamera")) player_camera = cam->get<Camera>();
}

void Two_objects_finger_rotation::OnEnable() {
    if (frame_collider) frame_collider->set_enabled(false);
}

void Two_objects_finger_rotation::OnDisable() {
    if (frame_collider) frame_collider->set_enabled(true);
    // The next visit starts with nothing held.
    rot_0_ON = rot_1_ON = false;
    if (rot_sound) rot_sound->Stop();
}

void Two_objects_finger_rotation::Update() {
    const auto& touches = input().touches();
    // Release_ended_touches and the line below read the first touch unchecked, so an empty list
    // must stop here.
    if (touches.empty()) return;
    if (began(touches[0]))
        Take(touches[0], 0);
    else if (touches.size() >= 2 && began(touches[1]))
        Take(touches[1], 1);
    Release_ended_touches();
    Turn(rot_obj_0, rot_0_ON, obj_0_touch_ID);
    Turn(rot_obj_1, rot_1_ON, obj_1_touch_ID);
}

void Two_objects_finger_rotation::Take(const Touch& touch, int touch_index) {
    if (!player_camera || Touch_on_interface(engine().ui(), touch)) return;
    const Ray ray = player_camera->ScreenPointToRay(touch.position);
    hit =
        physics().raycast(ray.origin, ray.direction, kRayLength, layer_mask, QueryTriggers::Ignore);
    if (!hit) return;
    const std::string& name = hit->object().name;
    if (rot_obj_0 && name == rot_obj_0->name) {
        obj_0_touch_ID = touch_index;
        rot_0_ON = true;
    } else if (rot_obj_1 && name == rot_obj_1->name) {
        obj_1_touch_ID = touch_index;
        rot_1_ON = true;
    } else {
        return;
    }
    if (rot_sound) rot_sound->Play();
    device().Vibrate();
}

void Two_objects_finger_rotation::Release_ended_touches() {
    const auto& touches = input().touches();
    if (ended(touches[0]) && touches.size() == 1) {
        Stop_all();
        return;
    }
    if (ended(touches[0]))
        Release_touch(0);
    else if (touches.size() >= 2 && ended(touches[1]))
        Release_touch(1);
}

void Two_objects_finger_rotation::Release_touch(int touch_index) {
    // The object on the lifted finger stops; one on a later finger moves down a place, as the
    // second finger becomes the first once the first has lifted.
    const auto release = [touch_index](bool& turning, int& follows) {
        // An object that is not held may keep a stale place, because Take sets it anew before
        // turning starts. With objects 0 and 1 held by touches 0 and 1, lifting touch 0 stops
        // object 0 and changes object 1's place from 1 to 0.
        if (!turning) return;
        if (follows == touch_index)
            turning = false;
        else if (follows > touch_index)
            --follows;
    };
    release(rot_0_ON, obj_0_touch_ID);
    release(rot_1_ON, obj_1_touch_ID);
}

void Two_objects_finger_rotation::Stop_all() {
    rot_0_ON = rot_1_ON = false;
    if (rot_sound) rot_sound->Stop();
}

void Two_objects_finger_rotation::Turn(GameObject* obj, bool turning, int touch_index) {
    const auto& touches = input().touches();
    if (!obj || !turning || touch_index >= static_cast<int>(touches.size())) return;
    // After such a shift the place can still point at the lifted finger in this frame's list,
    // which is why the phase is tested next.
    const Touch& touch = touches[touch_index];
    // A finger lifting this frame has handed its object on; it moves nothing more.
    if (ended(touch)) return;
    const Quat world = obj->rotation();
    Quat turn{1, 0, 0, 0};
    // At 0.3 degrees per pixel, a drag of 100 pixels along x gives -30 degrees about the vertical.
    if (touch.delta.x != 0 && rot_x_ON)
        turn = math::angle_axis(-touch.delta.x * rotation_sens, math::up()) * turn;
    if (touch.delta.y != 0 && rot_y_ON)
        turn = math::angle_axis(touch.delta.y * rotation_sens, Vec3{1, 0, 0}) * turn;
    // Multiplying on the left keeps the axes those of the world, however the object is already
    // turned. Normalizing stops rounding errors from building up over many small turns.
    obj->set_rotation(glm::normalize(turn * world));
}

}  // namespace hh
