/*
 * Builds or loads a navigation mesh and answers questions about it through Detour. A build hashes
 * the geometry and settings, tries the cache under that hash and otherwise builds tiles; both ways
 * end in the runtime's load, which swaps in the mesh, query and crowd and moves the agents over.
 * Queries first snap their start to a polygon nearby, and a failed snap also stands for a mesh
 * that does not exist. Agents are listed by plain pointer, so they must be removed before they are
 * destroyed.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_mesh_cache.h"
#include "engine/nav/nav_runtime.h"
#include "engine/nav/recast_build.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quarn {

using nav_detail::kReach;
using nav_detail::MeshPoint;
using nav_detail::Runtime;

namespace {

constexpr int kMaxAgents = 512;
constexpr int kMaxPathPolygons = 2048;
constexpr int kQueryNodes = 8192;  // enough for a path across a large island
constexpr int kRandomTries = 8;

// Detour asks for random numbers through a plain function; it draws from the generator of the
// query that is running on this thread.
thread_local Random* drawing = nullptr;
// Detour expects a number below 1, so a draw of exactly 1 is lowered to the next smaller float.
// The generator must be set before the query that draws from it.
float drawUnit() { return std::min(drawing->value(), std::nextafter(1.0f, 0.0f)); }

float across(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

// The fraction of the way from a to b (seen from above) where the line leaves the circle around
// center; a lies inside it.
float leaveCircle(glm::vec3 a, glm::vec3 b, glm::vec3 center, float radius) {
    const glm::vec2 p(a.x - center.x, a.z - center.z), d(b.x - a.x, b.z - a.z);
    // Solves |p + t * d| = radius as a quadratic in t. With a at the centre, b 10 away and radius
    // 4, qa = 100, qb = 0 and qc = -16, so t = 80 / 200 = 0.4.
    const float qa = glm::dot(d, d), qb = 2 * glm::dot(p, d), qc = glm::dot(p, p) - radius * radius;
    // Seen from above a and b coincide, so there is no direction to follow.
    if (qa <= 0) return 0;
    // As a lies inside, the larger root is the way out ahead; the smaller one lies behind a. The
    // max() stops rounding from putting a negative number under the root.
    const float t = (-qb + std::sqrt(std::max(qb * qb - 4 * qa * qc, 0.0f))) / (2 * qa);
    return std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

namespace nav_detail {

// Agents outliving the service (it goes after the objects, but a test may end it early) let go of it.
Runtime::~Runtime() {
    for (NavMeshAgent* a : agents) {
        // Members are destroyed after this body, so the crowd still exists while the agents leave
        // it.
        unplace(*a);
        a->runtime_ = nullptr;
    }
}

// Builds the new mesh completely before touching the old one, so returning false leaves the mesh
// in use and its agents as they were.
bool Runtime::load(const NavTiles& data, float agentRadius) {
    dtNavMeshParams params{};
    std::copy(&data.origin.x, &data.origin.x + 3, params.orig);
    params.tileWidth = params.tileHeight = data.tileWidth;
    params.maxTiles = data.maxTiles;
    params.maxPolys = data.maxPolygons;
    DetourOwned<dtNavMesh> newMesh(dtAllocNavMesh());
    if (dtStatusFailed(newMesh->init(&params))) return false;
    for (const NavTiles::Tile& tile : data.tiles) {
        // Detour owns and frees the bytes it is given: hand it its own copy.
        const int size = static_cast<int>(tile.data.size());
        auto* bytes = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::copy(tile.data.begin(), tile.data.end(), bytes);
        // The flag makes the mesh free the bytes, but only once it has accepted the tile; after a
        // failure they are still ours to free.
        if (dtStatusFailed(newMesh->addTile(bytes, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(bytes);
            return false;
        }
    }
    // The crowd and the query point into the mesh, so agents, crowd and query let go of the old
    // one before it is replaced.
    for (NavMeshAgent* a : agents) unplace(*a);
    crowd.reset();
    query.reset(dtAllocNavMeshQuery());
    mesh = std::move(newMesh);
    query->init(mesh.get(), kQueryNodes);
    crowd.reset(dtAllocCrowd());
    // The second number is the largest agent radius the crowd is laid out for: an agent radius of
    // 0.4 gives 2, one of 0.6 gives 2.4.
    crowd->init(kMaxAgents, std::max(agentRadius * 4, 2.0f), mesh.get());
    tiles = data;
    polygons = 0;
    const dtNavMesh& m = *mesh;
    // Counts over the tile slots; one that holds no tile has no header.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) polygons += t->header->polyCount;
    // Tells this mesh from earlier ones, which clear() relies on.
    ++generation;
    for (NavMeshAgent* a : agents) place(*a);
    return true;
}

void Runtime::drop() {
    for (NavMeshAgent* a : agents) unplace(*a);
    crowd.reset();
    query.reset();
    mesh.reset();
    tiles = {};
    polygons = 0;
    ++generation;
}

// Finds the closest point of the mesh within a box around the position. Without a mesh there is no
// query and the answer is empty, so callers that got a point may use the query without checking
// it.
std::optional<MeshPoint> Runtime::nearest(glm::vec3 position, glm::vec3 halfExtents) const {
    if (!query) return std::nullopt;
    MeshPoint found;
    float point[3];
    // Detour also reports success when the box holds no polygon, leaving the reference 0, so both
    // have to be tested.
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
        // A file that can't be read or that Detour refuses falls through to a fresh build.
        if (auto cached = nav_detail::readCached(path, hash); cached && runtime_->load(*cached, settings.agentRadius)) {
            runtime_->fromCache = true;
            log.info("navigation mesh read from {} ({} tiles, {} polygons)", path, tileCount(), runtime_->polygons);
            return true;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const NavTiles built = nav_detail::buildTiles(geometry, settings, error);
    // On failure an earlier mesh stays loaded and usable, although the build reports false.
    if (built.empty() || !runtime_->load(built, settings.agentRadius)) {
        log.error("navigation mesh not built: {}", error.empty() ? "Detour refused the mesh" : error);
        return false;
    }
    runtime_->fromCache = false;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    log.info("navigation mesh built in {:.0f} ms ({} tiles, {} polygons)", ms, tileCount(), runtime_->polygons);
    // The mesh is already in use here, so a cache that can't be written costs a rebuild next time
    // and is no more than a warning.
    if (!path.empty() && !nav_detail::writeCached(path, hash, built))
        log.warning("navigation mesh cache {} could not be written", path);
    return true;
}

bool NavMesh::isBuilt() const { return runtime_->mesh != nullptr; }
int NavMesh::generation() const { return runtime_->generation; }

void NavMesh::clear(int builtGeneration) {
    // Drops the mesh only if it is still the one the caller built: after builds 3 and 4, clear(3)
    // does nothing.
    if (builtGeneration == runtime_->generation && isBuilt()) runtime_->drop();
}
bool NavMesh::lastBuildFromCache() const { return runtime_->fromCache; }
int NavMesh::polygonCount() const { return runtime_->polygons; }
int NavMesh::tileCount() const { return static_cast<int>(runtime_->tiles.tiles.size()); }
const NavTiles& NavMesh::tiles() const { return runtime_->tiles; }

std::optional<glm::vec3> NavMesh::samplePosition(glm::vec3 position, float maxDistance) const {
    // Written this way round so that NaN is turned away along with zero and negative distances.
    if (!(maxDistance > 0)) return std::nullopt;
    const auto found = runtime_->nearest(position, glm::vec3(maxDistance));
    // The search covers a cube, whose corners lie 1.73 times maxDistance away, so the real
    // distance is checked again.
    if (!found || glm::distance(found->point, position) > maxDistance) return std::nullopt;
    return found->point;
}

std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    const auto start = runtime_->nearest(from, kReach);
    const auto end = runtime_->nearest(to, kReach);
    if (!start || !end) return {};
    dtPolyRef polygons[kMaxPathPolygons];
    int count = 0;
    // If the end can't be reached, Detour returns the polygons leading as near to it as it got, so
    // the path may stop short of the destination. The polygons are only a corridor; the straight
    // path below finds the corners to walk through.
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

std::optional<glm::vec3> NavMesh::randomPointInRadius(glm::vec3 center, float radius) {
    const auto start = runtime_->nearest(center, kReach);
    // The snapped start must itself lie inside the circle: it is the fallback answer, and
    // leaveCircle() depends on it. A radius of 0 is allowed, a negative one or NaN is not.
    if (!start || !(radius >= 0) || across(start->point, center) > radius) return std::nullopt;
    dtNavMeshQuery& query = *runtime_->query;
    drawing = &runtime_->world.random();
    MeshPoint drawn;
    // The first draw inside the circle wins. After eight misses the last one drawn is used below.
    for (int i = 0; i < kRandomTries; ++i) {
        if (dtStatusFailed(query.findRandomPointAroundCircle(start->polygon, &start->point.x, radius, &runtime_->filter,
                                                             drawUnit, &drawn.polygon, &drawn.point.x)))
            return start->point;
        if (across(drawn.point, center) <= radius) return drawn.point;
    }
    // Detour picks whole polygons that reach into the circle; one drawn outside it is pulled back along
    // the ground towards the start until it lies inside.
    const float t = leaveCircle(start->point, drawn.point, center, radius);
    const glm::vec3 target = start->point + (drawn.point - start->point) * t;
    glm::vec3 reached;
    dtPolyRef visited[kMaxPathPolygons];
    int count = 0;
    // Moves over connected polygons instead of taking the target directly, as the straight line
    // may cross a gap or a wall.
    query.moveAlongSurface(start->polygon, &start->point.x, &target.x, &runtime_->filter, &reached.x, visited, &count,
                           kMaxPathPolygons);
    // The move leaves the height off the surface, so it is read from the last polygon visited; if
    // that fails, the move's own height stays.
    float height = reached.y;
    if (count > 0 && dtStatusSucceed(query.getPolyHeight(visited[count - 1], &reached.x, &height))) reached.y = height;
    return reached;
}

// Follows the mesh in a straight line seen from above and reports where its edge stops it. A start
// that is not near the mesh counts as blocked on the spot.
NavMeshRaycastHit NavMesh::raycast(glm::vec3 from, glm::vec3 to) const {
    NavMeshRaycastHit hit;
    hit.position = from;
    const auto start = runtime_->nearest(from, kReach);
    if (!start) {
        hit.blocked = true;
        return hit;
    }
    float t = 0;
    glm::vec3 normal(0);
    dtPolyRef visited[kMaxPathPolygons];
    int count = 0;
    runtime_->query->raycast(start->polygon, &start->point.x, &to.x, &runtime_->filter, &t, &normal.x, visited, &count,
                             kMaxPathPolygons);
    // Detour sets t to a huge value when nothing is in the way. From (0,0,0) to (10,0,0), t = 0.3
    // means a stop at x = 3.
    hit.blocked = t <= 1;
    hit.normal = hit.blocked ? normal : glm::vec3(0);
    hit.position = hit.blocked ? start->point + (to - start->point) * t : to;
    // The ray ignores height, so y comes from the last polygon it crossed.
    float height = 0;
    if (count > 0 && dtStatusSucceed(runtime_->query->getPolyHeight(visited[count - 1], &hit.position.x, &height)))
        hit.position.y = height;
    // Measured from the snapped start, which may differ from the position passed in.
    hit.distance = glm::distance(start->point, hit.position);
    return hit;
}

void NavMesh::beginFrame() { runtime_->update(runtime_->world.time().deltaTime); }

void NavMesh::add(NavMeshAgent& agent) {
    // Adding an agent twice has no effect; a second entry would be placed twice at the next load.
    if (std::find(runtime_->agents.begin(), runtime_->agents.end(), &agent) != runtime_->agents.end()) return;
    runtime_->agents.push_back(&agent);
    runtime_->place(agent);
}

// The agent leaves the crowd first, then forgets the runtime, and only then drops off the list. An
// agent that was never added is simply not found there.
void NavMesh::remove(NavMeshAgent& agent) {
    runtime_->unplace(agent);
    agent.runtime_ = nullptr;
    std::erase(runtime_->agents, &agent);
}

std::size_t NavMesh::agentCount() const { return runtime_->agents.size(); }

}  // namespace quarn
