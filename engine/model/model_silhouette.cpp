/*
 * Turns a model's shapes into a 2D distance field that can be sampled point by point. Each shape's
 * sample points are posed through its chain of parts, projected flat and wrapped in a convex hull;
 * the hulls are then scaled together to fit the cell and reduced to edge lines. The returned
 * function takes the largest edge distance within a hull and the smallest over the hulls, which
 * gives their union. Hulls must stay counter-clockwise, because the outward normals are derived
 * from that order.
 */
#include "engine/model/model_silhouette.h"

#include "engine/model/part_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quarn {

namespace {

using Outline = std::vector<glm::vec2>;  // convex, counter-clockwise

// Points on the surface of a shape's unit mesh, enough for its outline from any side.
std::vector<glm::vec3> outlinePoints(const std::string& mesh) {
    std::vector<glm::vec3> points;
    constexpr int kRound = 16;
    const auto ring = [&](float y, float radius) {
        for (int i = 0; i < kRound; ++i) {
            const float a = 6.2831853f * float(i) / kRound;
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
    };
    if (mesh == "sphere") {
        for (int k = 1; k < 8; ++k) {
            // k = 2 gives 45 degrees: a ring at height 0.354 with radius 0.354. The poles would be
            // rings of radius 0, so they are added as single points below.
            const float polar = 3.14159265f * float(k) / 8;
            ring(0.5f * std::cos(polar), 0.5f * std::sin(polar));
        }
        points.push_back({0, 0.5f, 0});
        points.push_back({0, -0.5f, 0});
    } else if (mesh == "cylinder" || mesh == "capsule") {
        // These unit meshes run from -1 to 1 in height and meshScale() halves the size to match: a
        // size.y of 1.8 scales by 0.9 and spans 1.8.
        ring(1, 0.5f);
        ring(-1, 0.5f);
    } else if (mesh == "cone") {
        ring(-0.5f, 0.5f);
        points.push_back({0, 0.5f, 0});
    } else {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) points.push_back({x, y, z});
    }
    return points;
}

// Positive when o, a, b turn left, zero when they lie on one line: (0,0), (1,0), (0,1) gives 1.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull, counter-clockwise (monotone chain).
Outline hullOf(std::vector<glm::vec2> p) {
    std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Needs at least one point, which outlinePoints() guarantees with eight or more. The two
    // chains together can't outgrow twice the input.
    Outline hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // Coming back from right to left builds the upper chain; the limit keeps it from popping
    // points of the finished lower one. Turns of zero are popped as well, which removes repeated
    // points and points in the middle of an edge.
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again: a square leaves k at 5, and dropping the
    // repeat gives its four corners.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// An outline's edges as lines: a point on each and its outward unit normal.
struct EdgeLine {
    glm::vec2 point, normal;
};
using EdgeLines = std::vector<EdgeLine>;

EdgeLines edgeLinesOf(const Outline& outline) {
    EdgeLines lines;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = b - a;
        const float length = glm::length(edge);
        // Points outward for a counter-clockwise outline: a bottom edge along (1,0) gives (0,-1).
        // An edge without length is skipped, as it would divide by zero.
        if (length > 0) lines.push_back({a, glm::vec2(edge.y, -edge.x) / length});
    }
    return lines;
}

// Exact inside, and a close enough bound outside for one pixel of antialiasing: the largest
// distance past any edge's line.
float distanceTo(const EdgeLines& lines, glm::vec2 p) {
    float d = -1e9f;
    for (const EdgeLine& line : lines) d = std::max(d, glm::dot(p - line.point, line.normal));
    return d;
}

glm::mat4 poseOf(glm::vec3 position, glm::quat rotation) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
}

}  // namespace

sprite_shapes::DistanceField modelSilhouette(const ModelDefinition& model, int cellSize, SilhouetteView view) {
    const auto project = [view](glm::vec3 p) { return view == SilhouetteView::Side ? glm::vec2(p.z, p.y) : glm::vec2(-p.x, p.y); };
    std::vector<glm::mat4> partPose;
    std::vector<Outline> outlines;
    for (const ModelPart& part : model.parts) {
        const glm::mat4 local = poseOf(part.position, part.rotation);
        // A parent must come earlier in the list than its children, so that its finished pose is
        // already here.
        partPose.push_back(part.parent < 0 ? local : partPose[part.parent] * local);
        for (const ModelShape& shape : part.shapes) {
            const glm::mat4 placed = partPose.back() * poseOf(shape.position, shape.rotation) *
                                     glm::scale(glm::mat4(1), meshScale(shape.mesh, shape.size));
            std::vector<glm::vec2> points;
            for (glm::vec3 p : outlinePoints(shape.mesh)) points.push_back(project(glm::vec3(placed * glm::vec4(p, 1))));
            outlines.push_back(hullOf(std::move(points)));
        }
    }
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Outline& o : outlines)
        for (glm::vec2 p : o) low = glm::min(low, p), high = glm::max(high, p);
    // Without outlines low and high still hold their seeds, so answer "outside" everywhere before
    // they are used.
    if (outlines.empty()) return [](glm::vec2) { return 1.0f; };
    const float margin = 3;
    // The longer side sets one scale for both axes, which keeps the proportions. A cell of 64 and
    // a model 1.2 wide and 0.3 high give 58 / 1.2 = 48.3 pixels per metre, leaving 3 pixels free
    // at either end. The 1e-4 keeps a model without extent from dividing by zero.
    const float scale = (float(cellSize) - 2 * margin) / std::max(std::max(high.x - low.x, high.y - low.y), 1e-4f);
    const glm::vec2 centre = (low + high) * 0.5f;
    auto shapes = std::make_shared<std::vector<EdgeLines>>();
    for (Outline& o : outlines) {
        for (glm::vec2& p : o) p = (p - centre) * scale;
        shapes->push_back(edgeLinesOf(o));
    }
    // The field outlives this call, so it holds the edge lines through the shared pointer, and
    // copies of it use the same list.
    return [shapes](glm::vec2 p) {
        float d = 1e9f;
        for (const EdgeLines& lines : *shapes) d = std::min(d, distanceTo(lines, p));
        return d;
    };
}

}  // namespace quarn
