#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

namespace hh {

class AudioSource;
class Camera;
class Collider;
class GameObject;
struct Touch;

// Turns two objects with one or two fingers: a finger that begins on an object drags it
// around the world's vertical and right axes until it lifts. Enabled while the viewpoint in
// front of the objects is in use; the frame around them is switched off meanwhile so that it
// does not catch the fingers' rays.
class Two_objects_finger_rotation : public Behaviour {
    HH_BEHAVIOUR(Two_objects_finger_rotation)
  public:
    static constexpr float kRayLength = 5;

    GameObject* rot_obj_0 = nullptr;
    GameObject* rot_obj_1 = nullptr;
    Camera* player_camera = nullptr;
    float rotation_sens = 0.3f;  // degrees per pixel
    bool rot_x_ON = true;
    bool rot_y_ON = true;
    std::optional<RaycastHit> hit;
    int obj_0_touch_ID = 0;  // which touch on the screen, first (0) or second (1)
    int obj_1_touch_ID = 0;
    bool rot_0_ON = false;
    bool rot_1_ON = false;
    LayerMask layer_mask = layers::kDefaultQuery;
    Collider* frame_collider = nullptr;
    AudioSource* rot_sound = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Take(const Touch& touch, int touch_index);
    void Release_ended_touches();
    void Release_touch(int touch_index);
    void Turn(GameObject* obj, bool turning, int touch_index);
    void Stop_all();
};

}  // namespace hh
