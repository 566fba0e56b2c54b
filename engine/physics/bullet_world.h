#pragma once

// Internal to engine/physics/*.cpp: the Bullet side of the physics world. Nothing outside
// engine/physics includes this file, so no Bullet header reaches the game.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/scene_world.h"

namespace hh {

inline btVector3 to_bt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 from_bt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat from_bt(const btQuaternion& q) {
    return Quat{q.w(), q.x(), q.y(), q.z()};
}

// An object's world pose without building matrices: parents' positions, rotations and scales.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool operator==(const Pose&) const = default;
};
Pose world_pose(const GameObject& o);

// What a shape was built from, to notice when a collider's size or scale changed.
struct ShapeKey {
    Collider::Kind kind = Collider::Kind::Box;
    Vec3 dims{0, 0, 0};
    const MeshData* mesh = nullptr;
    bool operator==(const ShapeKey&) const = default;
};

// Tags for btCollisionObject::getUserIndex(): what the user pointer points to.
enum ProxyTag : int { kColliderTag = 1, kBodyTag = 2 };

struct BodyProxy;

// One object on the way from a collider's object up to the root, as the last sync saw it.
struct PoseLink {
    const GameObject* object = nullptr;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

// Everything a collider's shape, pose and filtering are made from, as the last sync saw it.
// While all of it is unchanged the collider is where Bullet has it, and sync skips the maths.
struct ColliderInputs {
    bool valid = false;
    bool trigger = false;
    int layer = 0;
    Vec3 center{0, 0, 0};
    Vec3 shape_size{0, 0, 0};  // box size, sphere radius, capsule radius and height
    const MeshData* mesh = nullptr;
    const PhysicsMaterial* material = nullptr;
    Vec3 body_center_of_mass{0, 0, 0};
    std::vector<PoseLink> chain;  // the object first, the root last
};

// A collider in the world. Solid colliders on a body's own object are children of the body's
// compound shape; everything else (static colliders, triggers, colliders on a body's child
// objects) is its own Bullet object that follows its scene object.
struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
    Rigidbody* attached = nullptr;  // the body it belongs to, for pairing and callbacks
    BodyProxy* body = nullptr;      // set when it is a child of that body's compound
    bool trigger = false;
    int layer = 0;
    const GameObject* parent = nullptr;  // the object's parent when placed
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> mesh_vertices;  // kept alive for a mesh shape
    std::vector<int> mesh_indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_arrays;
    std::unique_ptr<btCollisionObject> object;  // standalone objects only
    ShapeKey built;
    Pose pose;  // the scene pose last given to Bullet (standalone) or the body's local offset
    const PhysicsMaterial* material = nullptr;
    ColliderInputs seen;
    bool dirty = false;  // listed to be looked at: a static one in the next step
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;
    bool in_world = false;
    bool kinematic = false;
    float mass = 1;
    bool use_gravity = true;
    bool freeze_rotation = false;
    float drag = 0, angular_drag = 0;
    Vec3 center_of_mass{0, 0, 0};
    int layer = 0;
    // The object and its ancestors as the body last wrote or read them; a difference means
    // code moved the object or something above it.
    std::vector<PoseLink> chain;
    bool shape_dirty = true;
    bool moved = true;  // its object or an ancestor was written since the last look
};

// One touching pair of colliders in one step, ordered by serial. Its contact points are a run
// of the step's contact lists, so a record owns no memory.
struct PairRecord {
    std::uint64_t a_serial = 0, b_serial = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::uint32_t first_contact = 0, contact_count = 0;
    bool operator<(const PairRecord& o) const {
        return a_serial != o.a_serial ? a_serial < o.a_serial : b_serial < o.b_serial;
    }
    bool same_pair(const PairRecord& o) const {
        return a_serial == o.a_serial && b_serial == o.b_serial;
    }
};

