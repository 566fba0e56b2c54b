// The physics world's upkeep: which colliders and bodies are in the Bullet world, their shapes
// and poses kept in step with the scene, and the step itself.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/physics/bullet_world.h"

namespace hh {

namespace {

// Floor for box half sizes and for sphere and capsule radii, so a size or scale of zero still
// gives Bullet a shape with some extent.
constexpr float kMinSize = 0.001f;
// Bullet reads a mass of zero as immovable, so a dynamic body set to 0 or less is given this mass
// instead.
constexpr float kMinMass = 1e-4f;
// Sleeping bodies this close to a static collider that appears, moves or goes are woken.
constexpr float kWakeMargin = 0.05f;

// The mode with the larger enum value wins, so the result depends on the order in which
// PhysicsCombine declares its values, but not on which side comes first. For 0.2 and 0.6, Minimum
// gives 0.2, Multiply 0.12, Maximum 0.6 and Average 0.4.
float combine(float a, PhysicsCombine ma, float b, PhysicsCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicsCombine::Minimum:
            return std::min(a, b);
        case PhysicsCombine::Multiply:
            return a * b;
        case PhysicsCombine::Maximum:
            return std::max(a, b);
        case PhysicsCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

// Finds the collider behind one side of a contact. The shape's own user pointer, set by
// build_shape, is tried first. A mesh contact may arrive with a temporary triangle shape that has
// none, so the collision object is asked next. For a body, the index picks a child of its
// compound. Null means no collider was found, and material_of turns that into the default
// material.
ColliderProxy* proxy_for_wrapper(const btCollisionObjectWrapper* w, int index) {
    if (auto* p = proxy_of_shape(w->getCollisionShape())) return p;
    const btCollisionObject* o = w->getCollisionObject();
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    // An index outside the compound's children, such as Bullet's -1 for "no child", must not reach
    // getChildShape.
    if (b && index >= 0 && index < b->compound->getNumChildShapes())
        return proxy_of_shape(b->compound->getChildShape(index));
    return nullptr;
}

// Mixes the two sides' materials as each contact point appears.
bool mix_materials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                   const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsMaterial& m0 = material_of(proxy_for_wrapper(w0, index0));
    const PhysicsMaterial& m1 = material_of(proxy_for_wrapper(w1, index1));
    // Replaces the mix Bullet made from the collision objects' own friction and restitution, which
    // know nothing of the materials or their combine modes.
    cp.m_combinedFriction =
        combine(m0.friction, m0.friction_combine, m1.friction, m1.friction_combine);
    cp.m_combinedRestitution =
        combine(m0.bounciness, m0.bounce_combine, m1.bounciness, m1.bounce_combine);
    return true;
}

float max_abs(const Vec3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Reduces a collider to what its Bullet shape depends on: kind, scaled sizes and mesh pointer.
// sync_collider compares this with the key last built, so an edit that leaves the key equal costs
// no rebuild. Scale signs are dropped: a box of size (2, 1, 1) under scale (-3, 1, 1) has dims (6,
// 1, 1).
ShapeKey key_for(const Collider& c, const Vec3& scale) {
    ShapeKey k;
    k.kind = c.kind();
    const Vec3 s = glm::abs(scale);
    switch (c.kind()) {
        case Collider::Kind::Box:
            k.dims = static_cast<const BoxCollider&>(c).size * s;
            break;
        case Collider::Kind::Sphere:
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale
            // (1, 3, 2) becomes 1.5.
            k.dims = {static_cast<const SphereCollider&>(c).radius * max_abs(s), 0, 0};
            break;
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            // The capsule stands along y. Its round section takes the larger of x and z, and the
            // height here still includes both caps.
            k.dims = {cap.radius * std::max(s.x, s.z), cap.height * s.y, 0};
            break;
        }
        case Collider::Kind::Mesh:
            k.dims = s;
            k.mesh = static_cast<const MeshCollider&>(c).mesh.get();
            break;
    }
    return k;
}

btTransform transform_of(const Vec3& position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

// Where a standalone collider sits: its object's pose moved by its centre offset.
Pose collider_pose(const Collider& c, const Pose& object_pose) {
    Pose p = object_pose;
    p.position += object_pose.rotation * (object_pose.scale * c.center);
    return p;
}

// Bullet keeps a body's origin at its centre of mass, so the pose is shifted there from the
// object's origin. An unrotated object at (0, 5, 0) with scale 2 and centre of mass (0, 0.5, 0)
// puts the body at (0, 6, 0). write_back_bodies undoes this shift.
Pose body_pose(const BodyProxy& b, const Pose& object_pose) {
    Pose p = object_pose;
    p.position += object_pose.rotation * (object_pose.scale * b.center_of_mass);
    return p;
}

// The collider's own size fields, whatever its kind (the mesh is compared apart).
Vec3 shape_size_of(const Collider& c, Collider::Kind kind) {
    switch (kind) {
        case Collider::Kind::Box:
            return static_cast<const BoxCollider&>(c).size;
        case Collider::Kind::Sphere:
            // Unused components stay zero, so two readings of the same kind can be compared as
            // whole vectors.
            return {static_cast<const SphereCollider&>(c).radius, 0, 0};
        case Collider::Kind::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            return {cap.radius, cap.height, 0};
        }
        case Collider::Kind::Mesh:
            break;
    }
    return {0, 0, 0};
}

const MeshData* mesh_of(const Collider& c, Collider::Kind kind) {
    return kind == Collider::Kind::Mesh ? static_cast<const MeshCollider&>(c).mesh.get() : nullptr;
}

// Whether O and its ancestors are the same objects with the same local poses as in CHAIN.
// A part of a body's own shape moves with the body and is shaped only by the scales.
bool chain_unchanged(const std::vector<PoseLink>& chain, const GameObject& o, bool scales_only) {
    // Climbs from the object towards the root beside the remembered links. The pointers are
    // compared before anything is read through AT, so a hierarchy that became shorter ends in a
    // mismatch and not in a null access, and a remembered object that no longer exists is not
    // read.
    const GameObject* at = &o;
    for (const PoseLink& link : chain) {
        if (at != link.object || link.scale != at->local_scale) return false;
        if (!scales_only &&
            (link.position != at->local_position || link.rotation != at->local_rotation))
            return false;
        at = at->parent();
    }
    // Ancestors left over mean the hierarchy grew at the top. An empty chain also ends here with
    // AT set, so a chain that was not yet remembered counts as changed.
    return at == nullptr;
}

// Stores the object first and its root last, the order in which chain_unchanged walks. The local
// poses are copied, so later edits show up as differences.
void remember_chain(std::vector<PoseLink>& chain, const GameObject& object) {
    chain.clear();
    for (const GameObject* o = &object; o; o = o->parent())
        chain.push_back({o, o->local_position, o->local_rotation, o->local_scale});
}

// Compares raw fields and local poses, without composing a world pose. The kind comes from the
// built key, which key_for took from this same collider, so the casts in the helpers match its
// real type.
bool inputs_unchanged(const ColliderProxy& p) {
    const ColliderInputs& seen = p.seen;
    const Collider& c = *p.collider;
    const Collider::Kind kind = p.built.kind;
    return seen.valid && seen.trigger == c.is_trigger && seen.layer == c.object().layer &&
           seen.center == c.center && seen.material == c.material.get() &&
           seen.shape_size == shape_size_of(c, kind) && seen.mesh == mesh_of(c, kind) &&
           (!p.body || seen.body_center_of_mass == p.body->center_of_mass) &&
           chain_unchanged(seen.chain, c.object(), p.body != nullptr);
}

// Must record the same fields that inputs_unchanged reads: one compared but not stored here would
// make the collider look changed at each sync, and one stored but not compared would let an edit
// go unnoticed.
void remember_inputs(ColliderProxy& p) {
    ColliderInputs& seen = p.seen;
    const Collider& c = *p.collider;
    const Collider::Kind kind = p.built.kind;
    seen.valid = true;
    seen.trigger = c.is_trigger;
    seen.layer = c.object().layer;
    seen.center = c.center;
    seen.material = c.material.get();
    seen.shape_size = shape_size_of(c, kind);
    seen.mesh = mesh_of(c, kind);
    seen.body_center_of_mass = p.body ? p.body->center_of_mass : Vec3{0, 0, 0};
    remember_chain(seen.chain, c.object());
}

}  // namespace

// Composes the pose from the object outwards: each ancestor scales, turns and then shifts what has
// been gathered so far. A child at (1, 0, 0) under an unrotated parent at (0, 2, 0) with scale 3
// lands at (3, 2, 0). Nothing is cached, so the cost grows with depth. Scales multiply by
// component, so a turned child under an uneven scale is not sheared.
Pose world_pose(const GameObject& o) {
    Pose p{o.local_position, o.local_rotation, o.local_scale};
    for (const GameObject* a = o.parent(); a; a = a->parent()) {
        p.position = a->local_position + a->local_rotation * (a->local_scale * p.position);
        p.rotation = a->local_rotation * p.rotation;
        p.scale = a->local_scale * p.scale;
    }
    return p;
}

// Yields null for a shape without a user pointer, such as a body's compound, which place_body
// leaves unmarked.
ColliderProxy* proxy_of_shape(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderProxy*>(shape->getUserPointer()) : nullptr;
}

// Accepts a null proxy as well as a collider without a material. The default is static, so the
// returned reference stays valid after the call.
const PhysicsMaterial& material_of(const ColliderProxy* p) {
    static const PhysicsMaterial kDefault;
    return p && p->collider->material ? *p->collider->material : kDefault;
}

// Bullet asks this when two bounds start to overlap. With this callback installed, its own test of
// group and mask bits is bypassed, so the layers and roles read here decide alone. The answer is
// kept for as long as the pair lasts, which is why changed layers go through a removal and a new
// addition.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    struct Side {
        Rigidbody* attached = nullptr;
        bool dynamic = false;
        bool trigger = false;
        int layer = 0;
    };
    auto side_of = [](btBroadphaseProxy* p) {
        Side s;
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o->getUserIndex() == kBodyTag) {
            const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
            // The body stands for the solid colliders on its own object, which have no collision
            // object of their own. Its role and layer therefore come from the BodyProxy.
            s.attached = b->rigidbody;
            s.dynamic = !b->kinematic;
            s.layer = b->layer;
        } else if (o->getUserIndex() == kColliderTag) {
            const auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
            // A part on a child object carries its body here but is left as not dynamic, so a
            // solid part pairs with moving bodies but not with static walls or other such parts.
            s.attached = c->attached;
            s.trigger = c->trigger;
            s.layer = c->layer;
        }
        return s;
    };
    const Side a = side_of(p0), b = side_of(p1);
    // Parts of one body do not collide with each other. The null test matters: two static
    // colliders both have no body and must not count as parts of the same one.
    if (a.attached && a.attached == b.attached) return false;
    // Masking with 31 keeps the index and the shift in range, so layer 33 reads as 1. One lookup
    // is enough because set_layer_collision writes both directions.
    if (!impl->matrix[a.layer & 31] || !((impl->matrix[a.layer & 31] >> (b.layer & 31)) & 1u))
        return false;
    // Static volumes and static walls stay silent; a solid pair needs a body that moves.
    if (a.trigger || b.trigger) return a.attached || b.attached;
    // Two kinematic bodies, or a kinematic body and a wall, form no pair here: neither would give
    // way.
    return a.dynamic || b.dynamic;
}

