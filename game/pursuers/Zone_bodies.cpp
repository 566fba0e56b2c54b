#include "game/pursuers/Zone_bodies.h"

#include "engine/physics/collider.h"

namespace hh {

const void* Zone_bodies::body_of(const Collider& c) {
    if (const Rigidbody* rb = c.attached_rigidbody()) return rb;
    return &c;
}

bool Zone_bodies::enter(const Collider& other) {
    return ++colliders_of_body_[body_of(other)] == 1;
}

bool Zone_bodies::leave(const Collider& other) {
    auto it = colliders_of_body_.find(body_of(other));
    // An exit whose enter went unheard (the behaviour was off then) changes nothing.
    if (it == colliders_of_body_.end()) return false;
    if (--it->second > 0) return false;
    colliders_of_body_.erase(it);
    return true;
}

}  // namespace hh
