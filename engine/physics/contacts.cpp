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

// A collider without a body counts as standing still, so relative velocity against a wall is just
// the mover's own.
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
        // Checked right before each call, so a behaviour switched off by an earlier one in the
        // list is skipped.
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

// Leaves the contacts alone: the caller fills them for enter and stay, and an exit keeps the empty
// list of a fresh Collision.
void set_collision(Collision& c, Collider& self, Collider& other) {
    c.collider = &other;
    c.rigidbody = other.attached_rigidbody();
    c.relative_velocity = velocity_of(self) - velocity_of(other);
}

Collision collision_for(Collider& self, Collider& other) {
    Collision c;
    set_collision(c, self, other);
    return c;
}

}  // namespace

// Maps a Bullet object to the collider that was touched. An object tagged as a collider carries
// its proxy directly; a body is a compound, so the child index picks the shape. An index outside
// the compound falls back to the body's first child, and null means no collider can be named.
ColliderProxy* Physics::Impl::collider_at(const btCollisionObject* o, int child_index) const {
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    const btCompoundShape& compound = *b->compound;
    if (child_index >= 0 && child_index < compound.getNumChildShapes())
        return proxy_of_shape(compound.getChildShape(child_index));
    return b->children.empty() ? nullptr : b->children.front();
}

// Collects touches from contact manifolds and from trigger tests, then folds them into now_pairs,
// sorted and with one record per pair. The sort puts all touches of a pair side by side, which the
// folding below relies on.
void Physics::Impl::gather_pairs() {
    gathered.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            gather_touch(collider_at(m->getBody0(), pt.m_index0),
                         collider_at(m->getBody1(), pt.m_index1), &pt);
        }
    }
    for (const TriggerOverlapTest* t : dispatcher.trigger_tests())
        if (t->overlapping && t->object0 && t->object1)
            gather_touch(collider_at(t->object0, t->child0), collider_at(t->object1, t->child1),
                         nullptr);
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const ContactEntry& x, const ContactEntry& y) { return x.pair < y.pair; });
    // One record per pair, its contact points one run of the lists.
    now_pairs.clear();
    contacts_a.clear();
    contacts_b.clear();
    for (const ContactEntry& entry : gathered) {
        if (now_pairs.empty() || !now_pairs.back().same_pair(entry.pair)) {
            now_pairs.push_back(entry.pair);
            // The two contact lists grow together, so one start index and one count serve both. If
            // a pair with 3 points comes first, the next solid pair starts at 3.
            now_pairs.back().first_contact = static_cast<std::uint32_t>(contacts_a.size());
        }
        // Trigger pairs keep no points; the record alone is enough to report them.
        if (entry.pair.trigger) continue;
        contacts_a.push_back(entry.on_a);
        contacts_b.push_back(entry.on_b);
        ++now_pairs.back().contact_count;
    }
}

void Physics::Impl::gather_touch(ColliderProxy* p0, ColliderProxy* p1, const btManifoldPoint* pt) {
    // Two shapes of the same collider, or a side that could not be named, make no pair.
    if (!p0 || !p1 || p0 == p1) return;
    const bool trigger = p0->trigger || p1->trigger;
    // A point 0.005 apart counts between two solids but is dropped when either side is a trigger.
    // Trigger tests pass no point and skip this check.
    if (pt && pt->getDistance() > (trigger ? kTriggerGap : kContactGap)) return;
    // The lower serial always becomes side a, so a pair gets the same record whichever order
    // Bullet lists its bodies in.
    const bool swap = p1->serial < p0->serial;
    ColliderProxy* a = swap ? p1 : p0;
    ColliderProxy* b = swap ? p0 : p1;
    ContactEntry entry;
    entry.pair.a_serial = a->serial;
    entry.pair.b_serial = b->serial;
    entry.pair.a = a->collider;
    entry.pair.b = b->collider;
    entry.pair.trigger = trigger;
    if (!trigger && pt) {
        // Bullet's normal points from body 1 toward body 0.
        const Vec3 n = from_bt(pt->m_normalWorldOnB);
        const ContactPoint on1{from_bt(pt->m_positionWorldOnB), n, pt->getDistance(), p0->collider,
                               p1->collider};
        const ContactPoint on0{from_bt(pt->m_positionWorldOnA), -n, pt->getDistance(), p1->collider,
                               p0->collider};
        // on1 is what p0 is told and on0 what p1 is told. With serials 9 for p0 and 4 for p1, a is
        // p1, so on_a takes on0.
        entry.on_a = swap ? on0 : on1;
        entry.on_b = swap ? on1 : on0;
    }
    gathered.push_back(entry);
}