// ---- the world ----

Physics::Impl::Impl(Log& l) : log(l) {
    // All bits set: each layer collides with every other until set_layer_collision clears a bit.
    matrix.fill(0xFFFFFFFFu);
    filter.impl = this;
    // When a pair of convex shapes has fewer than three contact points, Bullet tilts one slightly
    // to find more, so a box set down flat gets a steady patch of support early.
    config.setConvexConvexMultipointIterations(3, 3);
    config.setPlaneConvexMultipointIterations(3, 3);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(to_bt(gravity));
    // Static objects sleep, so only what moves has its bounds refreshed each step.
    world.setForceUpdateAllAabbs(false);
    // This hook is one global for the whole process, shared by all Bullet worlds. mix_materials
    // keeps no state, so sharing does no harm. Bullet calls it only if one of the two objects has
    // CF_CUSTOM_MATERIAL_CALLBACK, which is why both kinds of object get that flag.
    gContactAddedCallback = mix_materials;
}

// Empties the Bullet world while it and the proxies are still alive, so that it holds no pointers
// to freed objects as the members are destroyed.
Physics::Impl::~Impl() {
    clear();
}

bool Physics::Impl::wants_in_world(const GameObject& o) const {
    return !o.destroyed() && o.active_in_hierarchy();
}

