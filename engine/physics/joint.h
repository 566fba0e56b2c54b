#pragma once

// Joints hold two rigid bodies together at a point: the bones of a ragdoll. A joint sits on the
// object of one body and names the other; it takes effect while both bodies are in the world.

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

class Rigidbody;
struct JointProxy;

// A ball joint with limits: the body swings within a cone about AXIS and twists about it.
class CharacterJoint : public Component {
  public:
    ~CharacterJoint() override;

    Rigidbody* connected_body = nullptr;  // the other body (the parent bone)
    Vec3 anchor{0, 0, 0};                 // the pivot, in this object's local space
    Vec3 axis{0, -1, 0};                  // the twist axis, in this object's local space
    float swing_limit = 45;               // degrees either way from the axis
    float twist_limit = 25;               // degrees either way about the axis
    bool enable_collision = false;        // whether the two joined bodies collide

    // The body on this object, the one the joint moves with.
    Rigidbody* body() const;
    bool in_world() const { return proxy_ != nullptr; }
    // How far apart the pivot is as seen from the two bodies now, in metres.
    float pivot_error() const;

  protected:
    void on_attach() override;
    void on_detach() override;
    void on_active_changed(bool active) override;

  private:
    friend class Physics;
    JointProxy* proxy_ = nullptr;  // owned by the physics world while in it
};

}  // namespace hh
