// A bare Bullet world with the library's default collision set-up: the side of a physics benchmark
// that does the work straight on the library, against which our world's time is a ratio.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <glm/vec3.hpp>

namespace quarn::bench {

struct RawBulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

inline btVector3 bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace quarn::bench