// The nearest Rigidbody wins, starting at the collider's own object: a collider on a hand belongs
// to the arm's body if the arm has one, even if the torso above has one too.
Rigidbody* Physics::Impl::body_for(const Collider& c) const {
    for (const GameObject* o = &c.object(); o; o = o->parent())
        if (auto* rb = o->get<Rigidbody>()) return rb;
    return nullptr;
}

void Physics::Impl::clear() {
    clear_joints();
    for (auto& [c, p] : collider_proxies) {
        if (p->object) world.removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
    }
    for (auto& [rb, b] : body_proxies) {
        if (b->in_world) world.removeRigidBody(b->body.get());
        b->rigidbody->proxy_ = nullptr;
    }
    collider_proxies.clear();
    static_proxies.clear();
    dirty_statics.clear();
    dirty_attached.clear();
    attached_proxies.clear();
    body_proxies.clear();
    pairs.clear();
    pending_exits.clear();
    topology_dirty = true;
}

void Physics::Impl::sync(bool statics) {
    if (topology_dirty) rebuild_topology();
    if (matrix_changed) refilter_everything();
    mark_moved();
    for (auto& [rb, b] : body_proxies) sync_body(*b);
    if (statics) sync_dirty_statics();
    sync_dirty_attached();
    if (topology_dirty) rebuild_topology();
    sync_joints();  // once both bodies of a joint are in the world
}

void Physics::Impl::mark_dirty(ColliderProxy& p) {
    if (p.dirty) return;
    p.dirty = true;
    (p.attached ? dirty_attached : dirty_statics).push_back(&p);
}

void Physics::Impl::mark_moved() {
    if (!scene) return;
    scene->drain_moved([this](GameObject& top) {
        std::vector<GameObject*> stack{&top};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Nothing below a switched-off object is in the world.
            if (o->destroyed() || !o->active_self()) continue;
            for (const auto& c : o->components()) {
                if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->proxy_)
                    mark_dirty(*collider->proxy_);
                else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->proxy_)
                    rb->proxy_->moved = true;
            }
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
    });
}

void Physics::Impl::sync_dirty_statics() {
    std::vector<ColliderProxy*> due = std::move(dirty_statics);
    dirty_statics.clear();
    statics_looked_at = due.size();
    for (ColliderProxy* p : due) p->dirty = false;
    for (ColliderProxy* p : due)
        if (!sync_collider(*p)) mark_dirty(*p);
}

void Physics::Impl::sync_dirty_attached() {
    std::vector<ColliderProxy*> due = std::move(dirty_attached);
    dirty_attached.clear();
    for (ColliderProxy* p : due) p->dirty = false;
    for (ColliderProxy* p : due)
        if (!sync_collider(*p)) mark_dirty(*p);
}

