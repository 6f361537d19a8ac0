// Bullet shapes from collider descriptions, and the poses they are placed at.
#include "engine/core/game_object.h"
#include "engine/physics/bullet_scene.h"
#include "engine/physics/heightfield_collider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace quarn::physics_detail {

// Rotations are compared by the absolute dot product because q and -q describe the same rotation.
// The position test works on squared distance, so 1e-10 means about 1e-5 units.
bool Pose::near(const Pose& other) const {
    const glm::vec3 d = position - other.position;
    return glm::dot(d, d) < 1e-10f && std::abs(glm::dot(rotation, other.rotation)) > 1.0f - 1e-7f;
}

// Solves p = position + rotation * x for x, so the negated position has to be turned by the
// inverse rotation too. Position (1, 0, 0) with a quarter turn about z gives (0, 1, 0).
Pose Pose::inverse() const {
    const glm::quat r = glm::inverse(rotation);
    return {r * -position, r};
}

// The right-hand pose is applied first, then this one, so swapping the operands changes the
// result.
Pose Pose::operator*(const Pose& local) const { return {position + rotation * local.position, rotation * local.rotation}; }

Pose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

Pose poseOf(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

// The centre offset is scaled before it is rotated, since scale acts along the object's own axes.
// A centre of (1, 0, 0) under scale 2 lands two units along the object's rotated x axis.
Pose colliderPose(const Collider& c) {
    const Transform& t = c.gameObject().transform();
    const Pose object = poseOf(t);
    return {object.position + object.rotation * (c.center * t.lossyScale()), object.rotation};
}

namespace {

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Bullet's capsule height leaves out the caps, so both radii are taken off the full height. With
// axis 1, radius 0.5, height 2 and scale (1, 3, 2), the radius becomes 1 and the cylinder 6 - 2 =
// 4. If the caps use up the height, the cylinder is 0 and a sphere remains. The axis must be 0 to
// 2, as it indexes the scale.
std::unique_ptr<btCollisionShape> capsule(const ColliderShape& s, glm::vec3 scale) {
    const int axis = s.axis;
    const float along = std::abs(scale[axis]);
    const float across = largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float radius = std::max(s.radius * across, 1e-4f);
    const float cylinder = std::max(s.height * along - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Triangles with an index outside the vertex list are left out, so bad content cannot crash Bullet.
std::unique_ptr<btTriangleMesh> triangleMesh(const ColliderShape& s, glm::vec3 scale) {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto& v = *s.vertices;
    const auto& t = *s.triangles;
    const int count = static_cast<int>(v.size());
    // One or two leftover indices at the end of the list do not form a triangle and are ignored.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const int a = t[i], b = t[i + 1], c = t[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh->addTriangle(toBt(v[a] * scale), toBt(v[b] * scale), toBt(v[c] * scale));
    }
    return mesh;
}

// Bullet centres a heightfield on the middle of its height range: a range symmetric about zero keeps
// the grid's heights where they are. The heights are copied, as Bullet reads them in place.
std::unique_ptr<btCollisionShape> heightfield(const ColliderShape& s, glm::vec3 scale, std::vector<float>& heights) {
    const HeightGrid& g = *s.grid;
    if (!g.valid()) return std::make_unique<btEmptyShape>();
    // The shape keeps a pointer into this vector, so it must outlive the shape and not be resized
    // while the shape is in use.
    heights = g.heights;
    // Heights from -2 to 5 give an extent of 5 and the range -5 to 5. Passing -2 to 5 would shift
    // the ground by its middle, 1.5.
    float extent = 0;
    for (float h : heights) extent = std::max(extent, std::abs(h));
    // The 1 makes y the up axis, and false keeps the cell diagonal that HeightGrid::cellTriangles
    // uses.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(g.columns, g.rows, heights.data(), -extent, extent, 1, false);
    // Bullet spaces samples one unit apart, so the cell size goes into the x and z scaling.
    shape->setLocalScaling(btVector3(g.cellSize * std::abs(scale.x), std::abs(scale.y), g.cellSize * std::abs(scale.z)));
    shape->buildAccelerator();
    return shape;
}

}  // namespace

// The description, scale and trigger flag are stored beside the shape so that matches() can later
// tell whether it is out of date.
BuiltShape buildShape(const Collider& collider) {
    BuiltShape built;
    built.source = collider.shape();
    built.scale = collider.gameObject().transform().lossyScale();
    built.trigger = collider.isTrigger;
    const ColliderShape& s = built.source;
    const glm::vec3 scale = built.scale;
    switch (s.kind) {
        case ShapeKind::Box:
            // Bullet takes half extents. The lower limit gives a flat box some thickness: size (2,
            // 0, 4) becomes (1, 0.0001, 2).
            built.shape = std::make_unique<btBoxShape>(toBt(glm::max(glm::abs(s.size * scale) * 0.5f, glm::vec3(1e-4f))));
            break;
        case ShapeKind::Sphere:
            // A sphere cannot be stretched, so the largest axis scale wins: (1, -3, 2) multiplies
            // the radius by 3.
            built.shape = std::make_unique<btSphereShape>(
                std::max(s.radius * std::max(largest(scale.x, scale.y), std::abs(scale.z)), 1e-4f));
            break;
        case ShapeKind::Capsule:
            built.shape = capsule(s, scale);
            break;
        case ShapeKind::Mesh:
            // The Bullet shape refers to this mesh without owning it, so both are kept together in
            // the result.
            built.mesh = triangleMesh(s, scale);
            if (built.mesh->getNumTriangles() > 0) {
                built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
            } else {
                built.shape = std::make_unique<btEmptyShape>();
            }
            break;
        case ShapeKind::Heightfield:
            built.shape = heightfield(s, scale, built.heights);
            break;
    }
    return built;
}

// Mesh and grid data are compared by pointer and meshVersion, not by content, so new data shows
// through the version that setMesh and setGrid raise.
bool BuiltShape::matches(const Collider& c) const {
    return trigger == c.isTrigger && source == c.shape() && scale == c.gameObject().transform().lossyScale();
}

LayerMask layerBits(const Collider& c) { return layerBit(c.gameObject().layer); }

}  // namespace quarn::physics_detail
