#pragma once

// Colliders: the shapes that bodies, walls and trigger volumes occupy in the physics world.
// Sizes are in the object's local space and follow its scale.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/watched.h"
#include "engine/math/math.h"
#include "engine/render/render_components.h"

namespace hh {

class Rigidbody;
struct ColliderProxy;

// How two touching surfaces mix their values. When the two sides differ, the later one in
// this list wins (Maximum over Multiply over Minimum over Average).
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

struct PhysicsMaterial {
    std::string name;
    float friction = 0.6f;
    float bounciness = 0;  // 0 no bounce, 1 keeps all speed
    PhysicsCombine friction_combine = PhysicsCombine::Average;
    PhysicsCombine bounce_combine = PhysicsCombine::Average;
};
using PhysicsMaterialPtr = std::shared_ptr<const PhysicsMaterial>;

// A collider belongs to the Rigidbody on its object or on the nearest ancestor that has one;
// without one it is static. A trigger takes no part in collisions and only reports overlaps.
class Collider : public Component {
  public:
    enum class Kind { Box, Sphere, Capsule, Mesh };

    ~Collider() override;
    virtual Kind kind() const = 0;

    // What the fields below call when written: the physics world looks at this collider again.
    void fields_changed();

    // Writes are noticed (engine/core/watched.h).
    Watched<bool, Collider, &Collider::fields_changed> is_trigger{this, false};
    // Offset in the object's local space.
    WatchedVec3<Collider, &Collider::fields_changed> center{this, {0, 0, 0}};
    // Null: the default material.
    Watched<PhysicsMaterialPtr, Collider, &Collider::fields_changed> material{this, nullptr};

    // A disabled collider leaves the world at once; its overlaps end with an exit.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // The body this collider moves with, if any.
    Rigidbody* attached_rigidbody() const;
    bool in_world() const { return proxy_ != nullptr; }
    // The collider's centre in world space.
    Vec3 world_center() const;

  protected:
    void on_attach() override;
    void on_detach() override;
    void on_active_changed(bool active) override;

  private:
    friend class Physics;
    bool enabled_ = true;
    ColliderProxy* proxy_ = nullptr;  // owned by the physics world while in it
};

class BoxCollider : public Collider {
  public:
    Kind kind() const override { return Kind::Box; }
    WatchedVec3<Collider, &Collider::fields_changed> size{this, {1, 1, 1}};
};

class SphereCollider : public Collider {
  public:
    Kind kind() const override { return Kind::Sphere; }
    Watched<float, Collider, &Collider::fields_changed> radius{this, 0.5f};
};

// Upright along the object's Y axis. HEIGHT is the whole length, caps included; a height
// below twice the radius makes it a sphere. Both may change while the game runs.
class CapsuleCollider : public Collider {
  public:
    Kind kind() const override { return Kind::Capsule; }
    Watched<float, Collider, &Collider::fields_changed> radius{this, 0.5f};
    Watched<float, Collider, &Collider::fields_changed> height{this, 2.0f};
};

// A triangle mesh for level geometry. It is meant for static objects and kinematic bodies.
class MeshCollider : public Collider {
  public:
    Kind kind() const override { return Kind::Mesh; }
    Watched<std::shared_ptr<const MeshData>, Collider, &Collider::fields_changed> mesh{this,
                                                                                       nullptr};
};

}  // namespace hh