void Physics::Impl::rebuild_topology() {
    // Cleared first, because remove_body_proxy below may raise it again. That later request must
    // survive, so parts that lost their body are looked at once more.
    topology_dirty = false;
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i];
        const bool want = wants_in_world(rb.object());
        // Bodies are settled before colliders, so that a collider placed below finds the proxy of
        // the body it joins.
        if (!want && rb.proxy_) remove_body_proxy(rb, true);
        if (want && !rb.proxy_) place_body(rb);
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        const bool want = c.enabled_ && wants_in_world(c.object());
        if (ColliderProxy* p = c.proxy_) {
            if (!want) {
                remove_collider_proxy(c, true);
                continue;
            }
            Rigidbody* attached = body_for(c);
            // Only a solid collider on the body's own object becomes part of its compound. A
            // trigger, or a collider on a child object, keeps a separate collision object even
            // though it is attached.
            const bool own = attached && &attached->object() == &c.object() && !c.is_trigger;
            const bool same = p->attached == attached && (p->body != nullptr) == own &&
                              p->trigger == c.is_trigger && p->parent == c.object().parent();
            // The collider goes straight back in under its new role just below, so its pairs are
            // left alone and no exit is queued for it.
            if (!same) remove_collider_proxy(c, false);
        }
        if (want && !c.proxy_) place_collider(c);
    }
    // Compounds are rebuilt after all colliders are placed, so a body that gains three boxes at
    // once is rebuilt once and not three times.
    for (auto& [rb, b] : body_proxies) {
        if (b->shape_dirty) rebuild_compound(*b);
        if (!b->in_world) add_body_to_world(*b);
    }
}

// The body starts massless with an empty compound. configure_body then gives it its real settings,
// and it joins the world once it has a shape. The proxy lives on the heap, so the pointers handed
// to Bullet and to the Rigidbody stay good when ownership moves into the map.
void Physics::Impl::place_body(Rigidbody& rb) {
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rigidbody = &rb;
    b.compound = std::make_unique<btCompoundShape>(true);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyTag);
    b.center_of_mass = rb.center_of_mass;
    GameObject& o = rb.object();
    const Pose p = body_pose(b, world_pose(o));
    b.body->setWorldTransform(transform_of(p.position, p.rotation));
    // Bullet reads a kinematic body's speed from the gap between these two poses. Making them
    // equal keeps a new body from starting with a false speed.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    remember_chain(b.chain, o);
    b.layer = o.layer;
    configure_body(b);
    rb.proxy_ = &b;
    body_proxies[&rb] = std::move(owned);
}

