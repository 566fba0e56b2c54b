// Queries: rays, swept spheres, line tests and sphere overlaps, filtered by layer mask and by
// whether trigger volumes count. None sees a collider that already contains its start.

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"

namespace hh {

namespace {

// A ray's start is inside a collider when a point there overlaps it by more than this.
constexpr float kRayProbeRadius = 0.001f;
// A sphere overlapping a collider deeper than this at its start does not see it; a shallower
// touch counts as a hit at distance 0 when the sphere moves into the surface.
constexpr float kStartTolerance = 0.01f;
// A longer finite distance is cut to this: a cast of 1e6 ends at 1e5, and hit fractions are scaled
// by the cut length.
constexpr float kMaxQueryDistance = 1e5f;

// Finds the collider a Bullet hit belongs to. A shape with its own proxy answers first; a lone
// collider's object points straight at its proxy; a body's object points at a BodyProxy, where
// INDEX picks a child of the compound. An index out of range falls back to the first child. The
// result can be null, which QueryFilter::accepts turns down.
ColliderProxy* proxy_from(const btCollisionObject* o, const btCollisionShape* shape, int index) {
    if (auto* p = proxy_of_shape(shape)) return p;
    if (o->getUserIndex() == kColliderTag) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
    if (index >= 0 && index < b->compound->getNumChildShapes())
        return proxy_of_shape(b->compound->getChildShape(index));
    return b->children.empty() ? nullptr : b->children.front();
}

RaycastHit hit_of(ColliderProxy& p, const Vec3& point, const Vec3& normal, float distance) {
    RaycastHit h;
    h.collider = p.collider;
    h.rigidbody = p.attached;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

// Gathers the contact points between the probe sphere and what the filter lets through. One
// collider can appear several times, once per contact point, so deep_ones and overlap_sphere drop
// repeats.
struct ProbeCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    QueryFilter filter;
    std::vector<Physics::Impl::StartContact> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.may_pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        const bool probe_first = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = probe_first ? w1 : w0;
        ColliderProxy* p = proxy_from(other->getCollisionObject(), other->getCollisionShape(),
                                      probe_first ? index1 : index0);
        if (!filter.accepts(p)) return 0;
        // Bullet's normal points from body 1 toward body 0.
        const Vec3 n = from_bt(cp.m_normalWorldOnB);
        Physics::Impl::StartContact s;
        s.collider = p;
        // Negative when the shapes overlap: -0.02 is an overlap 0.02 deep.
        s.distance = cp.getDistance();
        s.point = from_bt(probe_first ? cp.m_positionWorldOnB : cp.m_positionWorldOnA);
        // Turned where needed to point from the collider toward the probe; sphere_cast relies on
        // this when it compares the normal with the direction of travel.
        s.normal = probe_first ? n : -n;
        found.push_back(s);
        return 0;
    }
};

// Keeps the nearest accepted hit. Bullet reports only hits nearer than m_closestHitFraction, so
// returning that value unchanged passes over a collider and leaves the rest of the ray open, while
// returning the hit's own fraction shortens the ray. That is why best can simply be overwritten.
// The pointer inside must be set before the test runs.
struct RayCallback : btCollisionWorld::RayResultCallback {
    Vec3 from{0, 0, 0}, direction{0, 0, 0};
    float length = 0;
    QueryFilter filter;
    const std::vector<ColliderProxy*>* inside = nullptr;
    std::optional<RaycastHit> best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.may_pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // For a convex child of a body's compound Bullet hands over the child's number in
        // m_triangleIndex. For a lone collider the number can be a triangle of its mesh, so -1 is
        // passed instead.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const btCollisionObject* o = r.m_collisionObject;
        ColliderProxy* p = o->getUserIndex() == kBodyTag ? proxy_from(o, nullptr, index)
                                                         : proxy_from(o, nullptr, -1);
        if (!filter.accepts(p)) return m_closestHitFraction;
        if (std::find(inside->begin(), inside->end(), p) != inside->end())
            return m_closestHitFraction;
        Vec3 n = from_bt(normal_in_world ? r.m_hitNormalLocal
                                         : o->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        if (glm::dot(n, direction) > 0) n = -n;  // a mesh seen from behind
        const float len = glm::length(n);
        if (len > 1e-6f) n /= len;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        // The direction has length 1, so a fraction of 0.25 on a ray 40 long is a distance of 10.
        const float d = r.m_hitFraction * length;
        best = hit_of(*p, from + direction * d, n, d);
        return r.m_hitFraction;
    }
};

// The same search for a moving sphere, with the same meaning of the returned fraction. Unlike the
// ray, it does not turn round a normal that points along the motion; such a hit is dropped and the
// sweep stays open for others.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    Vec3 direction{0, 0, 0};
    float length = 0;
    QueryFilter filter;
    const std::vector<ColliderProxy*>* inside = nullptr;
    std::optional<RaycastHit> best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.may_pass(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normal_in_world) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = o->getUserIndex() == kBodyTag ? proxy_from(o, nullptr, index)
                                                         : proxy_from(o, nullptr, -1);
        if (!filter.accepts(p)) return m_closestHitFraction;
        if (std::find(inside->begin(), inside->end(), p) != inside->end())
            return m_closestHitFraction;
        Vec3 n = from_bt(normal_in_world ? r.m_hitNormalLocal
                                         : o->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        const float len = glm::length(n);
        // A normal too short to normalise stays as it is; its dot product is then near 0 and the
        // next test drops it.
        if (len > 1e-6f) n /= len;
        // A surface the sphere only grazes or moves away from is not in its way.
        if (glm::dot(n, direction) > -1e-3f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best = hit_of(*p, from_bt(r.m_hitPointLocal), n, r.m_hitFraction * length);
        return r.m_hitFraction;
    }
};

// Lists, once each, the colliders overlapped by more than DEPTH at one contact point or more. With
// a depth of 0.01, a distance of -0.02 counts and -0.005 does not.
std::vector<ColliderProxy*> deep_ones(const std::vector<Physics::Impl::StartContact>& contacts,
                                      float depth) {
    std::vector<ColliderProxy*> out;
    for (const auto& s : contacts)
        if (s.distance < -depth && std::find(out.begin(), out.end(), s.collider) == out.end())
            out.push_back(s.collider);
    return out;
}

// Turns down a direction too short to normalise and a distance that is zero, negative, infinite or
// NaN; the queries answer these with no hit.
bool valid_direction(const Vec3& d, float max_distance) {
    return max_distance > 0 && std::isfinite(max_distance) && glm::length(d) > 1e-6f;
}

}  // namespace

