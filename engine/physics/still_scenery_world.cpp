#include "engine/physics/still_scenery_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace quarn::physics_detail {

namespace {

// Bullet's islands over the movable objects only (it is built to keep static objects out of its
// union-find). Its own version visits every object of the world each step to tag the movable ones;
// a static object's tags never change, so they are written once, when the list of movable objects
// is made again.
class MovableIslands : public btSimulationIslandManager {
public:
    explicit MovableIslands(StillSceneryWorld& world) : world_(world) {}

    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
        int index = 0;
        for (btCollisionObject* object : world_.movable()) {
            if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
            object->setCompanionId(-1);
            object->setHitFraction(1);
        }
        initUnionFind(index);
        findUnions(dispatcher, collisionWorld);
    }

    void storeIslandActivationState(btCollisionWorld*) override {
        int index = 0;
        for (btCollisionObject* object : world_.movable()) {
            if (!object->isStaticOrKinematicObject()) {
                object->setIslandTag(getUnionFind().find(index));
                getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
                object->setCompanionId(-1);
                ++index;
            } else {
                object->setIslandTag(-1);
                object->setCompanionId(-2);
            }
        }
    }

private:
    StillSceneryWorld& world_;
};

}  // namespace

StillSceneryWorld::StillSceneryWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Allocated as Bullet allocates its own, which the base's destructor releases.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(MovableIslands), 16)) MovableIslands(*this);
}

void StillSceneryWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    changed();
}

void StillSceneryWorld::removeCollisionObject(btCollisionObject* object) {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    changed();
}

void StillSceneryWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    changed();
}

void StillSceneryWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    changed();
}

void StillSceneryWorld::removeRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    changed();
}

const std::vector<btCollisionObject*>& StillSceneryWorld::movable() {
    if (!stale_) return movable_;
    movable_.clear();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        // Bullet marks a kinematic body static too (it has no mass), yet moves it every step.
        if (object->isStaticObject() && !object->isKinematicObject()) {
            // What Bullet's own passes leave on a static object after every step.
            object->setIslandTag(-1);
            object->setCompanionId(-2);
            object->setHitFraction(1);
        } else {
            movable_.push_back(object);
        }
    }
    stale_ = false;
    return movable_;
}

// A static object's bounds change only when the scene moves it, which refreshes them itself.
void StillSceneryWorld::updateAabbs() {
    if (getForceUpdateAllAabbs()) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    for (btCollisionObject* object : movable())
        if (object->isActive()) updateSingleAabb(object);
}

void StillSceneryWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* object : movable()) {
        btRigidBody* body = btRigidBody::upcast(object);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace quarn::physics_detail