// Copies the settings into the proxy, where sync_body compares them later, and passes them to
// Bullet. It may run repeatedly on the same body, in or out of the world, and it wakes the body
// each time.
void Physics::Impl::configure_body(BodyProxy& b) {
    const Rigidbody& rb = *b.rigidbody;
    b.kinematic = rb.is_kinematic;
    b.mass = rb.mass;
    b.use_gravity = rb.use_gravity;
    b.freeze_rotation = rb.freeze_rotation;
    b.drag = rb.drag;
    b.angular_drag = rb.angular_drag;
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else {
        const btScalar mass = std::max(b.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        // Bullet takes zero inertia to mean that no torque can turn the body, which suits a frozen
        // one. A body without shapes has nothing to compute from and gets its inertia when
        // rebuild_compound runs.
        if (!b.freeze_rotation && b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    // A zero mass marks a Bullet body static; ours is kinematic or dynamic, never static.
    int flags = (body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK) &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Written after setMassProps, which changes the static flag itself according to the mass.
    body.setCollisionFlags(flags);
    body.setAngularFactor(b.freeze_rotation ? 0.0f : 1.0f);
    if (b.freeze_rotation) body.setAngularVelocity(btVector3(0, 0, 0));
    // Bullet's damping is a fraction from 0 to 1, so a drag of 3 acts like 1.
    body.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angular_drag, 0.0f, 1.0f));
    // The flag keeps the world from handing its own gravity to the body. setGravity turns the
    // acceleration into a force using the mass, so the mass has to be set before this point.
    if (b.use_gravity && !b.kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(to_bt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Recomputes the world-space inverse inertia from the new local one and the current rotation,
    // so the next impulse does not use the old values.
    body.updateInertiaTensor();
    body.activate(true);
}

void Physics::Impl::add_body_to_world(BodyProxy& b) {
    // A body without colliders has no extent; it waits out of the world until it gets one.
    if (b.in_world || b.compound->getNumChildShapes() == 0) return;
    world.addRigidBody(b.body.get());
    // Adding applies the world's gravity; a body that ignores gravity keeps none.
    if (!b.use_gravity || b.kinematic) b.body->setGravity(btVector3(0, 0, 0));
    // Set before apply_pending_motion, which discards the motion of a body that is not in the
    // world.
    b.in_world = true;
    b.body->activate(true);
    apply_pending_motion(b);
}

void Physics::Impl::apply_pending_motion(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    // Taken out and cleared in one go, so a request acts once. Requests for a kinematic body are
    // dropped too and do not fire when it becomes dynamic later.
    const Rigidbody::PendingMotion pending = std::exchange(rb.pending_, {});
    if (b.kinematic || !b.in_world) return;  // a kinematic body moves only with its object
    btRigidBody& body = *b.body;
    if (pending.velocity) body.setLinearVelocity(to_bt(*pending.velocity));
    if (pending.angular_velocity && !b.freeze_rotation)
        body.setAngularVelocity(to_bt(*pending.angular_velocity));
    // Bullet stores the inverse, so the mass is recovered from it, with a fallback that avoids
    // dividing by zero. An acceleration of 10 on a mass of 2 adds a force of 20, which works
    // through the next step.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : kMinMass;
    body.applyCentralForce(to_bt(pending.force + pending.acceleration * mass));
    body.activate(true);
}

namespace {
// Every body whose bounds meet the box, for waking them.
struct BodiesInBox : btBroadphaseAabbCallback {
    // Gathered first and woken once the query is over.
    std::vector<btRigidBody*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Only place_body sets this tag, and it does so on a btRigidBody, so the cast is valid.
        if (o->getUserIndex() == kBodyTag) found.push_back(static_cast<btRigidBody*>(o));
        return true;
    }
};
}  // namespace

// Uses the object's present shape and position, so a moving collider needs one call before the
// move and one after. Without a broadphase handle the object is not in the world and nothing
// happens.
void Physics::Impl::wake_bodies_near(const btCollisionObject& o) {
    if (!o.getBroadphaseHandle()) return;
    btVector3 min, max;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    BodiesInBox near;
    broadphase.aabbTest(min - margin, max + margin, near);
    for (btRigidBody* body : near.found) body->activate(true);
}

void Physics::Impl::remove_body_from_world(BodyProxy& b) {
    if (!b.in_world) return;
    world.removeRigidBody(b.body.get());
    b.in_world = false;
}

// Refills the compound from the body's children, then brings mass, bounds and world membership in
// line. Offsets are measured from the centre of mass: a collider centred at (0, 1, 0) with centre
// of mass (0, 0.25, 0) and scale 2 sits at (0, 1.5, 0). No rotation is needed, since these
// colliders share the body's object.
void Physics::Impl::rebuild_compound(BodyProxy& b) {
    btCompoundShape& compound = *b.compound;
    // Removal by index moves the last child into the gap, so taking the last one each time moves
    // nothing.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    const Vec3 scale = world_pose(b.rigidbody->object()).scale;
    for (ColliderProxy* child : b.children) {
        // Kept in the proxy so that sync_collider can tell whether the offset has changed since.
        child->pose.position = scale * (child->collider->center - b.center_of_mass);
        btTransform t;
        t.setIdentity();
        t.setOrigin(to_bt(child->pose.position));
        compound.addChildShape(t, child->shape.get());
    }
    // Adding children only grows the bounds, and removing by index does not shrink them, so they
    // are worked out afresh.
    compound.recalculateLocalAabb();
    b.shape_dirty = false;
    b.body->activate(true);
    const bool was_in = b.in_world;
    // A body that lost its last collider leaves the world, and one that gained its first enters
    // below. add_body_to_world does nothing for an empty compound, so the emptied body stays out.
    if (was_in && compound.getNumChildShapes() == 0) remove_body_from_world(b);
    // A new shape means new inertia. A kinematic body has none, so it is skipped.
    if (!b.kinematic) configure_body(b);
    if (b.in_world)
        world.updateSingleAabb(b.body.get());
    else if (was_in || compound.getNumChildShapes() > 0)
        add_body_to_world(b);
}

// Builds the shape from the current world scale and records the key it was built from. Any earlier
// shape is freed when the new one is stored, so a caller must first detach it from the collision
// object or compound.
void Physics::Impl::build_shape(ColliderProxy& p) {
    const Collider& c = *p.collider;
    const ShapeKey key = key_for(c, world_pose(c.object()).scale);
    std::unique_ptr<btCollisionShape> shape;
    switch (key.kind) {
        case Collider::Kind::Box: {
            const Vec3 half = glm::max(key.dims * 0.5f, Vec3(kMinSize));
            // Half sizes (0.5, 0.05, 0.5) lead to a margin of 0.01 below, while a unit cube gets
            // the full 0.04.
            auto box = std::make_unique<btBoxShape>(to_bt(half));
            // The default rounding eats small boxes; keep it well inside the smallest side.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            shape = std::move(box);
            break;
        }
        case Collider::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(key.dims.x, kMinSize));
            break;
        case Collider::Kind::Capsule: {
            const float r = std::max(key.dims.x, kMinSize);
            // Bullet wants the distance between the cap centres: height 2 and radius 0.5 give 1. A
            // capsule shorter than its two caps is held at 0 and becomes a sphere.
            shape = std::make_unique<btCapsuleShape>(r, std::max(key.dims.y - 2 * r, 0.0f));
            break;
        }
        case Collider::Kind::Mesh: {
            const MeshData* mesh = key.mesh;
            p.mesh_vertices.clear();
            p.mesh_indices.clear();
            if (mesh) {
                for (const Vec3& v : mesh->positions)
                    for (int k = 0; k < 3; ++k) p.mesh_vertices.push_back(v[k] * key.dims[k]);
                // Leftover indices that do not fill a triangle are ignored: 7 indices give two
                // triangles.
                for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
                    for (size_t k = 0; k < 3; ++k) {
                        const unsigned idx = mesh->indices[i + k];
                        p.mesh_indices.push_back(idx < mesh->positions.size() ? int(idx) : 0);
                    }
            }
            if (p.mesh_indices.empty()) {
                log.warning("The mesh collider on " + c.object().name +
                            " is empty; a tiny sphere stands in for it");
                // With no mesh or no full triangle there is still a shape, so callers can use
                // p.shape without a null test.
                shape = std::make_unique<btSphereShape>(kMinSize);
                break;
            }
            // Bullet keeps pointers into these arrays and does not copy them, so they live in the
            // proxy and must not change while the shape is in use.
            p.mesh_arrays = std::make_unique<btTriangleIndexVertexArray>(
                int(p.mesh_indices.size() / 3), p.mesh_indices.data(), int(3 * sizeof(int)),
                int(p.mesh_vertices.size() / 3), p.mesh_vertices.data(), int(3 * sizeof(btScalar)));
            shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh_arrays.get(), true);
            break;
        }
    }
    // This is the link proxy_of_shape follows from a contact back to the collider.
    shape->setUserPointer(&p);
    p.shape = std::move(shape);
    p.built = key;
}

