#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class AudioSource;
class GameObject;
class PLAYER;

// Inspection on the player: holds one object in front of the camera, turns it with one
// finger, and puts it back exactly where it was.
class Objects_inspection : public Behaviour {
    HH_BEHAVIOUR(Objects_inspection)
  public:
    GameObject* inspection_point = nullptr;  // moves with the camera
    bool rotation_ON = false;
    PLAYER* _PLAYER = nullptr;
    GameObject* inspection_obj_TR = nullptr;
    GameObject* start_inspection_obj_TR = nullptr;  // the held object's pose from before
    AudioSource* take_sound = nullptr;
    float rotation_speed = 15;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    void Inspection_ON(GameObject& obj_TR, float to_cam_dist);
    void Inspection_OFF();

  private:
    // The held object's own local pose too: put back under the same parent it comes back
    // bit for bit, not through a round trip of matrices.
    GameObject* start_parent_ = nullptr;
    Vec3 start_local_position_{0, 0, 0};
    Quat start_local_rotation_{1, 0, 0, 0};
};

}  // namespace hh
