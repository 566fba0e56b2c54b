#include "engine/physics/collider.h"

#include "engine/core/engine.h"
#include "engine/physics/bullet_world.h"

namespace hh {

Collider::~Collider() = default;

void Collider::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on)
        engine().physics().switched_on();
    else
        engine().physics().switched_off(*this);
}

void Collider::fields_changed() {
    if (proxy_) engine().physics().collider_changed(*this);
}

Rigidbody* Collider::attached_rigidbody() const {
    // While a proxy exists its stored body answers; otherwise the walk starts at the object itself
    // and climbs.
    if (proxy_) return proxy_->attached;
    for (const GameObject* o = &object(); o; o = o->parent())
        if (auto* rb = o->get<Rigidbody>()) return rb;
    return nullptr;
}

Vec3 Collider::world_center() const {
    return object().transform_point(center);
}

void Collider::on_attach() {
    engine().physics().add(*this);
}
void Collider::on_detach() {
    engine().physics().remove(*this);
}

void Collider::on_active_changed(bool active) {
    if (active)
        engine().physics().switched_on();
    else
        engine().physics().switched_off(*this);
}

}  // namespace hh
