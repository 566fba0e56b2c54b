/*
 * Passes velocities and forces on to a Bullet body, or keeps them while the body cannot take them
 * yet. Each setter first asks ready: if it says no, the value goes into pending_, and the getters
 * prefer a pending velocity to the body's own, so code reads back what it has just set. Attaching,
 * detaching and switching on or off are handed to the physics world.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_world.h"

namespace hh {

Rigidbody::~Rigidbody() = default;

// Until the world has caught up with a switch to or from kinematic, what is given waits.
bool Rigidbody::ready() const {
    return proxy_ && proxy_->in_world && proxy_->kinematic == is_kinematic;
}

bool Rigidbody::sleeping() const {
    return proxy_ && proxy_->in_world && proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

Vec3 Rigidbody::velocity() const {
    if (pending_.velocity) return *pending_.velocity;
    if (proxy_ && proxy_->in_world) return from_bt(proxy_->body->getLinearVelocity());
    return Vec3{0, 0, 0};
}

void Rigidbody::set_velocity(const Vec3& v) {
    if (!ready()) {
        pending_.velocity = v;
        return;
    }
    if (proxy_->kinematic) return;  // a kinematic body moves only with its object
    btRigidBody& b = *proxy_->body;
    const btVector3 to = to_bt(v);
    // The same velocity again leaves a sleeping body asleep.
    if (b.getLinearVelocity() == to) return;
    b.setLinearVelocity(to);
    b.activate(true);
}

// Reads in the same order as velocity: the waiting value, then the body, then zero.
Vec3 Rigidbody::angular_velocity() const {
    if (pending_.angular_velocity) return *pending_.angular_velocity;
    if (proxy_ && proxy_->in_world) return from_bt(proxy_->body->getAngularVelocity());
    return Vec3{0, 0, 0};
}

void Rigidbody::set_angular_velocity(const Vec3& w) {
    if (!ready()) {
        pending_.angular_velocity = w;
        return;
    }
    // While the body is not ready this test is not reached, so a spin given then is kept even for
    // a body that may not turn.
    if (proxy_->kinematic || proxy_->freeze_rotation) return;
    btRigidBody& b = *proxy_->body;
    const btVector3 to = to_bt(w);
    if (b.getAngularVelocity() == to) return;
    b.setAngularVelocity(to);
    b.activate(true);
}

void Rigidbody::add_force(const Vec3& force, ForceMode mode) {
    // Keeps the division for a waiting impulse away from zero or negative mass.
    const float m = mass > 0 ? mass : 1e-4f;
    if (!ready()) {
        switch (mode) {
            case ForceMode::Force:
                pending_.force += force;
                break;
            case ForceMode::Acceleration:
                pending_.acceleration += force;
                break;
            case ForceMode::Impulse:
                // Impulses become velocity at once, on top of what already waits: with mass 2, an
                // impulse of 10 adds 5, and a second one adds 5 more. Forces are summed apart,
                // since they need a step's duration to act.
                pending_.velocity = velocity() + force / m;
                break;
            case ForceMode::VelocityChange:
                pending_.velocity = velocity() + force;
                break;
        }
        return;
    }
    if (proxy_->kinematic) return;
    btRigidBody& b = *proxy_->body;
    const float body_mass = b.getInvMass() > 0 ? 1.0f / b.getInvMass() : m;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(to_bt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying by it first leaves the wanted
            // acceleration.
            b.applyCentralForce(to_bt(force * body_mass));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(to_bt(force));
            break;
        case ForceMode::VelocityChange:
            b.setLinearVelocity(b.getLinearVelocity() + to_bt(force));
            break;
    }
    b.activate(true);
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
