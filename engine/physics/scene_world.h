#pragma once

// Internal to engine/physics/*.cpp. A Bullet dynamics world whose step passes over the objects
// that can move and leaves out the static ones that sleep: those are placed once and moved
// only by code, which refreshes them itself. Bullet's own step visits every object in its
// world four times (bounds, kinematic state, island tags twice), so a house with thousands of
// still walls would pay for all of them on every step. The passes here visit the same objects
// in the same order and leave them as Bullet's would, so a step's outcome is unchanged.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

namespace hh {

class SceneWorld : public btDiscreteDynamicsWorld {
  public:
    SceneWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
               btConstraintSolver* solver, btCollisionConfiguration* config);

    void addCollisionObject(btCollisionObject* o, int group = btBroadphaseProxy::StaticFilter,
                            int mask = btBroadphaseProxy::AllFilter ^
                                       btBroadphaseProxy::StaticFilter) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;
    void saveKinematicState(btScalar time_step) override;

    // The objects that can move (every one but the sleeping static ones), in the order of
    // Bullet's own array of objects.
    const btAlignedObjectArray<btCollisionObject*>& movable();

  private:
    static bool still(const btCollisionObject& o);
    void forget(btCollisionObject* o);

    btAlignedObjectArray<btCollisionObject*> movable_;
    bool movable_sorted_ = true;
};

}  // namespace hh