// What a query lets through: layers, trigger volumes, and one body it looks past.
struct QueryFilter {
    LayerMask mask = layers::kAll;
    QueryTriggers triggers = QueryTriggers::Ignore;
    const Rigidbody* ignore = nullptr;
    bool accepts(const ColliderProxy* p) const;
    // Whether anything on this Bullet object might pass, before the narrow test.
    bool may_pass(const btCollisionObject* o) const;
};

struct PairFilter : btOverlapFilterCallback {
    const Physics::Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// A joint in the world: the constraint between the two bodies' Bullet bodies.
struct JointProxy {
    CharacterJoint* joint = nullptr;
    BodyProxy* a = nullptr;  // the connected body
    BodyProxy* b = nullptr;  // the joint's own body
    std::unique_ptr<btConeTwistConstraint> constraint;
};

// A trigger pair of convex shapes that Bullet would hand to its general solver (GJK, then EPA
// to measure how deep they are, then more runs to gather points): only whether they overlap
// matters, so one distance run decides it, and no contact points are kept.
class TriggerOverlapTest;

// The dispatcher that gives such pairs the cheaper test and keeps a list of those tests.
class TriggerAwareDispatcher : public btCollisionDispatcher {
  public:
    explicit TriggerAwareDispatcher(btCollisionConfiguration* config)
        : btCollisionDispatcher(config) {}
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* w0,
                                        const btCollisionObjectWrapper* w1,
                                        btPersistentManifold* shared,
                                        ebtDispatcherQueryType type) override;
    // Every test of a pair still in the world, whatever it found at its last run.
    const std::vector<TriggerOverlapTest*>& trigger_tests() const { return tests_; }

  private:
    friend class TriggerOverlapTest;
    std::vector<TriggerOverlapTest*> tests_;
};

class TriggerOverlapTest : public btCollisionAlgorithm {
  public:
    TriggerOverlapTest(const btCollisionAlgorithmConstructionInfo& ci,
                       TriggerAwareDispatcher& owner);
    ~TriggerOverlapTest() override;
    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

    // What the last run saw: the two Bullet objects, the compound child on each (-1: none),
    // and whether the shapes overlap.
    const btCollisionObject* object0 = nullptr;
    const btCollisionObject* object1 = nullptr;
    int child0 = -1, child1 = -1;
    bool overlapping = false;