// Null is refused first, so a caller may use the proxy once this returns true.
bool QueryFilter::accepts(const ColliderProxy* p) const {
    if (!p || (ignore && p->attached == ignore)) return false;
    if (!(mask & layers::mask(p->layer))) return false;
    return triggers == QueryTriggers::Hit || !p->trigger;
}

// The coarse test, made before shapes are examined. A body passes when at least one of its
// colliders would, so hits still have to go through accepts: a body with one child on a wanted
// layer and one on another passes here, and hits on the second child are dropped later.
bool QueryFilter::may_pass(const btCollisionObject* o) const {
    if (o->getUserIndex() == kColliderTag)
        return accepts(static_cast<const ColliderProxy*>(o->getUserPointer()));
    if (o->getUserIndex() != kBodyTag) return false;
    const auto* body = static_cast<const BodyProxy*>(o->getUserPointer());
    if (ignore && body->rigidbody == ignore) return false;
    for (const ColliderProxy* c : body->children)
        if (accepts(c)) return true;
    return false;
}

// Tests a resting sphere against the world and returns its contact points. The sphere's object
// lives only for this call and is not added to the world. REACH is Bullet's distance threshold:
// sphere_cast passes its start tolerance to learn of surfaces just short of touching, the other
// queries pass 0.
std::vector<Physics::Impl::StartContact> Physics::Impl::probe(const Vec3& center, float radius,
                                                              const QueryFilter& query,
                                                              float reach) {
    btSphereShape sphere(std::max(radius, kRayProbeRadius));
    btCollisionObject object;
    object.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(to_bt(center));
    object.setWorldTransform(t);
    ProbeCallback cb;
    cb.probe = &object;
    cb.filter = query;
    cb.m_closestDistanceThreshold = reach;
    world.contactTest(&object, cb);
    return std::move(cb.found);
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction,
                                           float max_distance, LayerMask mask,
                                           QueryTriggers triggers, const Rigidbody* ignore) {
    // Comes before the probe and the ray, so that both meet the poses set by code since the last
    // step.
    sync();
    if (!valid_direction(direction, max_distance)) return std::nullopt;
    const QueryFilter filter{mask, triggers, ignore};
    const Vec3 d = glm::normalize(direction);
    const float length = std::min(max_distance, kMaxQueryDistance);
    // The limit is half the probe radius: a start 0.0008 outside a surface overlaps it by 0.0002
    // and still sees it, while a start within the collider overlaps by more than the limit and
    // does not.
    const auto inside =
        deep_ones(impl_->probe(origin, kRayProbeRadius, filter, 0), kRayProbeRadius * 0.5f);
    RayCallback cb;
    cb.from = origin;
    cb.direction = d;
    cb.length = length;
    cb.filter = filter;
    cb.inside = &inside;
    impl_->world.rayTest(to_bt(origin), to_bt(origin + d * length), cb);
    return cb.best;
}

