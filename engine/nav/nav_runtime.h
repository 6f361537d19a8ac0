#pragma once
// Inside of the navigation module (Detour types): only engine/nav sources include this header.
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_tiles.h"

#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quarn::nav_detail {

struct FreeDetour {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourOwned = std::unique_ptr<T, FreeDetour>;

// How far from a query point (an agent, a destination, a ray's start) the mesh is looked for.
inline const glm::vec3 kReach(2, 4, 2);

struct MeshPoint {
    dtPolyRef polygon = 0;
    glm::vec3 point{0};
};

struct Runtime {
    explicit Runtime(World& w) : world(w) {}
    ~Runtime();

    World& world;
    std::string cacheFolder;
    NavTiles tiles;
    DetourOwned<dtNavMesh> mesh;
    DetourOwned<dtNavMeshQuery> query;
    DetourOwned<dtCrowd> crowd;
    dtQueryFilter filter;
    bool fromCache = false;
    int polygons = 0;
    int generation = 0;  // counts the meshes loaded, so a builder knows whether the current one is its own
    std::vector<NavMeshAgent*> agents;

    // Makes the tiles the current mesh, with a new crowd holding every agent; false if Detour refuses them.
    bool load(const NavTiles& data, float agentRadius);
    // No mesh any more: agents keep their settings and find their place on the next mesh loaded.
    void drop();
    void place(NavMeshAgent& agent);
    void unplace(NavMeshAgent& agent);
    void update(float dt);
    std::optional<MeshPoint> nearest(glm::vec3 position, glm::vec3 halfExtents) const;
    const dtCrowdAgent* crowdAgent(const NavMeshAgent& agent) const;
    bool requestTarget(NavMeshAgent& agent);
    float remaining(const NavMeshAgent& agent) const;
    static Runtime* of(const NavMeshAgent& agent) { return agent.runtime_; }
    void follow(NavMeshAgent& agent, float dt);
    dtCrowdAgentParams paramsFor(const NavMeshAgent& agent) const;
    bool syncParams(NavMeshAgent& agent);
};

}  // namespace quarn::nav_detail
