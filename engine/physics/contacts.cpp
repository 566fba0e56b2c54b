// Trigger and collision callbacks: each step's touching pairs compared with the last step's,
// and pairs ended at once when one side is switched off.

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/physics/bullet_world.h"

namespace hh {

namespace {

enum EventKind { kEnter, kStay, kExit };

// Solid contacts count within this gap, so a body resting on the floor does not flicker
// between touching and not; trigger volumes need a real overlap.
constexpr float kContactGap = 0.01f;
constexpr float kTriggerGap = 0.0f;

Vec3 velocity_of(const Collider& c) {
    const Rigidbody* rb = c.attached_rigidbody();
    return rb ? rb->velocity() : Vec3{0, 0, 0};
}

// The behaviours told about COLLIDER: those on its object and on its body's object.
std::vector<Behaviour*> receivers(const Collider& collider) {
    std::vector<Behaviour*> out;
    const GameObject& o = collider.object();
    if (!o.destroyed()) out = o.behaviours();
    const Rigidbody* rb = collider.attached_rigidbody();
    if (rb && &rb->object() != &o && !rb->object().destroyed())
        for (Behaviour* b : rb->object().behaviours()) out.push_back(b);
    return out;
}

void tell_trigger(EventKind kind, Collider& self, Collider& other) {
    for (Behaviour* b : receivers(self)) {
        if (!b->is_active_and_enabled()) continue;
        if (kind == kEnter)
            b->OnTriggerEnter(other);
        else if (kind == kStay)
            b->OnTriggerStay(other);
        else
            b->OnTriggerExit(other);
    }
}

void tell_collision(EventKind kind, Collider& self, const Collision& c) {
    for (Behaviour* b : receivers(self)) {
        if (!b->is_active_and_enabled()) continue;
        if (kind == kEnter)
            b->OnCollisionEnter(c);
        else if (kind == kStay)
            b->OnCollisionStay(c);
        else
            b->OnCollisionExit(c);
    }
}

Collision collision_for(Collider& self, Collider& other, std::vector<ContactPoint> contacts) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attached_rigidbody();
    c.relative_velocity = velocity_of(self) - velocity_of(other);
    c.contacts = std::move(contacts);
    return c;
}

}  // namespace

ColliderProxy* Physics::Impl::collider_at(const btCollisionObject* o, int child_index) const {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    const btCompoundShape& compound = *b->compound;
    if (child_index >= 0 && child_index < compound.getNumChildShapes())
        return proxy_of_shape(compound.getChildShape(child_index));
    return b->children.empty() ? nullptr : b->children.front();
}

std::vector<PairRecord> Physics::Impl::gather_pairs() {
    std::vector<PairRecord> found;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderProxy* p0 = collider_at(m->getBody0(), pt.m_index0);
            ColliderProxy* p1 = collider_at(m->getBody1(), pt.m_index1);
            if (!p0 || !p1 || p0 == p1) continue;
            const bool trigger = p0->trigger || p1->trigger;
            if (pt.getDistance() > (trigger ? kTriggerGap : kContactGap)) continue;
            const bool swap = p1->serial < p0->serial;
            ColliderProxy* a = swap ? p1 : p0;
            ColliderProxy* b = swap ? p0 : p1;
            PairRecord r;
            r.a_serial = a->serial;
            r.b_serial = b->serial;
            r.a = a->collider;
            r.b = b->collider;
            r.trigger = trigger;
            if (!trigger) {
                // Bullet's normal points from body 1 toward body 0.
                const Vec3 n = from_bt(pt.m_normalWorldOnB);
                const ContactPoint on1{from_bt(pt.m_positionWorldOnB), n, pt.getDistance(),
                                       p0->collider, p1->collider};
                const ContactPoint on0{from_bt(pt.m_positionWorldOnA), -n, pt.getDistance(),
                                       p1->collider, p0->collider};
                r.contacts_a.push_back(swap ? on0 : on1);
                r.contacts_b.push_back(swap ? on1 : on0);
            }
            found.push_back(std::move(r));
        }
    }
    std::stable_sort(found.begin(), found.end());
    // One record per pair, holding every contact point of the pair.
    std::vector<PairRecord> out;
    for (auto& r : found) {
        if (!out.empty() && out.back().same_pair(r)) {
            auto& last = out.back();
            last.contacts_a.insert(last.contacts_a.end(), r.contacts_a.begin(), r.contacts_a.end());
            last.contacts_b.insert(last.contacts_b.end(), r.contacts_b.begin(), r.contacts_b.end());
        } else {
            out.push_back(std::move(r));
        }
    }
    return out;
}

bool Physics::Impl::pair_current(const PairRecord& p) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), p);
    return it != pairs.end() && it->same_pair(p);
}

void Physics::Impl::report(std::vector<PairRecord> now) {
    struct Event {
        EventKind kind;
        PairRecord pair;
    };
    std::vector<Event> events;
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < now.size()) {
        if (j == now.size() || (i < pairs.size() && pairs[i] < now[j])) {
            events.push_back({kExit, pairs[i++]});
        } else if (i == pairs.size() || now[j] < pairs[i]) {
            events.push_back({kEnter, now[j++]});
        } else {
            events.push_back({kStay, now[j++]});
            ++i;
        }
    }
    pairs = std::move(now);
    // Callbacks may switch things off; a pair that ended meanwhile says no more.
    for (const Event& e : events) {
        if (e.kind != kExit && !pair_current(e.pair)) continue;
        deliver(e.kind, e.pair);
    }
}

void Physics::Impl::deliver(int kind, const PairRecord& pair) {
    const auto k = static_cast<EventKind>(kind);
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        tell_trigger(k, a, b);
        if (k == kExit || pair_current(pair)) tell_trigger(k, b, a);
        return;
    }
    tell_collision(k, a,
                   collision_for(a, b, k == kExit ? std::vector<ContactPoint>{} : pair.contacts_a));
    if (k == kExit || pair_current(pair))
        tell_collision(
            k, b, collision_for(b, a, k == kExit ? std::vector<ContactPoint>{} : pair.contacts_b));
}

void Physics::Impl::drop_pairs_of(const Collider& c, bool report_exits) {
    auto it = serials.find(&c);
    if (it == serials.end()) return;
    const std::uint64_t s = it->second;
    auto involves = [s](const PairRecord& p) { return p.a_serial == s || p.b_serial == s; };
    if (report_exits) {
        for (const auto& p : pairs)
            if (involves(p)) pending_exits.push_back(p);
    } else {
        std::erase_if(pending_exits, involves);
    }
    std::erase_if(pairs, involves);
}

void Physics::Impl::flush_exits() {
    if (flushing) return;  // the outer flush delivers what callbacks add
    flushing = true;
    while (!pending_exits.empty()) {
        PairRecord p = std::move(pending_exits.front());
        pending_exits.erase(pending_exits.begin());
        deliver(kExit, p);
    }
    flushing = false;
}

}  // namespace hh