std::optional<RaycastHit> Physics::sphere_cast(const Vec3& origin, float radius,
                                               const Vec3& direction, float max_distance,
                                               LayerMask mask, QueryTriggers triggers,
                                               const Rigidbody* ignore) {
    if (radius <= kRayProbeRadius)
        return raycast(origin, direction, max_distance, mask, triggers, ignore);
    sync();
    if (!valid_direction(direction, max_distance)) return std::nullopt;
    const QueryFilter filter{mask, triggers, ignore};
    const Vec3 d = glm::normalize(direction);
    const float length = std::min(max_distance, kMaxQueryDistance);
    // One probe serves twice: its deep contacts name the colliders to pass over, its shallow ones
    // the surfaces already touched.
    const auto start = impl_->probe(origin, radius, filter, kStartTolerance);
    const auto inside = deep_ones(start, kStartTolerance);

    std::optional<RaycastHit> best;
    // Touching at the start: a hit at distance 0 when the sphere moves into that surface.
    for (const auto& s : start) {
        if (s.distance < -kStartTolerance) continue;
        if (std::find(inside.begin(), inside.end(), s.collider) != inside.end()) continue;
        // A sphere resting on a floor with normal (0, 1, 0) gives 0 when cast sideways, which is
        // no hit, and -1 when cast straight down, which is one. The limit asks for about 3 degrees
        // into the surface.
        if (glm::dot(s.normal, d) > -0.05f) continue;
        if (!best) best = hit_of(*s.collider, s.point, s.normal, 0);
    }
    if (best) return best;

    btSphereShape sphere(radius);
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(to_bt(origin));
    to.setOrigin(to_bt(origin + d * length));
    SweepCallback cb;
    cb.direction = d;
    cb.length = length;
    cb.filter = filter;
    cb.inside = &inside;
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    return cb.best;
}

std::optional<RaycastHit> Physics::linecast(const Vec3& start, const Vec3& end, LayerMask mask,
                                            QueryTriggers triggers, const Rigidbody* ignore) {
    // Equal points give a length of 0, which raycast answers with no hit.
    return raycast(start, end - start, glm::length(end - start), mask, triggers, ignore);
}

std::vector<Collider*> Physics::overlap_sphere(const Vec3& center, float radius, LayerMask mask,
                                               QueryTriggers triggers) {
    sync();
    std::vector<Collider*> out;
    for (const auto& s : impl_->probe(center, radius, QueryFilter{mask, triggers, nullptr}, 0))
        if (std::find(out.begin(), out.end(), s.collider->collider) == out.end())
            out.push_back(s.collider->collider);
    return out;
}

}  // namespace hh
