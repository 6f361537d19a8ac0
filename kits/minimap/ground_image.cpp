/*
 * Paints terrain, water, buildings and trees, seen from above, into one RGBA picture and reads
 * colours back from it by world position. A Painter first settles the area and resolution, then
 * lays ground and water, footprints and trees over each other in that order. The water pass must
 * come before the footprints, because it records the level per pixel that decides whether a
 * footprint is under water. In the flat vectors here y holds the world's z, and rows run towards
 * greater z.
 */
#include "kits/minimap/ground_image.h"

#include "engine/core/game_object.h"
#include "engine/terrain/terrain.h"
#include "engine/terrain/terrain_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quarn::minimap {

namespace {

// Stands for no ground and for no water; being the lowest finite float, it loses every comparison
// with a real level.
constexpr float kNoLevel = -std::numeric_limits<float>::max();
// The relief's light comes from the north-west, high up; flat ground keeps its palette colour.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.45f, 0.75f, 0.5f));
constexpr float kRelief = 0.7f, kDarkestSlope = 0.7f, kBrightestSlope = 1.15f;
constexpr float kReach = 0.5f;  // pixels: a wall thinner than a pixel still shows as a line
constexpr float kEdge = 1.0f;   // pixels of outline inside a footprint

// Starts inside out, with min above max, so the first point added sets both corners. An area still
// in that state counts as empty.
struct Area {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{-std::numeric_limits<float>::max()};
    void add(glm::vec2 p) { min = glm::min(min, p), max = glm::max(max, p); }
    bool empty() const { return min.x > max.x; }
};

// Leaves alpha alone and may push a channel past 1; put clamps it when the pixel is written.
Color scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// The surface's road or pad share at x, z of the grid's space, between the nearest samples.
float sampleShare(const HeightGrid& grid, const std::vector<float>& share, glm::vec2 p) {
    // The grid is centred on its origin: with 5 columns of cell size 2, x = 1 gives 0.5 + 2 = 2.5,
    // halfway between columns 2 and 3. Points outside are held at the border.
    const float fx = std::clamp(p.x / grid.cellSize + (grid.columns - 1) * 0.5f, 0.0f, float(grid.columns - 1));
    const float fz = std::clamp(p.y / grid.cellSize + (grid.rows - 1) * 0.5f, 0.0f, float(grid.rows - 1));
    // Stops one short of the last sample so that c + 1 and r + 1 exist: at column 4 of 5 the cell
    // is 3 and u is 1. This needs at least two columns and two rows.
    const int c = std::min(int(fx), grid.columns - 2), r = std::min(int(fz), grid.rows - 2);
    const float u = fx - float(c), v = fz - float(r);
    const auto at = [&](int cc, int rr) { return share[std::size_t(rr) * std::size_t(grid.columns) + std::size_t(cc)]; };
    return (at(c, r) * (1 - u) + at(c + 1, r) * u) * (1 - v) + (at(c, r + 1) * (1 - u) + at(c + 1, r + 1) * u) * v;
}

// One terrain as the painter reads it: where it lies and its height range.
struct TerrainView {
    // Borrowed, so the terrain has to outlive the view.
    const Terrain* terrain;
    glm::vec2 centre, half, scale;
    float lowest, range;

