#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"
#include "game/interaction/primary_pointer.h"

namespace hh {

class GameObject;
class PLAYER;
class PhisController;
class Rigidbody;

// On the player: the primary pointer going down on a heavy object tagged "Can_be_dragged"
// pulls it along behind the player while the pointer stays down. The player goes crouched
// and slow meanwhile; the object is physical only while dragged and frozen otherwise.
class Drag_objects : public Behaviour {
    HH_BEHAVIOUR(Drag_objects)
  public:
    static constexpr const char* kDraggableTag = "Can_be_dragged";

    float drag_power = 10;
    Rigidbody* drag_obj_RB = nullptr;  // kept after a drag ends, inert then
    GameObject* player_camera_TR = nullptr;
    std::optional<RaycastHit> hit;
    float drag_dist = 0;  // from the player to the object when the drag began
    PLAYER* _PLAYER = nullptr;
    PhisController* _PhisController = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    bool Dragging() const;

  private:
    void Try_to_start_drag();
    void End_drag();

    PrimaryPointer pointer_;
};

}  // namespace hh
