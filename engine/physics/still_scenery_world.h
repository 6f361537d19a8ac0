#pragma once
// Inside of the physics module: a Bullet world whose per-step passes over every object (bounds,
// kinematic poses, simulation islands) visit only the objects that can move. Bullet's own passes
// walk all objects each step, so thousands of still colliders would cost on every step; here they
// cost only when objects join or leave the world.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace quarn::physics_detail {

class StillSceneryWorld : public btDiscreteDynamicsWorld {
public:
    StillSceneryWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration);

    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;

    // The objects that can move (all but still scenery), in the order of the world's object array.
    const std::vector<btCollisionObject*>& movable();

private:
    // Membership changed: the list is made again before its next use.
    void changed() { stale_ = true; }

    std::vector<btCollisionObject*> movable_;
    bool stale_ = true;
};

}  // namespace quarn::physics_detail