    explicit TerrainView(const Terrain& t) : terrain(&t) {
        const glm::vec3 at = t.transform().position(), s = t.transform().lossyScale();
        centre = {at.x, at.z};
        scale = {s.x, s.z};
        // The absolute scale keeps the half size positive for a mirrored terrain, or covers would
        // never hold.
        half = t.shape.size * 0.5f * glm::abs(scale);
        const auto& heights = t.surface().grid.heights;
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        lowest = heights.empty() ? 0 : *low;
        // The minimum keeps a perfectly flat terrain from dividing by zero when a height is turned
        // into a share of the range.
        range = heights.empty() ? 1 : std::max(*high - *low, 1e-3f);
    }
    bool covers(glm::vec2 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - centre), half)); }

    float heightAt(glm::vec2 p) const { return terrain->heightAt(p.x, p.y); }

    Color colourAt(glm::vec2 p) const {
        const TerrainSurface& surface = terrain->surface();
        // The slope across a cell each way rather than the facet's own: the relief reads smooth, not as tiles.
        const float step = surface.grid.cellSize * std::abs(scale.x);
        const float dx = terrain->heightAt(p.x + step, p.y) - terrain->heightAt(p.x - step, p.y);
        const float dz = terrain->heightAt(p.x, p.y + step) - terrain->heightAt(p.x, p.y - step);
        // The heights are taken two steps apart, hence 2 * step upwards: with a step of 2 and a
        // rise of 4 along x, (-4, 4, 0) normalises to an upward part of about 0.71. Flat ground
        // gives 1.
        const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 2 * step, -dz));
        // Back into the grid's own space, with the sign of the scale kept so that a mirrored
        // terrain reads the right samples.
        const glm::vec2 local = (p - centre) / scale;
        GroundSpot spot{(surface.grid.heightAt(local.x, local.y) - lowest) / range, normal.y};
        if (!surface.road.empty()) spot.road = sampleShare(surface.grid, surface.road, local);
        if (!surface.pad.empty()) spot.pad = sampleShare(surface.grid, surface.pad, local);
        // On flat ground the dot product equals kLight.y and the light is exactly 1. A 45 degree
        // slope facing +x, away from the light, works out at about 0.63 and is held at 0.7.
        const float light = std::clamp(1 + kRelief * (glm::dot(normal, kLight) - kLight.y), kDarkestSlope, kBrightestSlope);
        return scaled(terrainColour(terrain->palette, spot), light);
    }
};

// Good for a single paint, which moves the image out at the end. It holds references to the pieces
// and the style, so both must last until then.
class Painter {
public:
    Painter(const GroundPieces& pieces, const GroundStyle& style) : pieces_(pieces), style_(style) {}

    GroundImage paint() {
        const Area area = extent();
        // With nothing to show the image has no texture, and colourAt answers with clear black for
        // it.
        if (area.empty()) return {};
        const Area scenery = built();
        const glm::vec2 size = area.max - area.min;
        // The longer side decides: 1000 x 600 m with a largest side of 500 gives 2 m per pixel
        // and, with the border, 502 x 302 pixels. The finest setting stops a small area from being
        // blown up beyond it.
        image_.metresPerPixel = std::max(style_.finestMetresPerPixel, std::max(size.x, size.y) / float(style_.largestSide));
        const float mpp = image_.metresPerPixel;
        // One clear pixel all round, so the filtered picture fades out at its edge.
        image_.origin = area.min - glm::vec2(mpp);
        auto texture = std::make_shared<UiTexture>();
        texture->id = newUiTextureId();
        texture->version = 1;
        texture->width = int(std::ceil(size.x / mpp)) + 2;
        texture->height = int(std::ceil(size.y / mpp)) + 2;
        texture->rgba.assign(std::size_t(texture->width) * std::size_t(texture->height) * 4, 0);
        // Attached before any painting, since index, put and forPixels reach the picture's size
        // through it.
        image_.texture = texture;
        // The part a full map fits into its panel: the built area plus a margin, cut to the
        // picture, or the whole picture when nothing is built.
        image_.focusMin = scenery.empty() ? image_.origin : glm::max(scenery.min - style_.margin, image_.origin);
        image_.focusMax = scenery.empty() ? image_.origin + image_.extent() : glm::min(scenery.max + style_.margin, image_.origin + image_.extent());
        // Dry pixels keep kNoLevel, so no footprint on them is ever taken for flooded.
        waterLevel_.assign(std::size_t(texture->width) * std::size_t(texture->height), kNoLevel);
        paintGroundAndWater();
        for (const Footprint& f : pieces_.footprints) paintFootprint(f);
        for (const GroundDot& tree : pieces_.trees) paintTree(tree);
        return std::move(image_);
    }

private:
    // Where things stand on the ground: what a whole map is about.
    Area built() const {
        Area area;
        for (const Footprint& f : pieces_.footprints)
            for (const glm::vec2 c : f.corners) area.add(c);
        for (const GroundDot& tree : pieces_.trees) area.add(tree.centre - tree.radius), area.add(tree.centre + tree.radius);
        return area;
    }

