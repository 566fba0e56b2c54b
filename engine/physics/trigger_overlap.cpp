// Trigger volumes only ask whether something is inside them. For two convex shapes Bullet's
// general pair algorithm measures the penetration depth (EPA) and gathers extra points by
// turning the shapes a little, all thrown away for a trigger; here one GJK distance run says
// whether the shapes, margins included, overlap.

#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <new>

#include "engine/physics/bullet_world.h"

namespace hh {

namespace {

bool is_trigger(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag &&
           static_cast<const ColliderProxy*>(o->getUserPointer())->trigger;
}

// A convex shape whose test lives as long as the pair: the object's own shape or a part of a
// body's compound. A mesh's triangles are tested by tests made and dropped within each step,
// which could keep no answer.
bool lasting_convex(const btCollisionObjectWrapper* w) {
    const btCollisionShape* own = w->getCollisionObject()->getCollisionShape();
    return w->getCollisionShape()->isConvex() &&
           (w->getCollisionShape() == own || own->isCompound());
}

// The pairs Bullet solves with GJK and EPA (a sphere and a box among them); those it has
// closed forms for (two spheres, two boxes, two capsules) cost little and stay with it.
bool goes_to_general_solver(btCollisionConfiguration& config, const btCollisionShape* a,
                            const btCollisionShape* b) {
    const int ta = a->getShapeType(), tb = b->getShapeType();
    if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE) return false;
    return config.getCollisionAlgorithmCreateFunc(ta, tb) ==
           config.getCollisionAlgorithmCreateFunc(CONVEX_HULL_SHAPE_PROXYTYPE,
                                                  CONVEX_HULL_SHAPE_PROXYTYPE);
}

// Takes the one closest point GJK reports, if any.
struct NearestResult : btDiscreteCollisionDetectorInterface::Result {
    bool found = false;
    btScalar distance = 0;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        found = true;
        distance = depth;
    }
};

// Whether two convex shapes, margins included, overlap. Without a depth solver GJK reports no
// point when their cores meet, which is an overlap too.
bool convex_shapes_overlap(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1) {
    const auto* a = static_cast<const btConvexShape*>(w0->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(w1->getCollisionShape());
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(a, b, &simplex, nullptr);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = w0->getWorldTransform();
    input.m_transformB = w1->getWorldTransform();
    input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
    NearestResult nearest;
    gjk.getClosestPoints(input, nearest, nullptr);
    return !nearest.found || nearest.distance <= 0;
}

}  // namespace

btCollisionAlgorithm* TriggerAwareDispatcher::findAlgorithm(const btCollisionObjectWrapper* w0,
                                                            const btCollisionObjectWrapper* w1,
                                                            btPersistentManifold* shared,
                                                            ebtDispatcherQueryType type) {
    const btCollisionShape* a = w0->getCollisionShape();
    const btCollisionShape* b = w1->getCollisionShape();
    const bool trigger =
        is_trigger(w0->getCollisionObject()) || is_trigger(w1->getCollisionObject());
    if (type != BT_CONTACT_POINT_ALGORITHMS || !trigger || !lasting_convex(w0) ||
        !lasting_convex(w1) || !goes_to_general_solver(*getCollisionConfiguration(), a, b))
        return btCollisionDispatcher::findAlgorithm(w0, w1, shared, type);
    btCollisionAlgorithmConstructionInfo ci;
    ci.m_dispatcher1 = this;
    ci.m_manifold = shared;
    void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapTest));
    return new (memory) TriggerOverlapTest(ci, *this);
}

TriggerOverlapTest::TriggerOverlapTest(const btCollisionAlgorithmConstructionInfo& ci,
                                       TriggerAwareDispatcher& owner)
    : btCollisionAlgorithm(ci), owner_(owner) {
    owner_.tests_.push_back(this);
}

TriggerOverlapTest::~TriggerOverlapTest() {
    std::erase(owner_.tests_, this);
}

void TriggerOverlapTest::processCollision(const btCollisionObjectWrapper* w0,
                                          const btCollisionObjectWrapper* w1,
                                          const btDispatcherInfo&, btManifoldResult*) {
    object0 = w0->getCollisionObject();
    object1 = w1->getCollisionObject();
    child0 = w0->m_index;
    child1 = w1->m_index;
    overlapping = convex_shapes_overlap(w0, w1);
}

}  // namespace hh
