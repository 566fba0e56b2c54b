#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_world.h"

namespace hh {

namespace {
btRigidBody* live_body(BodyProxy* p) {
    return p && p->in_world ? p->body.get() : nullptr;
}
}  // namespace

Rigidbody::~Rigidbody() = default;

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = live_body(proxy_)) return from_bt(b->getLinearVelocity());
    return pending_velocity_;
}

void Rigidbody::set_velocity(const Vec3& v) {
    btRigidBody* b = live_body(proxy_);
    if (!b) {
        pending_velocity_ = v;
        return;
    }
    if (proxy_->kinematic) return;  // a kinematic body moves only with its object
    b->setLinearVelocity(to_bt(v));
    b->activate(true);
}

Vec3 Rigidbody::angular_velocity() const {
    if (btRigidBody* b = live_body(proxy_)) return from_bt(b->getAngularVelocity());
    return Vec3{0, 0, 0};
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    btRigidBody* b = live_body(proxy_);
    if (!b || proxy_->kinematic || proxy_->freeze_rotation) return;
    b->setAngularVelocity(to_bt(w));
    b->activate(true);
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    btRigidBody* b = live_body(proxy_);
    const float m = mass > 0 ? mass : 1e-4f;
    if (!b) {
        // Not in the world yet: only what changes velocity at once can wait for it.
        if (mode == ForceMode::Impulse) pending_velocity_ += force / m;
        if (mode == ForceMode::VelocityChange) pending_velocity_ += force;
        return;
    }
    if (proxy_->kinematic) return;
    const float body_mass = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : m;
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(to_bt(force));
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(to_bt(force * body_mass));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(to_bt(force));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + to_bt(force));
            break;
    }
    b->activate(true);
}

Vec3 Rigidbody::world_center_of_mass() const {
    return object().transform_point(center_of_mass);
}

void Rigidbody::on_attach() {
    engine().physics().add(*this);
}
void Rigidbody::on_detach() {
    engine().physics().remove(*this);
}

void Rigidbody::on_active_changed(bool active) {
    if (active)
        engine().physics().switched_on();
    else
        engine().physics().switched_off(*this);
}

}  // namespace hh