void Physics::Impl::place_collider(Collider& c) {
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.serial = serials[&c];
    p.attached = body_for(c);
    p.trigger = c.is_trigger;
    p.layer = c.object().layer;
    p.parent = c.object().parent();
    p.material = c.material.get();
    build_shape(p);
    const bool own = p.attached && &p.attached->object() == &c.object() && !c.is_trigger;
    if (own && !p.attached->proxy_) place_body(*p.attached);
    c.proxy_ = &p;
    collider_proxies[&c] = std::move(owned);
    (p.attached ? attached_proxies : static_proxies).push_back(&p);
    mark_dirty(p);  // its inputs are taken at the next step
    if (own) {
        BodyProxy& b = *p.attached->proxy_;
        p.body = &b;
        b.children.push_back(&p);
        b.shape_dirty = true;
        return;
    }
    p.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    o.setUserPointer(&p);
    o.setUserIndex(kColliderTag);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Parts of a body on other objects move with it and push like a kinematic body.
    flags |=
        p.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    o.setActivationState(p.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.pose = collider_pose(c, world_pose(c.object()));
    o.setWorldTransform(transform_of(p.pose.position, p.pose.rotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    world.addCollisionObject(&o);
    // Bodies asleep where it appears must feel it.
    if (!p.attached) wake_bodies_near(o);
}

void Physics::Impl::remove_collider_proxy(Collider& c, bool report_exits) {
    auto it = collider_proxies.find(&c);
    if (it == collider_proxies.end()) return;
    std::unique_ptr<ColliderProxy> owned = std::move(it->second);
    collider_proxies.erase(it);
    std::erase(owned->attached ? attached_proxies : static_proxies, owned.get());
    if (owned->dirty) std::erase(owned->attached ? dirty_attached : dirty_statics, owned.get());
    c.proxy_ = nullptr;
    if (owned->object) {
        // What rested on it falls.
        wake_bodies_near(*owned->object);
        world.removeCollisionObject(owned->object.get());
    }
    if (BodyProxy* b = owned->body) {
        std::erase(b->children, owned.get());
        b->compound->removeChildShape(owned->shape.get());
        rebuild_compound(*b);
    }
    if (report_exits) drop_pairs_of(c, true);
}

void Physics::Impl::remove_body_proxy(Rigidbody& rb, bool report_exits) {
    auto it = body_proxies.find(&rb);
    if (it == body_proxies.end()) return;
    BodyProxy& b = *it->second;
    // A copy, because each removal below erases its entry from b.children.
    const std::vector<ColliderProxy*> children = b.children;
    for (ColliderProxy* child : children) remove_collider_proxy(*child->collider, report_exits);
    drop_joints_of(b);  // before Bullet loses the body
    remove_body_from_world(b);
    rb.pending_ = {};
    rb.proxy_ = nullptr;
    // Ends the life of b, so it comes after its last use. It also changes body_proxies, so this
    // method must not be called from a loop over that map.
    body_proxies.erase(it);
    // Parts on child objects were attached to it; they find their new role at the next sync.
    topology_dirty = true;
}

void Physics::Impl::sync_body(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    GameObject& o = rb.object();
    if (rb.is_kinematic != b.kinematic || rb.mass != b.mass) {
        const bool in = b.in_world;
        const bool was_kinematic = b.kinematic;
        remove_body_from_world(b);
        configure_body(b);
        // Bullet gives a kinematic body the speed of its last move; a body let go must not
        // keep it, or one carried across the house by code would fly off at that speed.
        if (was_kinematic && !b.kinematic) {
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
        if (in) add_body_to_world(b);  // with what was given while it switched
    } else if (rb.use_gravity != b.use_gravity || rb.freeze_rotation != b.freeze_rotation ||
               rb.drag != b.drag || rb.angular_drag != b.angular_drag) {
        configure_body(b);
    }
    // Given while a switch was under way that came to nothing: it goes through now.
    if (b.in_world && rb.pending_.any()) apply_pending_motion(b);
    // Only a body whose object or an ancestor was written can have been moved by code.
    bool moved = std::exchange(b.moved, false) && !chain_unchanged(b.chain, o, false);
    if (rb.center_of_mass != b.center_of_mass) {
        b.center_of_mass = rb.center_of_mass;
        rebuild_compound(b);
        for (ColliderProxy* child : b.children) mark_dirty(*child);
        moved = true;
    }
    if (o.layer != b.layer) {
        b.layer = o.layer;
        if (b.in_world) {
            remove_body_from_world(b);
            add_body_to_world(b);
        }
    }
    if (!moved) return;
    remember_chain(b.chain, o);
    const Pose p = body_pose(b, world_pose(o));
    b.body->setWorldTransform(transform_of(p.position, p.rotation));
    // A kinematic body keeps its last pose as the start of this step's motion, so what it
    // pushes feels its speed; a dynamic one moved by code simply is there now.
    if (!b.kinematic) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->activate(true);  // moved by code: awake, and waking what it now touches
    if (b.in_world) world.updateSingleAabb(b.body.get());
}

bool Physics::Impl::sync_collider(ColliderProxy& p) {
    // Comparing what a collider is made of is far cheaper than working out its world pose.
    if (inputs_unchanged(p)) return true;
    Collider& c = *p.collider;
    GameObject& o = c.object();
    if (c.is_trigger != p.trigger || o.parent() != p.parent) {
        topology_dirty = true;
        return false;
    }
    const Pose pose = world_pose(o);
    if (key_for(c, pose.scale) != p.built) rebuild_shape(p);
    if (c.material.get() != p.material) {
        p.material = c.material.get();
        refresh_contact_materials(p.object ? *p.object : *p.body->body);
    }
    if (o.layer != p.layer) {
        p.layer = o.layer;
        if (p.object) refilter(*p.object);
    }
    if (p.body) {
        const Vec3 offset = pose.scale * (c.center - p.body->center_of_mass);
        if (offset != p.pose.position) rebuild_compound(*p.body);
    } else {
        move_standalone(p, collider_pose(c, pose));
    }
    remember_inputs(p);
    return true;
}

void Physics::Impl::rebuild_shape(ColliderProxy& p) {
    // The old shape is detached from compound or object first, because build_shape frees it.
    if (p.body) p.body->compound->removeChildShape(p.shape.get());
    if (p.object) p.object->setCollisionShape(nullptr);
    build_shape(p);
    if (p.object) {
        p.object->setCollisionShape(p.shape.get());
        // Static objects do not have their bounds refreshed by the step, so a new size has to be
        // announced here.
        world.updateSingleAabb(p.object.get());
    }
    if (p.body) rebuild_compound(*p.body);
}

void Physics::Impl::move_standalone(ColliderProxy& p, const Pose& placed) {
    // An edit that leaves the world pose equal stops here and wakes nobody.
    if (placed == p.pose) return;
    p.pose = placed;
    if (!p.attached) wake_bodies_near(*p.object);  // it leaves what rested on it
    p.object->setWorldTransform(transform_of(placed.position, placed.rotation));
    world.updateSingleAabb(p.object.get());
    if (!p.attached) wake_bodies_near(*p.object);
}

void Physics::Impl::refilter(btCollisionObject& o) {
    // Pairs are judged when they first form, so a changed judgement needs a fresh entry.
    const int group = o.getBroadphaseHandle()->m_collisionFilterGroup;
    // Group and mask are read before removal destroys the broadphase entry that holds them. The
    // object must be in the world, since its handle is used without a test.
    const int mask = o.getBroadphaseHandle()->m_collisionFilterMask;
    world.removeCollisionObject(&o);
    world.addCollisionObject(&o, group, mask);
    wake_bodies_near(o);  // what rests on it may now pass through
}

// Walks all contact manifolds and updates the points that involve this object, mixing them as
// mix_materials does for new ones.
void Physics::Impl::refresh_contact_materials(const btCollisionObject& o) {
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getBody0() != &o && m->getBody1() != &o) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            btManifoldPoint& pt = m->getContactPoint(k);
            const PhysicsMaterial& a = material_of(collider_at(m->getBody0(), pt.m_index0));
            const PhysicsMaterial& b = material_of(collider_at(m->getBody1(), pt.m_index1));
            pt.m_combinedFriction =
                combine(a.friction, a.friction_combine, b.friction, b.friction_combine);
            pt.m_combinedRestitution =
                combine(a.bounciness, a.bounce_combine, b.bounciness, b.bounce_combine);
        }
    }
}

void Physics::Impl::write_back_bodies() {
    // Parents first: a body below another moving body (a ragdoll's bones) is placed after it,
    // or the parent's move would carry it off the pose the world gave it.
    std::vector<std::pair<int, BodyProxy*>> moving;
    for (auto& [rb, b] : body_proxies) {
        // A kinematic body follows its object, so its pose is not written back.
        if (!b->in_world || b->kinematic) continue;
        int depth = 0;
        for (const GameObject* p = b->rigidbody->object().parent(); p; p = p->parent()) ++depth;
        moving.push_back({depth, b.get()});
    }
    // Bodies at equal depth cannot be above one another, so their order among themselves does not
    // matter.
    std::sort(moving.begin(), moving.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : moving) {
        GameObject& o = b->rigidbody->object();
        const btTransform& t = b->body->getWorldTransform();
        // With rotation frozen the scene's rotation is kept, so the object does not pick up
        // rounding from a trip through Bullet.
        const Quat rotation =
            b->freeze_rotation ? world_pose(o).rotation : glm::normalize(from_bt(t.getRotation()));
        const Vec3 scale = world_pose(o).scale;
        // Reverses body_pose: a body at (0, 6, 0) with scale 2 and centre of mass (0, 0.5, 0) puts
        // its unrotated object at (0, 5, 0).
        o.set_position(from_bt(t.getOrigin()) - rotation * (scale * b->center_of_mass));
        if (!b->freeze_rotation) o.set_rotation(rotation);
        // Without this, the next sync_body would take the simulation's own result for a move by
        // code and wake the body at each step.
        remember_chain(b->chain, o);
    }
}

// Scene edits go in before the step, and the resulting poses reach the objects before the pairs
// are gathered and reported.
void Physics::Impl::step(double seconds) {
    sync(true);
    world.stepSimulation(btScalar(seconds), 0);  // no sub-steps: exactly one step this long
    write_back_bodies();
    gather_pairs();
    report();
    flush_exits();
}

// ---- the public face ----

Physics::Physics(Log& log) : impl_(std::make_unique<Impl>(log)) {}
// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Physics::~Physics() = default;

void Physics::step(double seconds) {
    impl_->step(seconds);
}
void Physics::clear() {
    impl_->clear();
}

// Brings bodies, attached parts and joints up to date without advancing time. Unattached colliders
// already placed are not compared, so their edits wait for the next step.
void Physics::sync() {
    impl_->sync(false);
    impl_->flush_exits();
}

Vec3 Physics::gravity() const {
    return impl_->gravity;
}

void Physics::set_gravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world.setGravity(to_bt(g));
    // Bullet's own setGravity passes over sleeping bodies. Configuring each one hands it the new
    // value and wakes it.
    for (auto& [rb, b] : impl_->body_proxies) impl_->configure_body(*b);
}

