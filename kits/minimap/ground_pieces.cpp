#include "kits/minimap/ground_pieces.h"

#include "engine/core/game_object.h"
#include "engine/model/model_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/water.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string>

namespace quarn::minimap {

namespace {

constexpr int kRoundCorners = 12;         // a round shape's outline
constexpr float kThinSlab = 0.35f;        // thinner than this, a shape is a floor or a roof whatever its height
constexpr float kTreeHeight = 2.5f;       // an upright capsule this tall on a drawn object is a tree
constexpr float kCanopyPerTrunk = 4;      // a tree's crown, seen from above, against its trunk's radius
constexpr float kSmallestCrown = 1.2f, kLargestCrown = 3.0f;

// A shape seen from above: its outline and how far up and down it reaches, before it is sorted.
struct Solid {
    std::vector<glm::vec2> corners;
    float top = 0, bottom = 0;
    bool ownColour = false;
    Color color;
};

// The convex hull of points on the ground, counter-clockwise (x right, z up).
std::vector<glm::vec2> hull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) return points;
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<glm::vec2> out(points.size() * 2);
    std::size_t k = 0;
    for (const glm::vec2 p : points) {
        while (k >= 2 && cross(out[k - 2], out[k - 1], p) <= 0) --k;
        out[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(out[k - 2], out[k - 1], points[i]) <= 0) --k;
        out[k++] = points[i];
    }
    out.resize(k - 1);
    return out;
}

// A box (or a round body when `round`) of these half extents about `centre`, in the object's space.
Solid solidOf(const Transform& t, glm::vec3 centre, glm::vec3 half, bool round) {
    std::vector<glm::vec3> local;
    if (round) {
        for (int i = 0; i < kRoundCorners; ++i) {
            const float a = glm::two_pi<float>() * float(i) / kRoundCorners;
            for (float y : {-half.y, half.y}) local.push_back(centre + glm::vec3(half.x * std::cos(a), y, half.z * std::sin(a)));
        }
    } else {
        for (float x : {-half.x, half.x})
            for (float y : {-half.y, half.y})
                for (float z : {-half.z, half.z}) local.push_back(centre + glm::vec3(x, y, z));
    }
    Solid s;
    s.top = -std::numeric_limits<float>::max();
    s.bottom = std::numeric_limits<float>::max();
    std::vector<glm::vec2> flat;
    for (const glm::vec3 p : local) {
        const glm::vec3 w = t.transformPoint(p);
        flat.emplace_back(w.x, w.z);
        s.top = std::max(s.top, w.y);
        s.bottom = std::min(s.bottom, w.y);
    }
    s.corners = hull(std::move(flat));
    return s;
}

std::string lowered(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A plain shape of the built-in meshes, drawn opaque; models' parts and generated meshes are not.
std::optional<Solid> plainShape(const MeshRenderer& renderer) {
    if (renderer.effectiveBlend() != Blend::Opaque) return std::nullopt;
    const std::string mesh = lowered(renderer.mesh);
    const Transform& t = renderer.transform();
    std::optional<Solid> s;
    if (mesh == "box") s = solidOf(t, glm::vec3(0), glm::vec3(0.5f), false);
    else if (mesh == "sphere") s = solidOf(t, glm::vec3(0), glm::vec3(0.5f), true);
    else if (mesh == "cylinder" || mesh == "capsule") s = solidOf(t, glm::vec3(0), glm::vec3(0.5f, 1, 0.5f), true);
    if (s) s->ownColour = true, s->color = renderer.color;
    return s;
}

class Gatherer {
public:
    GroundPieces pieces;

    void walk(const GameObject& o) {
        // Characters stand on layers of their own; bodies move, so they are no part of the ground.
        if (!o.activeInHierarchy() || o.layer != 0 || o.getComponent<Rigidbody>()) return;
        if (const auto* terrain = o.getComponent<Terrain>()) pieces.terrains.push_back(terrain);
        if (const auto* water = o.getComponent<Water>()) addWater(*water);
        addShapes(o);
        for (const Transform* child : o.transform().children()) walk(child->gameObject());
    }

    void classify() {
        float lowest = std::numeric_limits<float>::max();
        for (const Solid& s : solids_) lowest = std::min(lowest, s.top);
        for (Solid& s : solids_) {
            const float rise = s.top - groundUnder(s.corners, lowest);
            FootprintKind kind = FootprintKind::Wall;
            if (s.top - s.bottom < kThinSlab || rise <= kFlatHeight) kind = FootprintKind::Flat;
            else if (rise < kCoverHeight) kind = FootprintKind::Cover;
            // Plain shapes that stand up keep their kind's colour, which the map keeps apart from the ground.
            const bool own = s.ownColour && kind == FootprintKind::Flat;
            pieces.footprints.push_back({std::move(s.corners), s.top, kind, own, s.color});
        }
        std::stable_sort(pieces.footprints.begin(), pieces.footprints.end(),
                         [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
    }

private:
    void addWater(const Water& water) {
        const Transform& t = water.transform();
        const glm::vec3 at = t.position(), scale = t.lossyScale();
        const glm::vec2 half = water.size * 0.5f * glm::vec2(std::abs(scale.x), std::abs(scale.z));
        pieces.waters.push_back({glm::vec2(at.x, at.z) - half, glm::vec2(at.x, at.z) + half, at.y, water.color});
    }

    void addShapes(const GameObject& o) {
        if (const auto* renderer = o.getComponent<MeshRenderer>()) {
            if (auto s = plainShape(*renderer)) {
                solids_.push_back(std::move(*s));
                return;
            }
        }
        // A model's solid boxes; an invisible wall draws nothing, so it is no part of the map.
        if (!o.getComponent<ModelRenderer>()) return;
        for (const BoxCollider* box : o.getComponents<BoxCollider>())
            if (!box->isTrigger) solids_.push_back(solidOf(o.transform(), box->center, box->size * 0.5f, false));
        for (const CapsuleCollider* capsule : o.getComponents<CapsuleCollider>()) addTree(*capsule);
    }

    void addTree(const CapsuleCollider& trunk) {
        const Transform& t = trunk.transform();
        const glm::vec3 scale = t.lossyScale();
        if (trunk.isTrigger || trunk.direction != 1 || trunk.height * std::abs(scale.y) < kTreeHeight) return;
        const glm::vec3 at = t.transformPoint(trunk.center);
        const float crown = std::clamp(trunk.radius * std::abs(scale.x) * kCanopyPerTrunk, kSmallestCrown, kLargestCrown);
        pieces.trees.push_back({{at.x, at.z}, crown});
    }

    // The terrain's height under the outline's middle; without a terrain there, the scene's lowest top.
    float groundUnder(const std::vector<glm::vec2>& corners, float lowest) const {
        glm::vec2 middle{0};
        for (const glm::vec2 c : corners) middle += c / float(corners.size());
        for (const Terrain* terrain : pieces.terrains) {
            const glm::vec3 at = terrain->transform().position(), scale = terrain->transform().lossyScale();
            const glm::vec2 half = terrain->shape.size * 0.5f * glm::vec2(std::abs(scale.x), std::abs(scale.z));
            if (glm::all(glm::lessThanEqual(glm::abs(middle - glm::vec2(at.x, at.z)), half)))
                return terrain->heightAt(middle.x, middle.y);
        }
        return lowest;
    }

    std::vector<Solid> solids_;
};

}  // namespace

GroundPieces gatherGround(const GameObject& root) {
    Gatherer gatherer;
    gatherer.walk(root);
    gatherer.classify();
    return std::move(gatherer.pieces);
}

}  // namespace quarn::minimap
