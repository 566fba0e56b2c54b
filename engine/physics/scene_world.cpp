#include "engine/physics/scene_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace hh {

namespace {

// Bullet's island passes, over the movable objects only. A sleeping static object leaves them
// with island tag -1, companion -2 and hit fraction 1 on every step; it is given those once,
// as it enters the world.
class MovableIslands : public btSimulationIslandManager {
  public:
    explicit MovableIslands(SceneWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
        const auto& objects = world_.movable();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        findUnions(dispatcher, colWorld);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        const auto& objects = world_.movable();
        int index = 0;
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            if (!o->isStaticOrKinematicObject()) {
                o->setIslandTag(getUnionFind().find(index));
                // Where the object sits in the world's array, as Bullet's islands read it.
                getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                o->setCompanionId(-1);
                ++index;
            } else {
                o->setIslandTag(-1);
                o->setCompanionId(-2);
            }
        }
    }

  private:
    SceneWorld& world_;
};

}  // namespace

SceneWorld::SceneWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                       btConstraintSolver* solver, btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    // The world owns its island manager and frees it as Bullet allocated it.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    void* memory = btAlignedAlloc(sizeof(MovableIslands), 16);
    m_islandManager = new (memory) MovableIslands(*this);
}

bool SceneWorld::still(const btCollisionObject& o) {
    return o.isStaticObject() && o.getActivationState() == ISLAND_SLEEPING;
}

void SceneWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
    if (still(*o)) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        o->setHitFraction(btScalar(1.));
        return;
    }
    movable_.push_back(o);
    movable_sorted_ = false;
}

void SceneWorld::forget(btCollisionObject* o) {
    const int at = movable_.findLinearSearch(o);
    if (at == movable_.size()) return;
    movable_[at] = movable_[movable_.size() - 1];
    movable_.pop_back();
    movable_sorted_ = false;
}

void SceneWorld::removeCollisionObject(btCollisionObject* o) {
    forget(o);
    // Bullet moves its last object into the gap: the order changes.
    movable_sorted_ = false;
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void SceneWorld::removeRigidBody(btRigidBody* body) {
    forget(body);
    movable_sorted_ = false;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

const btAlignedObjectArray<btCollisionObject*>& SceneWorld::movable() {
    if (!movable_sorted_) {
        // A handful of objects: insertion sort by their place in Bullet's array.
        for (int i = 1; i < movable_.size(); ++i)
            for (int k = i;
                 k > 0 && movable_[k - 1]->getWorldArrayIndex() > movable_[k]->getWorldArrayIndex();
                 --k)
                movable_.swap(k - 1, k);
        movable_sorted_ = true;
    }
    return movable_;
}

void SceneWorld::updateAabbs() {
    const auto& objects = movable();
    for (int i = 0; i < objects.size(); ++i)
        if (m_forceUpdateAllAabbs || objects[i]->isActive()) updateSingleAabb(objects[i]);
}

void SceneWorld::saveKinematicState(btScalar time_step) {
    const auto& objects = movable();
    for (int i = 0; i < objects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(objects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(time_step);
    }
}

}  // namespace hh