void Physics::set_layer_collision(int a, int b, bool collide) {
    if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) return;
    // Clears or sets one bit in row x. Called both ways round, layers 2 and 5 change bit 5 of row
    // 2 and bit 2 of row 5.
    auto set = [&](int x, int y) {
        if (collide)
            impl_->matrix[x] |= 1u << y;
        else
            impl_->matrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Pairs are judged again at the next sync, so several calls in a row cost one pass.
    impl_->matrix_changed = true;
}

// Pairs already formed were judged by the old matrix.
void Physics::Impl::refilter_everything() {
    matrix_changed = false;
    for (auto& [c, p] : collider_proxies)
        if (p->object) refilter(*p->object);
    for (auto& [rb, body] : body_proxies)
        if (body->in_world) {
            // Taking the body out and adding it back makes its pairs form again under the new
            // matrix.
            remove_body_from_world(*body);
            add_body_to_world(*body);
        }
}

bool Physics::layers_collide(int a, int b) const {
    if (a < 0 || a >= layers::kCount || b < 0 || b >= layers::kCount) return false;
    return (impl_->matrix[a] >> b) & 1u;
}

// Counts placed colliders, including parts of a body that have no collision object of their own.
size_t Physics::colliders_in_world() const {
    return impl_->collider_proxies.size();
}

