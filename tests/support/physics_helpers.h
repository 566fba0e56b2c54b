#pragma once

// Small scenes and a recorder for tests on the real physics world.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace hh::testing {

// Steps exactly N physics steps (one per tick of 0.02 s).
inline void steps(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.tick(Time::kFixedDelta);
}

// Boxes with colliders only: physics needs nothing drawn, and the engine's tests stay clear of
// the scene builders above it.
inline GameObject& solid_box(Scene& s, const std::string& name, const Vec3& center,
                             const Vec3& size, const Vec3& euler_degrees = {0, 0, 0},
                             GameObject* parent = nullptr) {
    GameObject& o = s.create(name, parent);
    o.local_position = center;
    o.local_scale = size;
    o.local_rotation = math::euler(euler_degrees);
    o.add<BoxCollider>();  // a unit box under the object's scale
    return o;
}

inline GameObject& trigger_box(Scene& s, const std::string& name, const Vec3& center,
                               const Vec3& size, GameObject* parent = nullptr) {
    GameObject& o = solid_box(s, name, center, size, {0, 0, 0}, parent);
    o.get<BoxCollider>()->is_trigger = true;
    return o;
}

inline GameObject& floor_box(Scene& s, const std::string& name = "Floor", float top = 0,
                             Vec3 size = {20, 1, 20}) {
    return solid_box(s, name, {0, top - size.y * 0.5f, 0}, size);
}

inline Rigidbody& ball(Scene& s, const std::string& name, const Vec3& at, float radius = 0.5f) {
    GameObject& o = s.create(name);
    o.local_position = at;
    o.add<SphereCollider>().radius = radius;
    return o.add<Rigidbody>();
}

// Writes every physics callback it gets as "Kind:other", with the contacts of collisions.
class PhysicsJournal : public Behaviour {
    HH_BEHAVIOUR(PhysicsJournal)
  public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void OnTriggerEnter(Collider& o) override { note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { hit("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { hit("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { hit("CollisionExit", c); }

    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) n += e == what ? 1 : 0;
        return n;
    }
    std::string last() const { return events.empty() ? "" : events.back(); }

  private:
    void note(const std::string& kind, Collider& o) {
        events.push_back(kind + ":" + o.object().name);
    }
    void hit(const std::string& kind, const Collision& c) {
        events.push_back(kind + ":" + c.object().name);
        collisions.push_back(c);
    }
};

}  // namespace hh::testing
