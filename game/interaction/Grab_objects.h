#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"
#include "game/interaction/primary_pointer.h"

namespace hh {

class GameObject;
class PLAYER;
class Rigidbody;

// On the player: the primary pointer going down on a light object tagged "Can_be_grabbed"
// lifts it to the hold point in front of the camera; it is carried while the pointer stays
// down and falls when it goes up. On a desktop the secondary mouse button throws it once it
// has reached the hold point.
class Grab_objects : public Behaviour {
    HH_BEHAVIOUR(Grab_objects)
  public:
    static constexpr const char* kGrabbableTag = "Can_be_grabbed";
    static constexpr int kThrowMouseButton = 1;

    float grab_speed = 10;      // units per second on the way to the hold point
    float grab_rot_speed = 10;  // rotation blend rate toward the hold point's
    float throw_power = 30;
    GameObject* grab_obj_point_TR = nullptr;  // the hold point
    GameObject* grab_obj_TR = nullptr;
    GameObject* player_camera_TR = nullptr;
    std::optional<RaycastHit> hit;
    bool grab_ON = false;  // still flying to the hold point
    float min_to_grab_point_dist = 0.1f;
    // The layer a carried object is on while held, one the scene keeps from the player's body:
    // what the player carries must not shove its carrier. Below 0 the object keeps its own.
    int held_layer = -1;
    PLAYER* _PLAYER = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    // Held and resting on the hold point (not on the way there).
    bool Holding() const { return grab_obj_TR && !grab_ON; }

  private:
    void Fly_to_hold_point();
    void Lift_out_of_the_players_way();
    void Move_to_held_layer(GameObject& o);
    void Try_to_grab();
    void Drop();
    void Throw();
    // Lets go of the object: physical again, back at the scene's root.
    void Release();

    PrimaryPointer pointer_;
    Rigidbody* grab_obj_RB_ = nullptr;
    std::vector<std::pair<GameObject*, int>> held_layers_;  // to give back on release
};

}  // namespace hh
