#pragma once

// The physics world: rigid bodies and colliders of the loaded scene, stepped once per physics
// step of the engine, with queries (rays, sphere sweeps, line tests, overlaps) filtered by layer
// masks. After each step the trigger and collision callbacks of both objects of every touching
// pair are called. Only pairs where at least one side has a rigid body report; collisions
// between solid colliders need a dynamic body on one side.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace hh {

class CharacterJoint;
class Log;
class GameObject;
class Scene;

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;  // left out of the default query mask
inline constexpr int kUI = 5;
inline constexpr LayerMask kAll = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultQuery = ~(1u << kIgnoreRaycast);
constexpr LayerMask mask(int layer) {
    return layer >= 0 && layer < kCount ? 1u << layer : 0u;
}
}  // namespace layers

// Whether a query sees trigger volumes. Every query says which it wants.
enum class QueryTriggers { Ignore, Hit };

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Vec3 point{0, 0, 0};             // where the surface was hit
    Vec3 normal{0, 0, 0};            // of the surface, facing the query
    float distance = 0;              // how far the ray or sphere travelled
    GameObject& object() const { return collider->object(); }
};

struct ContactPoint {
    Vec3 point{0, 0, 0};   // on the other collider's surface
    Vec3 normal{0, 0, 0};  // from the other collider toward this one
    float separation = 0;  // negative while the two overlap
    Collider* this_collider = nullptr;
    Collider* other_collider = nullptr;
};

// What one side of a touching pair is told about the other.
struct Collision {
    Collider* collider = nullptr;     // the other side
    Rigidbody* rigidbody = nullptr;   // the other side's body, if any
    Vec3 relative_velocity{0, 0, 0};  // this side's velocity minus the other's
    std::vector<ContactPoint> contacts;
    GameObject& object() const { return collider->object(); }
};

class Physics {
  public:
    static constexpr float kGravityY = -9.81f;

    explicit Physics(Log& log);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One step of SECONDS of game time: bodies move, then this step's callbacks run.
    void step(double seconds);
    // Forgets every body and pair without reporting anything (the scene is going).
    void clear();

    Vec3 gravity() const;
    void set_gravity(const Vec3& g);

    // The collision matrix: whether colliders on layers A and B touch and report.
    void set_layer_collision(int a, int b, bool collide);
    bool layers_collide(int a, int b) const;

    // The nearest hit along a ray, a swept sphere or a line. A query does not see colliders
    // that already contain its start (a ray from inside a capsule does not hit the capsule);
    // a sphere that starts just touching a surface hits it at distance 0. Queries see bodies
    // where their objects are now, and static colliders moved by code from the next step on.
    // IGNORE leaves every collider of that body out before any test: a body probing from
    // inside itself (the player's ground check) pays nothing for its own shape.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                      LayerMask mask, QueryTriggers triggers,
                                      const Rigidbody* ignore = nullptr);
    std::optional<RaycastHit> sphere_cast(const Vec3& origin, float radius, const Vec3& direction,
                                          float max_distance, LayerMask mask,
                                          QueryTriggers triggers,
                                          const Rigidbody* ignore = nullptr);
    std::optional<RaycastHit> linecast(const Vec3& start, const Vec3& end, LayerMask mask,
                                       QueryTriggers triggers, const Rigidbody* ignore = nullptr);
    // Every collider overlapping the sphere.
    std::vector<Collider*> overlap_sphere(const Vec3& center, float radius, LayerMask mask,
                                          QueryTriggers triggers);

    size_t colliders_in_world() const;
    size_t bodies_in_world() const;
    size_t touching_pairs() const;
    // Static colliders the last step looked at: those that moved or changed since the step
    // before (on themselves or above them), or came into the world.
    size_t statics_looked_at() const;

    // Bookkeeping for the components.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void switched_on();
    void switched_off(Collider& c);
    void switched_off(Rigidbody& b);
    // Joints (engine/physics/joint.cpp).
    void add(CharacterJoint& j);
    void remove(CharacterJoint& j);
    void switched_off(CharacterJoint& j);
    // Brings bodies and what was switched on or off up to date with the scene.
    void sync();
    // The scene whose moved objects the world follows (null: none).
    void watch(Scene* scene);
    // A collider's own fields were written.
    void collider_changed(Collider& c);

    struct Impl;

  private:
    friend class Rigidbody;
    friend class Collider;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
