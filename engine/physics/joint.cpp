// Joints over Bullet's cone-twist constraint. A joint enters the world once both its bodies are
// there, with its frames taken from the poses they have at that moment (the rig's rest pose),
// and leaves it before either body does, so Bullet never holds a constraint on a freed body.

#include "engine/physics/joint.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/bullet_world.h"

namespace hh {

namespace {

// A frame at the pivot whose X axis is the twist axis, as Bullet's cone twist wants it.
btTransform pivot_frame(const CharacterJoint& j) {
    const GameObject& o = j.object();
    const Pose p = world_pose(o);
    // Scale, then rotation, then position: with scale 2, no rotation and position (0, 3, 0), an
    // anchor of (0, -0.5, 0) lands at (0, 2, 0).
    const Vec3 pivot = p.position + p.rotation * (p.scale * j.anchor);
    Vec3 axis = p.rotation * j.axis;
    // A zero axis cannot be normalized, so the object's own down direction stands in for it.
    if (glm::length(axis) < 1e-6f) axis = p.rotation * Vec3{0, -1, 0};
    const Quat turn = glm::rotation(Vec3{1, 0, 0}, glm::normalize(axis));
    return btTransform(to_bt(turn), to_bt(pivot));
}

// Gives null for a missing body, one the world does not know, or one known but not in the world
// now, so callers need a single test.
BodyProxy* proxy_of(const Physics::Impl& impl, const Rigidbody* rb) {
    if (!rb) return nullptr;
    auto it = impl.body_proxies.find(rb);
    return it == impl.body_proxies.end() || !it->second->in_world ? nullptr : it->second.get();
}

}  // namespace

// ---- the component ----

CharacterJoint::~CharacterJoint() = default;

Rigidbody* CharacterJoint::body() const {
    return object().get<Rigidbody>();
}

// Each body carries its own copy of the pivot; the result is the gap between the two in world
// space, or 0 while the joint is out of the world.
float CharacterJoint::pivot_error() const {
    if (!proxy_) return 0;
    const btConeTwistConstraint& c = *proxy_->constraint;
    const btVector3 from_a = c.getRigidBodyA().getWorldTransform() * c.getAFrame().getOrigin();
    const btVector3 from_b = c.getRigidBodyB().getWorldTransform() * c.getBFrame().getOrigin();
    return (from_a - from_b).length();
}

void CharacterJoint::on_attach() {
    engine().physics().add(*this);
}
void CharacterJoint::on_detach() {
    engine().physics().remove(*this);
}

void CharacterJoint::on_active_changed(bool active) {
    if (active)
        engine().physics().switched_on();
    else
        engine().physics().switched_off(*this);
}

// ---- the world's side ----

void Physics::add(CharacterJoint& j) {
    // Only lists the joint. The constraint is made in sync_joints(), once both bodies can be
    // found.
    impl_->joints.push_back(&j);
    impl_->topology_dirty = true;
}

void Physics::remove(CharacterJoint& j) {
    impl_->remove_joint(j);
    std::erase(impl_->joints, &j);
}

// The joint stays listed, so sync_joints() can build it again later; remove() also takes it off
// the list.
void Physics::switched_off(CharacterJoint& j) {
    impl_->remove_joint(j);
}

void Physics::Impl::remove_joint(CharacterJoint& j) {
    auto it = std::find_if(joint_proxies.begin(), joint_proxies.end(),
                           [&](const auto& p) { return p->joint == &j; });
    if (it == joint_proxies.end()) return;
    // Must come before the erase below, which destroys the proxy and the constraint it owns while
    // Bullet would still hold the pointer.
    world.removeConstraint((*it)->constraint.get());
    j.proxy_ = nullptr;
    joint_proxies.erase(it);
}

void Physics::Impl::drop_joints_of(const BodyProxy& b) {
    // Gathered first because remove_joint() erases from joint_proxies, which would upset a loop
    // over it.
    std::vector<CharacterJoint*> doomed;
    for (const auto& p : joint_proxies)
        if (p->a == &b || p->b == &b) doomed.push_back(p->joint);
    for (auto* j : doomed) remove_joint(*j);
}

void Physics::Impl::clear_joints() {
    for (auto& p : joint_proxies) {
        world.removeConstraint(p->constraint.get());
        p->joint->proxy_ = nullptr;
    }
    joint_proxies.clear();
}

// Joints that already have a proxy are passed over, so repeated calls are harmless. One whose
// bodies are not both present, or are the same body, is tried again on the next call.
void Physics::Impl::sync_joints() {
    for (CharacterJoint* j : joints) {
        if (j->proxy_ || !wants_in_world(j->object())) continue;
        BodyProxy* a = proxy_of(*this, j->connected_body);
        BodyProxy* b = proxy_of(*this, j->body());
        if (!a || !b || a == b) continue;
        const btTransform frame = pivot_frame(*j);
        btRigidBody& ra = *a->body;
        btRigidBody& rbb = *b->body;
        auto proxy = std::make_unique<JointProxy>();
        proxy->joint = j;
        proxy->a = a;
        proxy->b = b;
        // The same world frame is expressed in each body's space, so the two pivots coincide at
        // the start. For an unrotated body at height 2 and a pivot at height 1.5, the local offset
        // is -0.5.
        proxy->constraint = std::make_unique<btConeTwistConstraint>(
            ra, rbb, ra.getWorldTransform().inverse() * frame,
            rbb.getWorldTransform().inverse() * frame);
        // Limits below one degree, negative ones included, are raised to one; 45 degrees becomes
        // about 0.785 radians.
        const float swing = std::max(j->swing_limit, 1.0f) * math::kDeg2Rad;
        const float twist = std::max(j->twist_limit, 1.0f) * math::kDeg2Rad;
        proxy->constraint->setLimit(swing, swing, twist, 0.9f, 0.3f, 1.0f);
        // Bullet's flag means "disable collisions between the linked bodies", hence the negation.
        world.addConstraint(proxy->constraint.get(), !j->enable_collision);
        j->proxy_ = proxy.get();
        joint_proxies.push_back(std::move(proxy));
    }
}

}  // namespace hh
