#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_runtime.h"
#include "engine/nav/recast_build.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>

namespace quarn {

using nav_detail::Runtime;

namespace {

constexpr int kMaxAgents = 512;
constexpr int kMaxPathPolygons = 512;

}  // namespace

namespace nav_detail {

// Agents outliving the service (it goes after the objects, but a test may end it early) let go of it.
Runtime::~Runtime() {
    for (NavMeshAgent* a : agents) {
        unplace(*a);
        a->runtime_ = nullptr;
    }
}

bool Runtime::load(const std::vector<unsigned char>& data, float agentRadius) {
    // Detour owns and frees the bytes it is given: hand it its own copy.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), bytes);
    DetourOwned<dtNavMesh> newMesh(dtAllocNavMesh());
    if (dtStatusFailed(newMesh->init(bytes, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(bytes);
        return false;
    }
    for (NavMeshAgent* a : agents) unplace(*a);
    crowd.reset();
    query.reset(dtAllocNavMeshQuery());
    mesh = std::move(newMesh);
    query->init(mesh.get(), 2048);
    crowd.reset(dtAllocCrowd());
    crowd->init(kMaxAgents, std::max(agentRadius * 4, 2.0f), mesh.get());
    tile = data;
    polygons = 0;
    const dtNavMesh& m = *mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) polygons += t->header->polyCount;
    for (NavMeshAgent* a : agents) place(*a);
    return true;
}

std::optional<MeshPoint> Runtime::nearest(glm::vec3 position, glm::vec3 halfExtents) const {
    if (!query) return std::nullopt;
    MeshPoint found;
    float point[3];
    if (dtStatusFailed(query->findNearestPoly(&position.x, &halfExtents.x, &filter, &found.polygon, point)) ||
        !found.polygon)
        return std::nullopt;
    found.point = {point[0], point[1], point[2]};
    return found;
}

}  // namespace nav_detail

NavMesh::NavMesh(World& world) : runtime_(std::make_unique<Runtime>(world)) {
    runtime_->filter.setIncludeFlags(0xffff);  // every area
    runtime_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

void NavMesh::setCacheFolder(std::string folder) { runtime_->cacheFolder = std::move(folder); }

bool NavMesh::build() { return build(gatherStaticGeometry(runtime_->world)); }

bool NavMesh::build(const NavGeometry& geometry) {
    Log& log = runtime_->world.log();
    const std::uint64_t hash = navMeshHash(geometry, settings);
    const std::string path =
        runtime_->cacheFolder.empty() ? std::string() : nav_detail::cachePath(runtime_->cacheFolder, hash);
    if (!path.empty()) {
        if (auto cached = nav_detail::readCached(path, hash); cached && runtime_->load(*cached, settings.agentRadius)) {
            runtime_->fromCache = true;
            log.info("navigation mesh read from {} ({} polygons)", path, runtime_->polygons);
            return true;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const std::vector<unsigned char> tile = nav_detail::buildTile(geometry, settings, error);
    if (tile.empty() || !runtime_->load(tile, settings.agentRadius)) {
        log.error("navigation mesh not built: {}", error.empty() ? "Detour refused the mesh" : error);
        return false;
    }
    runtime_->fromCache = false;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log.info("navigation mesh built in {:.0f} ms ({} polygons)", ms, runtime_->polygons);
    if (!path.empty() && !nav_detail::writeCached(path, hash, tile))
        log.warning("navigation mesh cache {} could not be written", path);
    return true;
}

bool NavMesh::isBuilt() const { return runtime_->mesh != nullptr; }
bool NavMesh::lastBuildFromCache() const { return runtime_->fromCache; }
int NavMesh::polygonCount() const { return runtime_->polygons; }
const std::vector<unsigned char>& NavMesh::tileData() const { return runtime_->tile; }

std::optional<glm::vec3> NavMesh::samplePosition(glm::vec3 position, float maxDistance) const {
    if (!(maxDistance > 0)) return std::nullopt;
    const auto found = runtime_->nearest(position, glm::vec3(maxDistance));
    if (!found || glm::distance(found->point, position) > maxDistance) return std::nullopt;
    return found->point;
}

std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    const glm::vec3 reach(2, 4, 2);
    const auto start = runtime_->nearest(from, reach);
    const auto end = runtime_->nearest(to, reach);
    if (!start || !end) return {};
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    runtime_->query->findPath(start->polygon, end->polygon, &start->point.x, &end->point.x, &runtime_->filter,
                              polygons, &count, kMaxPathPolygons);
    if (count == 0) return {};
    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    runtime_->query->findStraightPath(&start->point.x, &end->point.x, polygons, count, corners.data(), nullptr,
                                      nullptr, &cornerCount, kMaxPathPolygons);
    std::vector<glm::vec3> path;
    for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

void NavMesh::beginFrame() { runtime_->update(runtime_->world.time().deltaTime); }

void NavMesh::add(NavMeshAgent& agent) {
    if (std::find(runtime_->agents.begin(), runtime_->agents.end(), &agent) != runtime_->agents.end()) return;
    runtime_->agents.push_back(&agent);
    runtime_->place(agent);
}

void NavMesh::remove(NavMeshAgent& agent) {
    runtime_->unplace(agent);
    agent.runtime_ = nullptr;
    std::erase(runtime_->agents, &agent);
}

}  // namespace quarn
