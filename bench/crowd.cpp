// 100 agents walking a 200 x 200 map with 200 obstacles, one crowd update per frame: the frames of a
// World moving NavMeshAgents, against a DetourCrowd on the same mesh driven directly.
#include "bench/obstacle_map.h"
#include "bench/ratio.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"

#include <cmath>

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using namespace quarn;

constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 30;

// Start and goal of each agent, and the goal it turns back to when it arrives: the same in both runs.
struct Route {
    glm::vec3 a, b;
};

// The fixed seed gives the same routes for the same mesh. A pair is kept only when both points
// find the mesh within reach, so the loop draws until it has 100 pairs and needs a mesh that is
// already built.
std::vector<Route> routes(const NavMesh& nav) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> at(-90, 90);
    std::vector<Route> out;
    while (int(out.size()) < kAgents) {
        const auto a = nav.samplePosition({at(rng), 0, at(rng)}, 1);
        const auto b = nav.samplePosition({at(rng), 0, at(rng)}, 1);
        if (a && b) out.push_back({*a, *b});
    }
    return out;
}

struct Ours {
    World world;
    // Declared after the world because members are initialised in that order and the service lives
    // in it.
    NavMesh& nav = world.addService<NavMesh>(world);
    std::vector<NavMeshAgent*> agents;
    std::vector<Route> plan;
    // The order matters: the mesh is built from the obstacles, the routes are sampled on the mesh,
    // and the agents start on the routes.
    Ours() {
        bench::buildObstacleMap(world);
        nav.build();
        plan = routes(nav);
        for (const Route& r : plan) {
            GameObject& o = world.createObject("agent");
            o.transform().setPosition(r.a);
            auto& agent = o.addComponent<NavMeshAgent>();
            agent.setDestination(r.b);
            agents.push_back(&agent);
        }
    }
    void frame() {
        world.frame(kFrame);
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& a = *agents[i];
            if (glm::distance(a.transform().position(), a.destination()) < 1)
                a.setDestination(a.destination() == plan[i].b ? plan[i].a : plan[i].b);
        }
    }
};

struct Raw {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    std::vector<Route> plan;
    std::vector<glm::vec3> goal;
    // Copies the plan and the tile data, so nothing here refers to the other run's world once
    // construction ends.
    explicit Raw(const Ours& ours) : plan(ours.plan) {
        const NavTiles& tiles = ours.nav.tiles();
        dtNavMeshParams params{};
        std::memcpy(params.orig, &tiles.origin.x, sizeof params.orig);
        params.tileWidth = params.tileHeight = tiles.tileWidth;
        params.maxTiles = tiles.maxTiles;
        params.maxPolys = tiles.maxPolygons;
        mesh->init(&params);
        for (const NavTiles::Tile& tile : tiles.tiles) {
            // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with Detour's
            // allocator. It must therefore come from dtAlloc and be a copy, not the tile's own
            // storage.
            auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.data.size()), DT_ALLOC_PERM));
            std::memcpy(data, tile.data.data(), tile.data.size());
            mesh->addTile(data, int(tile.data.size()), DT_TILE_FREE_DATA, 0, nullptr);
        }
        query->init(mesh, 2048);
        // Room for 512 agents of radius up to 2; the 100 added below have radius 0.5.
        crowd->init(512, 2, mesh);
        dtCrowdAgentParams p{};
        p.radius = 0.5f, p.height = 2, p.maxAcceleration = 8, p.maxSpeed = 3.5f;
        // Both ranges scale with the radius of 0.5: 12 times gives 6, and 30 times gives 15.
        p.collisionQueryRange = 6, p.pathOptimizationRange = 15;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 3, p.separationWeight = 2;
        for (const Route& r : plan) {
            // A new crowd hands out slots from 0 upwards, so agent i matches plan[i] and goal[i],
            // which frame() relies on.
            const int i = crowd->addAgent(&r.a.x, &p);
            goal.push_back(r.b);
            target(i, r.b);
        }
    }
    // The crowd and the query both use the mesh, so it is freed last.
    ~Raw() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // A move request needs a polygon as well as a point, so the goal is first snapped to the
    // nearest polygon within 2 sideways and 4 up or down.
    void target(int i, glm::vec3 to) {
        const float reach[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float at[3];
        query->findNearestPoly(&to.x, reach, &filter, &ref, at);
        crowd->requestMoveTarget(i, ref, at);
    }
    void frame() {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const float* p = crowd->getAgent(i)->npos;
            if (glm::distance(glm::vec3(p[0], p[1], p[2]), goal[i]) < 1) {
                // Exact comparison is enough, because goal[i] is only ever a copy of one of the
                // plan's two points.
                goal[i] = goal[i] == plan[i].b ? plan[i].a : plan[i].b;
                target(i, goal[i]);
            }
        }
    }
};

void OursFrame(benchmark::State& state) {
    Ours ours;
    for (auto _ : state) ours.frame();
}

void DetourCrowdFrame(benchmark::State& state) {
    Ours ours;  // only for the mesh and the routes
    // Only raw is stepped in the loop, so the cost of the other world's frames stays out of this
    // figure.
    Raw raw(ours);
    for (auto _ : state) raw.frame();
}

// The library calls the function afresh for each repetition, so every one starts from the same
// routes and positions.
BENCHMARK(OursFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(DetourCrowdFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return quarn::bench::runWithRatios(
        argc, argv, {{"crowd frame, ours / DetourCrowd", "OursFrame", "DetourCrowdFrame", 1.15}},
        {{"100 agents, one frame through our layer", "OursFrame", 1.0, "ms"}});
}