  private:
    TriggerAwareDispatcher& owner_;
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, about 4 MB
// filled in up front; a scene touches a few dozen at once. Past the pools Bullet allocates as
// it goes, so a busier scene only pays for what it uses.
inline btDefaultCollisionConstructionInfo collision_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Physics::Impl {
    explicit Impl(Log& l);
    ~Impl();

    Log& log;
    btDefaultCollisionConfiguration config{collision_pools()};
    TriggerAwareDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SceneWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::array<std::uint32_t, layers::kCount> matrix{};
    Vec3 gravity{0, kGravityY, 0};

    std::vector<Collider*> colliders;  // every registered collider, in the world or not
    std::vector<Rigidbody*> bodies;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderProxy>> collider_proxies;
    // The same proxies split by role: static ones are synced once a step, those attached to
    // a body before every query too.
    std::vector<ColliderProxy*> static_proxies;
    std::vector<ColliderProxy*> attached_proxies;
    // Static ones whose object, an ancestor or own fields changed since the last step: the
    // only ones a step looks at. Static colliders that never move cost nothing.
    std::vector<ColliderProxy*> dirty_statics;
    // The same for those attached to a body, looked at before every query too.
    std::vector<ColliderProxy*> dirty_attached;
    Scene* scene = nullptr;  // whose moved objects mark them
    size_t statics_looked_at = 0;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyProxy>> body_proxies;
    std::unordered_map<const Collider*, std::uint64_t> serials;
    std::uint64_t next_serial = 1;
    bool topology_dirty = true;
    bool matrix_changed = false;
    std::vector<PairRecord> pairs;        // touching after the last step, sorted
    std::vector<CharacterJoint*> joints;  // every registered joint
    std::vector<std::unique_ptr<JointProxy>> joint_proxies;
    std::vector<PairRecord> pending_exits;  // pairs ended by a switch-off, to report
    // This step's touching pairs, their contact points as each side sees them, and the
    // buffers they are built in (kept to spare allocations).
    struct ContactEntry {
        PairRecord pair;
        ContactPoint on_a, on_b;
    };
    struct PairEvent {
        int kind = 0;
        PairRecord pair;
    };
    std::vector<ContactEntry> gathered;
    std::vector<PairRecord> now_pairs;
    std::vector<ContactPoint> contacts_a, contacts_b;
    std::vector<PairEvent> events;
    Collision collision;  // what enter and stay callbacks are handed
    bool flushing = false;

    // ---- world upkeep (physics_world.cpp) ----
    // Static colliders moved by code are picked up at the next step; bodies, their parts
    // and whatever was switched on or off at every query too.
    void sync(bool statics);
    void rebuild_topology();
    void place_body(Rigidbody& rb);
    void place_collider(Collider& c);
    void remove_collider_proxy(Collider& c, bool report_exits);
    void remove_body_proxy(Rigidbody& rb, bool report_exits);
    void build_shape(ColliderProxy& p);
    void rebuild_compound(BodyProxy& b);
    void configure_body(BodyProxy& b);
    void add_body_to_world(BodyProxy& b);
    void remove_body_from_world(BodyProxy& b);
    // Velocities and forces given while the body was not in the world as it is now.
    void apply_pending_motion(BodyProxy& b);
    void wake_bodies_near(const btCollisionObject& o);
    void sync_body(BodyProxy& b);
    // False when the collider must be placed anew (its role changed).
    bool sync_collider(ColliderProxy& p);
    void mark_dirty(ColliderProxy& p);
    // Marks the static colliders on what moved in the scene since the last look.
    void mark_moved();
    void sync_dirty_statics();
    void sync_dirty_attached();
    void rebuild_shape(ColliderProxy& p);
    void move_standalone(ColliderProxy& p, const Pose& placed);
    void write_back_bodies();
    void refilter(btCollisionObject& o);
    void refilter_everything();
    void refresh_contact_materials(const btCollisionObject& o);
    void clear();
    // ---- joints (joint.cpp) ----
    void sync_joints();
    void remove_joint(CharacterJoint& j);
    void drop_joints_of(const BodyProxy& b);
    void clear_joints();
    void step(double seconds);
    Rigidbody* body_for(const Collider& c) const;
    bool wants_in_world(const GameObject& o) const;

    // ---- contacts and callbacks (contacts.cpp) ----
    // Fills the step's pair and contact lists; buffers are kept from step to step.
    void gather_pairs();
    // One touching point of P0 and P1 (none: a trigger test found them overlapping).
    void gather_touch(ColliderProxy* p0, ColliderProxy* p1, const btManifoldPoint* pt);
    void report();
    void drop_pairs_of(const Collider& c, bool report_exits);
    void flush_exits();
    void deliver(int kind, const PairRecord& pair);
    ColliderProxy* collider_at(const btCollisionObject* o, int child_index) const;
    bool pair_current(const PairRecord& p) const;

    // ---- queries (raycast.cpp) ----
    struct StartContact {
        ColliderProxy* collider = nullptr;
        float distance = 0;
        Vec3 point{0, 0, 0};   // on the collider
        Vec3 normal{0, 0, 0};  // from the collider toward the probe
    };
    // Contacts of a sphere at CENTER with everything the filter accepts.
    std::vector<StartContact> probe(const Vec3& center, float radius, const QueryFilter& query,
                                    float reach);
};

// The collider behind a Bullet object (for bodies: the compound child at CHILD_INDEX).
ColliderProxy* proxy_of_shape(const btCollisionShape* shape);
const PhysicsMaterial& material_of(const ColliderProxy* p);

}  // namespace hh