size_t Physics::bodies_in_world() const {
    size_t n = 0;
    // A body still waiting for its first collider has a proxy but is not counted.
    for (const auto& [rb, b] : impl_->body_proxies) n += b->in_world ? 1 : 0;
    return n;
}

size_t Physics::statics_looked_at() const {
    return impl_->statics_looked_at;
}

size_t Physics::touching_pairs() const {
    return impl_->pairs.size();
}

// Only registers the collider; its shape and place in Bullet are made at the next sync.
void Physics::add(Collider& c) {
    impl_->colliders.push_back(&c);
    impl_->serials[&c] = impl_->next_serial++;
    impl_->topology_dirty = true;
}

// Acts at once, with no exits reported, so that no proxy or list here still refers to the collider
// after the call.
void Physics::remove(Collider& c) {
    impl_->remove_collider_proxy(c, false);
    impl_->drop_pairs_of(c, false);
    std::erase(impl_->colliders, &c);
    impl_->serials.erase(&c);
}

void Physics::add(Rigidbody& b) {
    impl_->bodies.push_back(&b);
    impl_->topology_dirty = true;
}

void Physics::remove(Rigidbody& b) {
    impl_->remove_body_proxy(b, false);
    std::erase(impl_->bodies, &b);
    impl_->topology_dirty = true;
}

void Physics::watch(Scene* scene) {
    impl_->scene = scene;
}

void Physics::collider_changed(Collider& c) {
    if (c.proxy_) impl_->mark_dirty(*c.proxy_);
}

// Switching on can wait for the next sync, which places what is missing. Switching off below takes
// effect at once and sends the exits it caused.
void Physics::switched_on() {
    impl_->topology_dirty = true;
}

void Physics::switched_off(Collider& c) {
    impl_->remove_collider_proxy(c, true);
    impl_->flush_exits();
}

void Physics::switched_off(Rigidbody& b) {
    impl_->remove_body_proxy(b, true);
    impl_->flush_exits();
}

}  // namespace hh