// Tells whether a pair is still touching. The binary search needs pairs to stay sorted: report()
// swaps in a sorted list, and drop_pairs_of() erases without reordering.
bool Physics::Impl::pair_current(const PairRecord& p) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), p);
    return it != pairs.end() && it->same_pair(p);
}

// Walks the old and new sorted lists side by side. With P, Q before and Q, R now, in that order,
// the events are exit P, stay Q, enter R.
void Physics::Impl::report() {
    events.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < now_pairs.size()) {
        if (j == now_pairs.size() || (i < pairs.size() && pairs[i] < now_pairs[j])) {
            events.push_back({kExit, pairs[i++]});
        } else if (i == pairs.size() || now_pairs[j] < pairs[i]) {
            events.push_back({kEnter, now_pairs[j++]});
        } else {
            // Stay takes the new record, because its contact range refers to the lists gathered
            // this step; the old range is stale.
            events.push_back({kStay, now_pairs[j++]});
            ++i;
        }
    }
    // Done before any callback, so that pair_current() and drop_pairs_of() work on this step's
    // pairs.
    pairs.swap(now_pairs);
    // Callbacks may switch things off; a pair that ended meanwhile says no more.
    for (size_t k = 0; k < events.size(); ++k) {
        const PairEvent e = events[k];
        if (e.kind != kExit && !pair_current(e.pair)) continue;
        deliver(e.kind, e.pair);
    }
}

// Tells side a, then side b. Side a's callbacks may end the pair, so b hears an enter or stay only
// if it is still current. An exit goes to both without that check, since its pair has already left
// the list.
void Physics::Impl::deliver(int kind, const PairRecord& pair) {
    const auto k = static_cast<EventKind>(kind);
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        tell_trigger(k, a, b);
        if (k == kExit || pair_current(pair)) tell_trigger(k, b, a);
        return;
    }
    // An exit carries no contacts. It may be told from inside another callback (a switch-off),
    // so it does not touch the shared collision the enter and stay callbacks are reading.
    if (k == kExit) {
        tell_collision(k, a, collision_for(a, b));
        tell_collision(k, b, collision_for(b, a));
        return;
    }
    const auto first = contacts_a.begin() + pair.first_contact;
    set_collision(collision, a, b);
    collision.contacts.assign(first, first + pair.contact_count);
    tell_collision(k, a, collision);
    if (!pair_current(pair)) return;
    const auto first_b = contacts_b.begin() + pair.first_contact;
    set_collision(collision, b, a);
    collision.contacts.assign(first_b, first_b + pair.contact_count);
    tell_collision(k, b, collision);
}

// Ends every pair of one collider. With report_exits the exits are only queued here, and
// flush_exits() delivers them. Without it, exits already waiting are thrown away too, so no queued
// record still points at the collider. A collider with no serial has nothing to drop.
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
    // Erasing here is what makes report() and deliver() fall silent about these pairs partway
    // through a step.
    std::erase_if(pairs, involves);
}

void Physics::Impl::flush_exits() {
    if (flushing) return;  // the outer flush delivers what callbacks add
    flushing = true;
    while (!pending_exits.empty()) {
        // Taken out of the queue before delivery, because a callback may append to the vector and
        // move its elements. Taking from the front keeps exits in the order they were queued.
        PairRecord p = std::move(pending_exits.front());
        pending_exits.erase(pending_exits.begin());
        deliver(kExit, p);
    }
    flushing = false;
}

}  // namespace hh
