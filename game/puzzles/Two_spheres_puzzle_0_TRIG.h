#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/render_components.h"

namespace hh {

class AudioSource;
class Door;
class GameObject;
class Two_objects_finger_rotation;

// A target zone of the spheres puzzle: the shape piece chosen for this game touching it solves
// the puzzle and unlocks the door.
class Two_spheres_puzzle_0_TRIG : public Behaviour {
    HH_BEHAVIOUR(Two_spheres_puzzle_0_TRIG)
  public:
    GameObject* target_obj = nullptr;
    GameObject* end_puzzle_obj = nullptr;
    std::vector<GameObject*> off_objects_AR;
    AudioSource* end_sound = nullptr;
    Two_objects_finger_rotation* _Two_objects_finger_rotation = nullptr;
    MeshRenderer* blocker_indicator_MR = nullptr;
    Material blocker_indicator_ON_mat;
    Door* _Door = nullptr;

    void OnTriggerEnter(Collider& other) override;

    // The puzzle as it stands once solved, with no sound: for a scene that starts solved.
    void Show_solved();
};

}  // namespace hh