    // The land and a margin of water round it; only water, when there is no land.
    Area extent() const {
        Area land;
        for (const Terrain* t : pieces_.terrains) {
            const TerrainView view(*t);
            land.add(view.centre - view.half), land.add(view.centre + view.half);
        }
        const Area scenery = built();
        // Scenery counts as land here, so pieces standing beyond the terrain, or without one,
        // still widen the picture.
        if (!scenery.empty()) land.add(scenery.min), land.add(scenery.max);
        if (!land.empty()) {
            land.min -= style_.margin, land.max += style_.margin;
            return land;
        }
        Area sea;
        for (const GroundWater& w : pieces_.waters) sea.add(w.min), sea.add(w.max);
        return sea;
    }

    glm::vec2 worldAt(int column, int row) const {
        // The half moves from a pixel's corner to its centre: with origin -2 and 2 m per pixel,
        // column 1 lies at -2 + 1.5 * 2 = 1.
        return image_.origin + (glm::vec2(column, row) + 0.5f) * image_.metresPerPixel;
    }
    std::size_t index(int column, int row) const { return std::size_t(row) * std::size_t(image_.texture->width) + std::size_t(column); }

    void put(int column, int row, Color c) {
        std::uint8_t* px = &image_.texture->rgba[index(column, row) * 4];
        const float channels[4] = {c.r, c.g, c.b, c.a};
        // Overwrites without blending, so whatever is painted later covers what was there.
        for (int i = 0; i < 4; ++i) px[i] = std::uint8_t(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
    }

    void paintGroundAndWater() {
        // Only terrains with a valid grid are sampled. Where two overlap, the first in the list
        // provides the ground.
        std::vector<TerrainView> terrains;
        for (const Terrain* t : pieces_.terrains)
            if (t->surface().grid.valid()) terrains.emplace_back(*t);
        for (int row = 0; row < image_.texture->height; ++row)
            for (int column = 0; column < image_.texture->width; ++column) {
                const glm::vec2 p = worldAt(column, row);
                const auto land = std::find_if(terrains.begin(), terrains.end(), [&](const TerrainView& t) { return t.covers(p); });
                const float ground = land == terrains.end() ? kNoLevel : land->heightAt(p);
                // The ground's own colour only where no water covers it: the sea is half the island's picture.
                if (const std::optional<Color> water = waterAt(p, ground, column, row)) put(column, row, *water);
                else if (land != terrains.end()) put(column, row, land->colourAt(p));
            }
    }

    // The colour of the deepest water over the ground here, noting its level for the footprints.
    std::optional<Color> waterAt(glm::vec2 p, float ground, int column, int row) {
        std::optional<Color> colour;
        for (const GroundWater& w : pieces_.waters) {
            // Water shows only where it stands above the ground; at equal height the ground wins.
            // Without land the ground is kNoLevel, so the level never rules water out.
            if (w.level <= ground || p.x < w.min.x || p.y < w.min.y || p.x > w.max.x || p.y > w.max.y) continue;
            const float depth = ground == kNoLevel ? style_.deepWater : w.level - ground;
            // Darkens evenly down to deepWater: with deepWater 10 and deepShade 0.6, a depth of 5
            // gives 1 - 0.4 * 0.5 = 0.8. Open sea without land counts as fully deep.
            const float shade = 1 + (style_.deepShade - 1) * std::clamp(depth / style_.deepWater, 0.0f, 1.0f);
            colour = scaled(w.color, shade).withAlpha(1);
            // Keeps the highest level where waters overlap, whatever their order in the list.
            waterLevel_[index(column, row)] = std::max(waterLevel_[index(column, row)], w.level);
        }
        return colour;
    }

    // Pixels whose centre lies within `kReach` of the outline; the outermost pixel in the edge colour.
    void paintFootprint(const Footprint& f) {
        if (f.corners.size() < 3) return;
        const float mpp = image_.metresPerPixel;
        std::vector<glm::vec3> edges;  // outward normal and offset, in pixels
        Area box;
        for (std::size_t i = 0; i < f.corners.size(); ++i) {
            // Worked in pixels, so that kReach and kEdge apply at every resolution. The remainder
            // joins the last corner back to the first.
            const glm::vec2 a = (f.corners[i] - image_.origin) / mpp, b = (f.corners[(i + 1) % f.corners.size()] - image_.origin) / mpp;
            box.add(a);
            const glm::vec2 along = b - a;
            // A repeated corner makes an edge without direction, which could not be normalised.
            if (glm::length(along) < 1e-6f) continue;
            // Points outward when the corners run from +x towards +z: the edge from (0, 0) to (4,
            // 0) gets (0, -1).
            const glm::vec2 out = glm::normalize(glm::vec2(along.y, -along.x));
            edges.emplace_back(out, glm::dot(out, a));
        }
        // A footprint's own colour goes before the one for its kind; flat ones get no darker
        // outline.
        const Color fill = f.ownColour ? f.color.withAlpha(1) : f.kind == FootprintKind::Flat ? style_.floor
                                       : f.kind == FootprintKind::Cover ? style_.cover : style_.wall;
        const Color edge = f.kind == FootprintKind::Flat ? fill : scaled(fill, style_.edgeShade);
        forPixels(box, [&](int column, int row) {
            const glm::vec2 q = glm::vec2(column, row) + 0.5f;
            float inside = -std::numeric_limits<float>::max();
            // The largest signed distance to the edges is negative inside, which holds for convex
            // outlines. In a square from (0, 0) to (4, 4), pixel centre (2.5, 0.5) gives -0.5 and
            // takes the edge colour, while (2.5, 1.5) gives -1.5 and is filled.
            for (const glm::vec3& e : edges) inside = std::max(inside, glm::dot(glm::vec2(e), q) - e.z);
            // A roof at height 1 disappears under water at level 2; water exactly level with the
            // top leaves it visible.
            if (inside > kReach || waterLevel_[index(column, row)] > f.top) return;
            put(column, row, inside > -kEdge ? edge : fill);
        });
    }

    void paintTree(const GroundDot& tree) {
        const float mpp = image_.metresPerPixel;
        const glm::vec2 centre = (tree.centre - image_.origin) / mpp;
        const float radius = tree.radius / mpp;
        Area box;
        box.add(centre - radius), box.add(centre + radius);
        forPixels(box, [&](int column, int row) {
            // Negative inside the crown: with a radius of 3 pixels, a centre 2.5 away gives -0.5
            // and is outline, one 1 away gives -2 and is fill. Water levels are not consulted for
            // trees.
            const float out = glm::distance(glm::vec2(column, row) + 0.5f, centre) - radius;
            if (out > kReach) return;
            put(column, row, out > -kEdge ? scaled(style_.tree, style_.edgeShade) : style_.tree);
        });
    }

    template <class F>
    void forPixels(const Area& box, F&& visit) {
        // The extra pixel on each side is wider than kReach, so the pixels that make a thin wall
        // visible are visited too. The limits keep index inside the buffers.
        const int c0 = std::max(0, int(std::floor(box.min.x - 1))), c1 = std::min(image_.texture->width - 1, int(std::ceil(box.max.x + 1)));
        const int r0 = std::max(0, int(std::floor(box.min.y - 1))), r1 = std::min(image_.texture->height - 1, int(std::ceil(box.max.y + 1)));
        for (int row = r0; row <= r1; ++row)
            for (int column = c0; column <= c1; ++column) visit(column, row);
    }

    const GroundPieces& pieces_;
    const GroundStyle& style_;
    GroundImage image_;
    // One level per pixel, laid out like the texture and addressed through the same index.
    std::vector<float> waterLevel_;
};

}  // namespace

Color GroundImage::colourAt(glm::vec2 worldXZ) const {
    if (!texture) return {0, 0, 0, 0};
    // Rounded down, not cut off towards zero: a point half a pixel before the origin becomes -1
    // and is rejected instead of landing in pixel 0.
    const glm::ivec2 px = glm::ivec2(glm::floor((worldXZ - origin) / metresPerPixel));
    if (px.x < 0 || px.y < 0 || px.x >= texture->width || px.y >= texture->height) return {0, 0, 0, 0};
    const std::uint8_t* p = &texture->rgba[(std::size_t(px.y) * std::size_t(texture->width) + std::size_t(px.x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The pieces and the style are needed only during the call.
GroundImage paintGround(const GroundPieces& pieces, const GroundStyle& style) { return Painter(pieces, style).paint(); }

}  // namespace quarn::minimap
