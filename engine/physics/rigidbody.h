#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace hh {

struct BodyProxy;

enum class ForceMode {
    Force,           // newtons, spread over the physics step
    Impulse,         // newton-seconds, at once
    Acceleration,    // like Force, ignoring mass
    VelocityChange,  // like Impulse, ignoring mass
};

// Makes its object's colliders move under physics. A dynamic body is moved by the world and
// writes its pose back to its object; a kinematic one follows its object and pushes others.
// Setting the object's pose by code moves the body there at the next step or query.
// Velocities and forces given before the body is in the world as it is now set up (made this
// frame, or just let go from kinematic) are kept and applied as it enters; a resting body
// sleeps and wakes when touched, pushed, given a velocity or moved by code.
class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass = 1;
    bool is_kinematic = false;
    bool use_gravity = true;
    bool freeze_rotation = false;  // no turning by contacts or torque
    float drag = 0;                // linear damping, per second
    float angular_drag = 0.05f;
    Vec3 center_of_mass{0, 0, 0};  // in the object's local space

    // Linear velocity in units per second; angular velocity in radians per second.
    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;
    void set_angular_velocity(const Vec3& w);
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 world_center_of_mass() const;
    bool in_world() const { return proxy_ != nullptr; }
    // Whether the world has let it fall asleep (a body out of the world is not asleep).
    bool sleeping() const;

  protected:
    void on_attach() override;
    void on_detach() override;
    void on_active_changed(bool active) override;

  private:
    friend class Physics;
    // What waits for the body to be in the world as it is set up now.
    struct PendingMotion {
        std::optional<Vec3> velocity;
        std::optional<Vec3> angular_velocity;
        Vec3 force{0, 0, 0};         // newtons, for its first step
        Vec3 acceleration{0, 0, 0};  // the same, ignoring mass
        bool any() const {
            return velocity || angular_velocity || force != Vec3{0, 0, 0} ||
                   acceleration != Vec3{0, 0, 0};
        }
    };
    // The Bullet side when it can take a velocity or force at once.
    bool ready() const;
    BodyProxy* proxy_ = nullptr;  // owned by the physics world while in it
    PendingMotion pending_;
};

}  // namespace hh
